#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Logic
{

// The upper-case names of the root attribute types ("ENTITY", "FIELD", ...) and the static
// types of the model classes that carry ORM attributes, translated both ways.
class CRootTypesHelper
{
public:
    // "(NULL)" for a null type; a class without ORM attributes fails.
    static String::CSmartString<wchar_t>
    TranslateStaticObjectTypeToRootTypeName(const char* staticObjectType);
    // Null for a null or empty name; a name of no root type fails. Compared case-sensitively.
    static const char*
    TranslateRootTypeNameToStaticObjectType(String::CSmartString<wchar_t> rootTypeName);
};

} // namespace Logic
