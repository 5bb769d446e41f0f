#include <qnQt/qnQtSystem/qtquotedprintable.h>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// -1 for anything but "0"-"9" and "A"-"F".
int HexValue(QChar ch)
{
    const ushort c = ch.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString QtQuotedPrintable::encode(const QByteArray& input)
{
    QString output;
    output.reserve(input.size());
    for (const char byte : input) {
        const unsigned char value = static_cast<unsigned char>(byte);
        if (value == ' ' || (value >= 0x21 && value <= 0x7E && value != '=')) {
            output += QLatin1Char(static_cast<char>(value));
        } else {
            output += QLatin1Char('=');
            output += QLatin1Char(kHexDigits[value >> 4]);
            output += QLatin1Char(kHexDigits[value & 0x0F]);
        }
    }
    return output;
}

QByteArray QtQuotedPrintable::decode(const QString& input)
{
    QByteArray output;
    const int length = input.size();
    for (int i = 0; i < length; ++i) {
        const QChar ch = input.at(i);
        if (ch == QLatin1Char('=')) {
            if (i + 2 < length && input.at(i + 1) == QLatin1Char('\r') &&
                input.at(i + 2) == QLatin1Char('\n')) {
                i += 2;
                continue;
            }
            if (i + 1 < length && input.at(i + 1) == QLatin1Char('\n')) {
                i += 1;
                continue;
            }
            if (i + 2 < length) {
                const int high = HexValue(input.at(i + 1));
                const int low = HexValue(input.at(i + 2));
                if (high >= 0 && low >= 0) {
                    output.append(static_cast<char>(high * 16 + low));
                    i += 2;
                    continue;
                }
            }
            // Not an escape this decoder knows: the "=" stays as written.
        }
        output.append(ch.toLatin1());
    }
    return output;
}
