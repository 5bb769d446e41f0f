/*
 * Tests the digest, HMAC, Base64, random data, key pair and signature helpers against published
 * vectors, by round trips, and by loading generated keys into Crypto++ objects. In the digest and
 * HMAC calls the last number selects the text form: 0 is Base64, 1 a 32-letter alphabet and 2
 * hexadecimal. Binary data travels in AString with an explicit length, since keys, digests and
 * messages may hold NUL bytes. The signature test builds on the key generator and checks the
 * in-memory and the file form with the same key and message.
 */
#include <qnCore/qnGfs/cryptointernaldsahelper.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/cryptointernalrsahelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringbuffer.h>

#include <support/privatefolder.h>

#include <gtest/gtest.h>

#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

using Quenta::CCryptoInternalHelper;
typedef String::CSmartString<char> AString;

namespace
{

// Copies by length; c_str() alone would cut the text at its first NUL and hide lost bytes from the
// comparisons.
std::string Std(const AString& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Counterpart of Std: the explicit length carries NUL bytes into the AString.
AString Bytes(const std::string& bytes)
{
    return AString(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

TEST(CCryptoInternalHelper, Sha256OfAbcInTheThreeEncodings)
{
    const AString abc("abc");
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              Std(CCryptoInternalHelper::CalculateSha256String(abc, 2)));
    EXPECT_EQ("ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=",
              Std(CCryptoInternalHelper::CalculateSha256String(abc, 0)));
    const std::string base32 = Std(CCryptoInternalHelper::CalculateSha256String(abc, 1));
    EXPECT_EQ("zj6bpr6rahh8wskbidrf5mtceq2ag2pdu2mzxhfwcd9yd6sacyys", base32);
    // A digest has 256 bits and each character carries 5, so 52 characters are needed, the last
    // one only partly used.
    EXPECT_EQ(52u, base32.size());
    // The alphabet leaves out l, o, 0 and 1, which makes exactly 32 characters.
    EXPECT_EQ(std::string::npos, base32.find_first_not_of("abcdefghijkmnpqrstuvwxyz23456789"));
    // An unknown encoding number gives an empty text, not an exception.
    EXPECT_EQ("", Std(CCryptoInternalHelper::CalculateSha256String(abc, 3)));
    // Empty input is hashed like any other and does not give an empty result.
    EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
              Std(CCryptoInternalHelper::CalculateSha256String(AString(""), 2)));
    // Bytes after a NUL count too.
    EXPECT_NE(Std(CCryptoInternalHelper::CalculateSha256String(Bytes(std::string("a\0b", 3)), 2)),
              Std(CCryptoInternalHelper::CalculateSha256String(AString("a"), 2)));
}

TEST(CCryptoInternalHelper, HmacSha256MatchesTheRfc4231Vectors)
{
    const struct {
        std::string key;
        std::string message;
        const char* base64;
        const char* hex;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c=",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "YOQxWR7gtn8Niiaqy/W3f44LxiE3KMUUBUYEDw7jf1Q=",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.base64, Std(CCryptoInternalHelper::CalculateHmacSha256(
                                c.message.data(), int(c.message.size()), c.key.data(),
                                int(c.key.size()))));
        EXPECT_EQ(c.hex, Std(CCryptoInternalHelper::CalculateHmacSha256Text(
                             c.message.data(), int(c.message.size()), c.key.data(),
                             int(c.key.size()), 2)));
        // SignWithHmacSha256 takes its key as Base64 text, so the raw key is encoded first; the
        // result must equal that of the raw-key call.
        const AString keyBase64 = CCryptoInternalHelper::EncodeBase64String(Bytes(c.key));
        EXPECT_EQ(c.base64, Std(CCryptoInternalHelper::SignWithHmacSha256(
                                c.message.data(), int(c.message.size()), keyBase64)));
    }
}

TEST(CCryptoInternalHelper, Base64KeepsEveryByteAndExactLengths)
{
    // Lengths 1, 2 and 3 need two, one and no padding signs. The longer samples add NUL bytes and
    // bytes above 0x7f, which text handling could drop or change.
    const std::string samples[] = {std::string("a", 1), std::string("ab", 2),
                                   std::string("abc", 3), std::string("\0\0\0\0\0", 5),
                                   std::string("x\0y\0\xff\x80z", 7)};
    for (const std::string& sample : samples) {
        const AString encoded = CCryptoInternalHelper::EncodeBase64String(Bytes(sample));
        // The encoded text must be a single line, without even a closing line break.
        EXPECT_EQ(std::string::npos, Std(encoded).find('\n'));
        EXPECT_EQ(sample, Std(CCryptoInternalHelper::DecodeBase64String(encoded)))
            << Std(encoded);
    }
    EXPECT_EQ("YWJj", Std(CCryptoInternalHelper::EncodeBase64String(AString("abc"))));
    EXPECT_EQ("", Std(CCryptoInternalHelper::DecodeBase64String(AString(""))));
}

TEST(CCryptoInternalHelper, DecodeToBufferAllocatesOnlyForText)
{
    unsigned char* pBuffer = nullptr;
    // Empty text returns 0 and leaves the pointer as it was, so there is nothing to free.
    EXPECT_EQ(0, CCryptoInternalHelper::DecodeBase64ToBuffer(AString(""), &pBuffer));
    EXPECT_EQ(nullptr, pBuffer);

    EXPECT_EQ(3, CCryptoInternalHelper::DecodeBase64ToBuffer(AString("YWJj"), &pBuffer));
    ASSERT_NE(nullptr, pBuffer);
    EXPECT_EQ(0, std::string(reinterpret_cast<char*>(pBuffer), 3).compare("abc"));
    // One NUL follows the decoded bytes and is not part of the returned length of 3.
    EXPECT_EQ(0, pBuffer[3]);
    // The caller owns the buffer and must give it back through FreeStringBuffer, not through
    // delete or free.
    String::FreeStringBuffer(reinterpret_cast<String::stStringBuffer*>(pBuffer));

    // A damaged text fails instead of decoding to other bytes.
    pBuffer = nullptr;
    EXPECT_THROW(CCryptoInternalHelper::DecodeBase64ToBuffer(AString("YW*j"), &pBuffer),
                 Quenta::exception);
    // The failed call stored no pointer, so a caller that catches the exception has nothing to
    // release.
    EXPECT_EQ(nullptr, pBuffer);
}

TEST(CCryptoInternalHelper, RandomAndFixedData)
{
    // 16 bytes make six Base64 groups of four characters, hence 24. The number 2 gives 16
    // characters from GenerateRandomString but 24 from GenerateRandomData, so the second argument
    // does not mean the same in both.
    EXPECT_EQ(24, CCryptoInternalHelper::GenerateRandomString(16, 1).GetLength());
    EXPECT_EQ(16, CCryptoInternalHelper::GenerateRandomString(16, 2).GetLength());
    EXPECT_EQ(24, CCryptoInternalHelper::GenerateRandomData(16, 2).GetLength());
    EXPECT_EQ(16, CCryptoInternalHelper::GenerateRandomBlock(0).GetLength());
    // Two random blocks of 16 bytes are equal only with negligible probability.
    EXPECT_NE(Std(CCryptoInternalHelper::GenerateRandomBlock(0)),
              Std(CCryptoInternalHelper::GenerateRandomBlock(0)));
    AString out;
    EXPECT_TRUE(CCryptoInternalHelper::GenerateRandomDataToString(out, 5, 0));
    EXPECT_EQ(5, out.GetLength());
    // With 1 the fixed block comes as Base64 text of sixteen x characters.
    EXPECT_EQ(CCryptoInternalHelper::EncodeBase64String(AString(std::string(16, 'x').c_str())),
              CCryptoInternalHelper::GenerateFixedBlock(1));
    EXPECT_EQ(std::string(3, 'x'), Std(CCryptoInternalHelper::GenerateFixedData(3, 0)));
    EXPECT_EQ(std::string("a\0b", 3),
              Std(CCryptoInternalHelper::FromStdString(std::string("a\0b", 3))));
}

TEST(CCryptoInternalRsaHelper, KeyPairRoundTripsThroughDerText)
{
    AString privateText;
    AString publicText;
    // The last argument asks for Base64 text, which is why both keys are decoded before loading.
    // No size is passed, and the modulus check below pins the default to 1024 bits.
    ASSERT_TRUE(Quenta::CCryptoInternalRsaHelper::GenerateKeysToStrings(privateText, publicText,
                                                                        true));
    const AString privateDer = CCryptoInternalHelper::DecodeBase64String(privateText);
    const AString publicDer = CCryptoInternalHelper::DecodeBase64String(publicText);
    CryptoPP::RSA::PrivateKey privateKey;
    CryptoPP::RSA::PublicKey publicKey;
    CryptoPP::ByteQueue privateQueue;
    // DER is binary, so the queue gets the length explicitly instead of relying on a terminator.
    privateQueue.Put(reinterpret_cast<const CryptoPP::byte*>(privateDer.c_str()),
                     std::size_t(privateDer.GetLength()));
    privateKey.Load(privateQueue);
    CryptoPP::ByteQueue publicQueue;
    publicQueue.Put(reinterpret_cast<const CryptoPP::byte*>(publicDer.c_str()),
                    std::size_t(publicDer.GetLength()));
    publicKey.Load(publicQueue);
    CryptoPP::AutoSeededRandomPool pool;
    // Level 3 is a thorough check of the key's numbers and draws on random values, hence the pool.
    EXPECT_TRUE(privateKey.Validate(pool, 3));
    EXPECT_TRUE(publicKey.Validate(pool, 3));
    EXPECT_EQ(1024u, publicKey.GetModulus().BitCount());
    // A shared modulus shows that the two texts belong to one pair.
    EXPECT_EQ(privateKey.GetModulus(), publicKey.GetModulus());
}

TEST(CCryptoInternalRsaHelper, PssSignaturesVerifyOnlyOverTheirBytesAndKey)
{
    AString privateDer;
    AString publicDer;
    // With false the keys come as raw DER, the form in which the sign and verify calls below
    // receive them.
    ASSERT_TRUE(Quenta::CCryptoInternalRsaHelper::GenerateKeysToStrings(privateDer, publicDer,
                                                                        false, 2048));
    // The count of 15 takes in the NUL and what follows it. Without it both messages would end at
    // "release" and the tampered one would be identical.
    const std::string message("release\0archive", 15);
    const AString signature = Quenta::CCryptoInternalRsaHelper::SignPssSha256(
        message.data(), int(message.size()), privateDer);
    AString error;
    // The minimum is inclusive: a key of 2048 bits passes a minimum of 2048.
    EXPECT_TRUE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256(
        message.data(), int(message.size()), signature, publicDer, 2048, &error));
    const std::string tampered("release\0archivE", 15);
    EXPECT_FALSE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256(
        tampered.data(), int(tampered.size()), signature, publicDer, 2048, &error));
    EXPECT_EQ("The signature does not match", Std(error));
    // A key below the minimum size is refused before the signature is looked at.
    EXPECT_FALSE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256(
        message.data(), int(message.size()), signature, publicDer, 3072, &error));
    EXPECT_EQ("The public key is too short", Std(error));
    // A key that cannot be parsed gets its own message, even with the minimum lowered to 1024.
    EXPECT_FALSE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256(
        message.data(), int(message.size()), signature, AString("junk"), 1024, &error));
    EXPECT_EQ("The public key does not load", Std(error));

    // The file form streams the same check.
    const TolviTest::CPrivateFolder folder("tolvi-pss");
    const std::string file = folder / "message";
    // Points into file, which therefore has to stay alive and unchanged while path is used.
    const char* path = file.c_str();
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // it is read.
    std::ofstream(file, std::ios::binary).write(message.data(), std::streamsize(message.size()));
    EXPECT_TRUE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256File(path, signature, publicDer,
                                                                      2048, &error));
    EXPECT_EQ(Std(CCryptoInternalHelper::CalculateSha256(message.data(), int(message.size()), 2)),
              Std(Quenta::CCryptoInternalRsaHelper::CalculateFileSha256(path, 2)));
    {
        std::ofstream append(path, std::ios::app | std::ios::binary);
        append << "x";
    }
    EXPECT_FALSE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256File(path, signature, publicDer,
                                                                       2048, &error));
    std::remove(path);
    // A file that cannot be found makes the check return false instead of throwing.
    EXPECT_FALSE(Quenta::CCryptoInternalRsaHelper::VerifyPssSha256File(path, signature, publicDer,
                                                                       2048, &error));
}

TEST(CCryptoInternalDsaHelper, KeyPairLoadsBackThroughTheLoaders)
{
    AString privateText;
    AString publicText;
    // The flag must be the same here and in both load calls, as it decides the form of the key
    // text.
    ASSERT_TRUE(Quenta::CCryptoInternalDsaHelper::GenerateKeysToStrings(privateText, publicText,
                                                                        true));
    Quenta::CCryptoInternalDsaHelper::TPrivateKey privateKey;
    Quenta::CCryptoInternalDsaHelper::TPublicKey publicKey;
    Quenta::CCryptoInternalDsaHelper::LoadPrivateKeyFromString(privateText, privateKey, true);
    Quenta::CCryptoInternalDsaHelper::LoadPublicKeyFromString(publicText, publicKey, true);
    CryptoPP::AutoSeededRandomPool pool;
    EXPECT_TRUE(privateKey.Validate(pool, 3));
    EXPECT_TRUE(publicKey.Validate(pool, 3));
    // For DSA the size is that of the prime modulus in the group parameters, which is 1024 bits by
    // default.
    EXPECT_EQ(1024u, publicKey.GetGroupParameters().GetModulus().BitCount());
}
