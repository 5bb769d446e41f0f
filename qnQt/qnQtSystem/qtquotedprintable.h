// The quoted-printable transfer encoding of MIME: one unbroken encoded line; soft line breaks of
// other encoders are accepted when decoding.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

class QtQuotedPrintable : public QObject
{
    Q_OBJECT
public:
    static QString encode(const QByteArray& input);
    static QByteArray decode(const QString& input);
};
