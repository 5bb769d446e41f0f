/*
 * Converts text between UTF-8 bytes, UTF-16, UTF-32 wchar_t strings and QString. Encoding names
 * map to a small kind number, ConvertEncoding dispatches on a pair of kinds, and BuildConverted
 * wraps it to produce a string; ASCII text takes a shortcut through BuildWidened. The strict wide
 * and narrow functions let conversion exceptions pass to the caller, while the lenient and
 * name-byte functions work through DecodeUtf8At or AppendUtf8 and substitute or escape what is
 * malformed. New buffers are filled while no string owns them and go to AdoptBuffer only when
 * complete, so an exception before that point has to free them by hand.
 */
#include "stringconversions.h"
#include "qstringconversions.h"
#include "utf8repair.h"

#include <utf8.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace String {

namespace {

// Bytes in one code unit. EncodingUnknown falls to the default of 1, so ConvertEncoding's plain
// copy between two unknown kinds returns a byte count.
std::size_t UnitSize(int kind)
{
    switch (kind) {
    case EncodingUtf16:
        return 2;
    case EncodingUtf32:
        return 4;
    default:
        return 1;
    }
}

bool IsSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// UTF-16 to UTF-32, rejecting unpaired surrogates.
std::size_t Utf16To32(const std::uint16_t* p, const std::uint16_t* end, std::uint32_t* out)
{
    // A pair shrinks to one value and any other unit stays one value, so out needs room for at
    // most end - p values.
    std::uint32_t* start = out;
    while (p < end) {
        std::uint32_t u = *p++;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (p == end)   // a high surrogate that ends the text is unpaired too
                throw utf8::invalid_utf16(static_cast<std::uint16_t>(u));
            const std::uint32_t low = *p;
            if (low < 0xDC00 || low > 0xDFFF)
                throw utf8::invalid_utf16(static_cast<std::uint16_t>(u));
            ++p;
            // Each half carries 10 bits above the 0x10000 offset: D83D DE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            throw utf8::invalid_utf16(static_cast<std::uint16_t>(u));
        }
        *out++ = u;
    }
    return std::size_t(out - start);
}

// UTF-32 to UTF-16, rejecting surrogates and values past U+10FFFF.
std::size_t Utf32To16(const std::uint32_t* p, const std::uint32_t* end, std::uint16_t* out)
{
    // Values from 0x10000 up write two units, so out must have room for twice the input count.
    std::uint16_t* start = out;
    for (; p < end; ++p) {
        std::uint32_t u = *p;
        if (u > 0x10FFFF || IsSurrogate(u))
            throw utf8::invalid_code_point(u);
        // The inverse of the pairing in Utf16To32: 0x1F600 - 0x10000 = 0xF600, whose upper bits
        // 0x3D give D83D and whose low ten bits 0x200 give DE00.
        if (u >= 0x10000) {
            u -= 0x10000;
            *out++ = static_cast<std::uint16_t>(0xD800 + (u >> 10));
            *out++ = static_cast<std::uint16_t>(0xDC00 + (u & 0x3FF));
        } else {
            *out++ = static_cast<std::uint16_t>(u);
        }
    }
    return std::size_t(out - start);
}

const std::uint32_t kReplacement = 0xFFFD;
// Code points that stand for single undecodable bytes, as 0xEF00 + byte. The range starts at byte
// 0x80 because a lower byte is valid UTF-8 by itself and needs no escape.
const std::uint32_t kFirstByteCode = 0xEF80;
const std::uint32_t kLastByteCode = 0xEFFF;

bool IsCodePoint(std::uint32_t u) { return u <= 0x10FFFF && !IsSurrogate(u); }

// Length of the valid UTF-8 sequence at p (shortest form, no surrogate, at most U+10FFFF) and
// its code point; 0 when the bytes there are no valid sequence.
std::size_t DecodeUtf8At(const unsigned char* p, const unsigned char* end, std::uint32_t* cp)
{
    // Reads p[0] unconditionally, so the caller must ensure p < end. *cp is written only on
    // success; after a return of 0 it keeps its earlier value.
    const std::uint32_t lead = p[0];
    std::size_t size = 0;
    std::uint32_t value = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        *cp = lead;
        return 1;
    }
    // Leads C0 and C1 are left out because they could only start overlong forms of ASCII, and F5
    // upwards because they would exceed U+10FFFF. A continuation byte (80 to BF) in lead position
    // is rejected too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // end.
    if (std::size_t(end - p) < size)
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone cannot rule out every bad form. E0 80 80 decodes to 0, below its minimum
    // 0x800; ED A0 80 gives the surrogate D800; F4 90 80 80 gives 0x110000.
    if (value < minimum || !IsCodePoint(value))
        return 0;
    *cp = value;
    return size;
}

// Performs no check of its own, so callers pass only valid code points and replace others first.
// Example: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::uint32_t u, std::string& out)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Builds a new buffer of D units holding text (length characters plus its terminator)
// converted between two kinds.
template <class D, class S>
CSmartString<D> BuildConverted(const S* text, int length, int fromKind, int toKind,
                               int unitsPerChar)
{
    // Room for the text and its terminator at the worst-case expansion, plus one unit for the
    // terminator that may be added below. Three characters at 4 units each ask for (3 + 1) * 4 + 1
    // = 17. The sum is done in 64 bits so that it cannot overflow int.
    const long long capacity = (static_cast<long long>(length) + 1) * unitsPerChar + 1;
    stStringBuffer* buffer =
        AllocateStringBufferFor<D>(capacity > INT32_MAX ? INT32_MAX : int(capacity));
    D* chars = buffer->Chars<D>();
    std::size_t written = 0;
    try {
        // The source terminator is converted along with the text, hence length + 1, and normally
        // becomes the terminator of the result.
        written = ConvertEncoding(text, (std::size_t(length) + 1) * sizeof(S), fromKind, chars,
                                  toKind);
    } catch (...) {
        // The buffer still has reference count 0 and no string holds it, so nothing else would
        // free it.
        FreeStringBuffer(buffer);
        throw;
    }
    // When no conversion exists between the kinds, written is 0 and this turns the result into the
    // empty text; checking it first also keeps the index from going below zero.
    if (written == 0 || chars[written - 1] != 0)
        chars[written++] = 0;
    buffer->length = static_cast<std::int32_t>(written);
    CSmartString<D> result;
    result.AdoptBuffer(buffer);
    return result;
}

// Works for signed char as well: a byte such as 0xE9 held as -23 becomes 0xFFFFFFE9 after the cast
// and is rejected like any other value from 0x80 up.
template <class T>
bool IsAscii(const T* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<std::uint32_t>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

// The converted buffer of an ASCII text, as BuildConverted would make it from UTF-8 or UTF-32
// (the same room, the same units), without the checked conversion: texts read from documents
// are converted by the hundred thousand, and nearly all of them are ASCII.
template <class D, class S>
CSmartString<D> BuildWidened(const S* text, int length, int unitsPerChar)
{
    const long long capacity = (static_cast<long long>(length) + 1) * unitsPerChar + 1;
    stStringBuffer* buffer =
        AllocateStringBufferFor<D>(capacity > INT32_MAX ? INT32_MAX : int(capacity));
    D* chars = buffer->Chars<D>();
    // The cast loses nothing in either direction, because callers have confirmed with IsAscii that
    // every unit is below 0x80. Calling this with other text would truncate wide characters or
    // sign-extend bytes.
    for (int i = 0; i < length; ++i)
        chars[i] = static_cast<D>(text[i]);
    chars[length] = 0;
    buffer->length = length + 1;
    CSmartString<D> result;
    result.AdoptBuffer(buffer);
    return result;
}

} // namespace

// ASCII and ANSI share the UTF-8 kind, so bytes from 0x80 up under those names must still form
// valid UTF-8 in a checked conversion. A null or unlisted name gives EncodingUnknown rather than
// an error.
int GetEncodingKind(const char* name)
{
    if (!name)
        return EncodingUnknown;
    if (!std::strcmp(name, "UTF-8") || !std::strcmp(name, "ASCII") || !std::strcmp(name, "ANSI"))
        return EncodingUtf8;
    if (!std::strcmp(name, "UTF-16"))
        return EncodingUtf16;
    if (!std::strcmp(name, "WCHAR_T") || !std::strcmp(name, "UTF-32"))
        return EncodingUtf32;
    return EncodingUnknown;
}

std::size_t ConvertEncoding(const void* source, std::size_t sourceBytes, int fromKind,
                            void* target, int toKind)
{
    // Kinds outside 0 to 3 must be folded before the switch key is built, or they could collide
    // with a real pair: from 1 and to 7 would give 1 * 4 + 7 = 11, the key of UTF-16 to UTF-32.
    if (fromKind < 0 || fromKind > 3)
        fromKind = EncodingUnknown;
    if (toKind < 0 || toKind > 3)
        toKind = EncodingUnknown;
    // Equal kinds are copied byte for byte with no validation, so malformed text passes through
    // here without an exception. Source and target must not overlap.
    if (fromKind == toKind) {
        std::memcpy(target, source, sourceBytes);
        return sourceBytes / UnitSize(toKind);
    }
    // Zero units is the only sign of an unsupported conversion; the target is left untouched.
    if (fromKind == EncodingUnknown || toKind == EncodingUnknown)
        return 0;

    const auto* bytes = static_cast<const std::uint8_t*>(source);
    const auto* u16 = static_cast<const std::uint16_t*>(source);
    const auto* u32 = static_cast<const std::uint32_t*>(source);
    // Incomplete trailing bytes are dropped by the division: 7 bytes of UTF-16 are read as 3
    // units.
    const std::size_t units = sourceBytes / UnitSize(fromKind);
    // With both kinds in 0 to 3, from * 4 + to is unique for each pair. The utfcpp functions
    // return the end of their output, so subtracting the start gives the units written.
    switch (fromKind * 4 + toKind) {
    case EncodingUtf8 * 4 + EncodingUtf16: {
        auto* out = static_cast<std::uint16_t*>(target);
        return std::size_t(utf8::utf8to16(bytes, bytes + units, out) - out);
    }
    case EncodingUtf8 * 4 + EncodingUtf32: {
        auto* out = static_cast<std::uint32_t*>(target);
        return std::size_t(utf8::utf8to32(bytes, bytes + units, out) - out);
    }
    case EncodingUtf16 * 4 + EncodingUtf8: {
        auto* out = static_cast<std::uint8_t*>(target);
        return std::size_t(utf8::utf16to8(u16, u16 + units, out) - out);
    }
    case EncodingUtf16 * 4 + EncodingUtf32:
        return Utf16To32(u16, u16 + units, static_cast<std::uint32_t*>(target));
    case EncodingUtf32 * 4 + EncodingUtf8: {
        auto* out = static_cast<std::uint8_t*>(target);
        return std::size_t(utf8::utf32to8(u32, u32 + units, out) - out);
    }
    case EncodingUtf32 * 4 + EncodingUtf16:
        return Utf32To16(u32, u32 + units, static_cast<std::uint16_t*>(target));
    default:
        return 0;
    }
}

std::size_t ConvertEncodingByName(const void* source, std::size_t sourceBytes,
                                  const char* fromName, void* target, const char* toName)
{
    return ConvertEncoding(source, sourceBytes, GetEncodingKind(fromName), target,
                           GetEncodingKind(toName));
}

// ---- wide from narrow -----------------------------------------------------------------------

CSmartString<wchar_t> ConvertToWide(const CSmartString<char>& text, const char* encoding)
{
    const int kind = GetEncodingKind(encoding);
    const int length = text.GetLength();
    // Only the byte kind may take the shortcut, since ASCII bytes equal their code points there.
    // The length limit keeps the capacity computed in BuildWidened below its INT32_MAX clamp.
    if (kind == EncodingUtf8 && length <= INT32_MAX / 2 &&
        IsAscii(text.c_str(), std::size_t(length)))
        return BuildWidened<wchar_t>(text.c_str(), length, 1);
    // One wide unit per byte is enough, as no UTF-8 sequence gives more code points than it has
    // bytes. An unknown encoding name ends as the empty text.
    return BuildConverted<wchar_t>(text.c_str(), length, kind, EncodingUtf32, 1);
}

CSmartString<wchar_t> ConvertToWide(const char* text, int n, const char* encoding)
{
    // Tries the ASCII shortcut on the raw pointer first, which spares a temporary narrow string. A
    // null text must skip this block, because strlen and IsAscii would read it; the string
    // constructor below deals with null.
    if (text != nullptr && GetEncodingKind(encoding) == EncodingUtf8) {
        const std::size_t length = n < 0 ? std::strlen(text) : std::size_t(n);
        if (length <= std::size_t(INT32_MAX) / 2 && IsAscii(text, length))
            return BuildWidened<wchar_t>(text, int(length), 1);
    }
    return ConvertToWide(CSmartString<char>(text, n), encoding);
}

CSmartString<wchar_t> ConvertToWide(const std::string& text, const char* encoding)
{
    return ConvertToWide(CSmartString<char>(text), encoding);
}

CSmartString<wchar_t> ConvertToWide(const CSmartString<wchar_t>& text, const char*)
{
    return text;
}

CSmartString<wchar_t> ConvertToWide(const wchar_t* text, int n)
{
    return CSmartString<wchar_t>(text, n);
}

// ---- narrow from wide -----------------------------------------------------------------------

CSmartString<char> ConvertToNarrow(const CSmartString<wchar_t>& text, const char* encoding)
{
    // Four bytes hold any code point in UTF-8, two UTF-16 units or one UTF-32 unit.
    return BuildConverted<char>(text.c_str(), text.GetLength(), EncodingUtf32,
                                GetEncodingKind(encoding), 4);
}

CSmartString<char> ConvertToNarrow(const wchar_t* text, int n, const char* encoding)
{
    // Same shortcut as in ConvertToWide: null goes on to the string constructor, and a negative n
    // means up to the terminator.
    if (text != nullptr && GetEncodingKind(encoding) == EncodingUtf8) {
        const std::size_t length = n < 0 ? std::wcslen(text) : std::size_t(n);
        // The limit is smaller here because room is reserved at 4 bytes per character: (INT32_MAX
        // / 8 + 1) * 4 + 1 still fits an int.
        if (length <= std::size_t(INT32_MAX) / 8 && IsAscii(text, length))
            return BuildWidened<char>(text, int(length), 4);
    }
    return ConvertToNarrow(CSmartString<wchar_t>(text, n), encoding);
}

CSmartString<char> ConvertToNarrow(const std::wstring& text, const char* encoding)
{
    return ConvertToNarrow(CSmartString<wchar_t>(text), encoding);
}

std::string ConvertToStdString(const CSmartString<wchar_t>& text)
{
    const CSmartString<char> narrow = ConvertToNarrow(text, "UTF-8");
    // Passing the length keeps zero characters inside the text, which a plain c_str() construction
    // would cut off.
    return std::string(narrow.c_str(), std::size_t(narrow.GetLength()));
}

std::string ConvertToStdString(const wchar_t* text)
{
    return ConvertToStdString(CSmartString<wchar_t>(text));
}

std::wstring ConvertToStdWString(const CSmartString<wchar_t>& text)
{
    return std::wstring(text.c_str(), std::size_t(text.GetLength()));
}

std::wstring ConvertToStdWString(const char* utf8)
{
    return ConvertToStdWString(ConvertToWide(utf8, -1, "UTF-8"));
}

// ---- lenient and byte-preserving forms ------------------------------------------------------

CSmartString<wchar_t> ConvertToWideLenient(const CSmartString<char>& utf8, bool* pReplaced)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.c_str());
    const auto* end = p + utf8.GetLength();
    std::wstring wide;
    wide.reserve(std::size_t(utf8.GetLength()));
    bool bReplaced = false;
    while (p < end) {
        std::uint32_t cp = 0;
        const std::size_t size = DecodeUtf8At(p, end, &cp);
        // A failed decode consumes one byte only, so decoding resumes at the next possible start.
        // E2 82 41 gives U+FFFD, U+FFFD and then "A", instead of losing the "A" with the broken
        // sequence.
        if (size == 0) {
            cp = kReplacement;
            bReplaced = true;
            ++p;
        } else {
            p += size;
        }
        wide += static_cast<wchar_t>(cp);
    }
    // Written in both cases, so the caller need not initialise the flag.
    if (pReplaced)
        *pReplaced = bReplaced;
    return CSmartString<wchar_t>(wide.c_str(), int(wide.size()));
}

CSmartString<wchar_t> ConvertToWideLenient(const char* utf8, int n)
{
    return ConvertToWideLenient(CSmartString<char>(utf8, n));
}

CSmartString<char> ConvertToNarrowLenient(const CSmartString<wchar_t>& text, bool* pReplaced)
{
    std::string narrow;
    narrow.reserve(std::size_t(text.GetLength()));
    bool bReplaced = false;
    const wchar_t* chars = text.c_str();
    for (int i = 0; i < text.GetLength(); ++i) {
        std::uint32_t u = static_cast<std::uint32_t>(chars[i]);
        // The replacement has to happen before AppendUtf8, which would otherwise encode a
        // surrogate as invalid UTF-8.
        if (!IsCodePoint(u)) {
            u = kReplacement;
            bReplaced = true;
        }
        AppendUtf8(u, narrow);
    }
    if (pReplaced)
        *pReplaced = bReplaced;
    return CSmartString<char>(narrow.c_str(), int(narrow.size()));
}

CSmartString<char> ConvertToNarrowLenient(const wchar_t* text, int n)
{
    return ConvertToNarrowLenient(CSmartString<wchar_t>(text, n));
}

QString ToQStringLenient(const CSmartString<wchar_t>& text)
{
    QString result;
    result.reserve(text.GetLength());
    const wchar_t* chars = text.c_str();
    for (int i = 0; i < text.GetLength(); ++i) {
        const uint cp = static_cast<uint>(chars[i]);
        // Surrogates are tested before the pair case, so each surrogate pair in the result comes
        // from one valid code point above U+FFFF. Unlike ToQString, a bad value costs one U+FFFD
        // and does not throw.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            result.append(QChar(0xFFFD));
        else if (cp >= 0x10000)
            result.append(QChar(QChar::highSurrogate(cp))).append(QChar(QChar::lowSurrogate(cp)));
        else
            result.append(QChar(static_cast<ushort>(cp)));
    }
    return result;
}

std::wstring DecodeNameBytes(const char* bytes, std::size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + length;
    std::wstring result;
    result.reserve(length);
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t size = DecodeUtf8At(p, end, &cp);
        // The size has to be tested along with cp: after a failed decode cp is still 0, which
        // would pass the range test alone.
        if (size == 1 || (size > 1 && (cp < kFirstByteCode || cp > kLastByteCode))) {
            result += static_cast<wchar_t>(cp);
            p += size;
            continue;
        }
        // A stray byte, or the bytes of a code point that stands for a byte themselves.
        if (size == 0)
            size = 1;
        // Every byte reaching this point is 0x80 or above, so the sum stays in U+EF80 to U+EFFF.
        // The valid sequence EE BE 80 (U+EF80) becomes EFEE EFBE EF80; kept as one character, it
        // would encode to the single byte 80 and the name would change.
        for (std::size_t i = 0; i < size; ++i, ++p)
            result += static_cast<wchar_t>(0xEF00 + *p);
    }
    return result;
}

std::wstring DecodeNameBytes(const std::string& bytes)
{
    return DecodeNameBytes(bytes.data(), bytes.size());
}

std::string EncodeNameBytes(const wchar_t* text, std::size_t length)
{
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t u = static_cast<std::uint32_t>(text[i]);
        // Undoes the escape before the general case: 0xEFE9 gives back the byte E9. Encoding it as
        // an ordinary code point would yield three bytes that were not in the name.
        if (u >= kFirstByteCode && u <= kLastByteCode) {
            result += static_cast<char>(u - 0xEF00);
            continue;
        }
        AppendUtf8(IsCodePoint(u) ? u : kReplacement, result);
    }
    return result;
}

std::string EncodeNameBytes(const std::wstring& text)
{
    return EncodeNameBytes(text.data(), text.size());
}

// Returns false and leaves utf8 untouched when the bytes are already valid UTF-8, which includes
// empty input. Otherwise valid sequences are kept and each stray byte is read as a Latin-1
// character: 63 61 66 E9 becomes 63 61 66 C3 A9.
bool RepairUtf8AsLatin1(const char* bytes, std::size_t length, std::string& utf8)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = begin + length;
    const auto* p = begin;
    std::uint32_t cp = 0;
    while (p < end) {
        const std::size_t size = *p < 0x80 ? 1 : DecodeUtf8At(p, end, &cp);
        if (size == 0)
            break;
        p += size;
    }
    if (p == end)
        return false;
    // Everything before the first bad byte is known to be valid and is copied whole; the second
    // loop continues from there.
    std::string result(bytes, static_cast<std::size_t>(p - begin));
    result.reserve(length + (length - result.size()) / 2);
    while (p < end) {
        const std::size_t size = *p < 0x80 ? 1 : DecodeUtf8At(p, end, &cp);
        if (size == 0) {
            // A Latin-1 byte value equals its code point, so it can be encoded directly. Only
            // bytes from 0x80 up get here, and each grows to two bytes.
            AppendUtf8(*p++, result);
            continue;
        }
        result.append(reinterpret_cast<const char*>(p), size);
        p += size;
    }
    // Swapped in last, so bytes may point into utf8 itself: the input is fully read before the
    // output string changes.
    utf8.swap(result);
    return true;
}

// ---- QString --------------------------------------------------------------------------------

CSmartString<wchar_t> FromQString(const QString& q)
{
    // A null QString also has size 0, so null and empty both give the empty string.
    const int size = q.size();
    if (size == 0)
        return CSmartString<wchar_t>();
    // UTF-16 never holds more code points than units, so size + 1 covers the text and its
    // terminator.
    stStringBuffer* buffer = AllocateStringBufferFor<wchar_t>(size + 1);
    wchar_t* chars = buffer->Chars<wchar_t>();
    std::size_t written = 0;
    try {
        const auto* units = reinterpret_cast<const std::uint16_t*>(q.utf16());
        written = Utf16To32(units, units + size, reinterpret_cast<std::uint32_t*>(chars));
    } catch (...) {
        // An unpaired surrogate throws before any string has adopted the buffer, so it is freed
        // here.
        FreeStringBuffer(buffer);
        throw;
    }
    chars[written] = 0;
    buffer->length = static_cast<std::int32_t>(written + 1);
    CSmartString<wchar_t> result;
    result.AdoptBuffer(buffer);
    return result;
}

CSmartString<wchar_t> ConvertQStringToSmartString(const QString& q)
{
    return FromQString(q);
}

CSmartString<char> ConvertQStringToNarrow(const QString& q)
{
    // Qt's encoder does the work here, so an unpaired surrogate does not raise the exception that
    // FromQString would throw.
    const QByteArray bytes = q.toUtf8();
    return CSmartString<char>(bytes.constData(), bytes.size());
}

QString ToQString(const CSmartString<wchar_t>& text, const char* encoding)
{
    // The kind alone is not enough, because ASCII and ANSI share it; only the name "UTF-8" takes
    // the direct path.
    if (GetEncodingKind(encoding) == EncodingUtf8 && encoding && !std::strcmp(encoding, "UTF-8")) {
        // Validated: a surrogate or a value past U+10FFFF throws "Invalid code point".
        const int length = text.GetLength();
        // Two units per character is the worst case, all surrogate pairs; resize then cuts the
        // string to the units really written.
        QString result(length * 2, Qt::Uninitialized);
        const auto* chars = reinterpret_cast<const std::uint32_t*>(text.c_str());
        const std::size_t written =
            Utf32To16(chars, chars + length, reinterpret_cast<std::uint16_t*>(result.data()));
        result.resize(static_cast<int>(written));
        return result;
    }
    const CSmartString<char> bytes = ConvertToNarrow(text, encoding);
    // Each byte becomes one QChar, and reading stops at the first zero because no length is
    // passed.
    return QString::fromLatin1(bytes.c_str());
}

QString ToQString(const wchar_t* text, const char* encoding)
{
    // Returns a null QString early; building the string from a null text would give the "(NULL)"
    // marker as visible text.
    if (!text)
        return QString();
    return ToQString(CSmartString<wchar_t>(text), encoding);
}

QString ToQString(const CSmartString<char>& text, const char* encoding)
{
    // The length is passed, so zeros inside UTF-8 text survive; the Latin-1 path below stops at
    // the first one. Qt's decoder replaces invalid bytes instead of throwing.
    if (encoding && !std::strcmp(encoding, "UTF-8"))
        return QString::fromUtf8(text.c_str(), text.GetLength());
    return QString::fromLatin1(text.c_str());
}

QString ToQString(const char* text, const char* encoding)
{
    if (!text)
        return QString();
    if (encoding && !std::strcmp(encoding, "UTF-8"))
        return QString::fromUtf8(text);
    return QString::fromLatin1(text);
}

wchar_t ToUpperCase(wchar_t ch)
{
    return string_trait<wchar_t>::ToUpper(ch);
}

wchar_t ToLowerCase(wchar_t ch)
{
    return string_trait<wchar_t>::ToLower(ch);
}

} // namespace String
