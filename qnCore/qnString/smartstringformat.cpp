#include "smartstringformat.h"

#include "smartstring.h"

#include <qnCore/qnSystem/heapmemorymanager.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace String {

namespace {

constexpr int kStackChars = 512;

template <class T>
bool IsFlagOrWidth(T c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'' || c == '.' ||
           c == '*' || (c >= '1' && c <= '9');
}

// "%ts" (with any flags, width and precision) becomes "%ls" in a wide format and "%s" in a
// narrow one, so one format text serves both widths. Null when there is nothing to rewrite.
template <class T>
T* RewriteFormat(const T* format)
{
    bool found = false;
    for (const T* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const T* q = p + 1;
        while (IsFlagOrWidth(*q))
            ++q;
        if (q[0] == 't' && q[1] == 's') {
            found = true;
            break;
        }
    }
    if (!found)
        return nullptr;
    // "ts" becomes "ls" or "s": never longer than the original.
    T* out = string_trait<T>::CopyToScratch(format, 0);
    T* w = out;
    for (const T* p = format; *p;) {
        if (*p != '%') {
            *w++ = *p++;
            continue;
        }
        *w++ = *p++;
        if (*p == '%') {
            *w++ = *p++;
            continue;
        }
        while (IsFlagOrWidth(*p))
            *w++ = *p++;
        if (p[0] == 't' && p[1] == 's') {
            if (sizeof(T) != 1)
                *w++ = 'l';
            *w++ = 's';
            p += 2;
        }
    }
    *w = 0;
    return out;
}

// Wide characters a wide format produces, counted on the null device; -1 (errno set) when the
// count exceeds INT_MAX or the stream cannot encode a character of the text. (glibc's memory
// and cookie streams take no wide output.)
int MeasureWide(const wchar_t* format, va_list args)
{
    std::FILE* sink = std::fopen("/dev/null", "we");
    if (!sink)
        return -1;
    std::fwide(sink, 1);
    va_list copy;
    va_copy(copy, args);
    errno = 0;
    const int length = std::vfwprintf(sink, format, copy);
    va_end(copy);
    const int error = errno;
    std::fclose(sink);
    errno = error;
    return length;
}

int MeasureWide(const char*, va_list)
{
    return -1;
}

// A scratch block for chars units; past the heap manager's ceiling it throws the manager's
// own exception, as any string buffer would.
template <class T>
T* AllocateScratch(long long chars)
{
    const long long bytes = chars * static_cast<long long>(sizeof(T));
    const unsigned size = bytes > UINT_MAX ? UINT_MAX : unsigned(bytes);
    return static_cast<T*>(Quenta::CHeapMemoryManager::Instance().AllocateBuffer(size));
}

// The largest field width or precision in the format, reading "*" arguments from a copy of
// args; -1 for a format with positional arguments, which are not walked. Precisions of texts
// and characters only cut their output and are left out. A number past INT_MAX counts as
// LLONG_MAX, so one field past the ceiling fails before anything is measured.
template <class T>
long long LargestField(const T* format, va_list args)
{
    va_list walk;
    va_copy(walk, args);
    long long largest = 0;
    for (const T* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0' || *p == '\'')
            ++p;
        auto number = [&p]() {
            long long value = 0;
            while (*p >= '0' && *p <= '9') {
                value = value > (LLONG_MAX - 9) / 10 ? LLONG_MAX : value * 10 + (*p - '0');
                ++p;
            }
            return value;
        };
        long long width = 0;
        if (*p == '*') {
            ++p;
            if (*p >= '0' && *p <= '9') {
                va_end(walk);
                return -1;
            }
            const long long value = va_arg(walk, int);
            width = value < 0 ? -value : value;
        } else {
            width = number();
            if (*p == '$') {
                va_end(walk);
                return -1;
            }
        }
        long long precision = 0;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                precision = va_arg(walk, int);
            } else {
                precision = number();
            }
        }
        int longs = 0;
        bool bLongDouble = false;
        bool bWord = false;
        for (;; ++p) {
            if (*p == 'l')
                ++longs;
            else if (*p == 'q' || *p == 'L')
                longs = 2, bLongDouble = true;
            else if (*p == 'j' || *p == 'z' || *p == 't')
                bWord = true;
            else if (*p != 'h')
                break;
        }
        const T conversion = *p;
        switch (conversion) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            if (longs >= 2)
                static_cast<void>(va_arg(walk, long long));
            else if (longs == 1 || bWord)
                static_cast<void>(va_arg(walk, long));
            else
                static_cast<void>(va_arg(walk, int));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            if (bLongDouble)
                static_cast<void>(va_arg(walk, long double));
            else
                static_cast<void>(va_arg(walk, double));
            break;
        case 'c':
            static_cast<void>(va_arg(walk, int));
            precision = 0;
            break;
        case 'C':
            static_cast<void>(va_arg(walk, wint_t));
            precision = 0;
            break;
        case 's': case 'S': case 'p': case 'n':
            static_cast<void>(va_arg(walk, void*));
            precision = 0;
            break;
        case 'm':
            precision = 0;
            break;
        default:
            // Unknown to us: the C library decides, and nothing later is read.
            va_end(walk);
            return width > largest ? width : largest;
        }
        if (width > largest)
            largest = width;
        if (precision > largest)
            largest = precision;
        if (!*p)
            break;
    }
    va_end(walk);
    return largest;
}

// Throws the heap manager's exception when one field alone needs more than its ceiling, so
// that such a format fails at once instead of after measuring its whole output.
template <class T>
void RefuseFieldsPastTheCeiling(const T* format, va_list args)
{
    const long long field = LargestField(format, args);
    const long long ceiling = static_cast<long long>(Quenta::CHeapMemoryManager::GetClassSize(
                                  Quenta::CHeapMemoryManager::kMaxSizeClass)) /
                              static_cast<long long>(sizeof(T));
    if (field >= ceiling) {
        const long long bytes = field > LLONG_MAX / 8 ? LLONG_MAX
                                                      : (field + 1) * static_cast<long long>(sizeof(T));
        Quenta::CHeapMemoryManager& manager = Quenta::CHeapMemoryManager::Instance();
        manager.FreeBuffer(
            manager.AllocateBuffer(bytes > UINT_MAX ? UINT_MAX : static_cast<unsigned>(bytes)));
    }
}

// Formats into a stack block or a scratch block; calls sink(text, length) on success.
// A format the C library rejects leaves the target unchanged.
template <class T, class Sink>
void FormatInto(const T* format, va_list args, Sink sink)
{
    if (!format)
        return;
    T* rewritten = RewriteFormat(format);
    const T* fmt = rewritten ? rewritten : format;
    T stackBuffer[kStackChars];
    T* scratch = nullptr;
    int length = -1;
    try {
        RefuseFieldsPastTheCeiling(fmt, args);
        if (sizeof(T) == 1) {
            // The narrow C call measures its output.
            va_list copy;
            va_copy(copy, args);
            length = string_trait<T>::VPrintf(stackBuffer, kStackChars, fmt, copy);
            va_end(copy);
            if (length >= kStackChars) {
                scratch = static_cast<T*>(
                    Quenta::CHeapMemoryManager::Instance().AllocateBuffer(unsigned(length) + 1));
                va_copy(copy, args);
                length = string_trait<T>::VPrintf(scratch, length + 1, fmt, copy);
                va_end(copy);
            }
        } else {
            // glibc's vswprintf cannot measure and answers -1 when the block is too small.
            // Past the stack block the output is counted on a discarding stream first; when
            // that stream cannot encode the text, the block doubles instead. Both end at the
            // heap manager's ceiling with its exception; an output past INT_MAX (EOVERFLOW)
            // is past the ceiling too.
            long long chars = kStackChars;
            T* target = stackBuffer;
            bool bMeasured = false;
            for (;;) {
                va_list copy;
                va_copy(copy, args);
                errno = 0;
                length = string_trait<T>::VPrintf(target, int(chars), fmt, copy);
                va_end(copy);
                if (length >= 0 || errno == EILSEQ)
                    break;
                if (errno == EOVERFLOW || bMeasured)
                    chars = LLONG_MAX / 8;
                else if (target == stackBuffer) {
                    const int measured = MeasureWide(fmt, args);
                    if (measured >= 0) {
                        chars = static_cast<long long>(measured) + 1;
                        bMeasured = true;
                    } else if (errno == EOVERFLOW) {
                        chars = LLONG_MAX / 8;
                    } else {
                        chars *= 2;
                    }
                } else {
                    chars *= 2;
                }
                if (scratch)
                    Quenta::CHeapMemoryManager::Instance().FreeBuffer(scratch);
                scratch = nullptr;
                scratch = AllocateScratch<T>(chars);
                target = scratch;
            }
        }
        if (length >= 0)
            sink(scratch ? scratch : stackBuffer, length);
    } catch (...) {
        Quenta::CHeapMemoryManager::Instance().FreeBuffer(scratch);
        if (rewritten)
            string_trait<T>::FreeScratch(rewritten);
        throw;
    }
    Quenta::CHeapMemoryManager::Instance().FreeBuffer(scratch);
    if (rewritten)
        string_trait<T>::FreeScratch(rewritten);
}

} // namespace

template <class T>
CSmartString<T>& CSmartStringFormat<T>::Self()
{
    return static_cast<CSmartString<T>&>(*this);
}

template <class T>
void CSmartStringFormat<T>::Format(const T* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

template <class T>
void CSmartStringFormat<T>::FormatV(const T* format, va_list args)
{
    CSmartString<T>& self = Self();
    FormatInto(format, args, [&self](const T* text, int length) {
        if (length == 0)
            self.Empty();
        else
            self.Assign(text, length);
    });
}

template <class T>
void CSmartStringFormat<T>::AppendFormat(const T* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args, nullptr);
    va_end(args);
}

template <class T>
void CSmartStringFormat<T>::AppendFormatV(const T* format, va_list args, const T* separator)
{
    CSmartString<T>& self = Self();
    FormatInto(format, args, [&self, separator](const T* text, int length) {
        if (separator && !self.IsEmpty())
            self.Append(separator);
        self.Append(text, length);
    });
}

template <class T>
void CSmartStringFormat<T>::AppendFormatWithSeparator(const T* format, const T* separator, ...)
{
    va_list args;
    va_start(args, separator);
    AppendFormatV(format, args, separator);
    va_end(args);
}

template class CSmartStringFormat<wchar_t>;
template class CSmartStringFormat<char>;

namespace {

template <class T>
CSmartString<T> FormatStringV(const T* format, va_list args)
{
    CSmartString<T> result;
    result.FormatV(format, args);
    return result;
}

} // namespace

CSmartString<wchar_t> FormatString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CSmartString<wchar_t> result = FormatStringV(format, args);
    va_end(args);
    return result;
}

CSmartString<char> FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CSmartString<char> result = FormatStringV(format, args);
    va_end(args);
    return result;
}

// ---- advanced format ------------------------------------------------------------------------

template <class T>
CSmartString<T>& CSmartStringAdvancedFormat<T>::Self()
{
    return static_cast<CSmartString<T>&>(*this);
}

template <class T>
void CSmartStringAdvancedFormat<T>::FormatInt(int value)
{
    Self().Format(string_trait<T>::GetFormatText(0), value);
}

template <class T>
void CSmartStringAdvancedFormat<T>::FormatDouble(double value)
{
    Self().Format(string_trait<T>::GetFormatText(1), value);
}

template class CSmartStringAdvancedFormat<wchar_t>;
template class CSmartStringAdvancedFormat<char>;

} // namespace String
