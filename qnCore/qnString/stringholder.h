// Owns one reference to a shared character buffer; the root of the string classes.
#pragma once

#include <qnCore/qnString/stringbuffer.h>

namespace String {

template <class T>
class CStringHolder
{
public:
    typedef T char_type;

    // Shares the empty buffer.
    CStringHolder() noexcept;
    // A null text shares the empty buffer; n = -1 means up to the terminator.
    explicit CStringHolder(const T* text, int n = -1);
    CStringHolder(const CStringHolder& other) noexcept;
    virtual ~CStringHolder();

    virtual const T* c_str() const { return m_pChars; }

    int GetLength() const { return m_pBuffer->length - 1; }
    bool IsEmpty() const { return m_pBuffer->length <= 1; }
    int GetCapacity() const { return m_pBuffer->capacity; }
    // The buffer, for sharing checks (two strings share when the pointers are equal).
    const stStringBuffer* GetBufferPointer() const { return m_pBuffer; }

protected:
    CStringHolder& operator=(const CStringHolder& other);

    // Points the holder at buffer and counts it in.
    void AttachBuffer(stStringBuffer* buffer) noexcept;
    // Drops the reference; the buffer is freed when it was the last one.
    void DetachBuffer() noexcept;
    // Builds a private buffer holding n characters of text (text is not null).
    void InitFromText(const T* text, int n);

    T* m_pChars;
    stStringBuffer* m_pBuffer;
};

} // namespace String
