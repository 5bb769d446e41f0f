// Stateless character operations used by the string classes of both widths.
#pragma once

#include <cstdarg>

namespace String {

template <class T>
struct string_trait
{
    typedef T char_type;

    // Length of a terminated text; null has length 0.
    static int Length(const T* text);
    static void Copy(T* target, const T* source, int count);
    static void Move(T* target, const T* source, int count);
    static void MakeLower(T* text, int count);
    static void MakeUpper(T* text, int count);
    static T ToLower(T ch);
    static T ToUpper(T ch);
    static bool IsSpace(T ch);
    static const T* TrueText();
    static const T* FalseText();
    static const T* YesText();
    static const T* NoText();
    // Integer parsing clamped to the 32-bit range; null parses as 0.
    static long ToLong(const T* text, int base);
    static double ToDouble(const T* text);
    static const T* NullText(); // "(NULL)"
    static int Compare(const T* a, const T* b, int mode, int maxCount);
    // A null text or needle finds nothing.
    static const T* Find(const T* text, const T* needle);
    // An empty needle is found at the start; a needle longer than the block is not found.
    static const T* FindInBlock(const T* block, int blockCount, const T* needle, int needleCount);
    // printf-style output of the format's own width ("%ts" is rewritten by the caller); the
    // result is the length written, or -1 when the buffer is too small or the format fails.
    static int VPrintf(T* buffer, int count, const T* format, va_list args);
    // Copy of a terminated text into a scratch block of the heap manager (free with FreeScratch).
    static T* CopyToScratch(const T* text, int extra);
    static void FreeScratch(T* scratch);
    // 0 "%d", 1 "%f", 2 "%ts", 3 the replacement of "%ts", 4 the holder dump format.
    static const T* GetFormatText(int number);
};

} // namespace String
