#include <qnCore/qnDebug/debughelper.h>
#include <qnCore/qnDebug/debughelpermemory.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::MessageCenter;

namespace {

class CRecordingOutput : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override
    {
        m_lines.push_back(message.text.GetNarrow().c_str());
    }
    std::vector<std::string> m_lines;
};

CRecordingOutput& MainLog()
{
    static CMessageChannelDirect* direct = new CMessageChannelDirect();
    static CRecordingOutput* output = [] {
        CRecordingOutput* o = new CRecordingOutput();
        CMessageCenter& center = CMessageCenter::Instance();
        center.AddChannel(direct);
        center.AddOutput(o);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_mainSource, *direct, *o);
        return o;
    }();
    output->m_lines.clear();
    return *output;
}

std::string Narrow(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToNarrow(text).c_str();
}

} // namespace

TEST(CDebugHelper, AveragesAndStatusText)
{
    Quenta::CDebugHelper& helper = Quenta::CDebugHelper::Instance();
    helper.Clear();
    EXPECT_EQ("", Narrow(helper.GetStatusText()));
    for (double v : {1.0, 2.0, 6.0})
        helper.AddAverageValue(L"values", v);
    helper.StartDuration(L"load");
    helper.StopDuration(L"load");
    const std::string status = Narrow(helper.GetStatusText());
    const std::string first = "Duration [load] = total ~";
    ASSERT_EQ(0u, status.find(first)) << status;
    const std::size_t second = status.find('\n') + 1;
    EXPECT_EQ("Average logger [values] = ~3.00 (3 samples)\n", status.substr(second));
    EXPECT_NE(std::string::npos, status.find("sec [th: ")) << status;
    helper.Clear();
    EXPECT_EQ("", Narrow(helper.GetStatusText()));
}

TEST(CDebugHelper, OneNameKeepsOneKind)
{
    Quenta::CDebugHelper& helper = Quenta::CDebugHelper::Instance();
    helper.Clear();
    helper.StartDuration(L"x");
    try {
        helper.AddAverageValue(L"x", 1.0);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't cast logger [stLoggerBase*] to type [stLoggerAverageValue]",
                  Narrow(e.GetErrorMessage()));
    }
    EXPECT_EQ(0u, Narrow(helper.GetStatusText()).find("Duration [x]"));
    // A stop without a start creates the logger and measures a near-empty interval.
    const auto& wall = helper.StopDuration(L"fresh");
    EXPECT_GE(wall.count(), 0);
    EXPECT_LT(boost::chrono::duration_cast<boost::chrono::seconds>(wall).count(), 5);
    helper.Clear();
}

TEST(CDebugHelperMemory, RowsOfFortyBytes)
{
    CRecordingOutput& log = MainLog();
    const unsigned char bytes[3] = {0x41, 0xC3, 0x00};
    Quenta::CDebugHelperMemory::TraceMemoryBlock(bytes, 3);
    ASSERT_EQ(3u, log.m_lines.size());
    EXPECT_EQ("Memory [size:3]:\n", log.m_lines[0]);
    EXPECT_EQ("A  ?     \n41 c3 00 \n\n", log.m_lines[1]);
    EXPECT_EQ("\n", log.m_lines[2]);

    struct stCase
    {
        unsigned int size;
        std::vector<std::size_t> rowBytes;
    };
    for (const stCase& c : {stCase{41, {40, 1}}, stCase{80, {40, 40, 0}}, stCase{0, {0}}}) {
        CRecordingOutput& out = MainLog();
        std::vector<unsigned char> block(c.size, 'x');
        Quenta::CDebugHelperMemory::TraceMemoryBlock(block.data(), c.size);
        ASSERT_EQ(c.rowBytes.size() + 2, out.m_lines.size()) << c.size;
        for (std::size_t i = 0; i < c.rowBytes.size(); ++i) {
            const std::string& pair = out.m_lines[i + 1];
            const std::string chars = pair.substr(0, pair.find('\n'));
            EXPECT_EQ(c.rowBytes[i] * 3, chars.size()) << c.size << " row " << i;
            EXPECT_EQ(chars.size() * 2 + 3, pair.size()) << c.size << " row " << i;
        }
    }
}
