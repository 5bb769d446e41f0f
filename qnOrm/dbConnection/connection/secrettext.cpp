#include <qnOrm/dbConnection/connection/secrettext.h>

#include <atomic>
#include <cwchar>

namespace Quenta
{
namespace Database
{

namespace
{

// Writes through a volatile pointer, so that the stores are not dropped as dead before the free.
void Wipe(wchar_t* pText, std::size_t length) noexcept
{
    volatile wchar_t* pCursor = pText;
    for (std::size_t i = 0; i < length; ++i)
        pCursor[i] = L'\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

} // namespace

CSecretText::CSecretText(CSecretText&& other) noexcept
    : m_pText(other.m_pText), m_nLength(other.m_nLength)
{
    other.m_pText = nullptr;
    other.m_nLength = 0;
}

CSecretText& CSecretText::operator=(const CSecretText& other)
{
    if (this != &other)
        Assign(other.m_pText, static_cast<int>(other.m_nLength));
    return *this;
}

CSecretText& CSecretText::operator=(CSecretText&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_pText = other.m_pText;
        m_nLength = other.m_nLength;
        other.m_pText = nullptr;
        other.m_nLength = 0;
    }
    return *this;
}

void CSecretText::Assign(const wchar_t* text, int length)
{
    const std::size_t count =
        text == nullptr ? 0 : (length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length));
    // The new copy is made before the old one goes, so the text may point into this one.
    wchar_t* pCopy = nullptr;
    if (count > 0) {
        pCopy = new wchar_t[count + 1];
        std::wmemcpy(pCopy, text, count);
        pCopy[count] = L'\0';
    }
    Clear();
    m_pText = pCopy;
    m_nLength = count;
}

void CSecretText::Clear() noexcept
{
    if (m_pText != nullptr) {
        Wipe(m_pText, m_nLength + 1);
        delete[] m_pText;
    }
    m_pText = nullptr;
    m_nLength = 0;
}

bool CSecretText::Equals(const wchar_t* text) const
{
    const wchar_t* pOther = text != nullptr ? text : L"";
    return std::wcslen(pOther) == m_nLength && std::wmemcmp(c_str(), pOther, m_nLength) == 0;
}

} // namespace Database
} // namespace Quenta
