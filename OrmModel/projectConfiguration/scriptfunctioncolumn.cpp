/*
 * Turns a script function type into a column name in a single pass: the ending is checked and cut
 * off, the rest is recased and prefixed, and the result is looked up among the columns of the
 * given object type. Nothing is kept between calls, and both failures leave by exception, so a
 * returned name has passed the lookup.
 */
#include <OrmModel/projectConfiguration/scriptfunctioncolumn.h>

#include <OrmModel/schema/externalimportertags.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>
#include <cwctype>
#include <string>

namespace OrmModel
{

namespace
{

const wchar_t kPostfix[] = L"-function";

// "file-scanner" becomes "FileScanner".
std::wstring UpperCamelCase(const std::wstring& kind)
{
    std::wstring text;
    bool bUpper = true;
    // A hyphen is dropped and only arms the capital for the next character, so "get-module-info"
    // gives "GetModuleInfo" and a doubled or final hyphen adds nothing.
    for (wchar_t c : kind) {
        if (c == L'-') {
            bUpper = true;
            continue;
        }
        // ASCII only: the type is a configuration-file keyword, not prose.
        text += bUpper && c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
        bUpper = false;
    }
    return text;
}

bool HasColumn(const char* objectType, const std::wstring& column)
{
    static const wchar_t* const kProjectCfgColumns[] = {
        L"scriptFunctionImport", L"scriptFunctionExport", L"scriptFunctionFileScanner",
        L"scriptFunctionGetModuleInfo"};
    // strcmp needs a real string, so a null type is answered here as having no columns.
    if (objectType == nullptr)
        return false;
    if (std::strcmp(objectType, Quenta::Orm::StaticTypeOf<ProjectConfiguration::ProjectCfg>()) ==
        0) {
        for (const wchar_t* pName : kProjectCfgColumns) {
            if (column == pName)
                return true;
        }
        return false;
    }
    if (std::strcmp(objectType,
                    Quenta::Orm::StaticTypeOf<ProjectConfiguration::ExternalImporter>()) == 0)
        return column == L"scriptFunctionImport";
    return false;
}

} // namespace

String::CSmartString<wchar_t> GetScriptFunctionColumn(const char* objectType,
                                                      const String::CSmartString<wchar_t>& type)
{
    // A null type becomes empty text and so fails the ending check below, since std::wstring can't
    // be built from a null pointer.
    const std::wstring text = type.IsNull() ? std::wstring() : std::wstring(type.c_str());
    const std::size_t postfixLength = sizeof(kPostfix) / sizeof(kPostfix[0]) - 1;
    // The length is tested first because the unsigned subtraction would wrap for a text shorter
    // than the 9 characters of the ending.
    if (text.size() < postfixLength ||
        text.compare(text.size() - postfixLength, postfixLength, kPostfix) != 0) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Invalid script function def. Postfix `%ts` required", kPostfix));
    }
    // A bare "-function" leaves nothing to recase and gives "scriptFunction", which the lookup
    // refuses.
    const std::wstring column =
        L"scriptFunction" + UpperCamelCase(text.substr(0, text.size() - postfixLength));
    if (!HasColumn(objectType, column)) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't set script name to field [%ts]", column.c_str()));
    }
    return String::CSmartString<wchar_t>(column.c_str());
}

} // namespace OrmModel
