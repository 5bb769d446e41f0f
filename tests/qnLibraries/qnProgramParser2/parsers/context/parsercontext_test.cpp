/*
 * Checks the cursor classes under the parsers: moving, skipping blanks, searching, reading pieces
 * of text and describing a location. Positions are pointers into the text, from its begin up to
 * and including its end. Many methods only look ahead and return a pointer or a piece, while a
 * separate call or a flag moves the cursor. Searches return null or throw, depending on the flag
 * passed. The language contexts differ in which characters count as brackets and which as layout.
 */
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsphpparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/context/javaparsercontext.h>
#include <qnLibraries/qnProgramParser2/parsers/context/phpparsercontext.h>

#include "../../asttestsupport.h"
#include "../fragmentrecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;

namespace
{

typedef String::CSmartString<char> Text;

// Copies by length rather than up to the first zero byte, so the comparison covers the whole
// string.
std::string S(const Text& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

} // namespace

TEST(CParserContext, EmptyTextHasNothingToRead)
{
    const Text empty("");
    CCodeParserContext context(empty);
    EXPECT_FALSE(context.HasMore());
    EXPECT_TRUE(context.IsAtEnd());
    EXPECT_EQ(0, context.GetChar(true));
    EXPECT_EQ(context.GetEnd(), context.SkipWhitespaces(false));
    // Reading at the end does not give an empty string: the result holds the text "(NULL)", so
    // callers should check for more input first.
    EXPECT_EQ("(NULL)", S(context.GetString(5)));
    EXPECT_FALSE(context.IsString("", false));

    // Without a buffer nothing throws.
    CCodeParserContext none;
    EXPECT_EQ(0, none.GetCurrent());
    none.MoveTo(nullptr);
    none.Move(3);
    // With no flag set, a failed search returns null.
    EXPECT_EQ(nullptr, none.SearchForString("x", 0));
}

TEST(CParserContext, MoveToAcceptsTheEndAndRefusesOutside)
{
    const Text text("abc");
    CParserContext context(text);
    // The end pointer, one past the last character, is a valid position.
    context.MoveTo(context.GetEnd());
    EXPECT_TRUE(context.IsAtEnd());
    const std::wstring expected =
        L"Invalid move to pointer. Char pointer isn't in parsed string range";
    EXPECT_EQ(expected, ErrorMessageOf([&] { context.MoveTo(context.GetEnd() + 1); }));
    EXPECT_EQ(expected, ErrorMessageOf([&] { context.MoveTo(context.GetBegin() - 1); }));
    // The cursor stays where it was before the failing call.
    EXPECT_TRUE(context.IsAtEnd());
    context.MoveTo(context.GetBegin());
    // Moving by a count stops at the end: 100 steps in a text of three land there without an
    // error, whereas moving to a pointer outside is refused.
    context.Move(100);
    EXPECT_TRUE(context.IsAtEnd());
}

TEST(CCodeParserContext, SkipsBlanksAndLineBreaks)
{
    const Text text("  \r\n  x");
    CCodeParserContext context(text);
    bool bNewLine = false;
    // Looks ahead without moving the cursor. It stops before the "\r\n" at offset 2 and still sets
    // the flag, so the flag means a break was met, not passed.
    const char* stop = context.SkipWhitespaces(true, &bNewLine);
    EXPECT_EQ(context.GetBegin() + 2, stop);
    EXPECT_TRUE(bNewLine);
    const char* through = context.SkipWhitespaces(false, &bNewLine);
    EXPECT_EQ('x', *through);
    EXPECT_TRUE(bNewLine);
    // Offset 5 is the last blank before "x", so no break lies ahead and the flag must be written
    // back to false.
    context.Move(5);
    EXPECT_EQ(context.GetPosition() + 1, context.SkipWhitespaces(false, &bNewLine));
    EXPECT_FALSE(bNewLine);
    EXPECT_EQ('x', context.PeekNextCharOnLine());
    CCodeParserContext atBreak(text);
    // From the start of the text the line ends before any visible character, which gives 0 and not
    // the "x" of the next line.
    EXPECT_EQ(0, atBreak.PeekNextCharOnLine());
}

TEST(CCodeParserContext, AngleBracketsAreBracketsOutsidePhp)
{
    const Text text("<");
    CPhpParserContext php(text);
    CJavaParserContext java(text);
    CAnnotationsPhpParserContext docBlock(text);
    EXPECT_FALSE(php.IsOpeningBracket('<'));
    EXPECT_FALSE(php.IsClosingBracket('>'));
    // A zero byte must not count as a bracket, or the end of the text could be taken for one.
    EXPECT_FALSE(php.IsOpeningBracket('\0'));
    EXPECT_TRUE(java.IsOpeningBracket('<'));
    EXPECT_TRUE(java.IsClosingBracket('>'));
    // Doc blocks treat angle brackets as brackets even though PHP code does not.
    EXPECT_TRUE(docBlock.IsOpeningBracket('<'));
    // A derived copy takes its own class's defaults, never changed settings.
    CJavaParserContext changed(text);
    changed.SetAnglePair(0, 0);
    CJavaParserContext copy(changed);
    EXPECT_TRUE(copy.IsOpeningBracket('<'));
    CCodeParserContext assigned(text);
    // Assignment, unlike the copy above, takes over the settings of the source.
    assigned.AssignFrom(php);
    EXPECT_FALSE(assigned.IsOpeningBracket('<'));
}

TEST(CParserContext, IsOneOfStringsMatchesPrefixes)
{
    const Text text("publicity");
    CParserContext context(text);
    // The list ends with a null pointer. The index is the place of the match in the list, or -1 if
    // nothing matches; it starts at -2, which is neither result.
    const char* const list[] = {"private", "public", nullptr};
    int index = -2;
    EXPECT_TRUE(context.IsOneOfStrings(list, true, &index));
    EXPECT_EQ(1, index);
    // Matching stops after "public" inside "publicity", so a caller that needs a whole word must
    // check the next character itself.
    EXPECT_EQ('i', context.GetCurrent());
    const char* const none[] = {"static", nullptr};
    EXPECT_FALSE(context.IsOneOfStrings(none, true, &index));
    EXPECT_EQ(-1, index);
}

TEST(CCodeParserContext, RemovesStringEncapsulers)
{
    const Text text("x");
    // The method works on its argument; the context just supplies the location for the error
    // message.
    CCodeParserContext context(text);
    EXPECT_EQ("abc", S(context.RemoveStringEncapsulersIfExists(Text("'abc'"))));
    EXPECT_EQ("abc", S(context.RemoveStringEncapsulersIfExists(Text("abc"))));
    EXPECT_EQ("", S(context.RemoveStringEncapsulersIfExists(Text(""))));
    // A lone quote is both first and last character; it must give an empty string and not a
    // negative length.
    EXPECT_EQ("", S(context.RemoveStringEncapsulersIfExists(Text("'"))));
    EXPECT_EQ(L"Inconsisten string encapsulation [' and \"]. Loc: Line: 1, Position: 0",
              ErrorMessageOf([&] { context.RemoveStringEncapsulersIfExists(Text("'abc\"")); }));
}

TEST(CAnnotationsPhpParserContext, SkipsLineStartAsterisks)
{
    const Text text("\n   * @Entity");
    CAnnotationsPhpParserContext context(text);
    const char* stop = context.SkipWhitespaces(false);
    EXPECT_EQ('@', *stop);
    const Text end(" */");
    CAnnotationsPhpParserContext atEnd(end);
    // The cursor is on the end mark, which is not skipped, so the result is the position itself.
    atEnd.Move(1);
    EXPECT_EQ(atEnd.GetPosition(), atEnd.SkipWhitespaces(false));
    const Text comment(" // x");
    CAnnotationsPhpParserContext stray(comment);
    // Two slashes inside a doc block are skipped as layout, like line-start asterisks.
    EXPECT_EQ('x', *stray.SkipWhitespaces(false));
    // With a stop at line breaks the walk ends before the break.
    const Text lines(" *\n * @A");
    CAnnotationsPhpParserContext stopping(lines);
    EXPECT_EQ('\n', *stopping.SkipWhitespaces(true));
}

TEST(CAnnotationsPhpParserContext, SkipsDocBlockLayoutUpToTheFirstWord)
{
    // Start and stop are byte offsets into the text, and the last field is the expected line break
    // flag.
    struct Case {
        const char* text;
        int start;
        bool bStopAtNewLine;
        int stop;
        bool bNewLine;
    };
    const Case cases[] = {
        {"\n   * @Entity", 0, false, 6, true},
        {"\r\n\t* // @A", 0, false, 8, true},
        {" *\n * @A", 0, true, 2, true},
        {" *\n * @A", 0, false, 6, true},
        // The end mark is never layout, also right after a line-start asterisk.
        {" */", 1, false, 1, false},
        {"**/", 0, false, 1, false},
        {" * */", 0, false, 3, false},
        {"*// x", 0, false, 0, false},
        // A lone asterisk or slash at the end, blanks only, nothing at all.
        {" *", 0, false, 2, false},
        {"/x", 0, false, 0, false},
        {"   ", 0, false, 3, false},
        {"", 0, false, 0, false},
    };
    for (const Case& c : cases) {
        const Text text(c.text);
        CAnnotationsPhpParserContext context(text);
        context.Move(c.start);
        // Starts as the opposite of the expected value, so the check passes only if the call
        // writes the flag.
        bool bNewLine = !c.bNewLine;
        const char* stop = context.SkipWhitespaces(c.bStopAtNewLine, &bNewLine);
        EXPECT_EQ(c.stop, static_cast<int>(stop - text.c_str())) << '"' << c.text << '"';
        EXPECT_EQ(c.bNewLine, bNewLine) << '"' << c.text << '"';
        // The cursor must not move, whatever the walk finds.
        EXPECT_EQ(c.start, static_cast<int>(context.GetPosition() - text.c_str()));
    }
}

TEST(CParserContext, LocationCountsLinesFromOneAndBytesFromTheLineStart)
{
    const Text text("ab\ncd");
    CParserContext context(text);
    // Offset 4 is "d", one byte after the start of the second line.
    context.Move(4);
    EXPECT_EQ("Line: 2, Position: 1", S(context.GetLocationText()));
    const Text crlf("a\r\nb\rc");
    CParserContext windows(crlf);
    windows.Move(6);
    EXPECT_EQ("Line: 3, Position: 1", S(windows.GetLocationText()));
}

TEST(CParserContext, SearchesFailWithTheirMessages)
{
    const Text text("ab\xC3\xA9z");
    CCodeParserContext context(text);
    const int kThrow = CParserContext::SearchThrowIfNotFound;
    EXPECT_EQ(nullptr, context.SearchForString("*/", 0));
    EXPECT_EQ(L"Program parser error, can't find [*/]",
              ErrorMessageOf([&] { context.SearchForString("*/", kThrow); }));
    EXPECT_EQ(L"Program parser error, can't find [;]",
              ErrorMessageOf([&] { context.SearchForChar(';', kThrow); }));
    EXPECT_EQ(L"Program parser error, can't find one of char [;,]",
              ErrorMessageOf([&] { context.SearchForChar(";,", kThrow); }));
    // The text holds no line break, and with the flag set reaching its end is an error.
    EXPECT_EQ(L"Can't find end of line",
              ErrorMessageOf([&] { context.MoveBeforeEndOfLine(kThrow); }));
    // The byte searched for is one byte of a non-ASCII character: the message decodes
    // leniently and the failure still reaches the caller.
    context.Move(4);
    // The cursor is on "z", already past the byte 0xA9 at offset 3. Searches run forward, so this
    // one fails and leaves the cursor in place.
    EXPECT_EQ(L"Program parser error, can't find [\xFFFD]",
              ErrorMessageOf([&] { context.MoveAfterChar('\xA9'); }));
    EXPECT_EQ('z', context.GetCurrent());
    context.MoveTo(context.GetBegin());
    // From the start the same search succeeds and lands just behind the byte found, again on "z".
    context.MoveAfterChar('\xA9');
    EXPECT_EQ('z', context.GetCurrent());
    // A mark must not lie after the cursor, since the piece runs from the mark up to it.
    EXPECT_EQ(L"Invalid mark pointer position. Mark after current position",
              ErrorMessageOf([&] { context.GetFromMarkToCurrent(context.GetEnd()); }));
    EXPECT_EQ(L"Invalid mark pointers. Start can't be larger than end", ErrorMessageOf([&] {
                  context.GetFromMarkToMark(context.GetEnd(), context.GetBegin());
              }));
    // The end mark is exclusive: offsets 1 to 2 give the single byte "b".
    EXPECT_EQ("b", S(context.GetFromMarkToMark(context.GetBegin() + 1, context.GetBegin() + 2)));
}

// The reads share one cursor. The true argument moves it past what was read, so each piece starts
// where the one before ended, and the order of the calls matters.
TEST(CCodeParserContext, ReadsIdentifiersWordsAndSets)
{
    const Text text("Foo\\Bar.baz<T> &&x");
    CCodeParserContext context(text);
    // Backslashes and dots belong to the identifier here; the angle bracket ends it.
    EXPECT_EQ("Foo\\Bar.baz", S(context.GetIdentifier(true)));
    EXPECT_EQ("<T>", S(context.GetWordToWhitespace(true)));
    context.SkipWhitespacesAndMove(false);
    EXPECT_EQ("&&", S(context.GetCharsOfSet("&", true)));
    EXPECT_TRUE(context.IsCurrentIdentifierChar());
    // A single byte of a non-ASCII character is not an identifier character; where char is signed,
    // its value is negative.
    EXPECT_FALSE(context.IsIdentifierChar('\xC3'));
    // A length of -1 reads the rest of the text.
    EXPECT_EQ("x", S(context.GetString(-1, true)));
    EXPECT_TRUE(context.IsAtEnd());
}
