#include <qnCore/qnMessageCenter/messageoutputfilelog.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Quenta::CFilePath;
using Quenta::MessageCenter::CMessageOutputFileLog;
using Quenta::MessageCenter::stMessageInfoCourier;

namespace {

class FileLogTest : public ::testing::Test
{
protected:
    FileLogTest() : m_dir(L"filelog"), m_path(m_dir.GetDirectoryPath().c_str(), L"log/main.log") {}

    std::string Content() const
    {
        String::CSmartString<char> bytes = Quenta::CFileHelper::ReadFileToBuffer(m_path);
        return std::string(bytes.c_str(), static_cast<std::size_t>(bytes.GetLength()));
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Content());
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    static void Send(CMessageOutputFileLog& log, const std::string& narrow,
                     const Quenta::stLocationInfo* location = nullptr)
    {
        stMessageInfoCourier message(location);
        message.text.SetNarrow(String::CSmartString<char>(narrow.c_str(),
                                                          static_cast<int>(narrow.size())));
        log.WriteMessage(message);
    }

    Quenta::CTemporaryDirectory m_dir;
    CFilePath m_path;
};

// "[YYYY-MM-DD hh:mm:ss" then an optional location and "]".
const std::regex kStamp("\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}( .*)?\\]");

} // namespace

TEST_F(FileLogTest, PadsToColumnCountedInBytes)
{
    {
        CMessageOutputFileLog log(m_path, false);
        Send(log, "1234567\n");
        Send(log, std::string(195, 'a'));
        Send(log, std::string(300, 'b'));
        Send(log, "\xc3\xa4\xc3\xb6\xc3\xbc");
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 7), "1234567");
    EXPECT_EQ(lines[0].find('['), 7u + 192u);
    EXPECT_EQ(lines[1].find('['), 200u);
    EXPECT_EQ(lines[2].find('['), 305u);
    EXPECT_EQ(lines[3].find('['), 200u);
    EXPECT_EQ(lines[3].substr(0, 6), "\xc3\xa4\xc3\xb6\xc3\xbc");
    for (const std::string& line : lines) {
        std::string tail = line.substr(line.find('['));
        EXPECT_TRUE(std::regex_match(tail, kStamp)) << tail;
        EXPECT_EQ(line.find('\r'), std::string::npos);
    }
}

TEST_F(FileLogTest, CutsAtMostTwoLineBreakBytes)
{
    {
        CMessageOutputFileLog log(m_path, false);
        Send(log, "crlf\r\n");
        Send(log, "three\n\n\n");
        Send(log, "cr\r");
        Send(log, "lfcr\n\r");
        Send(log, "plain");
    }
    std::string content = Content();
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, 5), "crlf ");
    EXPECT_EQ(lines[0].find('['), 200u - 6u + 4u);
    EXPECT_EQ(lines[1], "three");
    EXPECT_EQ(lines[2].substr(0, 3), "   ");
    EXPECT_EQ(lines[3].substr(0, 3), "cr ");
    EXPECT_EQ(lines[4].substr(0, 5), "lfcr ");
    EXPECT_EQ(lines[5].substr(0, 6), "plain ");
    EXPECT_EQ(lines[5].find('['), 200u);
}

TEST_F(FileLogTest, LocationForms)
{
    Quenta::stLocationInfo withSignature("file.cpp", 12, "void Quenta::CThing::Do(int)");
    Quenta::stLocationInfo withFile("file.cpp", 12, nullptr);
    Quenta::stLocationInfo empty;
    {
        CMessageOutputFileLog log(m_path, false);
        Send(log, "a", &withSignature);
        Send(log, "b", &withFile);
        Send(log, "c", &empty);
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    std::smatch m;
    EXPECT_NE(lines[0].find(" void Quenta::CThing::Do(int)]"), std::string::npos);
    EXPECT_NE(lines[1].find(" file.cpp, line: 12]"), std::string::npos);
    std::string tail = lines[2].substr(lines[2].find('['));
    EXPECT_TRUE(std::regex_match(tail, std::regex("\\[[0-9: -]{19}\\]"))) << tail;
}

TEST_F(FileLogTest, EmptyTextUsesParametersOrWritesNothing)
{
    {
        CMessageOutputFileLog log(m_path, false);
        stMessageInfoCourier bare(nullptr);
        bare.text.SetNarrow("");
        log.WriteMessage(bare);
        stMessageInfoCourier status(nullptr);
        status.text.SetNarrow("");
        status.parameters[L"channel"] = L"status";
        log.WriteMessage(status);
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 26), "PARAMS: `channel`:`status`");
    EXPECT_EQ(lines[0].find('['), 26u + 200u - 27u);
}

TEST_F(FileLogTest, ContinuesOrRestartsAndCreatesFolder)
{
    EXPECT_FALSE(Quenta::CDirectoryHelper::DirectoryExists(m_path.GetParentPath()));
    {
        CMessageOutputFileLog log(m_path, false);
        Send(log, "first");
    }
    EXPECT_TRUE(Quenta::CDirectoryHelper::DirectoryExists(m_path.GetParentPath()));
    {
        CMessageOutputFileLog log(m_path, false);
        Send(log, "second");
    }
    EXPECT_EQ(Lines().size(), 2u);
    {
        CMessageOutputFileLog log(m_path, true);
        Send(log, "third");
    }
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].substr(0, 5), "third");
}

TEST_F(FileLogTest, UnopenableFileIsSilent)
{
    Quenta::CFileHelper::WriteBufferToFile(CFilePath(m_dir.GetDirectoryPath().c_str(), L"log"),
                                           "x", 1);
    CMessageOutputFileLog log(m_path, false);
    EXPECT_NO_THROW(Send(log, "lost"));
    EXPECT_FALSE(Quenta::CFileHelper::FileExists(m_path));
}

TEST_F(FileLogTest, BuiltInBlockRegistersOneOutputPerName)
{
    Quenta::MessageCenter::CMessageCenter& center = Quenta::MessageCenter::CMessageCenter::Instance();
    Quenta::MessageCenter::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    CMessageOutputFileLog* first = builtIns.GetOrCreateFileLogOutput(L"test-log", m_path, false);
    CMessageOutputFileLog* second = builtIns.GetOrCreateFileLogOutput(L"test-log", m_path, false);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(center.HasMessageOutput(L"test-log"));
    EXPECT_TRUE(Quenta::CFileHelper::FileExists(m_path));
    center.RemoveMessageOutput(*first, L"test-log");
    EXPECT_FALSE(center.HasMessageOutput(L"test-log"));
}
