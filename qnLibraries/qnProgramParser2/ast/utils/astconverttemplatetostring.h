#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateableextension.h>

#include <map>

namespace ProgramParser2 {

// Joins the text of the template uses of one type, in list order and without separator.
class CAstConvertTemplateToString
{
public:
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TParams;

    // Throws "Error, template [%ts] without type" for a use without type anywhere in the list.
    static String::CSmartString<wchar_t> Convert(
        const CAstTemplateableExtension::TTemplateList& templates,
        const String::CSmartString<wchar_t>& type, const TParams& params);

private:
    // The use's content with its parameters; no reference syntax exists yet, so the content
    // comes back as it stands.
    static String::CSmartString<wchar_t> ExpandTemplate(const String::CSmartString<wchar_t>& content,
                                                        const TParams& params);
};

} // namespace ProgramParser2
