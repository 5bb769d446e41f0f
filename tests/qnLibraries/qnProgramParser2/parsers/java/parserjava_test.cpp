/*
 * Feeds Java text to CParserJava and checks the exact fragment rows, the joined source slices, the
 * error messages and the time taken on malformed text. The parser reports to a CFragmentRecorder,
 * which turns each fragment into one row on arrival, so the order of the rows is the order of the
 * parser's calls. Each scan gets its own parser and context, so no case depends on an earlier one.
 */
#include <qnLibraries/qnProgramParser2/parsers/java/parserjava.h>

#include <qnLibraries/qnProgramParser2/parsers/context/javaparsercontext.h>

#include "../../asttestsupport.h"
#include "../fragmentrecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using ParserTest::CFragmentRecorder;

namespace {

typedef String::CSmartString<char> Text;
typedef std::vector<std::string> Rows;

Rows Scan(const std::string& input, std::string* pText = nullptr)
{
    CFragmentRecorder recorder;
    CParserJava parser(&recorder);
    const Text text(input.data(), static_cast<int>(input.size()));
    CJavaParserContext context(text);
    // ASSERT_TRUE cannot stand here, since it returns without a value and this function returns
    // rows. With EXPECT_TRUE a refused text fails the test, yet the rows gathered so far still
    // reach the caller's comparison.
    EXPECT_TRUE(parser.Parse(context));
    if (pText != nullptr)
        *pText = recorder.text;
    return recorder.rows;
}

struct stJavaCase
{
    const char* name;
    const char* input;
    // Compared as a whole, so a missing, extra or reordered row fails the case, whitespace rows
    // included.
    Rows expected;
};

} // namespace

TEST(CParserJava, EdgeCasesAsGoldenStreams)
{
    // For a class or a block the space before the brace belongs to value 3: 'class S {' splits
    // into 'class S' and ' {'. For a function it stays in value 2, so 'void f() {' splits into
    // 'void f() ' and '{', and param 13 holds the text after the parameter list, here one space or
    // ' throws IOException'. A static initialiser has no name or parameters and shows 1=(NULL) and
    // an empty 8.
    const stJavaCase cases[] = {
        {"package and import", "package a.b;\nimport java.util.List;",
         {"L command 'package a.b;'", "L new_line '\\n'", "L command 'import java.util.List;'"}},
        {"generic class, generic interfaces, field with an initialiser",
         "public class Box<T> implements Comparable<Box<T>>, Iterable<T> {\n  private int x = 5;\n}",
         {"L member_modifier 'public'", "L whitespace ' '",
          "O class 'class Box<T> implements Comparable<Box<T>>, Iterable<T> {' / 'class Box<T> "
          "implements Comparable<Box<T>>, Iterable<T>' <' {',''> {1=Box<T>,3=class,12=Comparable<"
          "Box<T>>, Iterable<T>}",
          "L new_line '\\n'", "L indent '  '", "L member_modifier 'private'", "L whitespace ' '",
          "L variable 'int x = 5;' {1=x = 5,10=;}", "L new_line '\\n'",
          "C class '}' / '' <'','}'>"}},
        {"method with a throws clause and no body",
         "abstract class I { abstract void f(int a) throws IOException; }",
         {"L member_modifier 'abstract'", "L whitespace ' '",
          "O class 'class I {' / 'class I' <' {',''> {1=I,3=class}", "L whitespace ' '",
          "L member_modifier 'abstract'", "L whitespace ' '",
          "L function_interface 'void f(int a) throws IOException;' {1=f,8=(int a),13= throws "
          "IOException}",
          "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"static initialiser", "class S { static { init(); } }",
         {"O class 'class S {' / 'class S' <' {',''> {1=S,3=class}", "L whitespace ' '",
          "L member_modifier 'static'", "L whitespace ' '",
          "O function '{' / '' <'{',''> {1=(NULL),8=}", "L whitespace ' '", "L unknown 'init();'",
          "L whitespace ' '", "C function '}' / '' <'','}'>", "L whitespace ' '",
          "C class '}' / '' <'','}'>"}},
        {"label before a loop", "class L { void f() { outer: for (;;) { break outer; } } }",
         {"O class 'class L {' / 'class L' <' {',''> {1=L,3=class}", "L whitespace ' '",
          "O function 'void f() {' / 'void f() ' <'{',''> {1=f,8=(),13= }", "L whitespace ' '",
          "L anchor 'outer:'", "L whitespace ' '",
          "O block_command 'for (;;) {' / 'for (;;)' <' {',''> {1=for,8=(;;)}", "L whitespace ' '",
          "L command 'break outer;'", "L whitespace ' '", "C block_command '}' / '' <'','}'>",
          "L whitespace ' '", "C function '}' / '' <'','}'>", "L whitespace ' '",
          "C class '}' / '' <'','}'>"}},
        {"annotations before the class and a member, statements led by other bytes",
         "@Entity\npublic class E { @Id private long id; void g() { ++i; } }",
         {"O annotation_group ''", "O annotation 'Entity'", "C annotation '' {14=@Entity}",
          "C annotation_group ''", "L new_line '\\n'", "L member_modifier 'public'",
          "L whitespace ' '", "O class 'class E {' / 'class E' <' {',''> {1=E,3=class}",
          "L whitespace ' '", "O annotation_group ''", "O annotation 'Id'",
          "C annotation '' {14=@Id}", "C annotation_group ''", "L whitespace ' '",
          "L member_modifier 'private'", "L whitespace ' '", "L variable 'long id;' {1=id,10=;}",
          "L whitespace ' '", "O function 'void g() {' / 'void g() ' <'{',''> {1=g,8=(),13= }",
          "L whitespace ' '", "L unknown '++i;'", "L whitespace ' '",
          "C function '}' / '' <'','}'>", "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"annotation type declaration", "@interface Marker { }",
         {"O class '@interface Marker {' / '@interface Marker' <' {',''> {1=Marker,3=@interface}",
          "L whitespace ' '", "C class '}' / '' <'','}'>"}},
    };
    for (const stJavaCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Scan(c.input));
    }
}

TEST(CParserJava, CodeSlicesAddUpToTheText)
{
    // Holds no annotation on purpose of the check: an annotation's slice is 'Entity' without its
    // '@', as the rows above show, so such a source would not add up.
    const std::string source = "package p;\n\n// c\npublic final class A<T> extends B {\n"
                               "    /** doc */\n    A() throws E { super(); }\n"
                               "    synchronized void f() { if (a) b(); else { do { x++; } "
                               "while (y); } }\n}\n";
    std::string text;
    // The rows are dropped; the joined slices alone show whether a byte was lost, repeated or
    // moved.
    Scan(source, &text);
    EXPECT_EQ(source, text);
}

TEST(CParserJava, ClassFailures)
{
    // Lines count from 1 and positions from 0: in the first input the ';' is the 19th character,
    // reported as 18. The second text is 16 characters long, so position 16 is its end, where the
    // closing brace was still awaited.
    struct stFailure
    {
        const char* input;
        const wchar_t* message;
    } const failures[] = {
        {"class X extends Y ;", L"Invalid char [;] in class definition at Line: 1, Position: 18"},
        {"class X { int a;", L"Invalid class content at Line: 1, Position: 16"},
    };
    for (const stFailure& f : failures) {
        SCOPED_TRACE(f.input);
        // No notifier is attached, so the errors must come up without anyone listening to the
        // fragments.
        CParserJava parser(nullptr);
        const Text text(f.input);
        CJavaParserContext context(text);
        EXPECT_EQ(f.message, ErrorMessageOf([&] { parser.Parse(context); }));
    }
}

TEST(CParserJava, HostileInputEndsInTime)
{
    // The explicit length 15 keeps the NUL bytes; built from the bare literal, the string would
    // stop after 'class '.
    std::vector<std::string> inputs = {
        "class A { String s = \"never closed",
        "class A { /* never closed",
        "@A(x=\"never closed",
        std::string("class \0A\0 { \0 }", 15),
        "class A { String s = \"\xC3\x28\xFF\"; }",
        "}}}}}}))))>>>>",
        "@",
        "class A<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<",
    };
    inputs.push_back("class A { void f() " + std::string(50000, '{'));
    inputs.push_back("class A" + std::string(100000, '<'));
    // Passing false lets a scan end by returning false as well as by an exception. The 20 seconds
    // cover the whole list together, so an added input shares them.
    ParserTest::ExpectScansEndInTime<CParserJava, CJavaParserContext>(inputs, false);
}
