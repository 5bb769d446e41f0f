/*
 * Drives the MLTools script object through an embedded script engine and checks the files it
 * writes, the values it reads back and the way its calls fail. Each test works in a folder of its
 * own that scripts see as the global dir, so most calls are short scripts whose results are
 * inspected from C++. Failures come out in two forms, a script error value or a Quenta::exception,
 * and many checks depend on which one is raised. The calls that work on files also serve as the
 * reference for the batch, handed-over and held-document variants: the same input goes through
 * both routes and the results are compared.
 */
#include <qnQt/qnQtScript/qnCoreBindings/markuplanguagetoolsprototype.h>

#include "scripttestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnParalelExecution/workers.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using ScriptTest::Exists;
using ScriptTest::ReadFile;
using ScriptTest::stEngine;
using ScriptTest::WriteFile;

namespace
{

// Taken from the class itself, so the expected numbers of parts further down follow the constant
// if it is ever changed.
constexpr int kItemsPerPart = Quenta::QtScript::CMarkupLanguageToolsPrototype::kItemsPerPart;

// Points the temporary folder at a private one for the test's duration.
struct stPrivateTemp {
    // The folder is made in the initializer list, before TMPDIR is changed. Tests declare this
    // object before stFiles, so it is destroyed last and the engine goes away while TMPDIR still
    // names the private folder.
    stPrivateTemp() : folder(ScriptTest::MakeFolder())
    {
        // The text is copied into previous before setenv runs, because the pointer from getenv may
        // no longer be valid once the variable is changed.
        const char* old = std::getenv("TMPDIR");
        hadOld = old != nullptr;
        if (old)
            previous = old;
        // The last argument makes setenv replace an existing value. The environment belongs to the
        // whole process, so tests that use this type must not run at the same time in one process.
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~stPrivateTemp()
    {
        // The flag keeps an unset variable apart from an empty one: an empty TMPDIR is set to
        // empty again, while one that did not exist is removed.
        if (hadOld)
            setenv("TMPDIR", previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Counts the names directly in the folder and does not go into subfolders. Names that start
    // with a dot are skipped, which leaves out the . and .. entries but also hidden files. A
    // folder that can't be opened counts as 0, so compare two counts rather than trust a single
    // one.
    size_t Count() const
    {
        size_t count = 0;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.')
                    ++count;
            closedir(dir);
        }
        return count;
    }
    std::string folder;
    std::string previous;
    bool hadOld = false;
};

// A test's folder and engine together. The folder is declared before the engine because members
// are built in that order, and the constructor body then publishes the finished path to scripts as
// dir.
struct stFiles {
    stFiles() : folder(ScriptTest::MakeFolder()) { s.Set("dir", folder); }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    std::string folder;
    stEngine s;
};

// The placeholder text for a value that is not an error lets a comparison with an expected message
// fail readably instead of comparing an empty string.
std::string ErrorMessage(const QScriptValue& value)
{
    return value.isError() ? value.property("message").toString().toStdString() : "(no error)";
}

// Neither parameter has a default, so one that is not passed comes out as an empty element. The in
// element repeats the text of the input, which shows that the right document was read along with
// the parameters.
const char kParameterStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:param name='who'/><xsl:param name='quotes'/>"
    "<xsl:template match='/'><out><who><xsl:value-of select='$who'/></who>"
    "<quotes><xsl:value-of select='$quotes'/></quotes>"
    "<in><xsl:value-of select='/doc'/></in></out></xsl:template></xsl:stylesheet>";

// A stylesheet of the parts' parameters and a tag, with the root template given.
void WritePartsStylesheet(const stFiles& f, const std::string& rootTemplate)
{
    // The attribute gives every part something of the input to print, so a part that ran without
    // the document would show an empty value.
    WriteFile(f.Path("in.xml"), "<doc who='in'/>");
    // The defaults describe a plain run as part 0 of 1. A test that sees other numbers therefore
    // knows that the call supplied them.
    WriteFile(f.Path("t.xslt"),
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:param name='part' select='0'/><xsl:param name='parts' select='1'/>"
              "<xsl:param name='tag'/>"
              "<xsl:template match='/'>" + rootTemplate + "</xsl:template></xsl:stylesheet>");
}

} // namespace

TEST(CMarkupLanguageToolsPrototype, XmlReadValuesFillsTheObject)
{
    stFiles f;
    WriteFile(f.Path("a.xml"), "<root xmlns:a='urn:a'><item><name>Alpha <b>beta</b></name></item>"
                               "<a:x>ax</a:x><deep xmlns:d='urn:d'><d:y>dy</d:y></deep></root>");
    // The object is changed in place: each property holds an XPath before the call and the value
    // found after it, which is why the script ends with p and not with the call's result.
    const QScriptValue values = f.s.Eval(
        "var p = {name: '/root/item/name', none: '/root/nothing', pref: '/root/a:x', n: 5}; "
        "MLTools.XmlReadValues(dir + '/a.xml', p); p");
    // An element's value is all the text below it joined together, so the "Alpha " outside and the
    // "beta" inside the b element become "Alpha beta".
    EXPECT_EQ(values.property("name").toString().toStdString(), "Alpha beta");
    // A path that matches nothing replaces the XPath with an empty string. Scripts can thus test
    // the property for being empty and never find the expression still there.
    EXPECT_EQ(values.property("none").toString().toStdString(), "");
    EXPECT_EQ(values.property("pref").toString().toStdString(), "ax");
    // A property that holds a number instead of a string is overwritten as well: the 5 becomes an
    // empty string.
    EXPECT_EQ(values.property("n").toString().toStdString(), "");
    // A prefix declared only below the root does not resolve.
    bool resolved = false;
    try {
        resolved = f.s.Text("var q = {deep: '/root/deep/d:y'}; "
                            "MLTools.XmlReadValues(dir + '/a.xml', q); q.deep") == "dy";
    } catch (const Quenta::exception&) {
    }
    // Both outcomes are accepted, an exception or some value other than "dy". The test fixes only
    // that the prefix is not looked up where it is declared.
    EXPECT_FALSE(resolved);
}

TEST(CMarkupLanguageToolsPrototype, XmlReadValuesWantsAnObjectBeforeReadingAnything)
{
    stFiles f;
    // The file does not exist: reading it would throw instead of raising the script error.
    const QScriptValue result = f.s.Eval("MLTools.XmlReadValues(dir + '/none.xml', 'x')");
    EXPECT_EQ(ErrorMessage(result), "Passed parameter isn't object with [key] = 'xpath'.");
    // The YAML variant makes the same check with the same text, here with a number where the XML
    // call had a string.
    EXPECT_EQ(ErrorMessage(f.s.Eval("MLTools.YamlReadValues(dir + '/none.yml', 5)")),
              "Passed parameter isn't object with [key] = 'xpath'.");
}

TEST(CMarkupLanguageToolsPrototype, XmlReadValuesReadsNoExternalEntity)
{
    stFiles f;
    WriteFile(f.Path("secret.txt"), "TOP-SECRET");
    WriteFile(f.Path("xxe.xml"), "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e SYSTEM 'file://" +
                                     f.Path("secret.txt") + "'>]><r>[&e;]</r>");
    std::string text;
    try {
        text = f.s.Text("var p = {v: '/r'}; MLTools.XmlReadValues(dir + '/xxe.xml', p); p.v");
    } catch (const Quenta::exception&) {
    }
    // The parser may refuse the document or leave the entity unexpanded. After an exception text
    // is still empty, so the check passes in both cases and fails only if the content of the other
    // file got in.
    EXPECT_EQ(text.find("TOP-SECRET"), std::string::npos) << text;
}

TEST(CMarkupLanguageToolsPrototype, YamlReadValuesLeavesNoTemporaryFile)
{
    stPrivateTemp temp;
    stFiles f;
    WriteFile(f.Path("a.yml"), "parameters:\n  locale: en\n  name: tolvi\n");
    // Taken after the setup, so that files already present are not mistaken for leftovers of the
    // call.
    const size_t before = temp.Count();
    // The XPaths address the XML form of the YAML file, where a key such as locale is found as the
    // name attribute of an element and not as the element's own name.
    const QScriptValue values =
        f.s.Eval("var p = {locale: \"//*[@name='locale']\", missing: \"//*[@name='nope']\"}; "
                 "MLTools.YamlReadValues(dir + '/a.yml', p); p");
    EXPECT_EQ(values.property("locale").toString().toStdString(), "en");
    EXPECT_EQ(values.property("missing").toString().toStdString(), "");
    EXPECT_EQ(temp.Count(), before);
    // A wrong XPath fails, and still leaves nothing behind.
    EXPECT_ANY_THROW(f.s.Eval("MLTools.YamlReadValues(dir + '/a.yml', {bad: '//*[['})"));
    EXPECT_EQ(temp.Count(), before);
}

TEST(CMarkupLanguageToolsPrototype, YamlToXmlToYamlKeepsTheValues)
{
    stFiles f;
    WriteFile(f.Path("in.yml"), "parameters:\n  locale: en\n  list:\n    - one\n    - two\n");
    f.s.Eval("MLTools.ConvertYamlToXml(dir + '/in.yml', dir + '/mid.xml'); "
             "MLTools.ConvertXmlToYaml(dir + '/mid.xml', dir + '/out.yml');");
    const std::string xml = ReadFile(f.Path("mid.xml"));
    EXPECT_NE(xml.find("locale"), std::string::npos) << xml;
    const QScriptValue values =
        f.s.Eval("MLTools.ConvertYamlToXml(dir + '/out.yml', dir + '/again.xml'); "
                 "var p = {locale: \"//*[@name='locale']\", second: \"//*[@name='list']/*/*[2]\"}; "
                 "MLTools.XmlReadValues(dir + '/again.xml', p); p");
    EXPECT_EQ(values.property("locale").toString().toStdString(), "en")
        << ReadFile(f.Path("out.yml"));
    EXPECT_EQ(values.property("second").toString().toStdString(), "two")
        << ReadFile(f.Path("again.xml"));
}

TEST(CMarkupLanguageToolsPrototype, ConvertYamlFilesToXmlWritesWhatEachFileAloneGives)
{
    stFiles f;
    // Enough files for several workers; every fifth one broken, its output left unwritten.
    std::vector<bool> broken;
    std::string inputs = "[";
    std::string outputs = "[";
    for (int i = 0; i < 24; ++i) {
        const std::string name = "s" + std::to_string(i);
        // The remainder is 3 for the files 3, 8, 13, 18 and 23, so 5 of the 24 are broken and they
        // are spread over the batch instead of sitting in one block.
        broken.push_back(i % 5 == 3);
        // Each valid file has its own model name and its own string length, such as Model4 with
        // string(5). Outputs that were swapped between workers would then differ from what the
        // single call writes.
        WriteFile(f.Path(name + ".yml"),
                  broken.back() ? "Model:\n  columns: [unclosed\n"
                                : "Model" + std::to_string(i) + ":\n  columns:\n    id: integer\n"
                                      "    name: { type: string(" + std::to_string(i + 1) + ") }\n");
        inputs += std::string(i ? ", " : "") + "dir + '/" + name + ".yml'";
        outputs += std::string(i ? ", " : "") + "dir + '/" + name + ".batch.xml'";
    }
    // The result is an array with one boolean for each pair of paths, in the order of the lists,
    // whatever order the workers finish in.
    const QScriptValue done =
        f.s.Eval("MLTools.ConvertYamlFilesToXml(" + inputs + "], " + outputs + "])");
    ASSERT_EQ(done.property("length").toInt32(), 24);
    for (int i = 0; i < 24; ++i) {
        const std::string name = "s" + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(done.property(static_cast<quint32>(i)).toBool(), !broken[i]);
        if (broken[i]) {
            EXPECT_FALSE(Exists(f.Path(name + ".batch.xml")));
            // The same broken file makes the single call throw, while the batch only reports false
            // for it and goes on with the others.
            EXPECT_ANY_THROW(f.s.Eval("MLTools.ConvertYamlToXml(dir + '/" + name +
                                      ".yml', dir + '/" + name + ".xml')"));
            continue;
        }
        f.s.Eval("MLTools.ConvertYamlToXml(dir + '/" + name + ".yml', dir + '/" + name +
                 ".xml')");
        EXPECT_EQ(ReadFile(f.Path(name + ".batch.xml")), ReadFile(f.Path(name + ".xml")));
    }
    // A path the script can't name fails that file alone; the lists' shorter length counts.
    const QScriptValue odd = f.s.Eval(
        "MLTools.ConvertYamlFilesToXml(['$(NOPE)/a.yml', dir + '/s0.yml', dir + '/s1.yml'], "
        "[dir + '/odd0.xml', dir + '/odd1.xml'])");
    ASSERT_EQ(odd.property("length").toInt32(), 2);
    EXPECT_FALSE(odd.property(0).toBool());
    EXPECT_TRUE(odd.property(1).toBool());
    // The loop above has already written s0.xml with the single call, since file 0 is not one of
    // the broken ones. Matching it also shows that the failed first pair did not shift the
    // outputs.
    EXPECT_EQ(ReadFile(f.Path("odd1.xml")), ReadFile(f.Path("s0.xml")));
}

TEST(CMarkupLanguageToolsPrototype, XmlMergeFilesJoinsTheRootsInListOrder)
{
    stFiles f;
    WriteFile(f.Path("one.xml"), "<config><a>1</a></config>");
    WriteFile(f.Path("two.xml"), "<config><b>2</b></config>");
    WriteFile(f.Path("bad.xml"), "<config><unclosed></config>");
    f.s.Eval("MLTools.XmlMergeFiles([dir + '/one.xml', dir + '/two.xml'], dir + '/m.xml')");
    // The parts' roots are kept whole below one new root element, so two config elements stand
    // side by side and are told apart by position, not joined into one.
    const QScriptValue values = f.s.Eval(
        "var p = {count: 'count(/merged-xml-file/config)', first: '/merged-xml-file/config[1]', "
        "second: '/merged-xml-file/config[2]'}; MLTools.XmlReadValues(dir + '/m.xml', p); p");
    EXPECT_EQ(values.property("first").toString().toStdString(), "1");
    EXPECT_EQ(values.property("second").toString().toStdString(), "2");

    // Either form of failure is accepted here. What matters is that the readable first part does
    // not lead to an output file that holds only half of the list.
    bool failed = false;
    try {
        const QScriptValue result = f.s.Eval(
            "MLTools.XmlMergeFiles([dir + '/one.xml', dir + '/bad.xml'], dir + '/m2.xml')");
        failed = result.isError();
    } catch (const Quenta::exception&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Exists(f.Path("m2.xml")));
}

TEST(CMarkupLanguageToolsPrototype, XmlSplitFileGivesOneTemporaryFilePerElement)
{
    stFiles f;
    WriteFile(f.Path("list.xml"), "<list><a>1</a><b>2</b><c>3</c></list>");
    WriteFile(f.Path("lonely.xml"), "<list>text only</list>");
    // Each part is read as a document of its own, with the former child element as its root. An
    // XPath that matches nothing gives an empty string, which counts as false, so the first part
    // yields "a=1" and the third "c=3".
    const QScriptValue parts =
        f.s.Eval("var parts = MLTools.XmlSplitFile(dir + '/list.xml'); var texts = []; "
                 "for (var i = 0; i < parts.length; ++i) { var p = {a: '/a', c: '/c', text: '/*'}; "
                 "MLTools.XmlReadValues(parts[i].GetFileName(), p); "
                 "texts.push((p.a ? 'a' : '') + (p.c ? 'c' : '') + '=' + p.text); } texts");
    ASSERT_EQ(parts.property("length").toInt32(), 3);
    EXPECT_EQ(parts.property(0).toString().toStdString(), "a=1");
    EXPECT_EQ(parts.property(2).toString().toStdString(), "c=3");
    // The name has to be fetched while parts still refers to the objects, because afterwards there
    // is nothing left to ask.
    const std::string first = f.s.Text("parts[0].GetFileName()");
    EXPECT_TRUE(Exists(first));
    // The array holds the references to the temporary files. Once it is dropped, garbage
    // collection destroys the objects and their files go with them, so a script must keep the
    // array for as long as it needs the paths.
    f.s.Eval("parts = null;");
    f.s.engine.collectGarbage();
    EXPECT_FALSE(Exists(first));

    // A root with text but no child element counts as empty. The failure is a script error, which
    // the script's own catch can handle, and its message names the file.
    EXPECT_EQ(f.s.Text("var r = 'none'; try { r = MLTools.XmlSplitFile(dir + '/lonely.xml'); } "
                       "catch (e) { r = e.message; } r"),
              "Can't split empty document. file [" + f.Path("lonely.xml") + "]");
}

TEST(CMarkupLanguageToolsPrototype, XslTransformationPassesParametersAsStrings)
{
    stFiles f;
    WriteFile(f.Path("in.xml"), "<doc>input</doc>");
    WriteFile(f.Path("t.xslt"), kParameterStylesheet);
    // The second value contains both kinds of quote, which no single XPath 1.0 string literal can
    // hold. It only arrives unchanged if parameters are passed as plain strings and not pasted
    // into expressions.
    const QScriptValue run =
        f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', dir + '/t.xslt', dir + '/out/o.xml', "
                 "{who: \"O'Brien\", quotes: 'both \\' and \"'})");
    ASSERT_FALSE(run.isError()) << run.toString().toStdString();
    // Nothing created the out folder beforehand, so the call must make the missing folder for its
    // output.
    ASSERT_TRUE(Exists(f.Path("out/o.xml")));
    const QScriptValue values =
        f.s.Eval("var p = {who: '/out/who', quotes: '/out/quotes', input: '/out/in'}; "
                 "MLTools.XmlReadValues(dir + '/out/o.xml', p); p");
    EXPECT_EQ(values.property("who").toString().toStdString(), "O'Brien");
    EXPECT_EQ(values.property("quotes").toString().toStdString(), "both ' and \"");
    EXPECT_EQ(values.property("input").toString().toStdString(), "input");
}

TEST(CMarkupLanguageToolsPrototype, XslTransformationReadsGfsStylesheetsFromTheStore)
{
    stFiles f;
    WriteFile(f.Path("in.xml"), "<doc>input</doc>");
    mkdir(f.Path("data").c_str(), 0755);
    WriteFile(f.Path("data/t.xslt"), kParameterStylesheet);
    // The store's root is given as a relative name, and the data folder lies beside this
    // descriptor.
    WriteFile(f.Path("store.xml"), "<store root='data'><file>t.xslt</file></store>");

    // Without the store.
    try {
        // No loader has been registered with the engine yet, so a gfs path has to fail even though
        // the stylesheet exists on disk.
        f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', 'gfs://t.xslt', dir + '/o.xml')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Requested GFS in script but isn't available.");
        // The note about what was being loaded travels as extra information on the exception,
        // apart from its message. The lookup gives null when the note is absent, so it is checked
        // before it is read.
        const auto* caller = boost::get_error_info<Quenta::errinfo_message_caller>(e);
        ASSERT_NE(caller, nullptr);
        EXPECT_STREQ(caller->c_str(), L"Error loading xslt file");
    }
    EXPECT_FALSE(Exists(f.Path("o.xml")));

    Quenta::CGfsEncoderDecoredNone none;
    Quenta::CGfsLoader loader(&none);
    ASSERT_TRUE(loader.LoadFromDescriptor(String::ConvertToWide(f.Path("store.xml")).c_str()));
    // The engine is given the address of the loader, and the loader that of its encoder. Both must
    // stay alive for as long as scripts ask for gfs paths.
    Quenta::QtScript::RegisterGfsSupport(&f.s.engine, &loader);
    // The upper-case scheme checks that the prefix is recognised in any case. The value "store"
    // read back afterwards shows that parameters reach a stylesheet from the store too.
    f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', 'GFS://t.xslt', dir + '/o.xml', "
             "{who: 'store'})");
    EXPECT_EQ(
        f.s.Text("var p = {who: '/out/who'}; MLTools.XmlReadValues(dir + '/o.xml', p); p.who"),
        "store");
    try {
        f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', 'gfs://none.xslt', dir + '/o2.xml')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Requested GFS file [gfs://none.xslt] isn't available.");
    }
}

TEST(CMarkupLanguageToolsPrototype, XslTransformationFailuresAreScriptErrors)
{
    stFiles f;
    WriteFile(f.Path("in.xml"), "<doc>input</doc>");
    WriteFile(f.Path("local.txt"), "LOCAL-CONTENT");
    // Each stylesheet loads without trouble and has to fail when it runs: the first stops itself,
    // the second tries to write another document, and the third tries to load one with document().
    // The name also serves for the stylesheet's and the output's file names.
    const struct {
        const char* name;
        std::string stylesheet;
    } rows[] = {
        {"terminates", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/"
                       "Transform'><xsl:template match='/'><xsl:message terminate='yes'>stop"
                       "</xsl:message></xsl:template></xsl:stylesheet>"},
        {"writes", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                   "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
                   "<xsl:template match='/'><exsl:document href='" +
                       f.Path("written.xml") +
                       "'><w/></exsl:document><out/></xsl:template></xsl:stylesheet>"},
        {"reads", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:template match='/'><out><xsl:copy-of select=\"document('" +
                      f.Path("local.xml") + "')\"/></out></xsl:template></xsl:stylesheet>"},
    };
    // The document that the third stylesheet asks for really exists, so its error can't be put
    // down to a missing file.
    WriteFile(f.Path("local.xml"), "<local>LOCAL-CONTENT</local>");
    for (const auto& row : rows) {
        WriteFile(f.Path(std::string(row.name) + ".xslt"), row.stylesheet);
        const std::string output = f.Path(std::string(row.name) + ".out.xml");
        f.s.Set("xslt", f.Path(std::string(row.name) + ".xslt"));
        f.s.Set("output", output);
        const QScriptValue result =
            f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', xslt, output)");
        EXPECT_TRUE(result.isError()) << row.name << ": " << ReadFile(output);
        // An error alone would not be enough, since output may already have been produced by then.
        // The content is checked as well, and only the terminated run is required to leave no file
        // at all.
        EXPECT_EQ(ReadFile(output).find("LOCAL-CONTENT"), std::string::npos) << row.name;
    }
    EXPECT_FALSE(Exists(f.Path("written.xml")));
    EXPECT_FALSE(Exists(f.Path("terminates.out.xml")));

    // A stylesheet that does not load fails before the transformation, with the loader's note.
    WriteFile(f.Path("plain.xslt"), "<plain/>");
    // The file is well-formed XML but no stylesheet. Failing to load throws an exception, unlike a
    // failure during the run, which the rows above get as a script error.
    try {
        f.s.Eval("MLTools.XslTransformation(dir + '/in.xml', dir + '/plain.xslt', dir + '/p.xml')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        const auto* caller = boost::get_error_info<Quenta::errinfo_message_caller>(e);
        ASSERT_NE(caller, nullptr);
        EXPECT_STREQ(caller->c_str(), L"Error loading xslt file");
    }
    EXPECT_FALSE(Exists(f.Path("p.xml")));
}

TEST(CMarkupLanguageToolsPrototype, UndefinedPathVariablesFailBeforeAnyFileIsTouched)
{
    stFiles f;
    WriteFile(f.Path("in.yml"), "a: 1\n");
    WriteFile(f.Path("one.xml"), "<config/>");
    // The undefined name is tried in both spellings, $NOPE and $(NOPE), and in each role a path
    // can have: input, output, entry of a list and stylesheet. Unlike the batch conversion, where
    // such a path fails one file, these calls fail as a whole.
    const char* scripts[] = {
        "MLTools.ConvertYamlToXml(dir + '/in.yml', '$(NOPE)/out.xml')",
        "MLTools.ConvertYamlToXml('$NOPE/in.yml', dir + '/out.xml')",
        "MLTools.XmlMergeFiles([dir + '/one.xml', '$NOPE/two.xml'], dir + '/out.xml')",
        "MLTools.XslTransformation(dir + '/one.xml', '$NOPE/t.xslt', dir + '/out.xml')",
    };
    for (const char* script : scripts) {
        try {
            f.s.Eval(script);
            ADD_FAILURE() << "no exception: " << script;
        } catch (const Quenta::exception& e) {
            EXPECT_NE(
                String::ConvertToStdString(e.GetErrorMessage()).find("Can't translate variable"),
                std::string::npos)
                << script;
        }
        // All the scripts name the same output file, so one that did write it would also make the
        // checks after it fail.
        EXPECT_FALSE(Exists(f.Path("out.xml"))) << script;
    }
}

TEST(CMarkupLanguageToolsPrototype, XslTransformationRunsTheStylesheetAsItIsNowWithTodaysParameters)
{
    // The compiled stylesheet is kept between calls: a run must still see the file's current
    // text, and no parameter of an earlier run.
    stFiles f;
    WriteFile(f.Path("in.xml"), "<doc>input</doc>");
    WriteFile(f.Path("t.xslt"), kParameterStylesheet);
    // The text given is pasted in right after the output path, so it must bring its own leading
    // comma, and an empty text leaves the argument out. The result joins the parameter and the
    // input's text, as in "first|input".
    const auto run = [&](const char* parameters) {
        const QScriptValue result = f.s.Eval(
            std::string("MLTools.XslTransformation(dir + '/in.xml', dir + '/t.xslt', dir + "
                        "'/o.xml'") + parameters + ");"
            "var p = {who: '/out/who', input: '/out/in'}; MLTools.XmlReadValues(dir + '/o.xml', p);"
            "p.who + '|' + p.input");
        return result.isError() ? ErrorMessage(result) : result.toString().toStdString();
    };
    EXPECT_EQ(run(", {who: 'first'}"), "first|input");
    // If the kept stylesheet still carried the earlier parameter, this would give "first|input"
    // again. The next run passes only the other parameter and must not bring it back either.
    EXPECT_EQ(run(""), "|input");
    EXPECT_EQ(run(", {quotes: 'q'}"), "|input");
    std::string changed = kParameterStylesheet;
    // The four characters of the tag are replaced by the tag and the word "changed ". The file is
    // rewritten right after a run that used its old text, so a copy kept from then would still
    // answer "|input" here.
    changed.replace(changed.find("<in>"), 4, "<in>changed ");
    WriteFile(f.Path("t.xslt"), changed);
    EXPECT_EQ(run(", {who: 'second'}"), "second|changed input");
}

namespace
{

// Every node of the input with what a stylesheet can see of it, in document order.
const char kDumpStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:template match='/'><dump base='{count(//node())}'>"
    "<xsl:for-each select='//node() | //@*'>"
    "<n name='{name()}' ns='{namespace-uri()}' namespaces='{count(namespace::*)}' "
    "position='{count(preceding-sibling::node())}' value='{.}'>"
    "<xsl:attribute name='kind'><xsl:choose>"
    "<xsl:when test='self::*'>element</xsl:when><xsl:when test='self::text()'>text</xsl:when>"
    "<xsl:when test='self::comment()'>comment</xsl:when>"
    "<xsl:when test='self::processing-instruction()'>pi</xsl:when>"
    "<xsl:otherwise>attribute</xsl:otherwise></xsl:choose></xsl:attribute></n>"
    "</xsl:for-each></dump></xsl:template></xsl:stylesheet>";

// Reaches the C++ object behind the script global, for the counter that the tests compare. The
// result is null when the global is missing or of another class, so callers have to check it
// first.
Quenta::QtScript::CMarkupLanguageToolsPrototype* Tools(stFiles& f)
{
    return qobject_cast<Quenta::QtScript::CMarkupLanguageToolsPrototype*>(
        f.s.engine.globalObject().property("MLTools").toQObject());
}

} // namespace

TEST(CMarkupLanguageToolsPrototype, XmlMergeFilesHandsTheTransformationThatFollowsWhatItsFileHolds)
{
    stPrivateTemp temp;
    stFiles f;
    // Whitespace that the reader keeps and drops, mixed content, namespaces, CDATA and escapes.
    WriteFile(f.Path("one.xml"),
              "<?xml version='1.0'?>\n<!--before--><a xmlns='urn:a' xmlns:p='urn:p' p:x='1&#10;2'>"
              "\n  <b>  <c/> t &amp; u </b>\n  <k>   </k><e/>\n  <!--c--><?pi data?></a>");
    WriteFile(f.Path("two.xml"), "<d><![CDATA[ <raw> ]]><f>\n</f>  <g/></d>");
    WriteFile(f.Path("lang.xml"), "<h xml:lang='en'><i/></h>");
    // The dump lists each node and attribute with its kind, name, namespaces, position and value.
    // Two trees that differ only in a dropped blank, a split text node or a lost namespace
    // therefore give different files.
    WriteFile(f.Path("dump.xslt"), kDumpStylesheet);
    Quenta::QtScript::CMarkupLanguageToolsPrototype* tools = Tools(f);
    ASSERT_NE(tools, nullptr);
    // The temporary file is a script global that every merge writes again, so all the steps below
    // work on one and the same path.
    f.s.Eval("var merged = new CTemporaryFile('merged', '.xml');"
             "function merge(names) {"
             "    var list = []; for (var i = 0; i < names.length; ++i) list.push(dir + '/' + names[i]);"
             "    MLTools.XmlMergeFiles(list, merged.GetFileName()); }"
             "function dump(out) {"
             "    MLTools.XslTransformation(merged.GetFileName(), dir + '/dump.xslt', dir + '/' + out); }");

    // The document goes to the next transformation of the file only, exactly as read.
    f.s.Eval("merge(['one.xml', 'two.xml']); dump('handed.xml'); dump('read.xml');");
    // The first dump takes the document that the merge left behind, and the second has to read the
    // file because that document has been used up. The count stays at 1, and the second output is
    // the reference for the first.
    EXPECT_EQ(tools->GetHandedOverCount(), 1);
    EXPECT_EQ(ReadFile(f.Path("handed.xml")), ReadFile(f.Path("read.xml")));
    // The three blanks inside the k element are its only content and have to survive, so equal
    // files here can't just mean that both routes dropped them.
    EXPECT_NE(ReadFile(f.Path("read.xml")).find("value=\"   \""), std::string::npos);

    // A file changed since, even at the same size, is read again.
    f.s.Eval("merge(['one.xml', 'two.xml']);");
    const std::string path = f.s.Text("merged.GetFileName()");
    std::string bytes = ReadFile(path);
    const size_t raw = bytes.find("<raw>");
    ASSERT_NE(raw, std::string::npos);
    // Both strings have five characters, so the file keeps its size and a comparison of sizes
    // alone would not notice the change.
    bytes.replace(raw, 5, "<new>");
    WriteFile(path, bytes);
    f.s.Eval("dump('changed.xml');");
    // The document left by the second merge was not used, since the file no longer holds what was
    // written. The next line confirms that the new text was read.
    EXPECT_EQ(tools->GetHandedOverCount(), 1);
    EXPECT_NE(ReadFile(f.Path("changed.xml")).find("&lt;new&gt;"), std::string::npos);

    // Any other call in between, a part that can't move whole, or a file that is no temporary
    // file of ours: the file is read, with the same result.
    f.s.Eval("merge(['one.xml', 'two.xml']); MLTools.XmlReadValues(dir + '/two.xml', {x: '/d'});"
             "dump('between.xml');");
    EXPECT_EQ(ReadFile(f.Path("between.xml")), ReadFile(f.Path("read.xml")));
    f.s.Eval("merge(['one.xml', 'lang.xml']); dump('lang-read.xml');");
    f.s.Eval("MLTools.XmlMergeFiles([dir + '/one.xml', dir + '/two.xml'], dir + '/m.xml');"
             "MLTools.XslTransformation(dir + '/m.xml', dir + '/dump.xslt', dir + '/own.xml');");
    // One check covers the three cases above, the call in between, the part with xml:lang and the
    // script's own output path. None of them may raise the count, which is still 1 from the very
    // first dump.
    EXPECT_EQ(tools->GetHandedOverCount(), 1);
    EXPECT_EQ(ReadFile(f.Path("own.xml")), ReadFile(f.Path("read.xml")));
    f.s.Eval("merge(['two.xml']); dump('second.xml');");
    // A single part is enough for a handover. The count going from 1 to 2 also shows that the
    // cases before did not switch it off for later merges.
    EXPECT_EQ(tools->GetHandedOverCount(), 2);
}

namespace
{

// Copies each node and attribute as it is. The pattern does not match the document node itself,
// and XSLT's built-in rule passes on from there to the children. It turns an input file into a
// held document with the same content.
const char kCopyStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/>"
    "</xsl:copy></xsl:template></xsl:stylesheet>";

} // namespace

TEST(CMarkupLanguageToolsPrototype, HeldDocumentsGiveWhatTheirFilesGive)
{
    stPrivateTemp temp;
    stFiles f;
    // Attributes alone (held as a tree), mixed content with namespaces, CDATA, the xml namespace.
    WriteFile(f.Path("plain.xml"), "<p a='1' b=''><q c='x &amp; y'/><q/></p>");
    WriteFile(f.Path("mixed.xml"),
              "<a xmlns='urn:a' xmlns:p='urn:p' p:x='1&#10;2'>\n  <b>  <c/> t &amp; u </b>"
              "<k>   </k><!--c--><?pi data?></a>");
    WriteFile(f.Path("cdata.xml"), "<d><![CDATA[ <raw> ]]><f>\n</f>  <g/></d>");
    WriteFile(f.Path("lang.xml"), "<h xml:lang='en'><i/></h>");
    WriteFile(f.Path("copy.xslt"), kCopyStylesheet);
    WriteFile(f.Path("dump.xslt"), kDumpStylesheet);
    // The cases cover a single part, the same part twice, a tree of attributes alone next to mixed
    // content, and three parts with the xml namespace in the middle.
    const std::vector<std::vector<std::string>> cases = {
        {"plain.xml"}, {"plain.xml", "plain.xml"}, {"mixed.xml", "plain.xml"},
        {"cdata.xml", "lang.xml", "plain.xml"}};
    for (const std::vector<std::string>& parts : cases) {
        std::string list;
        for (const std::string& part : parts)
            list += (list.empty() ? "'" : ", '") + part + "'";
        SCOPED_TRACE(list);
        // Both routes run in one script, once through files on disk and once through held
        // documents. The merged document is first transformed and then queried, so the second use
        // shows that the first left it intact.
        f.s.Eval("var names = [" + list + "];"
                 "var files = [], held = [];"
                 "for (var i = 0; i < names.length; ++i) {"
                 "    files.push(dir + '/w' + i + '.xml');"
                 "    MLTools.XslTransformation(dir + '/' + names[i], dir + '/copy.xslt', files[i]);"
                 "    held.push(MLTools.XslTransformDocument(dir + '/' + names[i], dir + '/copy.xslt'));"
                 "}"
                 "MLTools.XmlMergeFiles(files, dir + '/m.xml');"
                 "MLTools.XslTransformation(dir + '/m.xml', dir + '/dump.xslt', dir + '/file.xml');"
                 "var merged = MLTools.XmlMergeDocuments(held);"
                 "var dumped = MLTools.XslTransformDocument(merged, dir + '/dump.xslt');"
                 "var values = {first: 'name(/*/*[1])', count: 'count(//node())'};"
                 "MLTools.XmlReadValues(merged, values);");
        // The file names are asked for only after the held documents have been used as input.
        // Writing them out this late must still give the same bytes as the route through files.
        EXPECT_EQ(ReadFile(f.Path("file.xml")), ReadFile(f.s.Text("dumped.GetFileName()")));
        EXPECT_EQ(ReadFile(f.Path("m.xml")), ReadFile(f.s.Text("merged.GetFileName()")));
        f.s.Eval("var read = {first: 'name(/*/*[1])', count: 'count(//node())'};"
                 "MLTools.XmlReadValues(dir + '/m.xml', read);");
        // The name of the first part's root and the number of all nodes are compared, so a part
        // that is missing, doubled or misplaced at the front shows up in the query too.
        EXPECT_EQ(f.s.Text("read.first + ' ' + read.count"),
                  f.s.Text("values.first + ' ' + values.count"));
        // Once the merged document goes, each part has its own tree again.
        f.s.Eval("merged.Free();"
                 "MLTools.XslTransformation(files[0], dir + '/dump.xslt', dir + '/part-file.xml');"
                 "var part = MLTools.XslTransformDocument(held[0], dir + '/dump.xslt');");
        EXPECT_EQ(ReadFile(f.Path("part-file.xml")), ReadFile(f.s.Text("part.GetFileName()")));
    }
}

TEST(CMarkupLanguageToolsPrototype, HeldDocumentsFailAsTheirFilesWould)
{
    stPrivateTemp temp;
    // What a script sees of a failed call: a script error's message or a failure's.
    auto failure = [](stFiles& f, const std::string& script) -> std::string {
        // A failure in either form is turned into one text, so that a row's two scripts can be
        // compared without regard to how each of them reports.
        try {
            const QScriptValue result = f.s.Eval(script);
            return result.isError() ? ErrorMessage(result) : "(no error)";
        } catch (const Quenta::exception& e) {
            std::string text = String::ConvertToStdString(e.GetErrorMessage());
            // Every script of a row runs in a folder of its own, so the folder's path is replaced
            // by a fixed word before messages are compared. With a folder /tmp/x, "/tmp/x/bad.xml"
            // becomes "DIR/bad.xml".
            for (size_t at = text.find(f.folder); at != std::string::npos; at = text.find(f.folder))
                text.replace(at, f.folder.size(), "DIR");
            return text;
        }
    };
    // Each row pairs a call on files with the call on held documents that has to fail with the
    // same text.
    const struct {
        const char* files;
        const char* held;
    } rows[] = {
        // A part that does not parse, or is missing.
        {"MLTools.XmlMergeFiles([dir + '/a.xml', dir + '/bad.xml'], dir + '/m.xml')",
         "MLTools.XmlMergeDocuments([dir + '/a.xml', dir + '/bad.xml'])"},
        {"MLTools.XmlMergeFiles([dir + '/a.xml', dir + '/none.xml'], dir + '/m.xml')",
         "MLTools.XmlMergeDocuments([MLTools.XslTransformDocument(dir + '/a.xml', dir + "
         "'/copy.xslt'), dir + '/none.xml'])"},
        // A stylesheet that can't be had.
        {"MLTools.XslTransformation(dir + '/a.xml', dir + '/no.xslt', dir + '/o.xml')",
         "MLTools.XslTransformDocument(MLTools.XmlMergeDocuments([dir + '/a.xml']), "
         "dir + '/no.xslt')"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> messages;
        for (const char* script : {row.files, row.held}) {
            // A new folder and engine for each script keep the first one's files and documents
            // from affecting the second.
            stFiles f;
            WriteFile(f.Path("a.xml"), "<a b='1'/>");
            WriteFile(f.Path("bad.xml"), "<a><b></a>");
            WriteFile(f.Path("copy.xslt"), kCopyStylesheet);
            messages.push_back(failure(f, script));
        }
        // The call on files has to fail in the first place. Without this check two calls that both
        // succeed would compare equal as "(no error)".
        EXPECT_NE("(no error)", messages[0]) << row.files;
        EXPECT_EQ(messages[0], messages[1]) << row.held;
    }
    // A held document freed after its file was written is read from there; one freed before
    // fails as a file that was never written does.
    stFiles f;
    WriteFile(f.Path("a.xml"), "<a b='1'/>");
    WriteFile(f.Path("copy.xslt"), kCopyStylesheet);
    // Asking for the name is what puts the document on disk, and freeing it then drops only the
    // tree. The order matters: the next block frees first and has nothing left to read from.
    f.s.Eval("var gone = MLTools.XslTransformDocument(dir + '/a.xml', dir + '/copy.xslt');"
             "gone.GetFileName(); gone.Free();");
    EXPECT_EQ("1", f.s.Text("var v = {x: '/a/@b'}; MLTools.XmlReadValues(gone, v); v.x"));
    f.s.Eval("var lost = MLTools.XslTransformDocument(dir + '/a.xml', dir + '/copy.xslt');"
             "lost.Free();");
    EXPECT_NE(failure(f, "MLTools.XmlMergeDocuments([lost])").find("file is empty"),
              std::string::npos);
}

namespace
{

// Keys and ids of the input: what a transformation may leave on the tree it reads.
const char kKeyStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:key name='by-name' match='*' use='local-name()'/>"
    "<xsl:template match='/'><keys><xsl:for-each select='//*'>"
    "<k name='{local-name()}' same='{count(key(\"by-name\", local-name()))}' "
    "first='{generate-id() = generate-id(key(\"by-name\", local-name())[1])}'/>"
    "</xsl:for-each></keys></xsl:template></xsl:stylesheet>";

} // namespace

TEST(CMarkupLanguageToolsPrototype, HeldDocumentsReadOnceGiveWhatTheirFilesGive)
{
    stPrivateTemp temp;
    stFiles f;
    WriteFile(f.Path("plain.xml"), "<p a='1' b=''><q c='x &amp; y'/><q/></p>");
    WriteFile(f.Path("mixed.xml"),
              "<a xmlns='urn:a' xmlns:p='urn:p' p:x='1&#10;2'>\n  <b>  <c/> t &amp; u </b>"
              "<k>   </k><!--c--><?pi data?><b/></a>");
    WriteFile(f.Path("cdata.xml"), "<d><![CDATA[ <raw> ]]><f>\n</f>  <g/></d>");
    WriteFile(f.Path("lang.xml"), "<h xml:lang='en'><i/></h>");
    WriteFile(f.Path("copy.xslt"), kCopyStylesheet);
    WriteFile(f.Path("dump.xslt"), kDumpStylesheet);
    // Counts the elements that share a name and tells whether each is the first of them. For
    // plain.xml, p gives 1 and both q elements give 2, with only the first q marked as first. An
    // index left over from another run would upset these numbers.
    WriteFile(f.Path("keys.xslt"), kKeyStylesheet);
    for (const char* name : {"plain.xml", "mixed.xml", "cdata.xml", "lang.xml"}) {
        SCOPED_TRACE(name);
        f.s.Set("name", name);
        // The second Read has nothing new to do and must leave the kept tree as it is.
        f.s.Eval("MLTools.XslTransformation(dir + '/' + name, dir + '/copy.xslt', dir + '/w.xml');"
                 "var held = MLTools.XslTransformDocument(dir + '/' + name, dir + '/copy.xslt');"
                 "held.Read(); held.Read();");
        // Each step reads the kept tree, also after another step has read it.
        for (int round = 0; round < 2; ++round) {
            // The dump runs before the keys, and the XPath query follows them. In the second round
            // the dump thus meets a tree that all three kinds of step have already used, and any
            // trace they left would change its output.
            for (const char* stylesheet : {"dump.xslt", "keys.xslt"}) {
                SCOPED_TRACE(stylesheet);
                f.s.Set("stylesheet", stylesheet);
                f.s.Eval("MLTools.XslTransformation(dir + '/w.xml', dir + '/' + stylesheet,"
                         "                          dir + '/file.xml');"
                         "var out = MLTools.XslTransformDocument(held, dir + '/' + stylesheet);");
                EXPECT_EQ(ReadFile(f.Path("file.xml")), ReadFile(f.s.Text("out.GetFileName()")));
            }
            // Asks for the node count and the name of the root's last child, which would reveal a
            // tree cut short or extended at its end.
            EXPECT_EQ(f.s.Text("var r = {c: 'count(//node())', n: 'name(/*/*[last()])'};"
                               "MLTools.XmlReadValues(dir + '/w.xml', r); r.c + ' ' + r.n"),
                      f.s.Text("var v = {c: 'count(//node())', n: 'name(/*/*[last()])'};"
                               "MLTools.XmlReadValues(held, v); v.c + ' ' + v.n"));
        }
        // The held document is written out last, after all the steps have read it, so equal bytes
        // mean that none of them altered it.
        EXPECT_EQ(ReadFile(f.Path("w.xml")), ReadFile(f.s.Text("held.GetFileName()")));
    }
    // One freed before its file was written keeps failing as a file never written does.
    f.s.Eval("var lost = MLTools.XslTransformDocument(dir + '/plain.xml', dir + '/copy.xslt');"
             "lost.Free(); lost.Read();");
    std::string message = "(no error)";
    try {
        const QScriptValue result = f.s.Eval("MLTools.XmlMergeDocuments([lost])");
        if (result.isError())
            message = ErrorMessage(result);
    } catch (const Quenta::exception& e) {
        message = String::ConvertToStdString(e.GetErrorMessage());
    }
    EXPECT_NE(message.find("file is empty"), std::string::npos) << message;
}

TEST(CMarkupLanguageToolsPrototype, XslTransformDocumentJoinedHoldsThePartsUnderOneRoot)
{
    stFiles f;
    // The root's attribute carries the number of parts and each part contributes a p and a q
    // child, so the joined file shows which parts took part and in what order.
    WritePartsStylesheet(f, "<all of='{$parts}'><p n='{$part}' tag='{$tag}'/>"
                            "<q who='{/doc/@who}'/></all>");
    // The first part's root keeps its attributes; the others give their children, in order.
    for (const std::pair<int, int>& count :
         std::vector<std::pair<int, int>>{{1, 0}, {70, 0}, {100000, 0}, {100000, 3}, {100000, 1}}) {
        // Each part needs kItemsPerPart items, with at least one part even for a single item. A
        // second number above 0 caps the parts and 0 leaves them uncapped: {100000, 3} gives at
        // most 3 and {1, 0} gives 1. WorkerCount then limits this to what the machine can run.
        const unsigned parts = Quenta::WorkerCount(
            0, static_cast<size_t>(std::min(std::max(1, count.first / kItemsPerPart),
                                            count.second > 0 ? count.second : 1 << 20)));
        // The name is fetched before Free, since that writes the file, and the file can still be
        // read afterwards. The last argument sets the ending of its name.
        const QScriptValue text = f.s.Eval(
            "var joined = MLTools.XslTransformDocumentJoined(dir + '/in.xml', dir + '/t.xslt', "
            "{tag: \"it's\"}, " + std::to_string(count.first) + ", " +
            std::to_string(count.second) + ", '.tabula2');"
            "var name = joined.GetFileName(); joined.Free(); name");
        const std::string file = text.toString().toStdString();
        // The ending .tabula2 is 8 characters long.
        EXPECT_EQ(".tabula2", file.substr(file.size() - 8)) << file;
        // For two parts the text is one root with of="2", then p 0 and a q, then p 1 and a q. A
        // root left in for the second part or children out of order would break the comparison.
        std::string wanted =
            "<?xml version=\"1.0\"?>\n<all of=\"" + std::to_string(parts) + "\">\n";
        for (unsigned part = 0; part < parts; ++part)
            wanted += "  <p n=\"" + std::to_string(part) + "\" tag=\"it's\"/>\n  <q who=\"in\"/>\n";
        EXPECT_EQ(wanted + "</all>\n", ReadFile(file)) << count.first << " items, " << count.second;
    }
    WriteFile(f.Path("bad.xslt"),
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:template match='/'><xsl:message terminate='yes'>stopped</xsl:message>"
              "</xsl:template></xsl:stylesheet>");
    // One part that stops itself is enough to fail the whole call as a script error. The file name
    // ending is left out here, so it is optional.
    EXPECT_TRUE(f.s.Eval("MLTools.XslTransformDocumentJoined(dir + '/in.xml', dir + '/bad.xslt', "
                         "{}, 1000, 0)").isError());
}

TEST(CMarkupLanguageToolsPrototype, XslTransformDocumentInPartsHoldsThePartsInOrder)
{
    stFiles f;
    WritePartsStylesheet(f, "<p n='{$part}' of='{$parts}' tag='{$tag}' who='{/doc/@who}'/>");
    // A part for each kItemsPerPart items the parts share, as many as the machine runs side by
    // side.
    for (int items : {1, 31, 70, 100000}) {
        // The same rule as for the joined call but without a cap: whole groups of kItemsPerPart
        // items, never fewer than one part, limited by the number of workers.
        const unsigned expected =
            Quenta::WorkerCount(0, static_cast<size_t>(std::max(1, items / kItemsPerPart)));
        // The parts are given to XmlReadValues as documents, with no file name in between, and
        // each is freed once its values are in texts.
        const QScriptValue texts = f.s.Eval(
            "var parts = MLTools.XslTransformDocumentInParts(dir + '/in.xml', dir + '/t.xslt', "
            "{tag: \"it's\"}, " + std::to_string(items) + "); var texts = [];"
            "for (var i = 0; i < parts.length; ++i) {"
            "    var v = {n: '/p/@n', of: '/p/@of', tag: '/p/@tag', who: '/p/@who'};"
            "    MLTools.XmlReadValues(parts[i], v);"
            "    texts.push(v.n + '/' + v.of + ' ' + v.tag + ' ' + v.who);"
            "    parts[i].Free();"
            "} texts.join(',')");
        // With two parts the text is "0/2 it's in,1/2 it's in": the part's number and their total,
        // the tag with its apostrophe intact, and the attribute of the input.
        std::string wanted;
        for (unsigned part = 0; part < expected; ++part)
            wanted += (part ? "," : "") + std::to_string(part) + "/" + std::to_string(expected) +
                      " it's in";
        EXPECT_EQ(wanted, texts.toString().toStdString()) << items << " items";
    }
    // A stylesheet that fails, or writes a file, fails the call as one run would: every part is
    // as restricted as a single run.
    WriteFile(f.Path("bad.xslt"),
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
              "<xsl:template match='/'><xsl:message terminate='yes'>stopped</xsl:message>"
              "</xsl:template></xsl:stylesheet>");
    WriteFile(f.Path("writes.xslt"),
              "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
              "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
              "<xsl:template match='/'><exsl:document href='" + f.Path("written.xml") +
                  "'><w/></exsl:document><out/></xsl:template></xsl:stylesheet>");
    // Enough items are asked for that the work may be shared between several parts, and an error
    // in them has to reach the script as one script error.
    for (const char* name : {"bad.xslt", "writes.xslt"}) {
        f.s.Set("xslt", f.Path(name));
        EXPECT_TRUE(
            f.s.Eval("MLTools.XslTransformDocumentInParts(dir + '/in.xml', xslt, {}, 1000)").isError())
            << name;
    }
    // Checked after both calls, as an error reported by one part would not show whether another
    // had already written the file.
    EXPECT_FALSE(Exists(f.Path("written.xml")));
}
