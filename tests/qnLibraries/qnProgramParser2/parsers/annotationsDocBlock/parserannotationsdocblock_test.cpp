/*
 * Runs the PHP and Java annotation parsers over short texts and compares what they report with
 * golden rows. A context holds the cursor over the text, the parser moves it, and a recorder turns
 * the notifications into rows: O opens a fragment, C closes it, and L is a fragment without
 * children. Rows come in source order, so nesting shows in the order of O and C. Reporting depends
 * on the notify flag, while the cursor moves with or without it.
 */
#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsjava.h>
#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsphp.h>
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsjavaparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsphpparsercontext.h>

#include "../../asttestsupport.h"
#include "../fragmentrecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using ParserTest::CFragmentRecorder;

namespace
{

typedef String::CSmartString<char> Text;
typedef std::vector<std::string> Rows;

// Steps over the file header first, then reads one doc block. If the header step returns false,
// the block is not tried and the result is false. The rows are returned either way, so a caller
// can check that a refused text reported nothing.
Rows ParseDocBlock(const char* input, bool* pbTaken = nullptr)
{
    CFragmentRecorder recorder;
    CParserAnnotationsPhp parser(&recorder, CParserAnnotationsPhp::FlagNotify);
    const Text text(input);
    CAnnotationsPhpParserContext context(text);
    const bool bTaken = parser.ProceedFileHeader(context) && parser.ProceedDocBlock(context);
    if (pbTaken != nullptr)
        *pbTaken = bTaken;
    return recorder.rows;
}

// One input with its complete expected stream; the name labels a failure.
struct stDocBlockCase {
    const char* name;
    const char* input;
    Rows expected;
};

} // namespace

// The '[' and ']' of the key_value rows have no counterpart in the input: the pair marks where a
// named parameter begins and ends. The closing annotation row repeats the whole source text from
// the at sign on, and 7=true appears just for the annotation written with parentheses.
TEST(CParserAnnotationsPhp, EntityAndColumnExample)
{
    const Rows expected = {
        "O annotation_group '/**'",
        "L new_line '\\n'",
        "L indent ' * '",
        "O annotation 'ORM\\Entity'",
        "C annotation '' {14=@ORM\\Entity}",
        "L new_line '\\n'",
        "L indent ' * '",
        "O annotation 'ORM\\Column'",
        "O key_value '[' {4==,5=,6=type}",
        "L key 'type' {4==,5=,6=type}",
        "L single_value '\"string\"' {5=\",6=string}",
        "C key_value ']'",
        "O key_value '[' {4==,5=,6=length}",
        "L key 'length' {4==,5=,6=length}",
        "L single_value '255' {5=,6=255}",
        "C key_value ']'",
        "C annotation '' {7=true,14=@ORM\\Column(type=\"string\", length=255)}",
        "L new_line '\\n'",
        "L indent ' '",
        "C annotation_group '*/'",
    };
    EXPECT_EQ(expected, ParseDocBlock("/**\n * @ORM\\Entity\n * @ORM\\Column(type=\"string\", "
                                      "length=255)\n */"));
}

TEST(CParserAnnotationsPhp, DocBlockCasesAsGoldenStreams)
{
    const stDocBlockCase cases[] = {
        {"one line, no parameters",
         "/** @Id */",
         {"O annotation_group '/** '", "O annotation 'Id'", "C annotation '' {14=@Id}",
          "L whitespace ' '", "C annotation_group '*/'"}},
        {"blank before the parameter list",
         "/** @Table (name=\"t\")*/",
         {"O annotation_group '/** '", "O annotation 'Table'", "O key_value '[' {4==,5=,6=name}",
          "L key 'name' {4==,5=,6=name}", "L single_value '\"t\"' {5=\",6=t}", "C key_value ']'",
          "C annotation '' {7=true,14=@Table (name=\"t\")}", "C annotation_group '*/'"}},
        {"keys with => and :",
         "/**@A(\"k\" => 'v', \"m\": x)*/",
         {"O annotation_group '/**'", "O annotation 'A'", "O key_value '[' {4==>,5=\",6=k}",
          "L key '\"k\"' {4==>,5=\",6=k}", "L single_value ''v'' {5=',6=v}", "C key_value ']'",
          "O key_value '[' {4=:,5=\",6=m}", "L key '\"m\"' {4=:,5=\",6=m}",
          "L single_value 'x' {5=,6=x}", "C key_value ']'",
          "C annotation '' {7=true,14=@A(\"k\" => 'v', \"m\": x)}", "C annotation_group '*/'"}},
        {"nested annotation and array",
         "/**@J(@K(a), {\"p\",\"m\"})*/",
         {"O annotation_group '/**'", "O annotation 'J'", "O annotation 'K'",
          "L single_value 'a' {5=,6=a}", "C annotation '' {7=true,14=@K(a)}", "O param_array '{'",
          "L single_value '\"p\"' {5=\",6=p}", "L single_value '\"m\"' {5=\",6=m}",
          "C param_array '}'", "C annotation '' {7=true,14=@J(@K(a), {\"p\",\"m\"})}",
          "C annotation_group '*/'"}},
        {"prose word before the end mark",
         "/** Some text*/",
         {"O annotation_group '/** '", "L annotation_text 'Some'", "L whitespace ' '",
          "L annotation_text 'text'", "C annotation_group '*/'"}},
        {"empty parameter list",
         "/**@A()*/",
         {"O annotation_group '/**'", "O annotation 'A'", "C annotation '' {7=true,14=@A()}",
          "C annotation_group '*/'"}},
        {"group parameter",
         "/**@A((1))*/",
         {"O annotation_group '/**'", "O annotation 'A'", "O param_group '('",
          "L single_value '1' {5=,6=1}", "C param_group ')'", "C annotation '' {7=true,14=@A((1))}",
          "C annotation_group '*/'"}},
    };
    for (const stDocBlockCase& c : cases) {
        // The expectation does not stop the loop, so the trace is what tells which case a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, ParseDocBlock(c.input));
    }
}

TEST(CParserAnnotationsPhp, EmptyCommentIsNotTaken)
{
    bool bTaken = true;
    EXPECT_TRUE(ParseDocBlock("/**/", &bTaken).empty());
    EXPECT_FALSE(bTaken);
    EXPECT_TRUE(ParseDocBlock("/* @A */", &bTaken).empty());
    EXPECT_FALSE(bTaken);
}

TEST(CParserAnnotationsPhp, MalformedParameterListsEndInTime)
{
    // A steady clock is not affected by changes of the system time. The limit covers both parses
    // below together.
    const auto start = std::chrono::steady_clock::now();
    // A parameter list the text never closes ends with the text, its close reported.
    EXPECT_EQ(Rows({"O annotation_group '/**'", "O annotation 'A'", "O key_value '[' {4==,5=,6=a}",
                    "L key 'a' {4==,5=,6=a}", "L single_value '1' {5=,6=1}", "C key_value ']'",
                    "C annotation '' {7=true,14=@A(a=1 }", "C annotation_group ''"}),
              [] {
                  // Reads the block directly, without the file header step. The text ends inside
                  // the parameter list, yet the open key_value, annotation and group are all
                  // closed in order, so a receiver that keeps a stack stays balanced. The group
                  // closes with empty text because there is no end mark to show.
                  CFragmentRecorder recorder;
                  CParserAnnotationsPhp parser(&recorder, CParserAnnotationsPhp::FlagNotify);
                  const Text text("/**@A(a=1 ");
                  CAnnotationsPhpParserContext context(text);
                  parser.ProceedDocBlock(context);
                  return recorder.rows;
              }());
    // ";" between parameters is stepped over.
    EXPECT_EQ(Rows({"O annotation_group '/**'", "O annotation 'A'", "O key_value '[' {4==,5=,6=a}",
                    "L key 'a' {4==,5=,6=a}", "L single_value '1' {5=,6=1}", "C key_value ']'",
                    "O key_value '[' {4==,5=,6=b}", "L key 'b' {4==,5=,6=b}",
                    "L single_value '2' {5=,6=2}", "C key_value ']'",
                    "C annotation '' {7=true,14=@A(a=1; b=2)}", "C annotation_group '*/'"}),
              ParseDocBlock("/**@A(a=1; b=2)*/"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// With no flag set the block is still parsed to its end and accepted, but the receiver hears
// nothing.
TEST(CParserAnnotationsPhp, SilentWithoutTheReportFlag)
{
    CFragmentRecorder recorder;
    CParserAnnotationsPhp parser(&recorder, 0);
    const Text text("/**\n * @A(x=1)\n */");
    CAnnotationsPhpParserContext context(text);
    EXPECT_TRUE(parser.ProceedDocBlock(context));
    EXPECT_TRUE(recorder.rows.empty());
    EXPECT_TRUE(context.IsAtEnd());
}

TEST(CParserAnnotationsDocBlock, BlockMustStartWithItsOpeningByte)
{
    // A null receiver is enough here, since no reporting is asked for.
    CParserAnnotationsPhp parser(nullptr, 0);
    const Text text("x\xC3\xA9");
    CAnnotationsPhpParserContext context(text);
    // The caller must place the cursor on the opening character it passes. Here it stands on "x",
    // and the message names both characters and the place, with lines counted from one and
    // positions from zero.
    EXPECT_EQ(L"Integrity error, passed block starts with another than required char [(] != [x]. "
              L"Line: 1, Position: 0",
              ErrorMessageOf([&] { parser.ProceedBlockOfParams(context, '(', ')', 0); }));
    // Now on 0xC3, the first of the two UTF-8 bytes of one character. Position 1 in the message
    // also shows that the failed call before left the cursor where it was.
    context.Move(1);
    // A stray byte of a character shows as the replacement character.
    EXPECT_EQ(L"Integrity error, passed block starts with another than required char [(] != "
              L"[\xFFFD]. Line: 1, Position: 1",
              ErrorMessageOf([&] { parser.ProceedBlockOfParams(context, '(', ')', 0); }));
}

// An opening parenthesis inside a parameter list starts a nested group, so this input asks for
// about 100000 levels. The parser must give up at a limit of its own with a catchable error,
// because running out of stack would end the whole test program.
TEST(CParserAnnotationsDocBlock, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    std::string input = "/**@A";
    for (int i = 0; i < 100000; ++i)
        input += "(";
    input += "*/";
    CParserAnnotationsPhp parser(nullptr, 0);
    const Text text(input.c_str());
    CAnnotationsPhpParserContext context(text);
    const std::wstring message = ErrorMessageOf([&] { parser.ProceedDocBlock(context); });
    // Checks just the wording, so the limit itself can change without touching this test.
    EXPECT_NE(std::wstring::npos, message.find(L"nested deeper than"));
}

// Java annotations have no comment marks around them, so the group rows carry empty text. A run of
// annotations forms one group, with the line break and indent between them reported inside it.
TEST(CParserAnnotationsJava, AnnotationRunsButNotInterfaces)
{
    CFragmentRecorder recorder;
    CParserAnnotationsJava parser(&recorder, CParserAnnotationsJava::FlagNotify);
    const Text text("@Override\n  @SuppressWarnings(\"x\") public");
    CAnnotationsJavaParserContext context(text);
    EXPECT_TRUE(parser.ProceedFileHeader(context));
    EXPECT_TRUE(parser.ProceedAnnotationGroup(context));
    EXPECT_EQ(
        Rows({"O annotation_group ''", "O annotation 'Override'", "C annotation '' {14=@Override}",
              "L new_line '\\n'", "L indent '  '", "O annotation 'SuppressWarnings'",
              "L single_value '\"x\"' {5=\",6=x}",
              "C annotation '' {7=true,14=@SuppressWarnings(\"x\")}", "C annotation_group ''"}),
        recorder.rows);
    // The blank after the last annotation is neither reported nor consumed. The parser has to look
    // beyond it to see that "public" is no annotation, and leaves the cursor before it for the
    // code that follows.
    EXPECT_EQ(' ', context.GetCurrent());

    // "@interface" starts with the at sign but declares a type. The parser must refuse it and
    // leave the cursor at the start, so that a caller can still read the declaration.
    const Text declaration("@interface Marker {}");
    CAnnotationsJavaParserContext interfaceContext(declaration);
    EXPECT_FALSE(parser.ProceedAnnotationGroup(interfaceContext));
    EXPECT_EQ(interfaceContext.GetBegin(), interfaceContext.GetPosition());
}
