// The quoted-printable decoder over any text, and the round trip of the bytes through it.
#include "fuzzsupport.h"

#include <qnQt/qnQtSystem/qtquotedprintable.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QtQuotedPrintable::decode(QString::fromUtf8(bytes));
    QtQuotedPrintable::decode(QString::fromLatin1(bytes));
    if (QtQuotedPrintable::decode(QtQuotedPrintable::encode(bytes)) != bytes)
        TolviFuzz::Fail("decode(encode(bytes)) differs from the bytes");
    return 0;
}
