/*
 * Compares the PHP source that CCodeGeneratorPhp writes from XML descriptions with a stored file
 * and with a table of short literals, and checks which names it refuses. Generate runs a fresh
 * generator for each description and joins the lines with "|", so that line breaks and indentation
 * show in a literal of one line. The stored example takes the longer way through GenerateFromFile
 * and SaveToFile.
 */
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorphp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

typedef String::CSmartString<wchar_t> WStr;

namespace {

std::wstring Data(const char* name)
{
    const std::string path = TolviTest::DataDir() + "/codeGenerator/" + name;
    return std::wstring(path.begin(), path.end());
}

WStr Generate(const wchar_t* xml, bool bEndTag = true)
{
    Quenta::CCodeGeneratorPhp generator;
    generator.SetEndTag(bEndTag);
    EXPECT_TRUE(generator.GenerateFromBuffer(WStr(xml)));
    return generator.GetResult(WStr(L"|"), false);
}

} // namespace

TEST(CCodeGeneratorPhp, WritesWorkedExample)
{
    const std::string out = TolviTest::TempHome() + "/php/User.php";
    Quenta::CDirectoryHelper::CreateDirectories(String::ConvertToWide(TolviTest::TempHome() + "/php").c_str());
    Quenta::CCodeGeneratorPhp generator;
    ASSERT_TRUE(generator.GenerateFromFile(WStr(Data("php-example.xml").c_str()), false));
    ASSERT_TRUE(generator.SaveToFile(String::ConvertToWide(out), true));
    EXPECT_EQ(Quenta::CFileHelper::ReadTextFile(String::ConvertToWide(out).c_str()),
              Quenta::CFileHelper::ReadTextFile(Data("php-example.expected.php").c_str()));
}

TEST(CCodeGeneratorPhp, WritesDeclarations)
{
    // The body goes inside the code-php element, and expected is the text between "<?php" and
    // "|?>". Every expected text that is not empty therefore starts with the "|" that ends the
    // opening line.
    struct Case
    {
        const wchar_t* body;
        const wchar_t* expected;
    };
    // A value is quoted unless its type says otherwise: int gives 5, string or no type gives '5'.
    // Element text serves as value after trimming. An attribute that is present but empty differs
    // from a missing one: extends='' still writes "extends ". Array items with a key take a line
    // each, while items without one share a line, as in "1,2". The underline conversion keeps a
    // run of capitals together, so MyXMLReader becomes my_xmlreader.
    const std::vector<Case> cases = {
        {L"", L""},
        {L"<var name='x'/>", L"|public $x = '';"},
        {L"<var name='x' type='int' value='5'/>", L"|public $x = 5;"},
        {L"<var name='x' type='string' value='5'/>", L"|public $x = '5';"},
        {L"<var name='x'>  5 </var>", L"|public $x = '5';"},
        {L"<var name='x' access='private static' value='a\\b'/>",
         L"|private static $x = 'a\\\\b';"},
        {L"<class name='A' extends=''/>", L"|class A extends |{|}"},
        {L"<class name='A'><text-line>t</text-line><array/><var name='v' value='1'/></class>",
         L"|class A|{|  public $v = '1';|}"},
        {L"<require-once path='p' file='f'/><text-line type='append'>// x</text-line>",
         L"|require_once 'p/f';// x"},
        {L"<require-once path='lib' file='MyXMLReader' convert-file-name='underline'/>",
         L"|require_once 'lib/my_xmlreader';"},
        {L"<require-once file='f'/>", L"|require_once '(NULL)/f';"},
        {L"<require-once path=\"it's\" file='f'/>", L"|require_once 'it\\'s/f';"},
        {L"<var name='v'><array><item key='k'><array><item value='1' type='direct'/>"
         L"<item value='2' type='direct'/></array></item><item key='z'/></array></var>",
         L"|public $v = |  array (|    'k' => |      array (|        1,2|      ),|    'z' => ''|  );"},
        {L"<var name='v'><array><item/><item value='b'/></array></var>",
         L"|public $v = |  array (|    '','b'|  );"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String::ConvertToStdString(c.body));
        const std::wstring xml = std::wstring(L"<code-php>") + c.body + L"</code-php>";
        EXPECT_EQ(Generate(xml.c_str()), WStr((std::wstring(L"<?php") + c.expected + L"|?>").c_str()));
    }
    // Without the end tag an empty description leaves the opening line alone. Under a different
    // root not even that is written.
    EXPECT_EQ(Generate(L"<code-php/>", false), WStr(L"<?php"));
    EXPECT_EQ(Generate(L"<code/>"), WStr(L""));
}

// Names, base classes and access words are written without quotes, so anything beyond an
// identifier would become PHP code. A missing or empty class name is refused as well, and so is an
// empty access attribute, although leaving access out means public. The "$" of a variable comes
// from the generator and must not be part of the name.
TEST(CCodeGeneratorPhp, RefusesNamesThatAreNotPhp)
{
    const std::vector<const wchar_t*> bodies = {
        L"<class name='User{}system(1);class X'/>",
        L"<class/>",
        L"<class name='9lives'/>",
        L"<class name='A' extends='B{'/>",
        L"<var name='x = 1; eval($_GET[0]); $y'/>",
        L"<var name=''/>",
        L"<var name='x' access='public function f() {} public'/>",
        L"<var name='x' access=''/>",
        L"<class name='A'><var name='$x'/></class>",
    };
    for (const wchar_t* body : bodies) {
        SCOPED_TRACE(String::ConvertToStdString(body));
        Quenta::CCodeGeneratorPhp generator;
        const std::wstring xml = std::wstring(L"<code-php>") + body + L"</code-php>";
        EXPECT_THROW(generator.GenerateFromBuffer(WStr(xml.c_str())), Quenta::exception);
    }
    // Letters outside ASCII, digits after the first character and namespace backslashes are valid
    // in names.
    EXPECT_EQ(Generate(L"<code-php><class name='\u00c4rger_2' extends='\\Base\\Model'/></code-php>"),
              WStr(L"<?php|class \u00c4rger_2 extends \\Base\\Model|{|}|?>"));
    // Access words are recognised in any case, but copied as they stand, including the double
    // blank.
    EXPECT_EQ(Generate(L"<code-php><var name='_x' access='PROTECTED  static'/></code-php>"),
              WStr(L"<?php|PROTECTED  static $_x = '';|?>"));
}
