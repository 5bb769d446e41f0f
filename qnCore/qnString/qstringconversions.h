// Conversions between the program's strings and QString, apart from stringconversions.h so that
// only the units that talk to Qt parse Qt's string headers.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QString>

namespace String {

// The QString of wide text, leniently: what cannot be converted becomes U+FFFD.
QString ToQStringLenient(const CSmartString<wchar_t>& text);

// Wide string from QString; a lone surrogate throws "Invalid UTF-16".
CSmartString<wchar_t> FromQString(const QString& q);
CSmartString<wchar_t> ConvertQStringToSmartString(const QString& q);
// UTF-8 narrow string from QString.
CSmartString<char> ConvertQStringToNarrow(const QString& q);

// QString of wide text: "UTF-8" transcodes directly; any other encoding converts to bytes of
// that encoding first and reads them as Latin-1.
QString ToQString(const CSmartString<wchar_t>& text, const char* encoding = "UTF-8");
QString ToQString(const wchar_t* text, const char* encoding = "UTF-8");
// QString of narrow text: "UTF-8" decodes UTF-8, any other encoding reads Latin-1.
QString ToQString(const CSmartString<char>& text, const char* encoding = "UTF-8");
QString ToQString(const char* text, const char* encoding = "UTF-8");

} // namespace String
