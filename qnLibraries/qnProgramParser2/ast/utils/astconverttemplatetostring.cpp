/*
 * Collects the text of the template uses that match a requested type, passing each non-empty
 * content through ExpandTemplate with the parameters merged for that use.
 */
#include <qnLibraries/qnProgramParser2/ast/utils/astconverttemplatetostring.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

String::CSmartString<wchar_t> CAstConvertTemplateToString::Convert(
    const CAstTemplateableExtension::TTemplateList& templates,
    const String::CSmartString<wchar_t>& type, const TParams& params)
{
    String::CSmartString<wchar_t> result;
    for (const CAstTemplateUse* pUse : templates) {
        const String::CSmartString<wchar_t> useType = pUse->GetType();
        // For type A, the uses A "x", B "y", A "z" give "xz".
        if (useType == type) {
            const String::CSmartString<wchar_t> content = pUse->GetContent();
            if (!content.IsNullOrEmpty()) {
                // The use's own parameters override the caller's, a later one an earlier one.
                TParams useParams(params);
                // Caller values a=1, b=2 and use values b=3, b=4 give a=1, b=4; the copy keeps
                // them from reaching the next use.
                for (const CAstTemplateParam* pParam : pUse->GetParams())
                    useParams[pParam->GetName()] = pParam->GetValue();
                result += ExpandTemplate(content, useParams);
            }
        }
        // Tested for every use, whatever type was requested, so one untyped use discards the text
        // joined so far.
        if (useType.IsNullOrEmpty()) {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                         L"Error, template [%ts] without type",
                         pUse->ToDebugString(false).c_str()));
        }
    }
    return result;
}

String::CSmartString<wchar_t> CAstConvertTemplateToString::ExpandTemplate(
    const String::CSmartString<wchar_t>& content, const TParams&)
{
    return content;
}

} // namespace ProgramParser2
