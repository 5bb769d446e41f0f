// Tags taken inside a second library of the build, for the tests of tag identity.
#pragma once

namespace OrmTestTags
{

// The static type of OrmTestModel::Parent, as code of another library takes it.
const char* ParentTagFromOtherLibrary();
// The same through the interning function directly.
const char* ParentTagInternedInOtherLibrary();

} // namespace OrmTestTags
