#include <qnLibraries/qnRemoteService/params.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnDataStructures/stringStructure/stringdataencoder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

} // namespace

TEST(stRequestStruct, CarriesItsServiceVersionThroughCopies)
{
    stRequestStruct byDefault;
    stRequestStruct seven(7);
    EXPECT_EQ(byDefault.nServiceVersion, 20140211u);
    EXPECT_EQ(seven.nServiceVersion, 7u);

    seven.strService = "svc";
    seven.params["a"].SetNarrow("1");
    seven.strUnformatedData = CSmartString<char>("x\0y", 3);
    stRequestStruct copy(seven);
    byDefault = seven;
    for (const stRequestStruct* pCopy : {&copy, &byDefault}) {
        EXPECT_EQ(pCopy->nServiceVersion, 7u);
        EXPECT_EQ(Str(pCopy->strService), "svc");
        EXPECT_EQ(Str(pCopy->params.find("a")->second.GetNarrow()), "1");
        EXPECT_EQ(Str(pCopy->strUnformatedData), std::string("x\0y", 3));
    }
    byDefault = byDefault;
    EXPECT_EQ(byDefault.params.size(), 1u);
}

TEST(stResponseStruct, AssignmentCopiesResultStateAndError)
{
    stResponseStruct source;
    EXPECT_EQ(source.result.GetState(), 0);
    source.result.SetWide(L"ok");
    source.strError = "bad";
    stResponseStruct target;
    target = source;
    EXPECT_EQ(target.result.GetState(), 1);
    EXPECT_TRUE(target.result == L"ok");
    EXPECT_EQ(Str(target.strError), "bad");
}

TEST(stParams, IndexingInsertsAnEmptyEntryAndEraseCounts)
{
    stParams params;
    EXPECT_TRUE(params.IsEmpty());
    EXPECT_EQ(params["x"].GetState(), 0);
    EXPECT_EQ(params.size(), 1u);
    EXPECT_EQ(params.Erase("missing"), 0);
    EXPECT_EQ(params.size(), 1u);
    EXPECT_EQ(params.Erase("x"), 1);
    EXPECT_TRUE(params.IsEmpty());
}

TEST(stParams, EqualityComparesNamesAndWideValues)
{
    stParams narrow;
    stParams wide;
    narrow["name"].SetNarrow("\xC3\xA9t\xC3\xA9");
    wide["name"].SetWide(L"\u00e9t\u00e9");
    EXPECT_TRUE(narrow == wide);
    wide["other"].SetWide(L"1");
    EXPECT_FALSE(narrow == wide);
    narrow["Other"].SetWide(L"1");
    EXPECT_FALSE(narrow == wide);
}

TEST(stParams, WalksNamesBySignedBytesNullFirstAndPrefixFirst)
{
    stParams params;
    for (const char* name : {"a", "B", "\xC3\xA9", "ab", "QN-Service", "(NULL)", "Zeta"})
        params[name].SetNarrow("v");
    std::vector<std::string> order;
    for (const auto& entry : params)
        order.push_back(Str(entry.first));
    const std::vector<std::string> expected{"(NULL)", "\xC3\xA9", "B", "QN-Service",
                                            "Zeta",   "a",        "ab"};
    EXPECT_EQ(order, expected);
}

TEST(stRequestStruct, DiagnosticTextListsTheCallAndMasksThePassword)
{
    stRequestStruct empty;
    EXPECT_EQ(Str(empty.ToString()),
              "\nService: \nCommand: \nSender: \n\nParams:\n\nMetadata:\n");

    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "ping";
    request.strSender = "127.0.0.1";
    request.params["QN-Password"].SetNarrow("secret");
    request.params["b"].SetWide(L"2");
    request.params["unset"];
    request.metadata["Host"].SetNarrow("h");
    const std::string text = Str(request.ToString());
    EXPECT_EQ(text, "\nService: echoService\nCommand: ping\nSender: 127.0.0.1\n\nParams:\n"
                    "QN-Password: ********\nb: 2\nunset: \n\nMetadata:\nHost: h\n");
    EXPECT_EQ(text.find("secret"), std::string::npos);

    stResponseStruct response;
    response.params["QN-Password"].SetNarrow("secret");
    EXPECT_EQ(Str(response.ToString()).find("secret"), std::string::npos);
}

TEST(stParams, WritesCountNamesAndValuesAsStringData)
{
    Quenta::CStringDataEncoder empty;
    stParams().WriteToStringData(empty);
    EXPECT_EQ(Str(empty.GetData()), "1|0");

    stParams params;
    params["w"].SetWide(L"\u00e9");
    params["n"].SetNarrow("ab");
    Quenta::CStringDataEncoder encoder;
    params.WriteToStringData(encoder);
    EXPECT_EQ(Str(encoder.GetData()), "1|21|n2|ab1|w2|\xC3\xA9");
}
