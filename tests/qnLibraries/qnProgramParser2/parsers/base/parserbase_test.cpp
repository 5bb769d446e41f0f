/*
 * Checks the scanning steps that the language parsers build on: blanks, comments, bracketed or
 * quoted values, and plain text getters. The steps move the cursor of a context and send fragments
 * to a receiver, whose recorded rows are compared with golden ones. The getters return text and
 * need no receiver. The PHP parser adds hash comments and passes doc blocks on to the annotation
 * parser.
 */
#include <qnLibraries/qnProgramParser2/parsers/base/parserbase.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>

#include "../../asttestsupport.h"
#include "../fragmentrecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using ParserTest::CFragmentRecorder;

namespace
{

typedef String::CSmartString<char> Text;
typedef std::vector<std::string> Rows;

// One input, the scanning step to run on it and the rows it must report.
struct stBaseCase {
    const char* name;
    const char* input;
    // Which step runs: "ws" whitespace, "wsc" whitespace and comments, "value", "until;".
    const char* step;
    Rows expected;
};

// Maps the step name of a case to a parser call with reporting switched on. A name that matches no
// branch runs nothing, and the case then fails because its expected rows are not empty.
void RunStep(CParserBase& parser, CCodeParserContext& context, const std::string& step)
{
    if (step == "ws")
        parser.ProceedWhitespaces(context, true);
    else if (step == "wsc")
        parser.ProceedWhitespacesAndComments(context, true);
    else if (step == "value")
        parser.ProceedValue(context, true);
    else if (step == "until;")
        parser.ProceedValuesUntil(context, ";", true);
}

} // namespace

TEST(CParserBase, StepsReportGoldenStreams)
{
    // Blanks after a line break are an indent, other blanks are whitespace. "\r\n" counts as one
    // break, so "\r\n\n\r" gives three. Rows with a slash show the full text, then the inner text,
    // then the marks around it. Quotes and brackets hide what they hold: the quoted ")" does not
    // close the block, and in "f(";") + {1;2} ;" just the last semicolon ends the value, which
    // stops before it.
    const stBaseCase cases[] = {
        {"blanks, break, indent",
         "  \n    \tx",
         "ws",
         {"L whitespace '  '", "L new_line '\\n'", "L indent '    \\t'"}},
        {"mixed breaks",
         "\r\n\n\r",
         "ws",
         {"L new_line '\\r\\n'", "L new_line '\\n'", "L new_line '\\r'"}},
        {"line comment at the end",
         " // note",
         "wsc",
         {"L whitespace ' '", "L comment '// note' / ' note' <'//',''>"}},
        {"block comment",
         "/* a */\n",
         "wsc",
         {"L comment '/* a */' / ' a ' <'/*','*/'>", "L new_line '\\n'"}},
        {"quoted parenthesis in a block",
         "(a, \")\", b) c",
         "value",
         {"L value '(a, \")\", b)' / 'a, \")\", b' <'(',')'>"}},
        {"string with an escaped quote",
         "'it\\'s' x",
         "value",
         {"L string ''it\\'s'' / 'it\\'s' <''','''>"}},
        {"values up to a terminator",
         "f(\";\") + {1;2} ;",
         "until;",
         {"L value 'f(\";\") + {1;2} '"}},
        {"hash comment in PHP",
         "# don't\nx",
         "wsc",
         {"L comment '# don't' / ' don't' <'#',''>", "L new_line '\\n'"}},
    };
    for (const stBaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFragmentRecorder recorder;
        CParserPhp parser(&recorder);
        const Text text(c.input);
        CPhpParserContext context(text);
        RunStep(parser, context, c.step);
        EXPECT_EQ(c.expected, recorder.rows);
    }
}

TEST(CParserBase, UnterminatedBlockCommentNamesTheEndMark)
{
    CFragmentRecorder recorder;
    CParserBase parser(&recorder);
    const Text text(" /* never closed");
    CCodeParserContext context(text);
    EXPECT_EQ(L"Program parser error, can't find [*/]",
              ErrorMessageOf([&] { parser.ProceedWhitespacesAndComments(context, true); }));
    // What was reported before the failure stays with the receiver.
    EXPECT_EQ(Rows({"L whitespace ' '"}), recorder.rows);
    // The cursor has passed the reported blank but stands at the start of the comment, so nothing
    // of the unclosed comment is consumed.
    EXPECT_EQ('/', context.GetCurrent());
}

TEST(CParserBase, DocBlockInPhpCodeGoesToTheAnnotationParser)
{
    CFragmentRecorder recorder;
    CParserPhp parser(&recorder);
    const Text text("/** @Entity */");
    CPhpParserContext context(text);
    // The annotation rows reach the same recorder, and the cursor of the same context ends behind
    // the block, so the caller can go on from there.
    EXPECT_TRUE(parser.ProceedComment(context, true));
    EXPECT_EQ(Rows({"O annotation_group '/** '", "O annotation 'Entity'",
                    "C annotation '' {14=@Entity}", "L whitespace ' '", "C annotation_group '*/'"}),
              recorder.rows);
    EXPECT_TRUE(context.IsAtEnd());
    // "/**/" is an ordinary comment; "#[" is not one.
    CFragmentRecorder plain;
    CParserPhp plainParser(&plain);
    const Text empty("/**/#[A]");
    CPhpParserContext emptyContext(empty);
    EXPECT_TRUE(plainParser.ProceedComment(emptyContext, true));
    // The cursor is now on "#[A]". A hash alone would start a comment, but the bracket after it
    // makes the step return false without adding a row.
    EXPECT_FALSE(plainParser.ProceedComment(emptyContext, true));
    EXPECT_EQ(Rows({"L comment '/**/' / '' <'/*','*/'>"}), plain.rows);
}

TEST(CParserBase, PlainValuesAndGenerics)
{
    CParserBase parser(nullptr);
    const Text text("Map <K, List<V>> rest");
    CCodeParserContext context(text);
    // The blank before "<" is kept because a generic list follows it. The ">>" closes two levels,
    // so the text ends there and " rest" is left out.
    EXPECT_EQ("Map <K, List<V>>", std::string(parser.GetIdentifierWithGenerics(context).c_str()));
    const Text plain("a[1]{2}//c");
    CCodeParserContext plainContext(plain);
    // Brackets that follow directly belong to the same value; the start of a comment ends it.
    EXPECT_EQ("a[1]{2}", std::string(parser.GetSingleValueText(plainContext).c_str()));
    const Text until("x = 1, y;");
    CCodeParserContext untilContext(until);
    // The comma is the first terminator met, and the returned text includes it.
    EXPECT_EQ("x = 1,", std::string(parser.GetValueText(untilContext, ",;", ",;").c_str()));
}

TEST(CParserBase, NotificationCanStopTheScan)
{
    // Counts notifications and throws on the second one. The text holds a blank, a line break and
    // an indent, so a scan that swallowed the exception would go on to a third.
    struct CStopper : IParserNotifier {
        int count = 0;
        void Notify(const stParserFragmentInfo&) override
        {
            if (++count == 2)
                throw std::runtime_error("stop");
        }
    } stopper;
    CParserBase parser(&stopper);
    const Text text(" \n x");
    CCodeParserContext context(text);
    EXPECT_THROW(parser.ProceedWhitespaces(context, true), std::runtime_error);
    // Exactly two calls: the exception leaves the scan at once and no further fragment is sent.
    EXPECT_EQ(2, stopper.count);
}
