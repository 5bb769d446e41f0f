// Collects message texts in memory: appended, or only the last one with bReplace.
#pragma once

#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace MessageCenter {

class CMessageOutputStringBuffer : public IMessageOutput
{
public:
    explicit CMessageOutputStringBuffer(bool bReplace) : m_bReplace(bReplace), m_buffer(L"") {}

    void WriteMessage(const stMessageInfoCourier& message) override;
    // Appends "file(line) signature: " and then the text.
    void WriteLocatedMessage(const stMessageInfoCourier& message);

    const String::CSmartString<wchar_t>& GetBuffer() const { return m_buffer; }
    void ClearBuffer() { m_buffer.Empty(); }

private:
    bool m_bReplace;
    String::CSmartString<wchar_t> m_buffer;
};

} // namespace MessageCenter
} // namespace Quenta
