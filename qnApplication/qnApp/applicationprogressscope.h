// Begins a progress scope of the registered application and ends it once, at End or destruction.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CApplicationProgressScope
{
public:
    explicit CApplicationProgressScope(const String::CSmartString<wchar_t>& text);
    ~CApplicationProgressScope();
    CApplicationProgressScope(const CApplicationProgressScope&) = delete;
    CApplicationProgressScope& operator=(const CApplicationProgressScope&) = delete;

    void End();

private:
    bool m_bEnded;
};

} // namespace Quenta
