#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// How a node is written back as source text: its text before and after its children, and the
// separator between its children.
class IConvertToCode
{
public:
    virtual String::CSmartString<wchar_t> GetCodeBeforeChilds() const = 0;
    virtual String::CSmartString<wchar_t> GetCodeAfterChilds() const = 0;
    virtual String::CSmartString<wchar_t> GetChildsSeparator() const = 0;
    virtual bool HasChilds() const = 0;

protected:
    ~IConvertToCode() = default;
};

} // namespace ProgramParser2
