#include <tests/qnOrm/ormtesttags.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <qnOrm/utility/statictypeof.h>

namespace OrmTestTags
{

const char* ParentTagFromOtherLibrary()
{
    return Quenta::Orm::StaticTypeOf<OrmTestModel::Parent>();
}

const char* ParentTagInternedInOtherLibrary()
{
    return Quenta::Orm::InternStaticType(typeid(OrmTestModel::Parent));
}

} // namespace OrmTestTags
