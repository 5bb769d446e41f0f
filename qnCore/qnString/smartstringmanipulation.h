// In-place editing, substrings and searching of a smart string.
#pragma once

namespace String {

template <class T>
class CSmartString;

template <class T>
class CSmartStringManipulation
{
public:
    CSmartString<T>& MakeLower();
    CSmartString<T>& MakeUpper();
    CSmartString<T>& TrimLeft();
    CSmartString<T>& TrimRight();
    CSmartString<T>& Trim();
    // Removes count characters at index (negative count: to the end); returns the new length.
    int Delete(int index, int count = 1);
    // Replaces every non-overlapping occurrence, left to right; returns the number replaced.
    int Replace(const T* oldText, const T* newText);
    CSmartString<T> Mid(int index, int count) const;
    CSmartString<T> Mid(int index) const;
    CSmartString<T> Left(int count) const;
    CSmartString<T> Right(int count) const;
    // Text before/after the first/last needle; when missing the whole text or "(NULL)".
    CSmartString<T> LeftOfFirst(const T* needle, bool wholeIfMissing = false) const;
    CSmartString<T> LeftOfLast(const T* needle, bool wholeIfMissing = false) const;
    CSmartString<T> RightOfFirst(const T* needle, bool wholeIfMissing = false) const;
    CSmartString<T> RightOfLast(const T* needle, bool wholeIfMissing = false) const;
    bool StartsWith(const T* text) const;
    bool EndsWith(const T* text) const;
    // Appends the separator only when the string is not empty, then the text.
    bool AppendWithSeparator(const T* text, const T* separator);
    void SetAt(int index, T ch);
    // The zero character outside 0..length-1.
    T GetAt(int index) const;
    // First occurrence at or after start, or -1.
    int Find(const T* needle, int start = 0) const;
    int Find(T ch, int start = 0) const;
    // First count characters of needle (-1: all) searched among the characters from start to
    // the end of the buffer, zero characters included.
    int Find(const T* needle, int start, int count) const;
    // Last occurrence beginning at or after start and before end (-1: no end), or -1.
    int FindLast(const T* needle, int start = 0, int end = -1) const;

protected:
    CSmartStringManipulation() = default;
    CSmartStringManipulation(const CSmartStringManipulation&) = default;
    CSmartStringManipulation& operator=(const CSmartStringManipulation&) = default;

private:
    CSmartString<T>& Self();
    const CSmartString<T>& Self() const;
};

} // namespace String
