/*
 * Runs PHP text through CParserPhp and checks it in two ways: against golden fragment rows, and by
 * building a syntax tree from the fragments and writing it back as code, which must give the same
 * bytes. Scan serves the first way with a CFragmentRecorder as the notifier, RoundTrip the second
 * with a CNotifierParserToAst. Further tests pin the refusal of text without an opening tag, the
 * error messages, and the time taken on malformed input. Some sources are literals here, others
 * are fixture files read from the test data directory.
 */
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/notifierparsertoast.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>

#include "../../asttestsupport.h"
#include "../fragmentrecorder.h"

#include <testsupport.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using ParserTest::CFragmentRecorder;

namespace {

typedef String::CSmartString<char> Text;
typedef std::vector<std::string> Rows;

struct stPhpCase
{
    const char* name;
    // A plain C string, so a case cannot hold a NUL byte; other bytes, such as UTF-8 or Latin-1
    // ones, pass unchanged.
    const char* input;
    Rows expected;
};

// Checks nothing itself, because some callers expect the parser to refuse the text. The parser's
// verdict goes to pbResult when given and is dropped otherwise.
Rows Scan(const std::string& input, bool* pbResult = nullptr)
{
    CFragmentRecorder recorder;
    CParserPhp parser(&recorder);
    const Text text(input.data(), static_cast<int>(input.size()));
    CPhpParserContext context(text);
    const bool bResult = parser.Parse(context);
    if (pbResult != nullptr)
        *pbResult = bResult;
    return recorder.rows;
}

std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps line ends as they are in the file; with translation on, a byte-for-byte
    // round trip would compare altered text. A file that cannot be opened yields an empty string,
    // not an error.
    std::ifstream in(TolviTest::DataDir() + "/qnProgramParser2/php/" + name,
                     std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Parses through the tree builder and writes the tree back as code.
std::string RoundTrip(const std::string& source)
{
    CAst ast;
    // The notifier is built on the tree, so the tree is declared first and outlives it.
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetInstance(), ast);
    CParserPhp parser(&notifier);
    const Text text(source.data(), static_cast<int>(source.size()));
    CPhpParserContext context(text);
    // The verdict is not looked at; the returned code is what callers compare. An exception leaves
    // from here straight to the caller, skipping Finish and the conversion, and the fixture
    // failure test relies on that.
    parser.Parse(context);
    // Comes after the last fragment and before the tree is read for the conversion.
    notifier.Finish();
    const Text code = ConvertAstToCode(ast);
    return std::string(code.c_str(), static_cast<std::size_t>(code.GetLength()));
}

} // namespace

TEST(CParserPhp, EdgeCasesAsGoldenStreams)
{
    // An import list gives one row per name. In 'use A\B, C as D;' the first slice ends with the
    // comma and the second starts with the space after it; param 1 is the name, param 2 the alias,
    // or the last part of the name when there is none, so A\B gives B. Param 10 of a variable is
    // its terminator, ',' or ';'. Param 8 drops the parentheses for a function ('&$a') but keeps
    // them for a control statement ('($a)'). A control statement without braces is closed by a row
    // with an empty slice.
    const stPhpCase cases[] = {
        {"only the opening tag", "<?php", {"L system_mark '<?php'"}},
        {"closing tag after the last statement", "<?php\necho 1;\n?>\n",
         {"L system_mark '<?php'", "L new_line '\\n'", "L command 'echo 1;'", "L new_line '\\n'",
          "L system_mark '?>'", "L unknown '\\n'"}},
        {"line comment running into the closing tag", "<?php // x ?>\n",
         {"L system_mark '<?php'", "L whitespace ' '", "L comment '// x ?>' / ' x ?>' <'//',''>",
          "L new_line '\\n'"}},
        {"use lists", "<?php use A\\B, C as D;\nuse Foo;",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_alias 'use A\\B,' {1=A\\B,2=B}", "L namespace_alias ' C as D;' {1=C,2=D}",
          "L new_line '\\n'", "L namespace_alias 'use Foo;' {1=Foo,2=Foo}"}},
        {"class members, modifiers and a trait rule block",
         "<?php\nclass A {\n    public static function foo(&$a) {}\n    abstract function bar();\n"
         "    use T1, T2 { T1::x insteadof T2; }\n}\n",
         {"L system_mark '<?php'",
          "L new_line '\\n'",
          "O class 'class A {' / 'class A' <' {',''> {1=A,3=class}",
          "L new_line '\\n'",
          "L indent '    '",
          "L member_modifier 'public'",
          "L whitespace ' '",
          "L member_modifier 'static'",
          "L whitespace ' '",
          "O function 'function foo(&$a) {' / 'function foo(&$a)' <' {',''> {1=foo,8=&$a}",
          "C function '}' / '' <'','}'>",
          "L new_line '\\n'",
          "L indent '    '",
          "L member_modifier 'abstract'",
          "L whitespace ' '",
          "L function_interface 'function bar();' {1=bar,8=}",
          "L new_line '\\n'",
          "L indent '    '",
          "L traits 'use T1, T2 { T1::x insteadof T2; }' {1=T1, T2}",
          "L new_line '\\n'",
          "C class '}' / '' <'','}'>",
          "L new_line '\\n'"}},
        {"control statement without braces", "<?php if ($a) echo 1;",
         {"L system_mark '<?php'", "L whitespace ' '",
          "O block_command 'if ($a) ' / 'if ($a)' <' ',''> {1=if,8=($a)}",
          "L command 'echo 1;'", "C block_command ''"}},
        {"braces and semicolons inside strings",
         "<?php class A { public $s = \"}\"; function f() { return \";}\"; } }",
         {"L system_mark '<?php'", "L whitespace ' '",
          "O class 'class A {' / 'class A' <' {',''> {1=A,3=class}", "L whitespace ' '",
          "L member_modifier 'public'", "L whitespace ' '",
          "L variable '$s = \"}\";' {1=s,10=;}", "L whitespace ' '",
          "O function 'function f() {' / 'function f()' <' {',''> {1=f,8=}", "L whitespace ' '",
          "L command 'return \";}\";'", "L whitespace ' '", "C function '}' / '' <'','}'>",
          "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"short array literals with commas and nested brackets",
         "<?php $a = ['k' => [1, ']'], 'm' => 2], $b = [];",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L variable '$a = ['k' => [1, ']'], 'm' => 2],' {1=a,10=,}", "L whitespace ' '",
          "L variable '$b = [];' {1=b,10=;}"}},
        {"heredoc holding a semicolon", "<?php $s = <<<EOT\na; b\nEOT;\n",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L variable '$s = <<<EOT\\na; b\\nEOT;' {1=s,10=;}", "L new_line '\\n'"}},
        {"trait declaration, read as a class of its own keyword",
         "<?php trait T { function a() { return 1; } }\nclass B {}",
         {"L system_mark '<?php'", "L whitespace ' '",
          "O class 'trait T {' / 'trait T' <' {',''> {1=T,3=trait}", "L whitespace ' '",
          "O function 'function a() {' / 'function a()' <' {',''> {1=a,8=}", "L whitespace ' '",
          "L command 'return 1;'", "L whitespace ' '", "C function '}' / '' <'','}'>",
          "L whitespace ' '", "C class '}' / '' <'','}'>", "L new_line '\\n'",
          "O class 'class B {' / 'class B' <' {',''> {1=B,3=class}",
          "C class '}' / '' <'','}'>"}},
        {"hash comment with an apostrophe", "<?php # it's\nclass C {}",
         {"L system_mark '<?php'", "L whitespace ' '", "L comment '# it's' / ' it's' <'#',''>",
          "L new_line '\\n'", "O class 'class C {' / 'class C' <' {',''> {1=C,3=class}",
          "C class '}' / '' <'','}'>"}},
        {"attribute is not a hash comment", "<?php #[Attribute]\nclass D {}",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L comment '#[Attribute]' / 'Attribute' <'#[',']'>", "L new_line '\\n'",
          "O class 'class D {' / 'class D' <' {',''> {1=D,3=class}", "C class '}' / '' <'','}'>"}},
        {"text after the closing tag", "<?php ?>\n<b>x</b>",
         {"L system_mark '<?php'", "L whitespace ' '", "L system_mark '?>'",
          "L unknown '\\n<b>x</b>'"}},
        {"return type and typed property",
         "<?php class E { private ?int $id; function f(): ?int { return 1; } }",
         {"L system_mark '<?php'", "L whitespace ' '",
          "O class 'class E {' / 'class E' <' {',''> {1=E,3=class}", "L whitespace ' '",
          "L member_modifier 'private'", "L whitespace ' '", "L variable '?int $id;' {1=id,10=;}",
          "L whitespace ' '",
          "O function 'function f(): ?int {' / 'function f(): ?int' <' {',''> {1=f,8=}",
          "L whitespace ' '", "L command 'return 1;'", "L whitespace ' '",
          "C function '}' / '' <'','}'>", "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"namespace and extends lists",
         "<?php namespace App\\Model;\ninterface I extends A, B;",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_current 'namespace App\\Model;' {1=App\\Model}", "L new_line '\\n'",
          "L class_interface 'interface I extends A, B;' {1=I,3=interface,11=A, B}"}},
    };
    for (const stPhpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so the check below passes only if the parser
        // reported success.
        bool bResult = false;
        EXPECT_EQ(c.expected, Scan(c.input, &bResult));
        EXPECT_TRUE(bResult);
    }
}

TEST(CParserPhp, ModernDeclarationsAsGoldenStreams)
{
    const stPhpCase cases[] = {
        {"modifiers before class constants",
         "<?php class A { final public const B = 1; private const C = [1, 2]; }",
         {"L system_mark '<?php'", "L whitespace ' '",
          "O class 'class A {' / 'class A' <' {',''> {1=A,3=class}", "L whitespace ' '",
          "L member_modifier 'final'", "L whitespace ' '", "L member_modifier 'public'",
          "L whitespace ' '", "L unknown 'const B = 1;'", "L whitespace ' '",
          "L member_modifier 'private'", "L whitespace ' '", "L unknown 'const C = [1, 2];'",
          "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"readonly property and readonly class",
         "<?php final readonly class A { public readonly ?int $x; }",
         {"L system_mark '<?php'", "L whitespace ' '", "L member_modifier 'final'",
          "L whitespace ' '", "L member_modifier 'readonly'", "L whitespace ' '",
          "O class 'class A {' / 'class A' <' {',''> {1=A,3=class}", "L whitespace ' '",
          "L member_modifier 'public'", "L whitespace ' '", "L member_modifier 'readonly'",
          "L whitespace ' '", "L variable '?int $x;' {1=x,10=;}", "L whitespace ' '",
          "C class '}' / '' <'','}'>"}},
        {"modifier words used as expressions", "<?php static::$a = 1; readonly (2);",
         {"L system_mark '<?php'", "L whitespace ' '", "L unknown 'static::$a = 1;'",
          "L whitespace ' '", "L unknown 'readonly (2);'"}},
        {"function and constant imports", "<?php use function a\\b, c;\nuse const D\\E as F;",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_alias 'use function a\\b,' {1=a\\b,2=b}",
          "L namespace_alias ' c;' {1=c,2=c}", "L new_line '\\n'",
          "L namespace_alias 'use const D\\E as F;' {1=D\\E,2=F}"}},
        {"group imports, one per name",
         "<?php use A\\{B, C\\D as E,};\nuse F\\{function g, const H}, I;",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_alias 'use A\\{B,' {1=A\\B,2=B}",
          "L namespace_alias ' C\\D as E,};' {1=A\\C\\D,2=E}", "L new_line '\\n'",
          "L namespace_alias 'use F\\{function g,' {1=F\\g,2=g}",
          "L namespace_alias ' const H},' {1=F\\H,2=H}", "L namespace_alias ' I;' {1=I,2=I}"}},
        {"attributes: several on a line, nested brackets, strings holding brackets",
         "<?php #[A(']'), B([1, [2]])] #[C]\nclass D { #[E(\"#[x]\")] public function f(#[F] $x) {} }",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L comment '#[A(']'), B([1, [2]])]' / 'A(']'), B([1, [2]])' <'#[',']'>",
          "L whitespace ' '", "L comment '#[C]' / 'C' <'#[',']'>", "L new_line '\\n'",
          "O class 'class D {' / 'class D' <' {',''> {1=D,3=class}", "L whitespace ' '",
          "L comment '#[E(\"#[x]\")]' / 'E(\"#[x]\")' <'#[',']'>", "L whitespace ' '",
          "L member_modifier 'public'", "L whitespace ' '",
          "O function 'function f(#[F] $x) {' / 'function f(#[F] $x)' <' {',''> {1=f,8=#[F] $x}",
          "C function '}' / '' <'','}'>", "L whitespace ' '", "C class '}' / '' <'','}'>"}},
        {"an attribute never closed ends with the text", "<?php #[A(1)",
         {"L system_mark '<?php'", "L whitespace ' '", "L comment '#[A(1)' / 'A(1)' <'#[',''>"}},
        {"byte-order mark before the tag", "\xEF\xBB\xBF<?php echo 1;",
         {"L unknown '\xEF\xBB\xBF'", "L system_mark '<?php'", "L whitespace ' '",
          "L command 'echo 1;'"}},
        {"blank line and upper-case tag", "\n <?PHP echo 1;",
         {"L unknown '\\n '", "L system_mark '<?PHP'", "L whitespace ' '", "L command 'echo 1;'"}},
        {"text before the tag", "#!/usr/bin/env php\n<?Php echo 1;",
         {"L unknown '#!/usr/bin/env php\\n'", "L system_mark '<?Php'", "L whitespace ' '",
          "L command 'echo 1;'"}},
    };
    for (const stPhpCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool bResult = false;
        EXPECT_EQ(c.expected, Scan(c.input, &bResult));
        EXPECT_TRUE(bResult);
        // Goes beyond the rows: text before the tag, the tag's letter case and an attribute left
        // open must also survive the way through the tree.
        EXPECT_EQ(c.input, RoundTrip(c.input));
    }
}

// PHP names are runs of ASCII letters, digits, "_" and the bytes 0x80-0xFF, so a name in UTF-8
// or in Latin-1 is one word; the bytes stay as they are.
TEST(CParserPhp, NamesTakeTheBytesPastAscii)
{
    // Some literals are split before an 'e' because a hex escape takes every hex digit that
    // follows: unsplit, '\x9f' and 'e' would read as one oversized escape. The same letter is two
    // bytes in the UTF-8 case (c3 9f) and one in the Latin-1 case (df), and both must stay inside
    // the name.
    const stPhpCase cases[] = {
        {"UTF-8 class, property and namespace",
         "<?php namespace Caf\xc3\xa9; class Gr\xc3\xb6\xc3\x9f" "e { public $stra\xc3\x9f" "e; }",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_current 'namespace Caf\xc3\xa9;' {1=Caf\xc3\xa9}", "L whitespace ' '",
          "O class 'class Gr\xc3\xb6\xc3\x9f" "e {' / 'class Gr\xc3\xb6\xc3\x9f" "e' <' {',''> "
          "{1=Gr\xc3\xb6\xc3\x9f" "e,3=class}",
          "L whitespace ' '", "L member_modifier 'public'", "L whitespace ' '",
          "L variable '$stra\xc3\x9f" "e;' {1=stra\xc3\x9f" "e,10=;}", "L whitespace ' '",
          "C class '}' / '' <'','}'>"}},
        {"Latin-1 function and import alias",
         "<?php use A\\K\xfc as \xc4; function gr\xf6\xdf" "e() {}",
         {"L system_mark '<?php'", "L whitespace ' '",
          "L namespace_alias 'use A\\K\xfc as \xc4;' {1=A\\K\xfc,2=\xc4}", "L whitespace ' '",
          "O function 'function gr\xf6\xdf" "e() {' / 'function gr\xf6\xdf" "e()' <' {',''> "
          "{1=gr\xf6\xdf" "e,8=}",
          "C function '}' / '' <'','}'>"}},
    };
    for (const stPhpCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool bResult = false;
        EXPECT_EQ(c.expected, Scan(c.input, &bResult));
        EXPECT_TRUE(bResult);
    }
}

TEST(CParserPhp, TextWithoutAnOpeningTagGivesNothing)
{
    // Not even an unknown row is expected, although the same kind of leading text does get one
    // when a tag follows it. A cut-off tag, the short '<?' and '<?xml' do not count as an opening
    // tag.
    for (const char* input : {"", " <?ph", "\xEF\xBB\xBF", "<html><? echo 1; ?>", "<?xml?>"}) {
        SCOPED_TRACE(input);
        // Starts as true, so the false below has to come from the parser.
        bool bResult = true;
        EXPECT_TRUE(Scan(input, &bResult).empty());
        EXPECT_FALSE(bResult);
    }
}

TEST(CParserPhp, FailuresKeepWhatWasReported)
{
    // The import messages quote the statement from 'use' up to, but not including, the '}' or ';'
    // that follows. In the heredoc case with mixed quotes the text is 19 characters long and the
    // stray double quote is the last, so position 19, counted from 0, lies just past it.
    struct stFailure
    {
        const char* input;
        const wchar_t* message;
    } const failures[] = {
        {"<?php use A\\{B C};", L"Invalid namespace format, expecting AS keyword. [use A\\{B C]"},
        {"<?php use A\\{};", L"Invalid namespace format, expecting a name in group. [use A\\{]"},
        {"<?php use A\\{B;",
         L"Invalid namespace format, expecting \",\" or \"}\" in group. [use A\\{B]"},
        {"<?php class A { use T }", L"Unknown"},
        {"<?php $a = <<<EOT\nno end\n", L"Can't find end of heredoc mark [EOT]"},
        {"<?php $a = <<<'EOT\"",
         L"Inconsisten string encapsulation [' and \"]. Loc: Line: 1, Position: 19"},
        {"<?php /* open", L"Program parser error, can't find [*/]"},
    };
    for (const stFailure& f : failures) {
        SCOPED_TRACE(f.input);
        // Lives outside the lambda, so the rows reported before the exception can still be
        // examined after it.
        CFragmentRecorder recorder;
        CParserPhp parser(&recorder);
        const Text text(f.input);
        CPhpParserContext context(text);
        EXPECT_EQ(f.message, ErrorMessageOf([&] { parser.Parse(context); }));
        // Stops the test here when nothing was recorded, as front() on an empty vector is
        // undefined.
        ASSERT_FALSE(recorder.rows.empty());
        EXPECT_EQ("L system_mark '<?php'", recorder.rows.front());
    }
}

TEST(CParserPhp, FixturesRoundTripByteIdentical)
{
    for (const char* name : {"entity.php", "heredoc.php", "hashcomment.php", "utf8.php",
                             "empty.php", "bom.php"}) {
        SCOPED_TRACE(name);
        const std::string source = ReadFixture(name);
        // The byte-order mark before the tag included.
        EXPECT_EQ(source, RoundTrip(source));
    }
}

TEST(CParserPhp, FixtureFailuresReachTheCaller)
{
    EXPECT_EQ(L"Can't find end of heredoc mark [EOT]",
              ErrorMessageOf([] { RoundTrip(ReadFixture("unterminated_heredoc.php")); }));
    // Searches for part of the message only, leaving out the second quote character and the
    // location, so moving the text within the fixture does not break the check.
    EXPECT_NE(std::wstring::npos,
              ErrorMessageOf([] { RoundTrip(ReadFixture("nowdoc_mismatch.php")); })
                  .find(L"Inconsisten string encapsulation [' and "));
}

TEST(CParserPhp, EntityFixtureFindsClassAndAnnotations)
{
    const Rows rows = Scan(ReadFixture("entity.php"));
    // Counts the rows that begin with the prefix; rfind with position 0 can match only at the very
    // start, so the same words later in a row do not count. Prefixes starting with O count a
    // construct once, since its closing row starts with C.
    auto count = [&](const std::string& prefix) {
        int n = 0;
        for (const std::string& row : rows)
            n += row.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(1, count("O class 'class Book extends BaseEntity implements"));
    EXPECT_EQ(4, count("O annotation_group"));
    // The quote in the prefix matters: without it the four annotation_group rows would be counted
    // too.
    EXPECT_EQ(8, count("O annotation '"));
    // The three members and the assignment in setTitle.
    EXPECT_EQ(4, count("L variable"));
    // Counts functions with a body; a declaration without one is an L function_interface row.
    EXPECT_EQ(3, count("O function"));
    EXPECT_EQ(1, count("O param_array"));
}

// Hostile input: every scan ends, by a result or a framework exception, within a time limit.
TEST(CParserPhp, HostileInputEndsInTime)
{
    // The explicit length 24 keeps the NUL bytes, which would otherwise end the string after
    // '<?php '. The bytes C3 28 and the lone E2 82 are broken UTF-8 sequences, one inside a string
    // and one where a class name belongs.
    std::vector<std::string> inputs = {
        "<?php $a = \"never closed",
        "<?php /* never closed",
        "<?php /** @A(x=\"never closed */",
        "<?php $a = <<<",
        "<?php $a = <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<",
        std::string("<?php \0$a\0= 1;\0class \0 {", 24),
        "<?php echo \"\xC3\x28 \xFF\xFE\"; class \xE2\x82 {}",
        "<?php class A { function f() { if (1) {",
        "<?php use ",
        "<?php use A as",
    };
    inputs.push_back("<?php " + std::string(50000, '{'));
    std::string deepIf = "<?php ";
    // Each 'if (1) ' opens a block without braces whose body is the next 'if', so 50000 blocks are
    // open when the text ends, with no statement to close them.
    for (int i = 0; i < 50000; ++i)
        deepIf += "if (1) ";
    inputs.push_back(deepIf);
    inputs.push_back("<?php f" + std::string(100000, '('));

    // With true, a scan that returns must also report success, while one that throws a framework
    // exception still passes. A new input therefore needs an opening tag, since text without one
    // makes Parse return false.
    ParserTest::ExpectScansEndInTime<CParserPhp, CPhpParserContext>(inputs, true);
}
