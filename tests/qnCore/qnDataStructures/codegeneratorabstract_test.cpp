/*
 * Runs the rule-driven XML walk of CCodeGeneratorAbstract through a small generator whose rules
 * log every callback and write the element name as a line. The tests compare that log, the
 * indented lines and the joined result with literals, and check loading from buffers and files as
 * well as the errors for XML that does not load. A generator is often run several times within one
 * test, because a new run replaces the lines of the one before. The call log is shared by the
 * whole file, so RunRecording empties it before it starts a run.
 */
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorabstract.h>
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/Utils/joinstrings.h>
#include <qnCore/qnString/stringconversions.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#include <string>
#include <vector>

using Quenta::CodeGenerator::CCodeGeneratorAbstract;
using Quenta::CodeGenerator::CElementRule;
using Quenta::CodeGenerator::stElementContext;
typedef String::CSmartString<wchar_t> WStr;

namespace {

// Record is a free function that receives nothing but the context, so the log has to live outside
// the generator.
std::vector<std::string> g_calls;

// Records every call and writes one line per element, so that order and indentation show.
void Record(stElementContext& context)
{
    // Indexed by context.phase, so the order of these names must follow the numeric values of the
    // phase constants.
    const char* phases[] = {"begin", "end", "between"};
    // An entry reads name:phase, then the flags that are set, then the depth. The first of two
    // children of the root gives "a:begin:first:1".
    g_calls.push_back(String::ConvertToStdString(context.elementName) + ":" +
                      phases[context.phase] + (context.first ? ":first" : "") +
                      (context.last ? ":last" : "") + ":" + std::to_string(context.depth));
    // Lines come from the begin phase alone, so the line of a parent stands before those of its
    // children.
    if (context.phase == Quenta::CodeGenerator::PHASE_BEGIN)
        context.AddLine(context.elementName.c_str());
}

// "r" holds "a" and "b"; "a" holds "a" again; "b" holds nothing.
class CRecordingGenerator : public CCodeGeneratorAbstract
{
public:
    CElementRule* GetRootRule() override
    {
        // The rules are static because they refer to each other by pointer and are handed out to
        // every generator; they must outlive all of them.
        static CElementRule root(L"r", &Record);
        static CElementRule a(L"a", &Record);
        static CElementRule b(L"b", &Record);
        static bool wired = false;
        // All generators share these rules. Without the flag, each call would add the same
        // children again.
        if (!wired) {
            // The &a behind the null rule repeats a child that was already given, so "r" still
            // admits just "a" and "b".
            root.AddChildRules(&a, &b, CElementRule::GetNullRule(), &a);
            a.AddChildRules(&a);
            wired = true;
        }
        return &root;
    }
};

std::vector<std::string> RunRecording(const wchar_t* xml)
{
    g_calls.clear();
    CRecordingGenerator generator;
    EXPECT_TRUE(generator.GenerateFromBuffer(WStr(xml)));
    return g_calls;
}

// A path below the private HOME whose folder exists.
std::wstring HomePath(const char* name)
{
    const std::string path = TolviTest::TempHome() + "/" + name;
    // Cuts off the file name: for "codegen/out/result.txt" the folder ends in "/codegen/out", so
    // nested folders are created too. The file itself is not.
    const std::string folder = path.substr(0, path.rfind('/'));
    Quenta::CDirectoryHelper::CreateDirectories(std::wstring(folder.begin(), folder.end()).c_str());
    return std::wstring(path.begin(), path.end());
}

struct stFailure
{
    std::string title;
    std::string message;
};

// Turns a Quenta::exception into text that can be compared. The title "no error" means that the
// action returned normally; an exception of another type is not caught here and fails the test.
template <class F>
stFailure FailureOf(F action)
{
    try {
        action();
    } catch (const Quenta::exception& e) {
        // The header is optional error info: the pointer is null if the exception carries none,
        // and the title is then empty.
        const WStr* title = boost::get_error_info<Quenta::errinfo_message_header>(e);
        return {title ? String::ConvertToStdString(*title) : std::string(),
                String::ConvertToStdString(e.GetErrorMessage())};
    }
    return {"no error", ""};
}

} // namespace

// A "between" call belongs to the parent: it carries the flags and depth of "r", not those of the
// children it separates. The inner "a" is an only child, so it is first and last at once and
// causes no "between" in its parent. The root counts as first and last at depth 0.
TEST(CCodeGeneratorAbstract, CallsPhasesInDocumentOrder)
{
    const std::vector<std::string> expected = {
        "r:begin:first:last:0", "a:begin:first:1", "a:begin:first:last:2", "a:end:first:last:2",
        "a:end:first:1",        "r:between:first:last:0", "b:begin:last:1", "b:end:last:1",
        "r:end:first:last:0"};
    EXPECT_EQ(RunRecording(L"<r><a><a/></a><b/></r>"), expected);
}

// In the expected log "r:between" comes twice, after "a" and again after "b", because "x" still
// follows "b" as a sibling; for the same reason "b" has no last flag. In the second document the
// four calls left are begin and end of "r" and of "b".
TEST(CCodeGeneratorAbstract, SkipsUnknownChildrenWithTheirSubtree)
{
    // "x" is not allowed below "r": its "a" child is never visited, but "x" still counts
    // for first and last, so no "between" follows the last visited child "b".
    const std::vector<std::string> expected = {"r:begin:first:last:0", "a:begin:first:1",
                                               "a:end:first:1",        "r:between:first:last:0",
                                               "b:begin:1",            "b:end:1",
                                               "r:between:first:last:0", "r:end:first:last:0"};
    EXPECT_EQ(RunRecording(L"<r><a/><b/><x><a/></x></r>"), expected);
    // "b" does not allow "a".
    EXPECT_EQ(RunRecording(L"<r><b><a/></b></r>").size(), 4u);
}

TEST(CCodeGeneratorAbstract, IndentsTwoBlanksPerLevel)
{
    CRecordingGenerator generator;
    generator.GenerateFromBuffer(WStr(L"<r><a><a><a/></a></a></r>"));
    EXPECT_EQ(generator.GetResult(WStr(L"|"), false), WStr(L"r|  a|    a|      a"));
    // The blanks are part of the stored lines, so the document is generated again after the
    // switch.
    generator.SetIndent(false);
    generator.GenerateFromBuffer(WStr(L"<r><a><a><a/></a></a></r>"));
    EXPECT_EQ(generator.GetResult(WStr(L"|"), false), WStr(L"r|a|a|a"));
}

// A document element that does not match the root rule is no error: the run succeeds and leaves no
// lines, not even those of the run before.
TEST(CCodeGeneratorAbstract, OtherRootGivesNoLines)
{
    CRecordingGenerator generator;
    generator.GenerateFromBuffer(WStr(L"<r><a/></r>"));
    EXPECT_TRUE(generator.GenerateFromBuffer(WStr(L"<other><a/></other>")));
    EXPECT_TRUE(generator.GetLines().empty()) << "a new run replaces the lines";
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), false), WStr(L""));
    // The flag puts a separator behind the result even if there are no lines, which leaves the
    // separator alone.
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), true), WStr(L"\n"));
}

TEST(CCodeGeneratorAbstract, JoinsResultWithSeparator)
{
    CRecordingGenerator generator;
    generator.GenerateFromBuffer(WStr(L"<r><b/><b/></r>"));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), false), WStr(L"r\n  b\n  b"));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), true), WStr(L"r\n  b\n  b\n"));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), true), WStr(L"r\n  b\n  b\n")) << "lines unchanged";

    std::list<WStr> parts = {WStr(L"a"), WStr(L""), WStr(L"c")};
    // An empty part keeps its place between two separators. The last argument is the result for an
    // empty list only.
    EXPECT_EQ(String::JoinStrings(parts, L", ", L"none"), WStr(L"a, , c"));
    EXPECT_EQ(String::JoinStrings(std::list<WStr>(), L", ", L"none"), WStr(L"none"));
}

// With true as second argument the root is looked for below the document element. Only the first
// "r" in the wrapper is generated, so the result equals that of the plain file.
TEST(CCodeGeneratorAbstract, LoadsFromFileWithOrWithoutWrapper)
{
    const std::wstring plain = HomePath("codegen/plain.xml");
    const std::wstring wrapped = HomePath("codegen/wrapped.xml");
    const std::wstring bare = HomePath("codegen/bare.xml");
    Quenta::CFileHelper::WriteTextFile(plain.c_str(), WStr(L"<r><a/><b/></r>"));
    Quenta::CFileHelper::WriteTextFile(wrapped.c_str(), WStr(L"<wrap><r><a/><b/></r><r/></wrap>"));
    Quenta::CFileHelper::WriteTextFile(bare.c_str(), WStr(L"<wrap>text only</wrap>"));

    CRecordingGenerator generator;
    ASSERT_TRUE(generator.GenerateFromFile(WStr(plain.c_str()), false));
    const WStr expected = generator.GetResult(WStr(L"\n"), false);
    EXPECT_EQ(expected, WStr(L"r\n  a\n  b"));
    ASSERT_TRUE(generator.GenerateFromFile(WStr(wrapped.c_str()), true));
    EXPECT_EQ(generator.GetResult(WStr(L"\n"), false), expected);
    // A wrapper with text but no element inside is accepted and gives no lines.
    EXPECT_TRUE(generator.GenerateFromFile(WStr(bare.c_str()), true));
    EXPECT_TRUE(generator.GetLines().empty());

    const std::wstring out = HomePath("codegen/out/result.txt");
    // The run on the bare file left the generator without lines, so the plain file is loaded again
    // before saving.
    generator.GenerateFromFile(WStr(plain.c_str()), false);
    EXPECT_TRUE(generator.SaveToFile(WStr(out.c_str()), true));
    EXPECT_EQ(Quenta::CFileHelper::ReadTextFile(out.c_str()), WStr(L"r\n  a\n  b\n"));
}

TEST(CCodeGeneratorAbstract, ReportsDescriptionsThatDoNotLoad)
{
    CRecordingGenerator generator;
    const stFailure buffer = FailureOf([&] { generator.GenerateFromBuffer(WStr(L"<r><a></r>")); });
    EXPECT_EQ(buffer.title, "CCodeGeneratorAbstract failed");
    EXPECT_EQ(buffer.message, "Error loading XML buffer");

    const std::wstring broken = HomePath("codegen/broken.xml");
    Quenta::CFileHelper::WriteTextFile(broken.c_str(), WStr(L"<r><a></r>"));
    const stFailure file =
        FailureOf([&] { generator.GenerateFromFile(WStr(broken.c_str()), false); });
    EXPECT_EQ(file.title, "CCodeGeneratorAbstract failed");
    // The message holds the full path in brackets and ends with a blank, which is part of the
    // comparison.
    EXPECT_EQ(file.message, "Error loading XML file [" + TolviTest::TempHome() + "/codegen/broken.xml] ");

    const std::wstring missing = HomePath("codegen/missing.xml");
    EXPECT_EQ(FailureOf([&] { generator.GenerateFromFile(WStr(missing.c_str()), false); }).title,
              "File not found");
}

// Uses a context without a generator, so the test itself supplies the list and the indent. The
// three appends end up in one line: "x" opens it without indent, null adds no text of its own, and
// the four blanks before 5 are the indent. AddLineFormat then opens a second, indented line.
TEST(CCodeGeneratorAbstract, AppendBeforeAnyLineStartsOne)
{
    std::list<WStr> lines;
    stElementContext context;
    context.lines = &lines;
    context.indent = L"    ";
    context.AppendToLastLine(L"x");
    context.AppendToLastLine(nullptr);
    context.AppendToLastLineFormat(L"%d", 5);
    context.AddLineFormat(L"%ts=%d", L"k", 1);
    EXPECT_EQ(String::JoinStrings(lines, L"|"), WStr(L"x    5|    k=1"));
    // No attributes were given to this context, so the default comes back, or the text "(NULL)" if
    // the caller names none.
    EXPECT_EQ(context.GetAttribute(L"any", L"def"), WStr(L"def"));
    EXPECT_EQ(context.GetAttribute(L"any"), WStr(L"(NULL)"));
}
