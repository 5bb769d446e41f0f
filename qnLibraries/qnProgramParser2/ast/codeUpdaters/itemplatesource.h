#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// Where template evaluation finds the text of a named template.
class ITemplateSource
{
public:
    virtual ~ITemplateSource() = default;
    // A null or empty text when there is no template of that name.
    virtual String::CSmartString<wchar_t> GetTemplateText(
        const String::CSmartString<wchar_t>& name) = 0;
};

} // namespace ProgramParser2
