/*
 * Implements the reference-counted, copy-on-write text behind both the wide and the narrow
 * strings. A string holds one pointer to a counted buffer and a second to that buffer's
 * characters, and copying a string just attaches the same buffer. Writing follows a fixed order:
 * GetWriteBuffer, which clones a shared buffer or grows a small one, then filling in the
 * characters, then SetLength. The stored length counts the terminator, so n characters give a
 * length of n + 1. A new buffer starts with a count of 0 and gets its first reference from
 * AttachBuffer.
 */
#include "smartstring.h"

#include <qnCore/qnSystem/heapmemorymanager.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <ostream>

namespace String {

// ---- buffers --------------------------------------------------------------------------------

namespace {

// Constant-initialised: strings are built by static initialisers before any dynamic one runs.
struct stEmptyStringBuffer
{
    stStringBuffer header;
    // Stands where the characters of a buffer begin. A zero wchar_t is also a zero char, so one
    // buffer serves both character types.
    wchar_t zero;
};
// Length and capacity are 1 for the terminator alone; the count of 2 makes GetWriteBuffer take its
// clone branch.
stEmptyStringBuffer g_emptyStringBuffer = {{1, 1, {2}}, 0};

// The empty buffer is never freed and its count, above 1, makes every write copy it: it is not
// counted, so that threads making empty strings do not all write the one cache line.
inline bool IsCounted(const stStringBuffer* buffer)
{
    return buffer != &g_emptyStringBuffer.header;
}

constexpr unsigned kMaxBytes = 0xffffffffu;

// Computes in 64 bits, because a capacity near INT32_MAX times a four-byte character would wrap in
// 32 bits and ask for far too small a block.
template <class T>
unsigned BufferBytes(int capacity)
{
    const unsigned long long bytes =
        sizeof(stStringBuffer) + static_cast<unsigned long long>(capacity) * sizeof(T);
    // Anything past 32 bits is past the manager's largest class and fails there.
    return bytes > kMaxBytes ? kMaxBytes : static_cast<unsigned>(bytes);
}

} // namespace

stStringBuffer* GetEmptyStringBuffer()
{
    return &g_emptyStringBuffer.header;
}

stStringBuffer* AllocateStringBuffer(unsigned bytes)
{
    return static_cast<stStringBuffer*>(Quenta::CHeapMemoryManager::Instance().AllocateBuffer(bytes));
}

stStringBuffer* ReallocateStringBuffer(stStringBuffer* buffer, unsigned bytes)
{
    return static_cast<stStringBuffer*>(
        Quenta::CHeapMemoryManager::Instance().ReallocateBuffer(buffer, bytes));
}

// Accepts null and the static empty buffer, which did not come from the heap manager and must not
// be handed to it.
void FreeStringBuffer(stStringBuffer* buffer)
{
    if (buffer && buffer != GetEmptyStringBuffer())
        Quenta::CHeapMemoryManager::Instance().FreeBuffer(buffer);
}

// Returns a buffer with a count of 0 and uninitialised characters. The caller must write the text,
// the terminator and the length, then attach it; until then no string owns it.
template <class T>
stStringBuffer* AllocateStringBufferFor(int capacity)
{
    if (capacity < 1)
        capacity = 1;
    stStringBuffer* buffer = AllocateStringBuffer(BufferBytes<T>(capacity));
    buffer->length = 0;
    buffer->capacity = capacity;
    // The block is raw memory, so the atomic has to be constructed in place before anyone may
    // count on it.
    new (&buffer->referenceCount) std::atomic<std::int32_t>(0);
    return buffer;
}

// Copies the whole text with its terminator, even when minCapacity is smaller than the source.
// Assign depends on this when its source text lies inside the string being written.
template <class T>
stStringBuffer* CloneBuffer(const stStringBuffer* source, int minCapacity)
{
    const int length = source->length;
    stStringBuffer* buffer = AllocateStringBufferFor<T>(std::max(length, minCapacity));
    std::memcpy(buffer->Chars<T>(), const_cast<stStringBuffer*>(source)->Chars<T>(),
                std::size_t(length) * sizeof(T));
    buffer->length = length;
    return buffer;
}

// The templates are defined in this unit, so other units can link only against the character types
// instantiated here.
template stStringBuffer* AllocateStringBufferFor<wchar_t>(int);
template stStringBuffer* AllocateStringBufferFor<char>(int);
template stStringBuffer* CloneBuffer<wchar_t>(const stStringBuffer*, int);
template stStringBuffer* CloneBuffer<char>(const stStringBuffer*, int);

// ---- character trait ------------------------------------------------------------------------

namespace {

inline std::size_t CLength(const wchar_t* s) { return std::wcslen(s); }
inline std::size_t CLength(const char* s) { return std::strlen(s); }
inline wchar_t CLower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
// The narrow forms go through unsigned char because the C functions are undefined for negative
// values other than EOF. They see single bytes, not whole UTF-8 characters.
inline char CLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
inline wchar_t CUpper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
inline char CUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
inline bool CSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
inline bool CSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline long CToLong(const wchar_t* s, int base) { return std::wcstol(s, nullptr, base); }
inline long CToLong(const char* s, int base) { return std::strtol(s, nullptr, base); }
inline double CToDouble(const wchar_t* s) { return std::wcstod(s, nullptr); }
inline double CToDouble(const char* s) { return std::strtod(s, nullptr); }
inline const wchar_t* CFind(const wchar_t* s, const wchar_t* n) { return std::wcsstr(s, n); }
inline const char* CFind(const char* s, const char* n) { return std::strstr(s, n); }

// UTF-16 order on UTF-32 units: U+E000..U+FFFF sort after the supplementary planes.
inline std::uint32_t Rank(wchar_t c)
{
    const std::uint32_t u = static_cast<std::uint32_t>(c);
    // U+E000 becomes 0x11E000, which lies above the last code point 0x10FFFF. In UTF-16 the
    // supplementary characters start with surrogates 0xD800..0xDBFF and therefore come before
    // U+E000.
    return (u >= 0xE000 && u <= 0xFFFF) ? u + 0x110000 : u;
}
// Narrow text orders by signed bytes, so 0x80..0xFF sort before the terminator.
inline int Rank(char c) { return static_cast<signed char>(c); }

template <class T>
struct Literals;
template <>
struct Literals<wchar_t>
{
    static constexpr const wchar_t* kTrue = L"true";
    static constexpr const wchar_t* kFalse = L"false";
    static constexpr const wchar_t* kYes = L"yes";
    static constexpr const wchar_t* kNo = L"no";
    static constexpr const wchar_t* kNull = L"(NULL)";
    // Both tables must keep the same order, since GetFormatText picks by index. Entries 3 and 4
    // differ in %ls and %s so that the text argument has the string's own character type.
    static constexpr const wchar_t* kFormats[5] = {L"%d", L"%f", L"%ts", L"%ls", L"%ls [0x%x][%u]"};
    static constexpr const wchar_t* kEmpty = L"";
};
template <>
struct Literals<char>
{
    static constexpr const char* kTrue = "true";
    static constexpr const char* kFalse = "false";
    static constexpr const char* kYes = "yes";
    static constexpr const char* kNo = "no";
    static constexpr const char* kNull = "(NULL)";
    static constexpr const char* kFormats[5] = {"%d", "%f", "%ts", "%s", "%s [0x%x][%u]"};
    static constexpr const char* kEmpty = "";
};

} // namespace

template <class T>
int string_trait<T>::Length(const T* text)
{
    return text ? static_cast<int>(CLength(text)) : 0;
}

template <class T>
void string_trait<T>::Copy(T* target, const T* source, int count)
{
    if (count > 0)
        std::memcpy(target, source, std::size_t(count) * sizeof(T));
}

template <class T>
void string_trait<T>::Move(T* target, const T* source, int count)
{
    if (count > 0)
        std::memmove(target, source, std::size_t(count) * sizeof(T));
}

template <class T>
void string_trait<T>::MakeLower(T* text, int count)
{
    for (int i = 0; i < count; ++i)
        text[i] = CLower(text[i]);
}

template <class T>
void string_trait<T>::MakeUpper(T* text, int count)
{
    for (int i = 0; i < count; ++i)
        text[i] = CUpper(text[i]);
}

template <class T>
T string_trait<T>::ToLower(T ch)
{
    return CLower(ch);
}

template <class T>
T string_trait<T>::ToUpper(T ch)
{
    return CUpper(ch);
}

template <class T>
bool string_trait<T>::IsSpace(T ch)
{
    return CSpace(ch);
}

template <class T>
const T* string_trait<T>::TrueText() { return Literals<T>::kTrue; }
template <class T>
const T* string_trait<T>::FalseText() { return Literals<T>::kFalse; }
template <class T>
const T* string_trait<T>::YesText() { return Literals<T>::kYes; }
template <class T>
const T* string_trait<T>::NoText() { return Literals<T>::kNo; }
template <class T>
const T* string_trait<T>::NullText() { return Literals<T>::kNull; }

// Text without a leading number gives 0, and values outside 32 bits are clamped: "3000000000"
// gives 2147483647.
template <class T>
long string_trait<T>::ToLong(const T* text, int base)
{
    if (!text)
        return 0;
    // The C library answers 64-bit longs here; the system's numbers are 32-bit.
    const long value = CToLong(text, base);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return value;
}

template <class T>
double string_trait<T>::ToDouble(const T* text)
{
    return text ? CToDouble(text) : 0.0;
}

// Compares rank by rank up to the first difference, the common terminator or maxCount. For narrow
// text a longer string can sort first: "a" against "a" followed by byte 0xC3 compares 0 with -61
// and gives 1. A maxCount of 0 gives 0 for two non-null texts.
template <class T>
int string_trait<T>::Compare(const T* a, const T* b, int mode, int maxCount)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (int i = 0; maxCount < 0 || i < maxCount; ++i) {
        T ca = a[i];
        T cb = b[i];
        if (mode == 0) {
            ca = CLower(ca);
            cb = CLower(cb);
        }
        const auto ra = Rank(ca);
        const auto rb = Rank(cb);
        if (ra != rb)
            return ra < rb ? -1 : 1;
        // The ranks are equal at this point, so a terminator in one text is a terminator in the
        // other, and neither is read past its end.
        if (ca == 0)
            return 0;
    }
    return 0;
}

template <class T>
const T* string_trait<T>::Find(const T* text, const T* needle)
{
    if (!text || !needle)
        return nullptr;
    return CFind(text, needle);
}

// Searches by counts, not terminators, so block and needle may contain zeros. An empty needle
// matches at the start of the block.
template <class T>
const T* string_trait<T>::FindInBlock(const T* block, int blockCount, const T* needle,
                                      int needleCount)
{
    if (needleCount <= 0)
        return block;
    if (!block || !needle || needleCount > blockCount)
        return nullptr;
    // Last position where the needle still fits: a block of 5 and a needle of 2 give block + 3,
    // whose match would cover the characters 3 and 4.
    const T* last = block + (blockCount - needleCount);
    for (const T* p = block; p <= last; ++p) {
        if (*p == *needle && std::memcmp(p, needle, std::size_t(needleCount) * sizeof(T)) == 0)
            return p;
    }
    return nullptr;
}

namespace {

inline int CVPrintf(wchar_t* buffer, int count, const wchar_t* format, va_list args)
{
    return std::vswprintf(buffer, std::size_t(count), format, args);
}
inline int CVPrintf(char* buffer, int count, const char* format, va_list args)
{
    return std::vsnprintf(buffer, std::size_t(count), format, args);
}

} // namespace

// The two character types report a short buffer differently: vswprintf returns a negative value,
// while vsnprintf truncates and returns the length it would have needed. Callers that retry with
// more room must handle both.
template <class T>
int string_trait<T>::VPrintf(T* buffer, int count, const T* format, va_list args)
{
    return CVPrintf(buffer, count, format, args);
}

// Returns a terminated copy with room for extra more characters; a null text gives an empty one.
// The caller owns it and must give it back through FreeScratch.
template <class T>
T* string_trait<T>::CopyToScratch(const T* text, int extra)
{
    const int length = Length(text);
    const unsigned long long bytes = (static_cast<unsigned long long>(length) + 1 + std::max(extra, 0)) * sizeof(T);
    T* scratch = static_cast<T*>(Quenta::CHeapMemoryManager::Instance().AllocateBuffer(
        bytes > kMaxBytes ? kMaxBytes : static_cast<unsigned>(bytes)));
    Copy(scratch, text, length);
    scratch[length] = 0;
    return scratch;
}

template <class T>
void string_trait<T>::FreeScratch(T* scratch)
{
    Quenta::CHeapMemoryManager::Instance().FreeBuffer(scratch);
}

// Numbers outside 0..4 give an empty format, not null.
template <class T>
const T* string_trait<T>::GetFormatText(int number)
{
    if (number < 0 || number > 4)
        return Literals<T>::kEmpty;
    return Literals<T>::kFormats[number];
}

template struct string_trait<wchar_t>;
template struct string_trait<char>;

// ---- holder ---------------------------------------------------------------------------------

template <class T>
CStringHolder<T>::CStringHolder() noexcept
{
    AttachBuffer(GetEmptyStringBuffer());
}

template <class T>
CStringHolder<T>::CStringHolder(const T* text, int n)
{
    if (!text) {
        AttachBuffer(GetEmptyStringBuffer());
        return;
    }
    InitFromText(text, n < 0 ? string_trait<T>::Length(text) : n);
}

// Shares the other string's buffer; no characters are copied until one of the holders writes.
template <class T>
CStringHolder<T>::CStringHolder(const CStringHolder& other) noexcept
{
    AttachBuffer(other.m_pBuffer);
}

template <class T>
CStringHolder<T>::~CStringHolder()
{
    DetachBuffer();
}

template <class T>
CStringHolder<T>& CStringHolder<T>::operator=(const CStringHolder& other)
{
    // An equal buffer, self-assignment included, leaves the count untouched. Otherwise the new
    // reference is taken before the old one is dropped, so the new buffer stays held throughout.
    if (m_pBuffer != other.m_pBuffer) {
        stStringBuffer* buffer = other.m_pBuffer;
        if (IsCounted(buffer))
            buffer->referenceCount.fetch_add(1);
        DetachBuffer();
        m_pBuffer = buffer;
        m_pChars = buffer->Chars<T>();
    }
    return *this;
}

template <class T>
void CStringHolder<T>::AttachBuffer(stStringBuffer* buffer) noexcept
{
    if (IsCounted(buffer))
        buffer->referenceCount.fetch_add(1);
    m_pBuffer = buffer;
    m_pChars = buffer->Chars<T>();
}

// Drops this string's reference and frees the buffer with the last one. m_pChars keeps its old
// value, so a string that lives on must get a new one right after this call.
template <class T>
void CStringHolder<T>::DetachBuffer() noexcept
{
    // fetch_sub returns the count before the subtraction, so the thread that took it from 1 to 0,
    // and no other, frees the buffer.
    if (m_pBuffer && IsCounted(m_pBuffer) && m_pBuffer->referenceCount.fetch_sub(1) - 1 < 1)
        FreeStringBuffer(m_pBuffer);
    m_pBuffer = nullptr;
}

template <class T>
void CStringHolder<T>::InitFromText(const T* text, int n)
{
    // Room for at least 64 characters lets short texts grow without a reallocation: "abc" gets
    // capacity 64 and length 4.
    stStringBuffer* buffer = AllocateStringBufferFor<T>(std::max(n + 1, 64));
    T* chars = buffer->Chars<T>();
    string_trait<T>::Copy(chars, text, n);
    chars[n] = 0;
    buffer->length = n + 1;
    AttachBuffer(buffer);
}

template class CStringHolder<wchar_t>;
template class CStringHolder<char>;

// ---- base -----------------------------------------------------------------------------------

template <class T>
CStringBase<T>::CStringBase(const T* text, int n) : CStringHolder<T>()
{
    // Null and empty part ways here: a null text attaches the null marker, while n == 0 keeps the
    // empty buffer from the holder's constructor.
    if (!text)
        SetNull();
    else if (n != 0)
        Assign(text, n < 0 ? string_trait<T>::Length(text) : n);
}

template <class T>
CStringBase<T>::CStringBase(T ch, int count) : CStringHolder<T>()
{
    if (count < 1)
        return;
    T* chars = GetWriteBuffer(count);
    for (int i = 0; i < count; ++i)
        chars[i] = ch;
    SetLength(count);
}

template <class T>
CStringBase<T>& CStringBase<T>::operator=(const T* text)
{
    if (!text)
        SetNull();
    else
        Assign(text);
    return *this;
}

// The pointer check answers for strings that share the marker's buffer. The text check catches
// separate copies, so any string spelled "(NULL)" counts as null; 7 is its six characters plus the
// terminator.
template <class T>
bool CStringBase<T>::IsNull() const
{
    const T* chars = this->m_pChars;
    if (!chars)
        return false;
    if (this->m_pBuffer == CNullString<T>::Instance().GetBufferPointer())
        return true;
    return this->m_pBuffer->length == 7 &&
           std::memcmp(chars, string_trait<T>::NullText(), 6 * sizeof(T)) == 0;
}

// Returns characters this string alone may write, with room for n plus a terminator and the old
// text still in place. Pointers obtained earlier may be stale afterwards. The caller must finish
// with SetLength, because the stored length is still the old one.
template <class T>
T* CStringBase<T>::GetWriteBuffer(int n)
{
    stStringBuffer* buffer = this->m_pBuffer;
    const int need = n + 1;
    if (buffer->referenceCount.load() > 1) {
        // The clone starts with a count of 0, and AttachBuffer makes it 1. The old buffer is let
        // go after its text has been copied.
        stStringBuffer* clone = CloneBuffer<T>(buffer, std::max(need, 64));
        this->DetachBuffer();
        this->AttachBuffer(clone);
    } else if (buffer->capacity < need) {
        const int capacity = buffer->capacity;
        // Doubles up to 1024 and then adds 1024 at a time, so repeated appends seldom reallocate:
        // capacity 64 with need 65 gives 128, 2048 with need 2049 gives 3072, and 64 with need 500
        // gives 500.
        long long grown = capacity <= 1024 ? 2LL * capacity : capacity + 1024LL;
        if (grown < need)
            grown = need;
        if (grown > INT32_MAX)
            grown = INT32_MAX;
        stStringBuffer* bigger = ReallocateStringBuffer(buffer, BufferBytes<T>(int(grown)));
        // Length and count travel with the reallocated bytes; the capacity is the one field to
        // update, and both pointers must follow the block to its new place.
        bigger->capacity = int(grown);
        this->m_pBuffer = bigger;
        this->m_pChars = bigger->Chars<T>();
    }
    return this->m_pChars;
}

// Writes straight into the current buffer, so it belongs after GetWriteBuffer with at least this
// n; on a shared buffer it would change the other strings too. A negative n measures up to the
// first terminator.
template <class T>
void CStringBase<T>::SetLength(int n)
{
    if (n < 0)
        n = string_trait<T>::Length(this->m_pChars);
    this->m_pChars[n] = 0;
    this->m_pBuffer->length = n + 1;
}

// A null text empties the string here, whereas operator= turns it into the null marker. A negative
// n means up to the terminator.
template <class T>
void CStringBase<T>::Assign(const T* text, int n)
{
    if (!text || n == 0) {
        Empty();
        return;
    }
    if (n < 0)
        n = string_trait<T>::Length(text);
    // The text may be part of this very string, and GetWriteBuffer may move it. The offset finds
    // it again in the new buffer: assigning 3 characters from c_str() + 2 moves them from chars +
    // 2 to chars, where the ranges can overlap.
    const std::ptrdiff_t offset = text - this->m_pChars;
    const bool inside = offset >= 0 && offset <= this->m_pBuffer->length - 1;
    T* chars = GetWriteBuffer(n);
    if (inside)
        string_trait<T>::Move(chars, chars + offset, n);
    else
        string_trait<T>::Copy(chars, text, n);
    SetLength(n);
}

template <class T>
void CStringBase<T>::Assign(const T* text)
{
    Assign(text, string_trait<T>::Length(text));
}

// Unlike in Assign, a negative n appends nothing. Appending a string to itself works through the
// offset: "ab" has old = 2 and offset 0, so two characters go from chars to chars + 2, giving
// "abab".
template <class T>
void CStringBase<T>::Append(const T* text, int n)
{
    if (!text || n <= 0)
        return;
    const int old = std::max(this->m_pBuffer->length - 1, 0);
    const std::ptrdiff_t offset = text - this->m_pChars;
    const bool inside = offset >= 0 && offset <= old;
    T* chars = GetWriteBuffer(old + n);
    const T* source = inside ? chars + offset : text;
    string_trait<T>::Move(chars + old, source, n);
    SetLength(old + n);
}

template <class T>
void CStringBase<T>::Append(const T* text)
{
    Append(text, string_trait<T>::Length(text));
}

template <class T>
void CStringBase<T>::Empty()
{
    if (this->m_pBuffer == GetEmptyStringBuffer())
        return;
    this->DetachBuffer();
    this->AttachBuffer(GetEmptyStringBuffer());
}

// With attachEmpty false the string has neither buffer nor characters. Assign with text, Append
// and GetWriteBuffer read the buffer's fields, so call Empty, SetNull or AdoptBuffer before them.
template <class T>
void CStringBase<T>::Release(bool attachEmpty)
{
    this->DetachBuffer();
    if (attachEmpty)
        this->AttachBuffer(GetEmptyStringBuffer());
    else
        this->m_pChars = nullptr;
}

template <class T>
void CStringBase<T>::AssignBuffer(const CStringHolder<T>& other)
{
    CStringHolder<T>::operator=(other);
}

template <class T>
void CStringBase<T>::SetNull()
{
    AssignBuffer(CNullString<T>::Instance());
}

// Takes over a buffer fresh from AllocateStringBufferFor or CloneBuffer, raising its count from 0
// to 1. It must not be the buffer this string already holds alone, because the detach would free
// it first.
template <class T>
void CStringBase<T>::AdoptBuffer(stStringBuffer* buffer)
{
    this->DetachBuffer();
    this->AttachBuffer(buffer);
}

template <class T>
int CStringBase<T>::Compare(const T* text) const
{
    return string_trait<T>::Compare(this->m_pChars, text, 1, -1);
}

template <class T>
int CStringBase<T>::CompareNoCase(const T* text) const
{
    return string_trait<T>::Compare(this->m_pChars, text, 0, -1);
}

template class CStringBase<wchar_t>;
template class CStringBase<char>;

// ---- null string ----------------------------------------------------------------------------

template <class T>
CNullString<T>::CNullString() : CStringBase<T>()
{
    this->Assign(string_trait<T>::NullText(), 6);
}

// The instance keeps its own reference, so a string sharing the marker sees a count of at least 2
// and clones before writing. The marker text therefore stays intact. The language runs the
// initialiser once, even when threads race to it.
template <class T>
const CNullString<T>& CNullString<T>::Instance()
{
    static const CNullString* const instance = new CNullString();
    return *instance;
}

template class CNullString<wchar_t>;
template class CNullString<char>;

// ---- smart string ---------------------------------------------------------------------------

template <class T>
CSmartString<T>::CSmartString(const std::basic_string<T>& text) : CStringBase<T>()
{
    if (!text.empty())
        this->Assign(text.data(), static_cast<int>(text.size()));
}

// The storage must be large enough and aligned for a CSmartString. The caller has to run the
// destructor by hand, or the shared buffer's reference is never dropped.
template <class T>
CSmartString<T>* CSmartString<T>::ConstructCopyAt(void* storage, const CStringHolder<T>& source)
{
    return new (storage) CSmartString(source);
}

template <class T>
CSmartString<T>& CSmartString<T>::operator=(const std::basic_string<T>& text)
{
    this->Assign(text.data(), static_cast<int>(text.size()));
    return *this;
}

template class CSmartString<wchar_t>;
template class CSmartString<char>;

// ---- free functions -------------------------------------------------------------------------

int CompareW(const wchar_t* a, const wchar_t* b, int mode, int maxCount)
{
    return string_trait<wchar_t>::Compare(a, b, mode, maxCount);
}

int CompareA(const char* a, const char* b, int mode, int maxCount)
{
    return string_trait<char>::Compare(a, b, mode, maxCount);
}

// Two null pointers are equal through the first test. The comparison ends at the first terminator,
// so characters after an embedded zero do not count.
bool TextEquals(const wchar_t* a, const wchar_t* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return std::wcscmp(a, b) == 0;
}

bool TextEquals(const char* a, const char* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return std::strcmp(a, b) == 0;
}

namespace {

// Negative lengths count as 0, and a null text is fine with such a length because Copy then does
// nothing. The single allocation for the total avoids growing between the two parts.
template <class T>
CSmartString<T> ConcatenateT(const T* a, int na, const T* b, int nb)
{
    CSmartString<T> result;
    const int total = std::max(na, 0) + std::max(nb, 0);
    if (total == 0)
        return result;
    T* chars = result.GetWriteBuffer(total);
    string_trait<T>::Copy(chars, a, na);
    string_trait<T>::Copy(chars + std::max(na, 0), b, nb);
    result.SetLength(total);
    return result;
}

} // namespace

CSmartString<wchar_t> Concatenate(const wchar_t* a, int na, const wchar_t* b, int nb)
{
    return ConcatenateT(a, na, b, nb);
}

CSmartString<char> Concatenate(const char* a, int na, const char* b, int nb)
{
    return ConcatenateT(a, na, b, nb);
}

CSmartString<wchar_t> ConvertBoolToString(bool value)
{
    return CSmartString<wchar_t>(value ? L"true" : L"false");
}

// Writes no terminator, so callers must use the returned length. For -120 the digits are collected
// as 0, 2, 1 and written out backwards after the sign. The do loop runs once even for 0, which
// gives "0".
int WriteDecimal(long long value, wchar_t* pTarget)
{
    // Digits of the magnitude backwards; unsigned so that the lowest value has one too.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // The largest magnitude, 9223372036854775808, has 19 digits.
    wchar_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    if (value < 0)
        pTarget[length++] = L'-';
    while (count > 0)
        pTarget[length++] = digits[--count];
    return length;
}

CSmartString<wchar_t> ConvertNullableIntToString(int value)
{
    // Sharing the marker's buffer lets IsNull recognise the result by its pointer.
    if (value == 0x7ffffffe)
        return CSmartString<wchar_t>(CNullString<wchar_t>::Instance());
    wchar_t text[24];
    return CSmartString<wchar_t>(text, WriteDecimal(value, text));
}

CSmartString<wchar_t> ConvertNullableLongToString(long value)
{
    if (value == 0x7ffffffe)
        return CSmartString<wchar_t>(CNullString<wchar_t>::Instance());
    wchar_t text[24];
    return CSmartString<wchar_t>(text, WriteDecimal(value, text));
}

void PrintTo(const CSmartString<wchar_t>& text, std::ostream* os)
{
    // Never throws: an invalid code point prints as its number.
    std::string utf8;
    for (const wchar_t* p = text.c_str(); *p; ++p) {
        const std::uint32_t c = static_cast<std::uint32_t>(*p);
        // The longest output, a backslash, x and eight hex digits in braces, takes 12 characters
        // plus the terminator.
        char unit[16];
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
            continue;
        }
        // Surrogates and values past U+10FFFF are filtered out before ConvertToNarrow sees them;
        // 0xD800 prints as \x{D800}.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            std::snprintf(unit, sizeof(unit), "\\x{%X}", unsigned(c));
            utf8 += unit;
            continue;
        }
        const wchar_t one[2] = {*p, 0};
        utf8 += ConvertToNarrow(one).c_str();
    }
    *os << "L\"" << utf8 << '"';
}

void PrintTo(const CSmartString<char>& text, std::ostream* os)
{
    *os << '"' << text.c_str() << '"';
}

} // namespace String
