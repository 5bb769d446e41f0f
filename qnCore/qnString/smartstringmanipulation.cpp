/*
 * Edits, cuts and searches smart strings of char and wchar_t, and gives standard-library code read
 * access to them. The classes hold no fields: Self casts to the CSmartString<T> derived from them,
 * and character work goes through string_trait<T>. In-place edits take the length, ask for a write
 * buffer, change it and then set a new length if it shrank, while Replace builds a second string
 * and assigns it at the end. Substrings are cut by Mid, which clamps the range. Searches turn a
 * found pointer into an index by subtracting c_str().
 */
#include "smartstringmanipulation.h"

#include "smartstring.h"

#include <algorithm>

namespace String {

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::Self()
{
    // The downcast is valid only because the object is the base part of a CSmartString<T>.
    return static_cast<CSmartString<T>&>(*this);
}

template <class T>
const CSmartString<T>& CSmartStringManipulation<T>::Self() const
{
    return static_cast<const CSmartString<T>&>(*this);
}

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::MakeLower()
{
    CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (length > 0) {
        // No SetLength follows, so this relies on GetWriteBuffer keeping both the text and its
        // length.
        T* chars = self.GetWriteBuffer(length);
        string_trait<T>::MakeLower(chars, length);
    }
    return self;
}

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::MakeUpper()
{
    CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (length > 0) {
        T* chars = self.GetWriteBuffer(length);
        string_trait<T>::MakeUpper(chars, length);
    }
    return self;
}

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::TrimLeft()
{
    CSmartString<T>& self = Self();
    const T* chars = self.c_str();
    const int length = self.GetLength();
    int skip = 0;
    while (skip < length && string_trait<T>::IsSpace(chars[skip]))
        ++skip;
    // The source lies inside this string's own buffer, so Assign has to cope with that overlap.
    // Without leading space the string is not touched.
    if (skip > 0)
        self.Assign(chars + skip, length - skip);
    return self;
}

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::TrimRight()
{
    CSmartString<T>& self = Self();
    const T* chars = self.c_str();
    int length = self.GetLength();
    int end = length;
    while (end > 0 && string_trait<T>::IsSpace(chars[end - 1]))
        --end;
    if (end < length) {
        if (end == 0) {
            self.Empty();
        } else {
            // The returned pointer is not needed, but the write buffer is still requested before
            // SetLength, the same order as in Delete.
            self.GetWriteBuffer(end);
            self.SetLength(end);
        }
    }
    return self;
}

template <class T>
CSmartString<T>& CSmartStringManipulation<T>::Trim()
{
    // The right end goes first so that TrimLeft has less to move: "  ab  " becomes "  ab", then
    // two characters are assigned. TrimLeft reads pointer and length afresh, since TrimRight may
    // have changed both.
    TrimRight();
    return TrimLeft();
}

template <class T>
int CSmartStringManipulation<T>::Delete(int index, int count)
{
    CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (index < 0)
        index = 0;
    if (index >= length)
        return length;
    // Comparing with length - index avoids the overflow that index + count could cause for a huge
    // count.
    if (count < 0 || count > length - index)
        count = length - index;
    if (count <= 0)
        return length;
    T* chars = self.GetWriteBuffer(length);
    // Closes the gap by moving the tail down. For "abcdef" with index 2 and count 3, one character
    // moves from 5 to 2 and the length becomes 3, giving "abf".
    string_trait<T>::Move(chars + index, chars + index + count, length - index - count);
    self.SetLength(length - count);
    return length - count;
}

template <class T>
int CSmartStringManipulation<T>::Replace(const T* oldText, const T* newText)
{
    const int oldLength = string_trait<T>::Length(oldText);
    // An empty oldText would never advance start, so the loop below could not end.
    if (oldLength == 0)
        return 0;
    CSmartString<T>& self = Self();
    const T* chars = self.c_str();
    const int length = self.GetLength();
    const int newLength = string_trait<T>::Length(newText);
    int count = 0;
    CSmartString<T> result;
    const T* start = chars;
    // The search resumes behind each hit in the old text, so inserted text is never searched again
    // and replacing "a" with "aa" ends. Replacing "aa" with "b" in "aaa" gives "ba" and returns 1.
    for (const T* hit = string_trait<T>::Find(start, oldText); hit;
         hit = string_trait<T>::Find(start, oldText)) {
        // Room is requested at the first hit only, so a text without a match builds nothing.
        if (count == 0)
            result.GetWriteBuffer(length);
        result.Append(start, int(hit - start));
        result.Append(newText, newLength);
        start = hit + oldLength;
        ++count;
    }
    if (count == 0)
        return 0;
    result.Append(start, int(chars + length - start));
    // This string stays unchanged until here, which keeps chars, start and hit valid throughout
    // the loop.
    self = result;
    return count;
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::Mid(int index, int count) const
{
    const CSmartString<T>& self = Self();
    const int length = self.GetLength();
    // A negative index moves to 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
    if (index < 0)
        index = 0;
    if (count < 0)
        count = 0;
    if (index >= length)
        return CSmartString<T>();
    if (count > length - index)
        count = length - index;
    if (index == 0 && count == length)
        return self;
    return CSmartString<T>(self.c_str() + index, count);
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::Mid(int index) const
{
    // With index past the end the count is negative, which the other overload clamps before
    // returning an empty string. The max keeps a negative index from enlarging the count or
    // overflowing the subtraction.
    return Mid(index, Self().GetLength() - std::max(index, 0));
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::Left(int count) const
{
    return Mid(0, std::max(count, 0));
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::Right(int count) const
{
    const int length = Self().GetLength();
    if (count >= length)
        return Self();
    if (count <= 0)
        return CSmartString<T>();
    return Mid(length - count, count);
}

namespace {

// The result for a needle that was not found. By default it is the CNullString text, not an empty
// string, so callers can tell it from a needle found at the very edge.
template <class T>
CSmartString<T> Missing(const CSmartString<T>& self, bool wholeIfMissing)
{
    if (wholeIfMissing)
        return self;
    return CSmartString<T>(CNullString<T>::Instance());
}

// Steps one character past each hit, so overlapping matches count: the last "aa" in "aaa" is at 1,
// whereas Replace would only see the one at 0.
template <class T>
const T* FindLastIn(const T* text, const T* needle)
{
    const T* last = nullptr;
    for (const T* hit = string_trait<T>::Find(text, needle); hit;
         hit = string_trait<T>::Find(hit + 1, needle)) {
        last = hit;
        // An empty needle matches at the terminator; searching past it would never stop.
        if (!*hit)
            break;
    }
    return last;
}

} // namespace

template <class T>
CSmartString<T> CSmartStringManipulation<T>::LeftOfFirst(const T* needle, bool wholeIfMissing) const
{
    const CSmartString<T>& self = Self();
    const T* hit = string_trait<T>::Find(self.c_str(), needle);
    if (!hit)
        return Missing(self, wholeIfMissing);
    return Mid(0, int(hit - self.c_str()));
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::LeftOfLast(const T* needle, bool wholeIfMissing) const
{
    const CSmartString<T>& self = Self();
    // A null needle counts as missing.
    const T* hit = needle ? FindLastIn(self.c_str(), needle) : nullptr;
    if (!hit)
        return Missing(self, wholeIfMissing);
    return Mid(0, int(hit - self.c_str()));
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::RightOfFirst(const T* needle, bool wholeIfMissing) const
{
    const CSmartString<T>& self = Self();
    const T* hit = string_trait<T>::Find(self.c_str(), needle);
    if (!hit)
        return Missing(self, wholeIfMissing);
    // Skips the needle itself: for "a=b=c" and "=", the hit is at 1 and Mid(2) gives "b=c".
    // RightOfLast gives "c".
    return Mid(int(hit - self.c_str()) + string_trait<T>::Length(needle));
}

template <class T>
CSmartString<T> CSmartStringManipulation<T>::RightOfLast(const T* needle, bool wholeIfMissing) const
{
    const CSmartString<T>& self = Self();
    const T* hit = needle ? FindLastIn(self.c_str(), needle) : nullptr;
    if (!hit)
        return Missing(self, wholeIfMissing);
    return Mid(int(hit - self.c_str()) + string_trait<T>::Length(needle));
}

template <class T>
bool CSmartStringManipulation<T>::StartsWith(const T* text) const
{
    if (!text)
        return false;
    const int n = string_trait<T>::Length(text);
    const CSmartString<T>& self = Self();
    return n <= self.GetLength() && string_trait<T>::Compare(self.c_str(), text, 1, n) == 0;
}

template <class T>
bool CSmartStringManipulation<T>::EndsWith(const T* text) const
{
    if (!text)
        return false;
    const int n = string_trait<T>::Length(text);
    const CSmartString<T>& self = Self();
    const int length = self.GetLength();
    // Keeps length - n from going negative. For "report.txt" and ".txt" the comparison starts at
    // 10 - 4 = 6.
    if (n > length)
        return false;
    return string_trait<T>::Compare(self.c_str() + (length - n), text, 1, n) == 0;
}

template <class T>
bool CSmartStringManipulation<T>::AppendWithSeparator(const T* text, const T* separator)
{
    CSmartString<T>& self = Self();
    if (!self.IsEmpty())
        self.Append(separator);
    self.Append(text);
    return true;
}

template <class T>
void CSmartStringManipulation<T>::SetAt(int index, T ch)
{
    CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (index < 0 || index >= length)
        return;
    // The length is not updated, so storing a zero character does not shorten the string.
    self.GetWriteBuffer(length)[index] = ch;
}

template <class T>
T CSmartStringManipulation<T>::GetAt(int index) const
{
    const CSmartString<T>& self = Self();
    if (index < 0 || index >= self.GetLength())
        return T(0);
    return self.c_str()[index];
}

template <class T>
int CSmartStringManipulation<T>::Find(const T* needle, int start) const
{
    const CSmartString<T>& self = Self();
    // A start equal to the length is allowed and searches from the terminator, where an empty
    // needle can still match.
    if (!needle || start < 0 || start > self.GetLength())
        return -1;
    const T* hit = string_trait<T>::Find(self.c_str() + start, needle);
    return hit ? int(hit - self.c_str()) : -1;
}

template <class T>
int CSmartStringManipulation<T>::Find(T ch, int start) const
{
    const T needle[2] = {ch, 0};
    // A zero ch would make an empty needle, so it is reported as not found. The overload with a
    // count can look for zero characters.
    return ch ? Find(needle, start) : -1;
}

template <class T>
int CSmartStringManipulation<T>::Find(const T* needle, int start, int count) const
{
    const CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (!needle || start < 0 || start > length)
        return -1;
    if (count < 0)
        count = string_trait<T>::Length(needle);
    if (count == 0)
        return start;
    // Both lengths are passed, so zeros do not end the search: in the five characters 'a', 'b', 0,
    // 'c', 'd', the needle "cd" is found at 3.
    const T* hit =
        string_trait<T>::FindInBlock(self.c_str() + start, length - start, needle, count);
    return hit ? int(hit - self.c_str()) : -1;
}

template <class T>
int CSmartStringManipulation<T>::FindLast(const T* needle, int start, int end) const
{
    const CSmartString<T>& self = Self();
    const int length = self.GetLength();
    if (!needle || start < 0 || start > length)
        return -1;
    const T* text = self.c_str();
    const T* last = nullptr;
    for (const T* hit = string_trait<T>::Find(text + start, needle); hit;
         hit = string_trait<T>::Find(hit + 1, needle)) {
        // Hits come in rising order, so the first one at or past end stops the scan. Only the
        // beginning of a match is limited: "ab" in "abab" with end 3 gives 2, with end 2 gives 0.
        if (end >= 0 && hit - text >= end)
            break;
        last = hit;
        if (!*hit)
            break;
    }
    return last ? int(last - text) : -1;
}

// The member bodies are in this file, so other units can link only the character types
// instantiated here. These lines must follow the definitions.
template class CSmartStringManipulation<wchar_t>;
template class CSmartStringManipulation<char>;

// ---- standard-library access ----------------------------------------------------------------

template <class T>
const CSmartString<T>& CSmartStringStlCompatibility<T>::Self() const
{
    return static_cast<const CSmartString<T>&>(*this);
}

template <class T>
std::size_t CSmartStringStlCompatibility<T>::size() const
{
    return std::size_t(Self().GetLength());
}

template <class T>
const T* CSmartStringStlCompatibility<T>::data() const
{
    return Self().c_str();
}

template <class T>
const T* CSmartStringStlCompatibility<T>::begin() const
{
    return Self().c_str();
}

template <class T>
const T* CSmartStringStlCompatibility<T>::end() const
{
    return Self().c_str() + Self().GetLength();
}

template <class T>
std::basic_string<T> CSmartStringStlCompatibility<T>::ToStdBasicString() const
{
    // Passing the size copies zero characters inside the text too, instead of stopping at the
    // first.
    return std::basic_string<T>(Self().c_str(), size());
}

template class CSmartStringStlCompatibility<wchar_t>;
template class CSmartStringStlCompatibility<char>;

} // namespace String
