// How the diagram serializers read the text cells of their load queries: numbers clamped to the
// 32-bit range the model stores, markers for SQL NULL, flags as words or numbers.
#pragma once

#include <qnOrm/queryBuilder/xarrayresult.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Logic
{

// What an integer cell that is SQL NULL reads as: the model's no-value marker.
const int kDiagramNoValue = 0x7ffffffe;
// What a colour cell that is SQL NULL reads as.
const std::uint32_t kDiagramNoColor = 0xfffffffeu;

// Null gives the no-value marker, an empty text 0, else the leading base-10 number clamped to
// the 32-bit range.
int ReadDiagramIntCell(const String::CSmartString<wchar_t>& cell);
// "true"/"yes" and "false"/"no" in any case, else a number above 0; null is false.
bool ReadDiagramBoolCell(const String::CSmartString<wchar_t>& cell);
// Null gives the colour marker, else TextToColorValue in base 10.
std::uint32_t ReadDiagramColorCell(const String::CSmartString<wchar_t>& cell);

// The cell of the row under the result column name; a column the result lacks reads null.
String::CSmartString<wchar_t> GetDiagramCell(const Quenta::Orm::XArrayResult& result,
                                             unsigned int row, const wchar_t* column);
// The number of rows, 0 for a missing result.
unsigned int GetDiagramRowCount(const Quenta::Orm::XArrayResult& result);

// The unsigned reading of a colour text as a 32-bit C library did it: out-of-range texts give
// 4294967295 and a negative text wraps modulo 2^32. A null text gives 4294967294 when
// bNullAsMarker is set; an empty text gives 0.
std::uint32_t TextToColorValue(const String::CSmartString<wchar_t>& text, bool bNullAsMarker,
                               int base);
// The unsigned decimal text of the value; the colour marker gives the null text.
String::CSmartString<wchar_t> ColorValueToText(std::uint32_t value);

// A diagram coordinate as the model stores it: truncated toward zero, clamped to 32 bits.
int DiagramValueToInt(double value);

} // namespace Logic
