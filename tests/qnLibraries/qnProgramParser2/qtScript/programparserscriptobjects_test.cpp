/*
 * Runs small scripts against the program parser's script classes and compares what comes back:
 * results as text, files the scripts wrote, native objects held in script values, and raised
 * failures. Each test builds its own stParserEngine, whose variables dir, fixtures and app give
 * the scripts their paths, and C++ reads the written files back. Scripts leave their results in
 * global variables, so later calls on the same engine depend on earlier ones. The tests of
 * TransformSourceFiles mostly do the same work one call at a time first and use that as the
 * reference for the batch.
 */
#include <qnLibraries/qnProgramParser2/qtScript/programparserscriptobjects.h>

#include "../filefixtures.h"
#include "qnQt/qnQtScript/scripttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>
#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>
#include <qnLibraries/qnProgramParser2/qtScript/astmergerulesprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/phpmanipulatorprototype.h>
#include <qnLibraries/qnProgramParser2/qtScript/programannotationsdetectorprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/scriptfailureprototype.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QMetaType>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace ProgramParser2::QtScript;

namespace
{

// An engine with the core objects and the program parser's classes, and a private folder as
// the script variable "dir".
struct stParserEngine : ScriptTest::stEngine {
    // The base class is built first and the folder before the body runs, so both the engine and
    // the path exist when the variables are set.
    stParserEngine() : folder(AstTest::MakeFolder())
    {
        RegisterProgramParserScriptObjects(&engine);
        // A file's failure that the script catches is taken from the store, as the import does.
        Quenta::QtScript::CScriptFailurePrototype::RegisterPrototype(&engine);
        Set("dir", folder);
        Set("fixtures", TolviTest::DataDir() + "/qnProgramParser2/php");
        Set("app", TolviTest::DataDir() + "/qnProgramParser2/app");
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // The error text the script raised; "<no error>" otherwise.
    std::string Error(const std::string& script)
    {
        const QScriptValue result = Eval(script);
        return result.isError() ? result.toString().toStdString() : "<no error>";
    }

    std::string folder;
};

// Messages and namespaces are wide strings in the parser, while the expectations are narrow ones.
std::string Narrow(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

// Both sources hold the class Book with one method each, and the methods differ. A merge therefore
// meets one function found just in the generated source, getId, and one found just in the user's,
// getTitle.
const char kUserFile[] =
    "<?php\nclass Book\n{\n    function getTitle() { return $this->title; }\n}\n";
const char kGeneratedFile[] =
    "<?php\nclass Book\n{\n    function getId() { return $this->id; }\n}\n";

} // namespace

TEST(ProgramParserScriptObjects, ConstructorsInsistOnNew)
{
    stParserEngine s;
    for (const char* name : {"CPhpManipulator", "CAstMergeRules", "CProgramAnnotationsDetector"}) {
        // A plain call has to come back as an error value instead of an object that is half set
        // up; the typeof check below shows that the same name does work with new.
        const QScriptValue plain = s.Eval(std::string(name) + "()");
        EXPECT_TRUE(plain.isError()) << name;
        EXPECT_EQ("SyntaxError: please use the 'new' operator", plain.toString().toStdString())
            << name;
        EXPECT_EQ("object", s.Text("typeof new " + std::string(name) + "()")) << name;
    }
}

TEST(ProgramParserScriptObjects, HeldValuesUseTheNamedMetaTypes)
{
    stParserEngine s;
    // QMetaType::type looks an id up by its name and gives 0 for a name that is not registered, so
    // renaming a registered type breaks these lines even when the C++ type stays the same.
    EXPECT_EQ(CPhpManipulatorPrototype::MetaTypeId(), QMetaType::type("QPtrPhpManipulator"));
    EXPECT_EQ(CAstMergeRulesPrototype::MetaTypeId(), QMetaType::type("QPtrMergeRules"));
    EXPECT_EQ(CProgramAnnotationsDetectorPrototype::MetaTypeId(),
              QMetaType::type("QPtrProgramAnnotationsDetector"));
    const QScriptValue rules = s.Eval("new CAstMergeRules()");
    ASSERT_TRUE(rules.isVariant());
    EXPECT_EQ(CAstMergeRulesPrototype::MetaTypeId(), rules.toVariant().userType());
    // A new rule set merges missing, excess and different elements and keeps equal ones.
    const auto held = rules.toVariant().value<CAstMergeRulesPrototype::QPtrObject>();
    // The pointer is empty when the variant holds another type, so the test has to stop here
    // before the fields are read.
    ASSERT_TRUE(held);
    EXPECT_EQ(ProgramParser2::RULE_MERGE, held->defaultRule.enmWhenMissing);
    EXPECT_EQ(ProgramParser2::RULE_MERGE, held->defaultRule.enmWhenExcess);
    EXPECT_EQ(ProgramParser2::RULE_MERGE, held->defaultRule.enmWhenDifferent);
    EXPECT_EQ(ProgramParser2::RULE_KEEP, held->defaultRule.enmWhenEqual);
    EXPECT_TRUE(held->lstRules.empty());
}

TEST(ProgramParserScriptObjects, MergeRuleConstants)
{
    stParserEngine s;
    // Scripts can reach the constants in three ways: on the constructor, through the prototype's
    // metaobject and through an instance. The numbers matter too, since scripts may pass them
    // literally, as the next test does with 2 and 3.
    EXPECT_EQ("0 1 2 3", s.Text("[CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP, "
                                "CAstMergeRules.RULE_KEEP_SKIP_CHILD, "
                                "CAstMergeRules.RULE_UNDEFINED].join(' ')"));
    EXPECT_EQ("2 3", s.Text("var m = CAstMergeRules.prototype.metaobject; "
                            "[m.RULE_KEEP_SKIP_CHILD, m.RULE_UNDEFINED].join(' ')"));
    EXPECT_EQ("3", s.Text("new CAstMergeRules().metaobject.RULE_UNDEFINED"));
}

TEST(ProgramParserScriptObjects, RuleMethodsFillTheRuleSet)
{
    stParserEngine s;
    // The arguments of SetDefaultRule go to missing, excess, different and equal in that order, so
    // (RULE_KEEP, 2, 3, 9) puts 9 into enmWhenEqual. Backslashes are escaped twice, once for C++
    // and once for the script: four of them in this source become the single one in App\Entity.
    const QScriptValue value =
        s.Eval("var r = new CAstMergeRules();"
               "r.SetDefaultRule(CAstMergeRules.RULE_KEEP, 2, 3, 9);"
               "r.AddRuleByName(true, 'getId', 0, 1, 2, 3);"
               "r.AddRuleByType(false, 'function', 1, 1, 1, 1);"
               "r.AddRuleByTypeName(true, 'class', 'Book', 0, 0, 0, 0);"
               "r.AddRuleByTypeNameNamespace(true, 'class', 'Book', 'App\\\\Entity', 3, 3, 3, 3);"
               "r");
    const auto rules = value.toVariant().value<CAstMergeRulesPrototype::QPtrObject>();
    ASSERT_TRUE(rules);
    EXPECT_EQ(ProgramParser2::RULE_KEEP, rules->defaultRule.enmWhenMissing);
    EXPECT_EQ(ProgramParser2::RULE_KEEP_SKIP_CHILD, rules->defaultRule.enmWhenExcess);
    EXPECT_EQ(ProgramParser2::RULE_UNDEFINED, rules->defaultRule.enmWhenDifferent);
    // No range check: the number stays what the script gave.
    EXPECT_EQ(9, static_cast<int>(rules->defaultRule.enmWhenEqual));
    // One entry for each of the four Add calls; SetDefaultRule adds none, as the default is kept
    // apart from the list.
    EXPECT_EQ(4u, rules->lstRules.size());
    // The pointer taken before this call sees the change, so the script and C++ share one rule set
    // and not copies. ClearRules empties the list but leaves the default rule, which
    // OneRuleSetServesSeveralMerges relies on.
    s.Eval("r.ClearRules()");
    EXPECT_TRUE(rules->lstRules.empty());
    EXPECT_EQ(ProgramParser2::RULE_KEEP, rules->defaultRule.enmWhenMissing);
}

TEST(ProgramParserScriptObjects, ManipulatorParsesSavesAndRoundTripsAstFiles)
{
    stParserEngine s;
    // The tree is invalidated before it is saved, and the check below expects no "ast-modified" in
    // the file even so. The second manipulator never sees the PHP source: it loads the XML alone,
    // so equal bytes at the end show that the XML carries all that is needed to write this source
    // back, blanks and line ends included.
    EXPECT_EQ(
        "true true true true",
        s.Text("var m = new CPhpManipulator();"
               "var a = m.ParseSourceFile(fixtures + '/entity.php'); m.InvalidateAllElements();"
               "var b = m.SaveAstFile(dir + '/entity.xml');"
               "var l = new CPhpManipulator();"
               "var c = l.LoadAstFile(dir + '/entity.xml');"
               "var d = l.SaveSourceFile(dir + '/entity.php');"
               "[a, b, c, d].join(' ')"));
    EXPECT_EQ(AstTest::ReadBytes(AstTest::PhpFixture("entity.php")),
              AstTest::ReadBytes(s.Path("entity.php")));
    // Saved without modified marks.
    EXPECT_EQ(std::string::npos, AstTest::ReadBytes(s.Path("entity.xml")).find("ast-modified"));
    // A source that does not parse gives false and raises nothing, unlike LoadAstFile on a missing
    // file, which throws. Scripts have to test the result.
    EXPECT_EQ("false", s.Text("m.ParseSourceFile(fixtures + '/unterminated_heredoc.php')"));
}

TEST(ProgramParserScriptObjects, ReformatAstDefaults)
{
    stParserEngine s;
    const std::string source = "<?php\nclass Book {\nfunction a() { return 1; }\nprivate $b;\n"
                               "function withAVeryLongName($first, $second, $third, $fourth) "
                               "{ return $first; }\n}\n";
    ScriptTest::WriteFile(s.Path("in.php"), source);
    // All three runs start from the same file and prepare the tree with the same two calls, so the
    // arguments of ReformatAst are the one difference between the outputs. The first run leaves
    // the last three out and the second spells them out, which pins the defaults.
    s.Eval("var m = new CPhpManipulator(); m.ParseSourceFile(dir + '/in.php');"
           "m.RemoveAllWhitespaces(); m.InvalidateAllElements(); m.ReformatAst(true);"
           "m.SaveSourceFile(dir + '/short.php');"
           "var f = new CPhpManipulator(); f.ParseSourceFile(dir + '/in.php');"
           "f.RemoveAllWhitespaces(); f.InvalidateAllElements();"
           "f.ReformatAst(true, 80, '\\n', '  '); f.SaveSourceFile(dir + '/full.php');"
           "var o = new CPhpManipulator(); o.ParseSourceFile(dir + '/in.php');"
           "o.RemoveAllWhitespaces(); o.InvalidateAllElements();"
           "o.ReformatAst(true, 30, '\\r\\n', '\\t'); o.SaveSourceFile(dir + '/other.php');");
    const std::string shortForm = ScriptTest::ReadFile(s.Path("short.php"));
    EXPECT_EQ(ScriptTest::ReadFile(s.Path("full.php")), shortForm);
    // Without this the equality above would also hold if ReformatAst ignored its arguments
    // altogether.
    EXPECT_NE(ScriptTest::ReadFile(s.Path("other.php")), shortForm);
    EXPECT_NE(std::string::npos, shortForm.find("\n  ")) << shortForm;
}

TEST(ProgramParserScriptObjects, UnitTestSavesWriteNothing)
{
    stParserEngine s;
    EXPECT_EQ("false false false",
              s.Text("var m = new CPhpManipulator(); m.ParseSourceFile(fixtures + '/entity.php');"
                     "[m.UnitTestSaveAstFile(dir + '/a.xml'),"
                     " m.UnitTestSaveAstFile(dir + '/b.xml', true),"
                     " m.UnitTestSaveSourceFile(dir + '/c.php')].join(' ')"));
    // The returned false does not tell whether a file was created, so the folder itself is checked
    // for the three names.
    for (const char* name : {"a.xml", "b.xml", "c.php"})
        EXPECT_FALSE(ScriptTest::Exists(s.Path(name))) << name;
}

TEST(ProgramParserScriptObjects, RegisterDefaultNamespaceTrimsBothSides)
{
    stParserEngine s;
    // The second argument is a list split at commas, and each name loses the blanks, tabs and line
    // ends around it: ' Entity ,\tTable\n' registers Entity and Table. The namespace is trimmed in
    // the same way, so the lookups below find it without its outer blanks.
    const QScriptValue value =
        s.Eval("var m = new CPhpManipulator();"
               "m.RegisterDefaultNamespaceForAnnotations(' \\tDoctrine\\\\ORM\\\\Mapping \\n',"
               " ' Entity ,\\tTable\\n'); m");
    const auto manipulator = value.toVariant().value<CPhpManipulatorPrototype::QPtrObject>();
    ASSERT_TRUE(manipulator);
    ProgramParser2::CAstNamespaceManager& manager = manipulator->GetNamespaceManager();
    for (const wchar_t* name : {L"Entity", L"Table"}) {
        EXPECT_EQ("Doctrine\\ORM\\Mapping", Narrow(manager.GetDefaultNamespaceForAnnotation(
                                                String::CSmartString<wchar_t>(name))));
    }

    // The detector's registration serves its scans.
    ScriptTest::WriteFile(s.Path("bare.php"), "<?php\n/**\n * @Table\n */\nclass A {}\n");
    // The file says just @Table, while the search names the full Doctrine\ORM\Mapping\Table. The
    // first scan cannot connect the two and gives false; once the default namespace is registered
    // for Table, the same detector finds it in the same file. Both scans share all other settings,
    // so the registration alone flips the result.
    EXPECT_EQ("false true",
              s.Text("var d = new CProgramAnnotationsDetector();"
                     "d.InsertSearchedAnnotations('Doctrine\\\\ORM\\\\Mapping\\\\Table');"
                     "var before = d.ScanFile(dir + '/bare.php');"
                     "d.RegisterDefaultNamespaceForAnnotations(' Doctrine\\\\ORM\\\\Mapping ',"
                     " 'Entity , Table ');"
                     "[before, d.ScanFile(dir + '/bare.php')].join(' ')"));
}

TEST(ProgramParserScriptObjects, OneRuleSetServesSeveralMerges)
{
    stParserEngine s;
    ScriptTest::WriteFile(s.Path("user.php"), kUserFile);
    ScriptTest::WriteFile(s.Path("generated.php"), kGeneratedFile);
    // The generated tree g is parsed once and merged into two targets, so the first merge must
    // leave both it and the rule set usable. In the first merge the rule for functions says keep
    // in all four cases, which overrides the default for getId. ClearRules then removes that rule
    // but not the default, whose RULE_MERGE for missing elements brings getId into the second
    // target while RULE_KEEP for excess ones leaves getTitle there.
    EXPECT_EQ("true true",
              s.Text("var g = new CPhpManipulator(); g.ParseSourceFile(dir + '/generated.php');"
                     "var rules = new CAstMergeRules();"
                     "rules.SetDefaultRule(CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP,"
                     " CAstMergeRules.RULE_MERGE, CAstMergeRules.RULE_KEEP);"
                     "rules.AddRuleByType(true, 'function', CAstMergeRules.RULE_KEEP,"
                     " CAstMergeRules.RULE_KEEP, CAstMergeRules.RULE_KEEP,"
                     " CAstMergeRules.RULE_KEEP);"
                     "var one = new CPhpManipulator(); one.ParseSourceFile(dir + '/user.php');"
                     "var a = one.MergeWithAst(g, rules); one.SaveSourceFile(dir + '/one.php');"
                     "rules.ClearRules();"
                     "var two = new CPhpManipulator(); two.ParseSourceFile(dir + '/user.php');"
                     "var b = two.MergeWithAst(g, rules); two.SaveSourceFile(dir + '/two.php');"
                     "[a, b].join(' ')"));
    // With the rule on functions, nothing about functions changes.
    EXPECT_EQ(kUserFile, ScriptTest::ReadFile(s.Path("one.php")));
    // Without it the default rule adds the generated function and keeps the user's.
    const std::string two = ScriptTest::ReadFile(s.Path("two.php"));
    // Looks for the names alone and leaves open where the merge puts the new function.
    EXPECT_NE(std::string::npos, two.find("getTitle")) << two;
    EXPECT_NE(std::string::npos, two.find("getId")) << two;
}

TEST(ProgramParserScriptObjects, ForeignThisAndWrongArgumentsRaiseScriptErrors)
{
    stParserEngine s;
    s.Eval("var m = new CPhpManipulator(); var r = new CAstMergeRules();"
           "var d = new CProgramAnnotationsDetector();");
    // Borrowing a method through call() hands it a foreign object as this. The methods check the
    // type first and raise a script error, for another parser object as well as for a plain {}.
    EXPECT_EQ("Error: this object isn't a CPhpManipulator",
              s.Error("CPhpManipulator.prototype.InvalidateAllElements.call(r)"));
    EXPECT_EQ("Error: this object isn't a CAstMergeRules",
              s.Error("CAstMergeRules.prototype.ClearRules.call({})"));
    EXPECT_EQ("Error: this object isn't a CProgramAnnotationsDetector",
              s.Error("CProgramAnnotationsDetector.prototype.ScanFile.call(m, dir)"));
    // Arguments are numbered from 1 in the messages. The next line passes a proper manipulator
    // first, so the complaint moves on to argument 2.
    EXPECT_EQ("Error: argument 1 isn't a CPhpManipulator", s.Error("m.MergeWithAst(d, r)"));
    EXPECT_EQ("Error: argument 2 isn't a CAstMergeRules", s.Error("m.MergeWithAst(m, m)"));
    // The counterpart to the refusals: with the right types the call goes through, even though the
    // manipulator given has parsed nothing.
    EXPECT_EQ("true", s.Text("m.MergeWithAst(new CPhpManipulator(), r)"));
}

TEST(ProgramParserScriptObjects, ForwardedFailuresReachTheCallerOfTheScript)
{
    stParserEngine s;
    try {
        // The native exception has to leave the engine and reach the C++ caller of Eval. If Eval
        // returned in the ordinary way, with 'after' or with an error value, the next line would
        // report it.
        s.Eval("var m = new CPhpManipulator(); m.LoadAstFile(dir + '/missing.xml'); 'after'");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception&) {
    }

    // The second case gets an engine of its own, so nothing that the first failure left behind can
    // influence it.
    stParserEngine t;
    try {
        // The folder exists but cannot be read as a file, which makes the scan fail on opening;
        // the message has to carry the path.
        t.Eval("var d = new CProgramAnnotationsDetector(); d.ScanFile(dir); 'after'");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't scan file [" + t.folder + "]. File can't be opened.",
                  Narrow(e.GetErrorMessage()));
    }
}

TEST(ProgramParserScriptObjects, ScannerScriptPicksTheEntityFiles)
{
    // Follows a complete scan: the mask has to be added before Enumerate, and the searched
    // annotation, stop mark and length limit before the first ScanFile. The substr call cuts off
    // the root and its slash, so app + '/src/Entity/Book.php' becomes 'src/Entity/Book.php'. The
    // script does not sort, hence the expected order is the one in which GetFoundFiles lists the
    // files.
    stParserEngine s;
    const std::string found = s.Text(
        "var e = new CFileEnumerator();"
        "e.AddFileMask('*.php', CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);"
        "e.Enumerate(app);"
        "var d = new CProgramAnnotationsDetector();"
        "d.InsertSearchedAnnotations('Doctrine\\\\ORM\\\\Mapping\\\\Entity');"
        "d.InsertStopMarks('function');"
        "d.SetMaximumScanLength(4096);"
        "var files = e.GetFoundFiles(), entities = [];"
        "for (var i = 0; i < files.length; ++i)"
        "  if (d.ScanFile(files[i])) entities.push(files[i].substr(app.length + 1));"
        "entities.join(' ')");
    EXPECT_EQ("src/Entity/Author.php src/Entity/Book.php", found);
}

namespace
{

// Reads the files one by one as the import did, and as one batch of the given threads: the
// script variables "single" and "batched" name the documents in input order ("" for a file
// that does not parse).
const char kReadBothWays[] =
    "var keep = [];"
    "function manipulator() {"
    "  var m = new CPhpManipulator();"
    "  m.RegisterDefaultNamespaceForAnnotations('Doctrine\\\\ORM\\\\Mapping', 'Entity,Table,Id,Column');"
    "  return m;"
    "}"
    "function wrapping(path) { return { 'source-path': path, 'import-path': dir, module: 'Shop' }; }"
    "function readOne(path) {"
    "  var m = manipulator();"
    "  if (!m.ParseSourceFile(path)) return '';"
    "  m.OptimizeAstTree();"
    "  var ast = new CTemporaryFile('t', '.xml'), classes = new CTemporaryFile('t', '.xml'),"
    "      wrapped = new CTemporaryFile('t', '.xml');"
    "  keep.push(ast, classes, wrapped);"
    "  m.SaveAstFile(ast.GetFileName());"
    "  MLTools.XslTransformation(ast.GetFileName(), stylesheet, classes.GetFileName());"
    "  MLTools.XslTransformation(classes.GetFileName(), wrapper, wrapped.GetFileName(), wrapping(path));"
    "  return wrapped.GetFileName();"
    "}"
    "var files = [fixtures + '/entity.php', fixtures + '/unterminated_heredoc.php',"
    "             fixtures + '/unprefixed.php', fixtures + '/empty.php', fixtures + '/utf8.php'];"
    "var single = [], batched = [], parameters = [];"
    "for (var i = 0; i < files.length; ++i) { single.push(readOne(files[i])); parameters.push(wrapping(files[i])); }"
    "var batch = manipulator().TransformSourceFiles(files, stylesheet,"
    "                                              { stylesheet: wrapper, parameters: parameters }, threads);"
    "var failed = [];"
    "for (var i = 0; i < batch.Count(); ++i) {"
    "  try { batched.push(batch.Take(i)); }"
    "  catch (e) { batched.push(''); failed.push(i + ' ' + ScriptFailure.Take().reason); }"
    "}";

} // namespace

TEST(ProgramParserScriptObjects, TransformSourceFilesGivesWhatTheOneByOneCallsGive)
{
    const std::string stylesheets = TolviTest::DataDir() + "/../../data/gfs/files/stylesheets/";
    // The batch must give the same documents in the same order whether one thread or four do the
    // work.
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(threads);
        stParserEngine s;
        s.Set("stylesheet", stylesheets + "doctrine2-annotations-source.xsl");
        s.Set("wrapper", stylesheets + "import-source.xsl");
        s.Eval(std::string("var threads = ") + threads + ";");
        // Reads the variables stylesheet, wrapper and threads, so all three must be set before. It
        // leaves single, batched and failed as globals; keep and batch are globals too and hold
        // the temporary files and the batch while C++ reads the paths.
        s.Eval(kReadBothWays);
        ASSERT_EQ("5", s.Text("batched.length"));
        // Slots 1 and 3 are both empty but for different reasons: Take(1) raised a failure, which
        // the script caught and replaced by '', while Take(3) itself returned an empty text. That
        // is why failed has one entry and not two.
        EXPECT_EQ("", s.Text("batched[1]"));
        EXPECT_EQ("", s.Text("batched[3]"));
        // The file that does not parse fails with its reason; the empty one is no source.
        EXPECT_EQ("1", s.Text("failed.length"));
        // An entry is the index, a blank and the reason, so finding "1 " at position 0 shows that
        // the failure belongs to the second file.
        EXPECT_EQ(0u, s.Text("failed[0]").find("1 ")) << s.Text("failed[0]");
        EXPECT_NE(std::string::npos, s.Text("failed[0]").find("Can't find end of heredoc mark"))
            << s.Text("failed[0]");
        for (int i = 0; i < 5; ++i) {
            const std::string index = std::to_string(i);
            const std::string single = s.Text("single[" + index + "]");
            const std::string batched = s.Text("batched[" + index + "]");
            // Stops the test when one way gives a document and the other does not; otherwise an
            // empty name would be read as a file below.
            ASSERT_EQ(single.empty(), batched.empty()) << i;
            if (!single.empty()) {
                const std::string document = ScriptTest::ReadFile(single);
                // Makes sure that the reference was really wrapped, since two documents that both
                // lack the wrapping would compare equal too.
                EXPECT_NE(document.find("import-source"), std::string::npos);
                EXPECT_EQ(document, ScriptTest::ReadFile(batched)) << i;
            }
        }
        // Five files give the valid positions 0 to 4. The message names the position asked for
        // first and the count second, and the error is one that a script can catch.
        EXPECT_EQ("RangeError: no file [5] among [5]", s.Error("batch.Take(5)"));
    }
}

TEST(ProgramParserScriptObjects, TransformSourceFilesWrapsTheClassesAsTheirReadFileWouldGiveThem)
{
    // The wrapping counts what it is given: the blanks of a saved and read document are gone,
    // an attribute without text has one.
    const char* const kClasses[] = {
        // Elements and attributes alone.
        "<xsl:template match='/'><classes><xsl:for-each select='//class'>"
        "<class name='{@name}'><xsl:attribute name='empty'/><method/></class>"
        "</xsl:for-each></classes></xsl:template>",
        // Blanks, a comment and a namespace, which a read changes or keeps differently.
        "<xsl:template match='/'><classes xmlns:c='urn:c'><xsl:text> </xsl:text>"
        "<xsl:for-each select='//class'><c:class name='{@name}'/><xsl:comment>c</xsl:comment>"
        "<xsl:text>&#10;</xsl:text></xsl:for-each></classes></xsl:template>"};
    // Opens both stylesheets of this test; each of them adds the closing tag itself.
    const std::string kHead =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    for (const char* classes : kClasses) {
        SCOPED_TRACE(classes);
        stParserEngine s;
        ScriptTest::WriteFile(s.Path("classes.xsl"), kHead + classes + "</xsl:stylesheet>");
        // This wrapper wraps nothing. It counts the nodes, texts, empty attributes and named
        // elements of the classes document, so a tree handed over by the batch that differs from a
        // saved and reread one shows up as a different number.
        ScriptTest::WriteFile(
            s.Path("count.xsl"),
            kHead +
                "<xsl:template match='/'><counts nodes='{count(//node())}'"
                " texts='{count(//text())}' empty='{count(//@*[. = \"\"])}'"
                " names='{count(//*[@name])}'/>"
                "</xsl:template></xsl:stylesheet>");
        s.Set("stylesheet", s.Path("classes.xsl"));
        s.Set("wrapper", s.Path("count.xsl"));
        s.Eval("var threads = 4;");
        s.Eval(kReadBothWays);
        // Positions 1 and 3 are left out because they hold an empty text and no path: the file
        // that does not parse and the empty one.
        for (int i : {0, 2, 4}) {
            const std::string index = std::to_string(i);
            const std::string single = ScriptTest::ReadFile(s.Text("single[" + index + "]"));
            EXPECT_NE(single.find("<counts"), std::string::npos) << single;
            EXPECT_EQ(single, ScriptTest::ReadFile(s.Text("batched[" + index + "]"))) << i;
        }
    }
}

TEST(ProgramParserScriptObjects, TheAnnotationsStylesheetWrapsInOnePassAsTheWrapperDoes)
{
    // Every PHP file of the Doctrine 2 fixtures, those that do not parse among them.
    std::vector<std::string> paths;
    const std::filesystem::path imports = TolviTest::DataDir() + "/import";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(imports)) {
        const std::string path = entry.path().string();
        // The recursion covers all import fixtures, so the path decides which ones count: .php
        // files below a folder whose name starts with "doctrine2-" or is "php-modern".
        if (entry.is_regular_file() && entry.path().extension() == ".php" &&
            (path.find("/doctrine2-") != std::string::npos ||
             path.find("/php-modern/") != std::string::npos))
            paths.push_back(path);
    }
    // Directory iteration has no defined order; sorting gives each file the same index in every
    // run.
    std::sort(paths.begin(), paths.end());
    // A wrong data folder or a renamed fixture would otherwise leave a short or empty list with
    // which the comparisons pass unnoticed.
    ASSERT_GT(paths.size(), 30u);
    std::string list;
    // Builds the inside of a script array, such as 'a.php','b.php', with a comma before each entry
    // but the first.
    for (const std::string& path : paths)
        list += (list.empty() ? "'" : ",'") + path + "'";
    const std::string stylesheets = TolviTest::DataDir() + "/../../data/gfs/files/stylesheets/";
    stParserEngine s;
    s.Set("stylesheet", stylesheets + "doctrine2-annotations-source.xsl");
    s.Set("wrapper", stylesheets + "import-source.xsl");
    // The reference run reduces the tree with the annotations stylesheet and then applies the
    // wrapper. The other run passes no first stylesheet and puts the annotations stylesheet in the
    // wrapper's place, with the parameter wrap set to 'yes'. A failure becomes a text starting
    // with "failed: ", so the reasons are compared as well, and the accented letter in module
    // checks that both ways write it alike.
    s.Eval("var files = [" + list + "];"
           "function manipulator() {"
           "  var m = new CPhpManipulator();"
           "  m.RegisterDefaultNamespaceForAnnotations('Doctrine\\\\ORM\\\\Mapping', 'Entity,Table,Id,Column');"
           "  return m;"
           "}"
           "function parameters(wrap) {"
           "  var all = [];"
           "  for (var i = 0; i < files.length; ++i) {"
           "    var p = { 'source-path': files[i], 'import-path': dir, module: 'Shop\\u00e9' };"
           "    if (wrap) p.wrap = 'yes';"
           "    all.push(p);"
           "  }"
           "  return all;"
           "}"
           "function taken(batch) {"
           "  var all = [];"
           "  for (var i = 0; i < batch.Count(); ++i) {"
           "    try { all.push(String(batch.Take(i))); }"
           "    catch (e) { all.push('failed: ' + ScriptFailure.Take().reason); }"
           "  }"
           "  return all;"
           "}"
           "var twoPasses = taken(manipulator().TransformSourceFiles(files, stylesheet,"
           "    { stylesheet: wrapper, parameters: parameters(false) }, 4));"
           "var onePass = taken(manipulator().TransformSourceFiles(files, '',"
           "    { stylesheet: stylesheet, parameters: parameters(true) }, 4));");
    ASSERT_EQ(std::to_string(paths.size()), s.Text("onePass.length"));
    int wrapped = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string index = std::to_string(i);
        const std::string two = s.Text("twoPasses[" + index + "]");
        const std::string one = s.Text("onePass[" + index + "]");
        // An empty text or a failure is no path, so the texts themselves are compared and no file
        // is read. The rfind call with position 0 tests whether the text starts with "failed: ".
        if (two.empty() || two.rfind("failed: ", 0) == 0) {
            EXPECT_EQ(two, one) << paths[i];
            continue;
        }
        const std::string document = ScriptTest::ReadFile(two);
        EXPECT_NE(document.find("<import-source"), std::string::npos) << paths[i];
        EXPECT_EQ(document, ScriptTest::ReadFile(one)) << paths[i];
        ++wrapped;
    }
    // Counts the documents that were really compared, so the test cannot pass on matching failures
    // alone.
    EXPECT_GT(wrapped, 30);
    // Without "wrap" the stylesheet reduces the tree alone, as before.
    EXPECT_EQ(std::string::npos,
              ScriptTest::ReadFile(s.Text("String(manipulator().TransformSourceFiles(files, "
                                          "stylesheet, null, 1).Take(0))"))
                  .find("import-source"));
}

TEST(ProgramParserScriptObjects, TransformSourceFilesLeavesOutOfTheTreesWhatTheWrappingNames)
{
    stParserEngine s;
    ScriptTest::WriteFile(
        s.Path("count.xsl"),
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><counts classes='{count(//class)}' lines='{count(//new-line)}'"
        " other='{count(//@*[local-name() != \"name\"])}' names='{count(//@name)}'/>"
        "</xsl:template></xsl:stylesheet>");
    s.Set("wrapper", s.Path("count.xsl"));
    s.Set("file", AstTest::PhpFixture("entity.php"));
    // leaveOut names the elements to drop and keep the attributes to retain. Both are set on the
    // wrapping just when leaveOut is given, so counts(null, null) measures the full tree. The
    // batches collect in held because C++ reads the returned path after the function has ended.
    s.Eval("var held = [];"
           "function counts(leaveOut, keep) {"
           "  var wrapping = { stylesheet: wrapper, parameters: [{}] };"
           "  if (leaveOut) { wrapping.leaveOut = leaveOut; wrapping.keep = keep; }"
           "  held.push(new CPhpManipulator().TransformSourceFiles([file], '', wrapping, 1));"
           "  return String(held[held.length - 1].Take(0));"
           "}");
    // "classes lines other names" of the counts document.
    const auto counts = [&](const std::string& call) {
        const std::string document = ScriptTest::ReadFile(s.Text(call));
        std::smatch m;
        // Without a match the whole document is returned, so that the failing expectation prints
        // what the wrapper really wrote.
        if (!std::regex_search(document, m, std::regex("classes=\"(\\d+)\" lines=\"(\\d+)\" "
                                                       "other=\"(\\d+)\" names=\"(\\d+)\"")))
            return document;
        return m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str();
    };
    const std::string full = counts("counts(null, null)");
    std::istringstream fields(full);
    // If the text is a document instead of numbers, the first extraction fails and leaves classes
    // at 0, and the check for one class stops the test with that text.
    int classes = 0, lines = 0, other = 0, names = 0;
    fields >> classes >> lines >> other >> names;
    // The full tree must contain something of each sort that is dropped later, or the zeros below
    // would prove nothing.
    ASSERT_EQ(1, classes) << full;
    ASSERT_GT(lines, 0) << full;
    ASSERT_GT(other, 0) << full;
    // The layout goes, every attribute but the names goes, the names stay.
    EXPECT_EQ("1 0 0 " + std::to_string(names), counts("counts(['new-line'], ['name'])"));
    // With no properties named, every property of what stays is written.
    std::istringstream layoutOnly(counts("counts(['new-line'], [])"));
    // The line count starts at -1 because 0 is the expected result: if the numbers could not be
    // read, it would stay at -1 and fail instead of passing by chance.
    int keptClasses = 0, keptLines = -1, keptOther = 0, keptNames = 0;
    layoutOnly >> keptClasses >> keptLines >> keptOther >> keptNames;
    EXPECT_EQ(0, keptLines);
    EXPECT_GT(keptOther, 0);
    // Dropped new-line elements take their own attributes with them, so this count falls, but not
    // to zero as it does when keep names just 'name'.
    EXPECT_LT(keptOther, other);
    EXPECT_EQ(names, keptNames);
    // Looks at the first field and the blank after it, so "0 " matches a class count of zero
    // whatever the other counts are.
    EXPECT_EQ("0 ", counts("counts(['class'], [])").substr(0, 2));
}

TEST(ProgramParserScriptObjects, TransformSourceFilesRaisesAFilesFailureWhenTheScriptTakesIt)
{
    // A stylesheet that does not load fails in the worker; the failure waits for its file.
    std::string expected;
    {
        stParserEngine s;
        // The same missing stylesheet is first used in a single call, whose message becomes the
        // reference for the batch, so the test does not spell out its wording.
        s.Set("stylesheet", TolviTest::TempHome() + "/missing.xsl");
        try {
            s.Eval("var m = new CPhpManipulator(); m.ParseSourceFile(fixtures + '/entity.php');"
                   "var ast = new CTemporaryFile('t', '.xml'), out = new CTemporaryFile('t', '.xml');"
                   "m.SaveAstFile(ast.GetFileName());"
                   "MLTools.XslTransformation(ast.GetFileName(), stylesheet, out.GetFileName());");
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            expected = Narrow(e.GetErrorMessage());
        }
    }
    // An empty reference could equal an empty message later and hide a lost error text.
    ASSERT_FALSE(expected.empty());
    stParserEngine s;
    s.Set("stylesheet", TolviTest::TempHome() + "/missing.xsl");
    // Starting the batch raises nothing, and Take(0) does not either: the empty file gives ''
    // although the stylesheet cannot be loaded. The failure belongs to the second file and comes
    // out at Take(1).
    s.Eval("var files = [fixtures + '/empty.php', fixtures + '/entity.php'];"
           "var batch = new CPhpManipulator().TransformSourceFiles(files, stylesheet, null, 4);"
           "var first = batch.Take(0);");
    EXPECT_EQ("", s.Text("first"));
    try {
        s.Eval("batch.Take(1); 'after'");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(expected, Narrow(e.GetErrorMessage()));
    }
}

TEST(ProgramParserScriptObjects, TransformSourceFilesWithoutStylesheetTakesTheTreeAsParsedOrOptimised)
{
    // Each way of reading, one by one: the tree saved, optimised or not, and wrapped or not.
    const char kOneByOne[] =
        "var keep = [];"
        "function readOne(path, optimize, wrap) {"
        "  var m = new CPhpManipulator();"
        "  if (!m.ParseSourceFile(path)) return '';"
        "  if (optimize) m.OptimizeAstTree();"
        "  var ast = new CTemporaryFile('t', '.xml'), wrapped = new CTemporaryFile('t', '.xml');"
        "  keep.push(ast, wrapped);"
        "  m.SaveAstFile(ast.GetFileName());"
        "  if (!wrap) return ast.GetFileName();"
        "  MLTools.XslTransformation(ast.GetFileName(), wrapper, wrapped.GetFileName(),"
        "                            { 'source-path': path, 'import-path': dir, module: 'App' });"
        "  return wrapped.GetFileName();"
        "}"
        "var files = [fixtures + '/entity.php', fixtures + '/unterminated_heredoc.php',"
        "             fixtures + '/utf8.php'];"
        "function readAll(optimize, wrap) {"
        "  var parameters = [];"
        "  for (var i = 0; i < files.length; ++i)"
        "    parameters.push({ 'source-path': files[i], 'import-path': dir, module: 'App' });"
        "  var batch = new CPhpManipulator().TransformSourceFiles(files, '',"
        "      wrap ? { stylesheet: wrapper, parameters: parameters } : null, 4, optimize);"
        "  keep.push(batch);"
        "  var names = [];"
        "  for (var i = 0; i < batch.Count(); ++i) {"
        "    try { names.push(batch.Take(i)); }"
        "    catch (e) { names.push('failed: ' + ScriptFailure.Take().reason); }"
        "  }"
        "  return names;"
        "}";
    const std::string stylesheets = TolviTest::DataDir() + "/../../data/gfs/files/stylesheets/";
    // Keeps the contents and not the paths, since each engine ends with its round of the loop
    // while the comparison comes after all four.
    std::map<std::string, std::string> entity;
    for (const bool optimize : {false, true}) {
        for (const bool wrap : {false, true}) {
            // Serves twice: as the last arguments in the script calls, for example "true, false"
            // for optimised but not wrapped, and as the key of the map.
            const std::string flags = std::string(optimize ? "true" : "false") + ", " +
                                      (wrap ? "true" : "false");
            SCOPED_TRACE(flags);
            stParserEngine s;
            s.Set("wrapper", stylesheets + "import-source.xsl");
            // Defines the functions and the file list only; wrapper must be set before readAll or
            // a wrapping readOne is called.
            s.Eval(kOneByOne);
            s.Eval("var batched = readAll(" + flags + ");");
            ASSERT_EQ("3", s.Text("batched.length"));
            // The second file does not parse, so its slot holds the caught reason; the other two
            // hold paths and are compared below.
            EXPECT_EQ(0u, s.Text("batched[1]").find("failed: ")) << s.Text("batched[1]");
            for (int i : {0, 2}) {
                const std::string index = std::to_string(i);
                const std::string single =
                    ScriptTest::ReadFile(s.Text("readOne(files[" + index + "], " + flags + ")"));
                EXPECT_NE(single.find("<ast"), std::string::npos);
                // The wrapping must be there exactly when it was asked for; a batch and a single
                // call that both ignored the flag would otherwise still agree.
                EXPECT_EQ(wrap, single.find("<import-source") != std::string::npos);
                EXPECT_EQ(single, ScriptTest::ReadFile(s.Text("batched[" + index + "]"))) << i;
                if (i == 0)
                    entity[flags] = single;
            }
        }
    }
    // The optimiser changes this tree, so each reading above is its own.
    EXPECT_NE(entity["false, false"], entity["true, false"]);
    EXPECT_NE(entity["false, true"], entity["true, true"]);
}
