// Adds the null marker, copy-on-write access and assignment to the string holder.
#pragma once

#include <qnCore/qnString/stringholder.h>

namespace String {

template <class T>
class CStringBase : public CStringHolder<T>
{
public:
    CStringBase() noexcept {}
    // A null text gives the null marker "(NULL)"; n = -1 means up to the terminator.
    explicit CStringBase(const T* text, int n = -1);
    // count copies of ch; count below 1 gives the empty string.
    CStringBase(T ch, int count);
    CStringBase(const CStringHolder<T>& other) noexcept : CStringHolder<T>(other) {}
    CStringBase(const CStringBase& other) noexcept : CStringHolder<T>(other) {}
    ~CStringBase() override {}

    CStringBase& operator=(const T* text);
    CStringBase& operator=(const CStringBase& other)
    {
        AssignBuffer(other);
        return *this;
    }

    // True when the text is exactly "(NULL)".
    bool IsNull() const;
    bool IsNullOrEmpty() const { return this->IsEmpty() || IsNull(); }

    // Writable room for n characters plus the terminator; makes the buffer private first.
    // The length is unchanged until SetLength.
    T* GetWriteBuffer(int n);
    // Terminates at n (-1: at the first zero) and stores the length.
    void SetLength(int n = -1);

    // A null text or n = 0 empties. Parts of the string's own text may be assigned.
    void Assign(const T* text, int n);
    void Assign(const T* text);
    // A null text appends nothing. The string's own text may be appended.
    void Append(const T* text, int n);
    void Append(const T* text);
    void Append(const CStringHolder<T>& other) { Append(other.c_str(), other.GetLength()); }
    void Empty();
    // Drops the reference; with attachEmpty the string then shares the empty buffer.
    void Release(bool attachEmpty = true);
    // Shares the other string's buffer.
    void AssignBuffer(const CStringHolder<T>& other);
    void SetNull();
    // Takes a freshly built buffer (reference count 0) in place of the current one.
    void AdoptBuffer(stStringBuffer* buffer);

    // Three-way comparison with a text: exact (Compare) or case-insensitive (CompareNoCase).
    int Compare(const T* text) const;
    int CompareNoCase(const T* text) const;
};

} // namespace String
