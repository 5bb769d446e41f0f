/*
 * Turns letters into ASCII one character at a time. Transliterate passes each character to
 * AppendAscii, which tries in turn plain ASCII letters, the kSpecial table and Qt's compatibility
 * decomposition. When none fits, it answers false without having touched the output, and
 * Transliterate copies the character as it is, so digits, spaces and unconvertible letters
 * survive.
 */
#include "stringutils.h"

#include <QtCore/QChar>
#include <QtCore/QString>

#include <algorithm>

namespace String {

namespace {

// One table entry: a character code and the ASCII text that replaces it, which may be longer than
// one letter.
struct stTransliteration
{
    wchar_t code;
    const wchar_t* text;
};

// Letters that Unicode does not decompose to a base letter, and the few whose decomposition
// reads differently. Sorted by code.
const stTransliteration kSpecial[] = {
    {0x00C6, L"AE"}, {0x00D0, L"D"},  {0x00D8, L"O"},  {0x00DE, L"Th"}, {0x00DF, L"ss"},
    {0x00E6, L"ae"}, {0x00F0, L"d"},  {0x00F8, L"o"},  {0x00FE, L"th"}, {0x0110, L"D"},
    {0x0111, L"d"},  {0x0126, L"H"},  {0x0127, L"h"},  {0x0131, L"i"},  {0x0138, L"q"},
    {0x0141, L"L"},  {0x0142, L"l"},  {0x0149, L"n"},  {0x014A, L"N"},  {0x014B, L"n"},
    {0x0152, L"OE"}, {0x0153, L"oe"}, {0x0166, L"T"},  {0x0167, L"t"},  {0x0180, L"b"},
    {0x0181, L"B"},  {0x0182, L"B"},  {0x0183, L"b"},  {0x0187, L"C"},  {0x0188, L"c"},
    {0x0189, L"D"},  {0x018A, L"D"},  {0x018B, L"D"},  {0x018C, L"d"},  {0x0190, L"E"},
    {0x0191, L"F"},  {0x0192, L"f"},  {0x0193, L"G"},  {0x0195, L"hv"}, {0x0196, L"I"},
    {0x0197, L"I"},  {0x0198, L"K"},  {0x0199, L"k"},  {0x019A, L"l"},  {0x019D, L"N"},
    {0x019E, L"n"},  {0x01A2, L"OI"}, {0x01A3, L"oi"}, {0x01A4, L"P"},  {0x01A5, L"p"},
    {0x01AB, L"t"},  {0x01AC, L"T"},  {0x01AD, L"t"},  {0x01AE, L"T"},  {0x01B2, L"V"},
    {0x01B3, L"Y"},  {0x01B4, L"y"},  {0x01B5, L"Z"},  {0x01B6, L"z"},  {0x01C4, L"DZ"},
    {0x01C5, L"Dz"}, {0x01C6, L"dz"}, {0x01C7, L"Lj"}, {0x01C8, L"Lj"}, {0x01C9, L"lj"},
    {0x01CA, L"Nj"}, {0x01CB, L"Nj"}, {0x01CC, L"nj"}, {0x01E4, L"G"},  {0x01E5, L"g"},
    {0x01F1, L"DZ"}, {0x01F2, L"Dz"}, {0x01F3, L"dz"}, {0x0221, L"d"},  {0x0234, L"l"},
    {0x0235, L"n"},  {0x0236, L"t"},  {0x0237, L"j"},  {0x0238, L"db"}, {0x0239, L"qp"},
    {0x023A, L"A"},  {0x023B, L"C"},  {0x023C, L"c"},  {0x023D, L"L"},  {0x023E, L"T"},
    {0x023F, L"s"},  {0x0240, L"z"},  {0x0243, L"B"},  {0x0244, L"U"},  {0x0246, L"E"},
    {0x0247, L"e"},  {0x0248, L"J"},  {0x0249, L"j"},  {0x024C, L"R"},  {0x024D, L"r"},
    {0x024E, L"Y"},  {0x024F, L"y"},  {0x0253, L"b"},  {0x0255, L"c"},  {0x0256, L"d"},
    {0x0257, L"d"},  {0x025B, L"e"},  {0x0260, L"g"},  {0x0261, L"g"},  {0x0262, L"G"},
    {0x0266, L"h"},  {0x0268, L"i"},  {0x026A, L"I"},  {0x026B, L"l"},  {0x026C, L"l"},
    {0x026D, L"l"},  {0x0271, L"m"},  {0x0272, L"n"},  {0x0273, L"n"},  {0x0274, L"N"},
    {0x0276, L"OE"}, {0x027C, L"r"},  {0x027D, L"r"},  {0x027E, L"r"},  {0x0280, L"R"},
    {0x0282, L"s"},  {0x0288, L"t"},  {0x0289, L"u"},  {0x028B, L"v"},  {0x028F, L"Y"},
    {0x0290, L"z"},  {0x0291, L"z"},  {0x0299, L"B"},  {0x029B, L"G"},  {0x029C, L"H"},
    {0x029D, L"j"},  {0x029F, L"L"},  {0x02A0, L"q"},  {0x02A3, L"dz"}, {0x02A5, L"dz"},
    {0x02A6, L"ts"}, {0x02A8, L""},   {0x02AA, L"ls"}, {0x02AB, L"lz"}, {0x1D00, L"A"},
    {0x1D01, L"AE"}, {0x1D03, L"B"},  {0x1D04, L"C"},  {0x1D05, L"D"},  {0x1D06, L"D"},
    {0x1D07, L"E"},  {0x1D0A, L"J"},  {0x1D0B, L"K"},  {0x1D0C, L"L"},  {0x1D0D, L"M"},
    {0x1D0E, L"N"},  {0x1D0F, L"O"},  {0x1D18, L"P"},  {0x1D1B, L"T"},  {0x1D1C, L"U"},
    {0x1D20, L"V"},  {0x1D21, L"W"},  {0x1D22, L"Z"},  {0x1D23, L"EZH"}, {0x1E9E, L"SS"},
};

bool IsAsciiLetter(uint c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Appends the ASCII form of ch, or returns false when it has none.
bool AppendAscii(CSmartString<wchar_t>& out, wchar_t ch)
{
    const uint code = static_cast<uint>(ch);
    if (IsAsciiLetter(code)) {
        out.Append(&ch, 1);
        return true;
    }
    // Also the quick way out for ASCII digits and punctuation. The upper bound keeps the code
    // within 16 bits, so the cast to ushort below loses nothing.
    if (code < 0x00AA || code > 0xFF5A)
        return false;
    const stTransliteration* end = kSpecial + sizeof(kSpecial) / sizeof(kSpecial[0]);
    // The binary search relies on the table's order; an entry out of place could be missed. It
    // yields the first code not below ch, hence the test for equality.
    const stTransliteration* hit = std::lower_bound(
        kSpecial, end, ch, [](const stTransliteration& e, wchar_t c) { return e.code < c; });
    if (hit != end && hit->code == ch) {
        out.Append(hit->text);
        return true;
    }
    const QChar qch(static_cast<ushort>(code));
    if (!qch.isLetter())
        return false;
    // Compatibility decomposition to base letters plus marks: accents drop, ligatures split.
    const QString decomposed = QString(qch).normalized(QString::NormalizationForm_KD);
    wchar_t letters[8];
    int count = 0;
    // Marks are dropped and ASCII letters collected: é splits into "e" and an accent and gives
    // "e"; the single-character ligature ﬁ gives "fi". A Greek ά has a base letter outside ASCII,
    // so it is refused and stays whole.
    for (const QChar part : decomposed) {
        const uint u = part.unicode();
        if (IsAsciiLetter(u)) {
            // The bound of the letters array; a longer result is refused, not cut short.
            if (count == 8)
                return false;
            letters[count++] = static_cast<wchar_t>(u);
        } else if (!part.isMark() && u != 0x02BC) {
            return false;
        }
    }
    if (count == 0)
        return false;
    // Appended in one go after the whole decomposition has passed, so a refusal halfway leaves no
    // stray letters in out.
    out.Append(letters, count);
    return true;
}

} // namespace

CSmartString<wchar_t> Transliterate(const wchar_t* text)
{
    const int length = string_trait<wchar_t>::Length(text);
    CSmartString<wchar_t> result;
    if (length == 0)
        return result;
    // A first size only: the result can be longer, as "Straße" has six characters and "Strasse"
    // seven.
    result.GetWriteBuffer(length);
    // Each character is converted alone: a combining mark that stands as its own character after
    // its letter is kept.
    for (int i = 0; i < length; ++i) {
        if (!AppendAscii(result, text[i]))
            result.Append(text + i, 1);
    }
    return result;
}

} // namespace String
