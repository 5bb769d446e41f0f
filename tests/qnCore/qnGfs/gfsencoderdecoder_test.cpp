/*
 * Tests Base64 decoding and the three stored-data transformations: plain copy, byte doubling and
 * AES. All three follow one path: EncryptDataToFile writes the stored form to a stream,
 * CreateDescriptor takes those bytes with their stored and original sizes, and DecryptData reads
 * from that state until it returns 0. The transformation that created a descriptor also releases
 * it. The copy can be read in pieces, while AES delivers its content once and as a whole.
 */
#include "gfstestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsencoderdecoreddoubler.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Quenta;

namespace {

// Key and IV have 16 characters each, the shortest key length AES accepts and its block size.
const char kKey[] = "0123456789abcdef";
const char kIv[] = "fedcba9876543210";

std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace

TEST(CCryptoInternalHelper, DecodesStandardBase64)
{
    const struct { const char* text; std::string bytes; } cases[] = {
        { "", "" },
        { "Zg==", "f" },
        { "Zm9vYmFy", "foobar" },
        { "AAEC\n/w==", std::string("\x00\x01\x02\xff", 4) },
    };
    for (const auto& item : cases) {
        const String::CSmartString<char> decoded =
            CCryptoInternalHelper::DecodeBase64String(String::CSmartString<char>(item.text));
        EXPECT_EQ(std::string(decoded.c_str(), decoded.GetLength()), item.bytes) << item.text;
    }
    // A character outside the alphabet fails the whole decode, even after a complete group.
    EXPECT_THROW(CCryptoInternalHelper::DecodeBase64String(String::CSmartString<char>("Zm9v!")),
                 Quenta::exception);
    const String::CSmartString<char> round =
        CCryptoInternalHelper::EncodeBase64String(String::CSmartString<char>("foobar"));
    EXPECT_STREQ(round.c_str(), "Zm9vYmFy");
}

TEST(CGfsEncoderDecoredNone, CopiesAndStopsAtTheEnd)
{
    CGfsEncoderDecoredNone none;
    std::ostringstream out;
    none.EncryptDataToFile("abcde", 5, out);
    EXPECT_EQ(out.str(), "abcde");
    IGfsDecoderDescriptor* state = none.CreateDescriptor("abcde", 5, 5);
    char buffer[8] = {};
    // Five bytes read in steps of three give 3, 2 and 0: a short count at the end, then nothing.
    EXPECT_EQ(none.DecryptData(state, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(none.DecryptData(state, buffer, 3), 2u);
    EXPECT_EQ(std::string(buffer, 2), "de");
    EXPECT_EQ(none.DecryptData(state, buffer, 3), 0u);
    none.ReleaseDescriptor(state);
    // Releasing a null descriptor is allowed and does nothing that a caller would notice.
    none.ReleaseDescriptor(nullptr);
}

TEST(CGfsEncoderDecoredDoubler, StoresEveryByteTwice)
{
    CGfsEncoderDecoredDoubler doubler;
    std::ostringstream out;
    doubler.EncryptDataToFile("xyz", 3, out);
    EXPECT_EQ(out.str(), "xxyyzz");
    // The sizes are 6 stored and 3 original bytes; DecryptData counts in original bytes.
    IGfsDecoderDescriptor* state = doubler.CreateDescriptor("xxyyzz", 6, 3);
    char buffer[4] = {};
    EXPECT_EQ(doubler.DecryptData(state, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    EXPECT_EQ(doubler.DecryptData(state, buffer, 3), 0u);
    // A state of another transformation's kind is ignored.
    CGfsEncoderDecoredNone none;
    IGfsDecoderDescriptor* foreign = none.CreateDescriptor("ab", 2, 2);
    EXPECT_EQ(doubler.DecryptData(foreign, buffer, 1), 0u);
    none.ReleaseDescriptor(foreign);
    doubler.ReleaseDescriptor(state);
}

TEST(CGfsEncoderDecoredCryptoppAES, KeyAndIvLengthsAreChecked)
{
    CGfsEncoderDecoredCryptoppAES aes;
    for (int length : { 16, 24, 32 })
        EXPECT_NO_THROW(aes.SetAesKey(String::CSmartString<char>(std::string(length, 'k'))));
    // 20 lies between the limits but is no AES key length. It is refused with the same message as
    // lengths outside them.
    for (int length : { 15, 20, 33 }) {
        try {
            aes.SetAesKey(String::CSmartString<char>(std::string(length, 'k')));
            // Reached only if the call did not throw; the loop still goes on to the other lengths.
            ADD_FAILURE() << length;
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(Message(e), "Invalid GFS crypto key. Passed size [" + std::to_string(length)
                          + "], minimum size [16], maximum size [32]");
        }
    }
    try {
        aes.SetAesIV(String::CSmartString<char>(std::string(15, 'i')));
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Message(e), "Invalid GFS - IV, requried size[16], passed size[15]");
    }
    // 24 Base64 characters with two padding signs hold 16 bytes, the required IV length.
    EXPECT_NO_THROW(aes.SetAesIVFromBase64(String::CSmartString<char>("AAAAAAAAAAAAAAAAAAAAAA==")));
}

TEST(CGfsEncoderDecoredCryptoppAES, RoundTripDecodesOnceWithTheExactSize)
{
    CGfsEncoderDecoredCryptoppAES aes{ String::CSmartString<char>(kKey),
                                       String::CSmartString<char>(kIv) };
    const std::string content = "<a>some content, some content, some content</a>";
    std::ostringstream out;
    aes.EncryptDataToFile(content.data(), static_cast<unsigned int>(content.size()), out);
    const std::string stored = out.str();
    EXPECT_EQ(stored.find("content"), std::string::npos);
    const unsigned int size = static_cast<unsigned int>(content.size());

    IGfsDecoderDescriptor* state = aes.CreateDescriptor(stored.data(),
                                                        static_cast<unsigned int>(stored.size()), size);
    // Four extra bytes beyond the content show whether a decode writes past its end.
    std::string buffer(size + 4, '#');
    // A request smaller than the content returns 0 and leaves both buffer and state untouched, so
    // the full request after it still succeeds.
    EXPECT_EQ(aes.DecryptData(state, &buffer[0], size - 1), 0u);
    EXPECT_EQ(buffer, std::string(size + 4, '#'));
    EXPECT_EQ(aes.DecryptData(state, &buffer[0], size), size);
    EXPECT_EQ(buffer.substr(0, size), content);
    // The content is delivered once. A repeated call returns 0 and fills the buffer with zeros, so
    // the caller must keep the first result.
    EXPECT_EQ(aes.DecryptData(state, &buffer[0], size), 0u);
    EXPECT_EQ(buffer.substr(0, size), std::string(size, '\0'));
    aes.ReleaseDescriptor(state);
}

TEST(CGfsEncoderDecoredCryptoppAES, WrongKeyOrSizeFailsTheDecode)
{
    CGfsEncoderDecoredCryptoppAES writer{ String::CSmartString<char>(kKey),
                                          String::CSmartString<char>(kIv) };
    const std::string content(1000, 'q');
    std::ostringstream out;
    writer.EncryptDataToFile(content.data(), 1000, out);
    const std::string stored = out.str();

    // Valid in length but different from the writer's key, so the failure comes from decoding and
    // not from the key check.
    CGfsEncoderDecoredCryptoppAES reader{ String::CSmartString<char>("abcdef0123456789"),
                                          String::CSmartString<char>(kIv) };
    std::string buffer(1000, 0);
    IGfsDecoderDescriptor* state =
        reader.CreateDescriptor(stored.data(), static_cast<unsigned int>(stored.size()), 1000);
    try {
        reader.DecryptData(state, &buffer[0], 1000);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Message(e), "Error during GFS decrypt");
    }
    // A failed decode does not release the state; that stays with the caller.
    reader.ReleaseDescriptor(state);

    // A directory that promises fewer bytes than the entry holds is damage, not a short read.
    state = writer.CreateDescriptor(stored.data(), static_cast<unsigned int>(stored.size()), 999);
    EXPECT_THROW(writer.DecryptData(state, &buffer[0], 999), Quenta::exception);
    writer.ReleaseDescriptor(state);
    state = writer.CreateDescriptor(stored.data(), static_cast<unsigned int>(stored.size()), 1001);
    // The buffer grows with the promised size, so the call has room for 1001 bytes and fails only
    // because the entry holds 1000.
    buffer.resize(1001);
    EXPECT_THROW(writer.DecryptData(state, &buffer[0], 1001), Quenta::exception);
    writer.ReleaseDescriptor(state);
}
