/*
 * Checks a redirector that captures what is written to the standard output descriptor and returns
 * it as text. The fixture first puts a temporary file in place of the real output, so a test can
 * compare what was captured with what got through. Captured text adds up over several start and
 * stop rounds until it is cleared.
 */
#include <qnCore/qnSystem/stdoutredirectorposix.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Points the standard output at a private file standing in for the console, for one test.
class StdoutRedirectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Text still buffered from before the test must reach the real output, not the file.
        fflush(stdout);
        std::string pattern = std::string(std::getenv("HOME")) + "/console-XXXXXX";
        m_console = mkstemp(&pattern[0]);
        ASSERT_GE(m_console, 0);
        // The open descriptor keeps the file alive without a name, so it vanishes on close even
        // when a test fails.
        unlink(pattern.c_str());
        m_realStdout = dup(STDOUT_FILENO);
        dup2(m_console, STDOUT_FILENO);
    }
    void TearDown() override
    {
        // Flushing has to come before the descriptor is restored, or leftover text would land on
        // the real output.
        fflush(stdout);
        dup2(m_realStdout, STDOUT_FILENO);
        close(m_realStdout);
        close(m_console);
    }
    std::string Console()
    {
        fflush(stdout);
        std::string text;
        char buffer[4096];
        ssize_t n;
        off_t offset = 0;
        // pread leaves the file position alone. The duplicated descriptor shares that position, so
        // an ordinary read would shift where later output is written.
        while ((n = pread(m_console, buffer, sizeof(buffer), offset)) > 0) {
            text.append(buffer, std::size_t(n));
            offset += n;
        }
        return text;
    }

    int m_console = -1;
    int m_realStdout = -1;
};

} // namespace

TEST_F(StdoutRedirectorTest, CapturesPrintfAndGivesTheConsoleBack)
{
    Quenta::CStdoutRedirectorPosix redirector;
    printf("before ");
    redirector.StartRedirect();
    // A repeated start has no further effect: one stop is enough to give the console back.
    redirector.StartRedirect();
    printf("captured %d", 1);
    EXPECT_EQ("captured 1", redirector.GetOutput());
    printf(" more");
    redirector.StopRedirect(true);
    printf("after");
    EXPECT_EQ("captured 1 more", redirector.GetOutput());
    EXPECT_EQ("before after", Console());

    redirector.StartRedirect();
    printf("+again");
    EXPECT_EQ("captured 1 more+again", redirector.GetOutput());
    redirector.StopRedirect(true);
    redirector.Clear();
    EXPECT_EQ("", redirector.GetOutput());
}

TEST_F(StdoutRedirectorTest, StopWithoutCollectKeepsUnreadOutputForLater)
{
    Quenta::CStdoutRedirectorPosix redirector;
    redirector.StopRedirect(true);
    redirector.StartRedirect();
    printf("one");
    EXPECT_EQ("one", redirector.GetOutput());
    printf("two");
    // Stopping with false leaves "two" uncollected. It is missing from the next read and appears
    // once redirection starts again.
    redirector.StopRedirect(false);
    EXPECT_EQ("one", redirector.GetOutput());
    redirector.StartRedirect();
    EXPECT_EQ("onetwo", redirector.GetOutput());
    redirector.StopRedirect(true);
    EXPECT_EQ("", Console());
}

TEST_F(StdoutRedirectorTest, MoreThanAPipeHoldsNeverBlocks)
{
    Quenta::CStdoutRedirectorPosix redirector;
    redirector.StartRedirect();
    const std::string line(999, 'x');
    // This writes 2,000,000 bytes with no read in between, far more than a Linux pipe holds by
    // default, so printf would hang if nothing drained it.
    for (int i = 0; i < 2000; ++i)
        printf("%s\n", line.c_str());
    // Raw writes bypass stdio, as a linked C library may do.
    ASSERT_EQ(5, write(STDOUT_FILENO, "tail\n", 5));
    redirector.StopRedirect(true);
    const std::string output = redirector.GetOutput();
    const std::string console = Console();
    EXPECT_EQ(2000u * 1000u + 5u, output.size());
    EXPECT_EQ("tail\n", output.substr(output.size() - 5));
    // The first 100 characters are enough to reveal a leak and keep a failure message short.
    EXPECT_EQ("", console.substr(0, 100));
}

TEST_F(StdoutRedirectorTest, AChunkEndsAtAZeroByte)
{
    Quenta::CStdoutRedirectorPosix redirector;
    redirector.StartRedirect();
    // The five bytes include a zero after "ab", so "cd" is dropped from this chunk; the next chunk
    // is appended as usual.
    ASSERT_EQ(5, write(STDOUT_FILENO, "ab\0cd", 5));
    EXPECT_EQ("ab", redirector.GetOutput());
    printf("ef");
    EXPECT_EQ("abef", redirector.GetOutput());
    redirector.StopRedirect(true);
}
