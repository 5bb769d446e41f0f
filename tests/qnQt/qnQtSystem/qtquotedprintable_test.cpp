#include <qnQt/qnQtSystem/qtquotedprintable.h>

#include <gtest/gtest.h>

namespace {

TEST(QtQuotedPrintable, EncodesTheExamples)
{
    const struct
    {
        QByteArray input;
        QString encoded;
    } cases[] = {
        {QByteArray("a=b"), "a=3Db"},
        {QByteArray("\xE9"), "=E9"},
        {QByteArray("\r\n"), "=0D=0A"},
        {QByteArray(), ""},
        {QByteArray("ends with blanks  "), "ends with blanks  "},
        {QByteArray("\x00\x7F~!", 4), "=00=7F~!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.encoded, QtQuotedPrintable::encode(c.input)) << c.encoded.toStdString();
        EXPECT_EQ(c.input, QtQuotedPrintable::decode(c.encoded)) << c.encoded.toStdString();
    }
}

TEST(QtQuotedPrintable, DecodesSoftBreaksAndLeavesUnknownEscapes)
{
    EXPECT_EQ(QByteArray("a=b"), QtQuotedPrintable::decode("a=3Db"));
    EXPECT_EQ(QByteArray("wordbreak"), QtQuotedPrintable::decode("word=\r\nbreak"));
    EXPECT_EQ(QByteArray("wordbreak"), QtQuotedPrintable::decode("word=\nbreak"));
    EXPECT_EQ(QByteArray("=3d=G1="), QtQuotedPrintable::decode("=3d=G1="));
    EXPECT_EQ(QByteArray(), QtQuotedPrintable::decode(QString()));
}

TEST(QtQuotedPrintable, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString encoded = QtQuotedPrintable::encode(all);
    EXPECT_FALSE(encoded.contains('\n'));
    EXPECT_EQ(all, QtQuotedPrintable::decode(encoded));
}

} // namespace
