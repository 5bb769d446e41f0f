#include <qnCore/qnDataStructures/stringStructure/stringdatadecoder.h>
#include <qnCore/qnDataStructures/stringStructure/stringdataencoder.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnTime/time.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quenta::CStringDataDecoder;
using Quenta::CStringDataEncoder;
typedef String::CSmartString<char> AStr;
typedef String::CSmartString<wchar_t> WStr;

namespace {

std::string Text(const AStr& s)
{
    return std::string(s.c_str(), std::size_t(s.GetLength()));
}

std::string ErrorOf(const AStr& data)
{
    CStringDataDecoder decoder(data);
    try {
        decoder.DeserializeStringA();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "no error";
}

} // namespace

TEST(CStringDataEncoder, WritesLengthPrefixedFields)
{
    CStringDataEncoder encoder;
    encoder.SerializeStringW(WStr(L"ab"));
    encoder.SerializeInt(-5);
    encoder.SerializeStringW(WStr(L""));
    encoder.SerializeInt(2147483646);
    encoder.SerializeUInt(4294967294u);
    encoder.SerializeUInt(7);
    encoder.SerializeStringW(WStr(L"\u00e9"));
    encoder.SerializeTime(Quenta::CTime());
    encoder.SerializeTime(Quenta::CTime(2021, 3, 4, 5, 6, 7));
    encoder.SerializeBase64(AStr("hi!?"));
    EXPECT_EQ(Text(encoder.GetData()), "2|ab2|-50|6|(NULL)6|(NULL)1|72|\xc3\xa9" "6|(NULL)"
                                       "19|2021-03-04 05:06:078|aGkhPw==");
}

TEST(CStringDataDecoder, RoundTripsEveryKind)
{
    const std::string binary("\x00\xff\x10|x", 5);
    CStringDataEncoder encoder;
    encoder.SerializeStringA(AStr("a|b"));
    encoder.SerializeStringW(WStr(L"gr\u00fc\u00dfe \u4e2d"));
    encoder.SerializeInt(-2147483647 - 1);
    encoder.SerializeInt(2147483646);
    encoder.SerializeUInt(4294967295u);
    encoder.SerializeUInt(4294967294u);
    encoder.SerializeTime(Quenta::CTime(1999, 12, 31, 23, 59, 58));
    encoder.SerializeTime(Quenta::CTime());
    encoder.SerializeBase64(binary.data(), int(binary.size()));
    encoder.SerializeBase64(binary.data(), 4);
    encoder.SerializeBase64(AStr(""));

    const AStr data = encoder.GetData();
    CStringDataDecoder decoder(data);
    EXPECT_EQ(decoder.DeserializeStringA(), AStr("a|b"));
    WStr wide;
    decoder.DeserializeStringW(wide);
    EXPECT_EQ(wide, WStr(L"gr\u00fc\u00dfe \u4e2d"));
    EXPECT_EQ(decoder.DeserializeInt(), -2147483647 - 1);
    EXPECT_EQ(decoder.DeserializeInt(), 2147483646);
    EXPECT_EQ(decoder.DeserializeUInt(), 4294967295u);
    EXPECT_EQ(decoder.DeserializeUInt(), 4294967294u);
    EXPECT_EQ(decoder.DeserializeTime(), Quenta::CTime(1999, 12, 31, 23, 59, 58));
    EXPECT_FALSE(decoder.DeserializeTime().IsValid());
    EXPECT_EQ(Text(decoder.DeserializeBase64String()), binary);
    int length = -1;
    unsigned char* buffer = nullptr;
    decoder.DeserializeBase64Buffer(length, buffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), binary.substr(0, 4));
    EXPECT_EQ(buffer[4], 0);
    CStringDataDecoder::FreeBuffer(buffer);
    unsigned char* untouched = reinterpret_cast<unsigned char*>(&length);
    decoder.DeserializeBase64Buffer(length, untouched);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(untouched, reinterpret_cast<unsigned char*>(&length));
    EXPECT_TRUE(decoder.IsAtEnd());
    EXPECT_EQ(ErrorOf(AStr("")), "Ivalid serialize string. Can't find separator");
    EXPECT_THROW(decoder.DeserializeStringA(), Quenta::exception);
}

TEST(CStringDataDecoder, ReadsNumbersLeniently)
{
    const AStr data("0|3|12a2|-x");
    CStringDataDecoder decoder(data);
    EXPECT_EQ(decoder.DeserializeInt(), 0);
    EXPECT_EQ(decoder.DeserializeInt(), 12);
    EXPECT_EQ(decoder.DeserializeUInt(), 0u);
}

TEST(CStringDataDecoder, StartsAtGivenOffset)
{
    const AStr data("StrData-1.0 2|ok");
    CStringDataDecoder decoder(data, 12);
    EXPECT_EQ(decoder.DeserializeStringA(), AStr("ok"));
}

TEST(CStringDataDecoder, RejectsLengthsThatLeaveTheData)
{
    const std::vector<std::string> bodies = {
        "-5|abc",            // would move backwards
        "4|abc",             // one byte more than is left
        "2147483646|abc",    // the null marker's value
        "99999999999999|a",  // past 32 bits
        "(NULL)|abc",
        "|abc",
        "+1|a",
        " 1|a",
        "1x|a",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ErrorOf(AStr(body.c_str())).rfind("Ivalid serialize string. Invalid field length", 0),
                  0u);
    }
    EXPECT_EQ(ErrorOf(AStr("12")), "Ivalid serialize string. Can't find separator");
}
