#include <qnOrm/utility/ormObjectFactory/ormobjectfactory.h>

#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringconversions.h>

namespace Quenta
{
namespace Orm
{
namespace ObjectFactory
{

void ThrowUnknownClassName(const char* typeName)
{
    // Converted before formatting: the C library would print a null as "(null)".
    const String::CSmartString<wchar_t> name = typeName != nullptr
                                                   ? String::ConvertToWide(typeName, -1, "UTF-8")
                                                   : String::CSmartString<wchar_t>(L"(NULL)");
    QN_THROW(
        MakeOrmException(L"CreateOrmObject failed", L"Unknown class name [%ts]", name.c_str()));
}

} // namespace ObjectFactory
} // namespace Orm
} // namespace Quenta
