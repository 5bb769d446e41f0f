#pragma once

#include <cstddef>

namespace Quenta
{
namespace Database
{

// A secret (a password) in storage of its own: copies are deep, and every buffer is overwritten
// before it is freed. The pooled, shared buffers of the system's string cannot be wiped, so a
// secret never goes into one.
class CSecretText
{
public:
    CSecretText() = default;
    explicit CSecretText(const wchar_t* text, int length = -1) { Assign(text, length); }
    CSecretText(const CSecretText& other)
    {
        Assign(other.m_pText, static_cast<int>(other.m_nLength));
    }
    CSecretText(CSecretText&& other) noexcept;
    CSecretText& operator=(const CSecretText& other);
    CSecretText& operator=(CSecretText&& other) noexcept;
    ~CSecretText() { Clear(); }

    // A null pointer or length 0 empties the text; length -1 reads up to the terminator.
    void Assign(const wchar_t* text, int length = -1);
    // Overwrites the characters, then frees them.
    void Clear() noexcept;

    // Never null; the empty text when there is none.
    const wchar_t* c_str() const { return m_pText != nullptr ? m_pText : L""; }
    std::size_t GetLength() const { return m_nLength; }
    bool IsEmpty() const { return m_nLength == 0; }
    // Exact comparison; a null pointer equals the empty text.
    bool Equals(const wchar_t* text) const;

private:
    wchar_t* m_pText = nullptr;
    std::size_t m_nLength = 0;
};

} // namespace Database
} // namespace Quenta
