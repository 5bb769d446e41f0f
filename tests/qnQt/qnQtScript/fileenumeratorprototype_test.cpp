/*
 * Checks the file enumerator that scripts see, by running short scripts against a small real
 * folder tree. An stTree makes the folder, publishes its path to scripts as dir and holds the
 * engine; the scripts add rules, call Enumerate and read the result lists, which Strings turns
 * into C++ vectors. Variables declared by a script stay in the engine, so a later Eval in the same
 * test can go on with the same e. Failures of the enumerator leave Eval as C++ exceptions, while
 * misuse of the constructor or a method comes back as an error value. The last test reads the size
 * limit from the process-wide settings without an engine.
 */
#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratorprototype.h>

#include "scripttestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using ScriptTest::stEngine;
using ScriptTest::WriteFile;

namespace
{

// A value without a length property gives 0 here and so an empty vector, not a failure.
std::vector<std::string> Strings(const QScriptValue& array)
{
    std::vector<std::string> result;
    const int length = array.property("length").toInt32();
    for (int i = 0; i < length; ++i)
        result.push_back(array.property(i).toString().toStdString());
    return result;
}

// root: Alpha.TXT, b.txt, B.txt, empty.dat (0 bytes), data.xml, sub/Inner.txt, skip/hidden.txt
struct stTree {
    stTree() : root(ScriptTest::MakeFolder())
    {
        // The contents matter for their sizes, which the size rules test: 5 bytes here and in
        // Inner.txt, 1 in b.txt and B.txt, 4 in data.xml, 6 in hidden.txt.
        WriteFile(root + "/Alpha.TXT", "alpha");
        WriteFile(root + "/b.txt", "b");
        // Differs from b.txt only in letter case, so the tree needs a file system that tells the
        // two apart.
        WriteFile(root + "/B.txt", "B");
        WriteFile(root + "/empty.dat", "");
        WriteFile(root + "/data.xml", "<x/>");
        mkdir((root + "/sub").c_str(), 0755);
        WriteFile(root + "/sub/Inner.txt", "inner");
        mkdir((root + "/skip").c_str(), 0755);
        WriteFile(root + "/skip/hidden.txt", "hidden");
        s.Set("dir", root);
    }
    // The found files' names below the root, sorted, for rules whose order does not matter.
    std::vector<std::string> Found(const std::string& rules)
    {
        // Builds a new enumerator on each call, so the rules of one table row can't leak into the
        // next although the engine is shared.
        std::vector<std::string> names =
            Strings(s.Eval("var e = new CFileEnumerator(); " + rules +
                           " e.Enumerate(dir); e.GetFoundFiles(false)"));
        // Cuts the root and the slash after it: "<root>/sub/Inner.txt" becomes "sub/Inner.txt".
        for (std::string& name : names)
            name = name.substr(root.size() + 1);
        // Sorts by byte value, capitals first, so expected lists must name B.txt before b.txt.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
    stEngine s;
};

} // namespace

TEST(CFileEnumeratorPrototype, RulesSelectTheFiles)
{
    stTree t;
    typedef std::vector<std::string> TNames;
    // The scripts pass through two levels of escapes: four backslashes here are two in the script
    // and one in the expression, so '.lpha\\\\..*' asks for a literal dot after "lpha". In the
    // short rows a bare 0, 0 acts as a wildcard that includes. Two including rules add up, as with
    // *.xml and *.dat, while an exclusion takes away from what was included: 'b*' removes both
    // b.txt and B.txt.
    const struct {
        const char* rules;
        TNames expected;
    } rows[] = {
        {"",
         {"Alpha.TXT", "B.txt", "b.txt", "data.xml", "empty.dat", "skip/hidden.txt",
          "sub/Inner.txt"}},
        // Wildcards ignore letter case.
        {"e.AddFileMask('*.txt', CFileEnumerator.MASK_WILDCARD, CFileEnumerator.FILE_INCLUDE);",
         {"Alpha.TXT", "B.txt", "b.txt", "skip/hidden.txt", "sub/Inner.txt"}},
        // A regular expression must match the whole name.
        {"e.AddFileMask('lpha', CFileEnumerator.MASK_REGEX, CFileEnumerator.FILE_INCLUDE);", {}},
        {"e.AddFileMask('.lpha\\\\..*', CFileEnumerator.MASK_REGEX, 0);", {"Alpha.TXT"}},
        // Rules in order: an exclusion that is not passed refuses at once.
        {"e.AddFileMask('*.txt', 0, 0); e.AddFileMask('b*', 0, CFileEnumerator.FILE_EXCLUDE);",
         {"Alpha.TXT", "skip/hidden.txt", "sub/Inner.txt"}},
        {"e.AddFileMask('*.xml', 0, 0); e.AddFileMask('*.dat', 0, 0);", {"data.xml", "empty.dat"}},
        // A directory refused by name is neither listed nor walked.
        {"e.AddDirMask('SKIP', 0, CFileEnumerator.FILE_EXCLUDE); e.AddFileMask('*.txt', 0, 0);",
         {"Alpha.TXT", "B.txt", "b.txt", "sub/Inner.txt"}},
        {"e.AddFullFilePathMask('*/sub/*', 0, 0);", {"sub/Inner.txt"}},
        // Size rules: not above 0 admits only empty files.
        {"e.AddFileSizeRule(0, CFileEnumerator.FILESIZE_MAXIMUM);", {"empty.dat"}},
        {"e.AddFileSizeRule(4, CFileEnumerator.FILESIZE_EXACT);", {"data.xml"}},
        {"e.AddFileSizeRule(5, CFileEnumerator.FILESIZE_MINIMUM);",
         {"Alpha.TXT", "skip/hidden.txt", "sub/Inner.txt"}},
        {"e.AddFileMask('*.txt', 0, 0); e.ResetAllRules();",
         {"Alpha.TXT", "B.txt", "b.txt", "data.xml", "empty.dat", "skip/hidden.txt",
          "sub/Inner.txt"}},
    };
    // The rows have no names, so a mismatch prints the row's script.
    for (const auto& row : rows)
        EXPECT_EQ(t.Found(row.rules), row.expected) << row.rules;
}

TEST(CFileEnumeratorPrototype, DirectoriesFollowTheirRules)
{
    stTree t;
    // The root itself is not among the found directories, and the paths are full ones.
    const std::vector<std::string> all =
        Strings(t.s.Eval("var e = new CFileEnumerator(); e.Enumerate(dir); e.GetFoundDirs()"));
    EXPECT_EQ(all, (std::vector<std::string>{t.root + "/skip", t.root + "/sub"}));
    // The 1 in third place acts as an exclusion. e stays in the engine and is asked again below
    // for what it left out.
    const std::vector<std::string> refused = Strings(
        t.s.Eval("var e = new CFileEnumerator(); e.AddDirMask('skip', 0, 1); e.Enumerate(dir); "
                 "e.GetFoundDirs()"));
    EXPECT_EQ(refused, std::vector<std::string>{t.root + "/sub"});
    // Left out by name and not walked: listed apart, cleared by the next walk.
    EXPECT_EQ(Strings(t.s.Eval("e.GetLeftOutDirs()")), std::vector<std::string>{t.root + "/skip"});
    EXPECT_TRUE(Strings(t.s.Eval("var f = new CFileEnumerator(); f.Enumerate(dir); "
                                 "f.GetLeftOutDirs()"))
                    .empty());
}

TEST(CFileEnumeratorPrototype, FailuresOfTheWalkReachTheCaller)
{
    stTree t;
    try {
        // 4 is not a rule type the enumerator knows. The C++ exception has to pass through the
        // script engine and reach the caller with its message intact.
        t.s.Eval("var e = new CFileEnumerator(); e.AddFileSizeRule(1, 4); e.Enumerate(dir)");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()), "Unknown file size rule type");
    }
    try {
        // Runs in the engine that has just seen a failure, so the earlier message must not turn up
        // again.
        t.s.Eval("new CFileEnumerator().Enumerate(dir + '/none')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Directory " + t.root + "/none for enumeration doesn't exists.");
    }
}

TEST(CFileEnumeratorPrototype, SecondEnumerateReplacesOrKeepsTheFirstResult)
{
    stTree t;
    // The false as second argument keeps the first result: one file from sub and one from skip
    // make 2.
    EXPECT_EQ(t.s.Eval("var e = new CFileEnumerator(); e.Enumerate(dir + '/sub'); "
                       "e.Enumerate(dir + '/skip', false); e.GetFoundFiles(false)")
                  .property("length")
                  .toInt32(),
              2);
    // Without that argument the earlier two files are dropped and only the one in skip remains.
    EXPECT_EQ(Strings(t.s.Eval("e.Enumerate(dir + '/skip'); e.GetFoundFiles()")),
              std::vector<std::string>{t.root + "/skip/hidden.txt"});
    EXPECT_TRUE(t.s.Eval("e.Enumerate(dir + '/sub')").toBool());
}

TEST(CFileEnumeratorPrototype, OrderedResultsKeepCaseNeighboursInWalkOrder)
{
    stTree t;
    // The file system decides whether b.txt or B.txt is met first, so the test records the order
    // of the walk instead of assuming one.
    const std::vector<std::string> walk = Strings(
        t.s.Eval("var e = new CFileEnumerator(); e.AddFileMask('*.txt', 0, 0); e.Enumerate(dir); "
                 "e.GetFoundFiles(false)"));
    // Reads the same walk again, this time ordered; no second Enumerate could change the order in
    // between.
    const std::vector<std::string> ordered = Strings(t.s.Eval("e.GetFoundFiles()"));
    std::vector<std::string> bees;
    for (const std::string& path : walk)
        if (path == t.root + "/b.txt" || path == t.root + "/B.txt")
            bees.push_back(path);
    // The sizes are asserted because the lines below index both vectors.
    ASSERT_EQ(bees.size(), 2u);
    ASSERT_EQ(ordered.size(), 5u);
    // The order ignores letter case, so b.txt and B.txt rank as equal and stay as the walk met
    // them. Plain byte order would put B.txt first whatever the walk did.
    EXPECT_EQ(ordered[0], t.root + "/Alpha.TXT");
    EXPECT_EQ(ordered[1], bees[0]);
    EXPECT_EQ(ordered[2], bees[1]);
    EXPECT_EQ(ordered[3], t.root + "/skip/hidden.txt");
    EXPECT_EQ(ordered[4], t.root + "/sub/Inner.txt");
}

TEST(CFileEnumeratorPrototype, NotifierIsToldOfEveryDirectoryStartFirst)
{
    stTree t;
    // The closing expression, seen, is what Eval returns. The excluded directory is not walked and
    // so not reported either.
    const std::vector<std::string> seen = Strings(t.s.Eval(
        "var seen = []; var n = new CFileEnumeratorNotifier(); "
        "n.fceOnDirectory = function(path) { seen.push(path); }; "
        "var e = new CFileEnumerator(n); e.AddDirMask('skip', 0, 1); e.Enumerate(dir); seen"));
    EXPECT_EQ(seen, (std::vector<std::string>{t.root, t.root + "/sub"}));

    // Without "new" and with a callback that is not a function.
    EXPECT_TRUE(t.s.Eval("var m = CFileEnumeratorNotifier(); m.setCallbackOnDirectory(42); "
                         "new CFileEnumerator(m).Enumerate(dir)")
                    .toBool());
    // The setter and the property share one place: what setCallbackOnDirectory stored is read back
    // through fceOnDirectory.
    EXPECT_EQ(t.s.Text("typeof m.fceOnDirectory"), "number");
}

TEST(CFileEnumeratorPrototype, EnumeratorKeepsItsNotifierAlive)
{
    stTree t;
    // The callback does not capture the notifier: only the enumerator refers to it.
    t.s.Eval("var count = 0; function counter(path) { ++count; } "
             "function make() { var n = new CFileEnumeratorNotifier(); n.fceOnDirectory = counter; "
             "return new CFileEnumerator(n); } var e = make();");
    t.s.engine.collectGarbage();
    // The new objects may take over memory freed by the first collection, so a notifier collected
    // too early would be more likely to show.
    t.s.Eval("gc = []; for (var i = 0; i < 1000; ++i) gc.push({});");
    t.s.engine.collectGarbage();
    // Three calls: the root, sub and skip, as no rule excludes a directory here.
    EXPECT_EQ(t.s.Eval("e.Enumerate(dir); count").toInt32(), 3);
}

TEST(CFileEnumeratorPrototype, ConstructorNeedsNewAndMethodsNeedAnEnumerator)
{
    stTree t;
    // Eval returns this error as a value; it doesn't throw as it does for failures of the walk.
    const QScriptValue plain = t.s.Eval("CFileEnumerator()");
    EXPECT_TRUE(plain.isError());
    EXPECT_EQ(plain.toString().toStdString(), "SyntaxError: please use the 'new' operator");
    // Borrows the method for a plain object, so the method has to check what it was called on.
    const QScriptValue other = t.s.Eval("CFileEnumerator.prototype.Enumerate.call({}, dir)");
    EXPECT_TRUE(other.isError());
    EXPECT_EQ(other.toString().toStdString(), "Error: this object isn't a CFileEnumerator");
    // A script error is no stored failure: the next call works.
    EXPECT_TRUE(t.s.Eval("new CFileEnumerator().Enumerate(dir)").toBool());
    EXPECT_EQ(t.s.Text("typeof new CFileEnumerator().GetFoundFiles"), "function");
}

TEST(CFileEnumeratorPrototype, ReadableFilesOnlyHandsTheRefusedEntriesToTheScriptInOrder)
{
    stTree t;
    // A FIFO with a matching name: opening it for reading would normally block until a writer
    // comes, so it must be refused by its type.
    ASSERT_EQ(0, ::mkfifo((t.root + "/z.txt").c_str(), 0600));
    // The link has an ordinary name that passes the mask; what it points to decides the refusal.
    ASSERT_EQ(0, ::symlink("/dev/null", (t.root + "/sub/a.txt").c_str()));
    // Refused entries come back by path, sub/a.txt before z.txt, though they were created the
    // other way round. The closing 5 counts the regular .txt files, which are still found.
    EXPECT_EQ(t.s.Text("var e = new CFileEnumerator(); e.AddFileMask('*.txt', 0, 0);"
                       "e.SetReadableFilesOnly(); e.Enumerate(dir);"
                       "var r = e.GetRefusedEntries(true), texts = [];"
                       "for (var i = 0; i < r.length; ++i)"
                       "    texts.push(r[i].path.substring(dir.length + 1) + ': ' + r[i].reason);"
                       "texts.join('|') + '|' + e.GetFoundFiles().length"),
              "sub/a.txt: it is a device, not a regular file|z.txt: it is a FIFO, not a regular "
              "file|5");
}

TEST(CFileEnumeratorPrototype, TheSizeLimitComesFromItsSettingOrTheDefault)
{
    using Quenta::QtScript::CFileEnumeratorPrototype;
    EXPECT_STREQ(L"cfg/import/max-file-size", CFileEnumeratorPrototype::GetMaxFileSizeSettingName());
    EXPECT_EQ(16ull * 1024 * 1024, CFileEnumeratorPrototype::GetDefaultMaxFileSize());
    Quenta::CSettings* settings = Quenta::CSettings::Instance();
    Quenta::CSettingsStorageMemory storage;
    // The settings get the address of a local object, so it has to be removed again before the
    // test returns.
    settings->AddStorage(&storage, false, false, false);
    // 16ull << 20 is 16777216, the default. It is expected for an empty value, zero, a negative
    // number, digits with a unit, plain words and a number too large for 64 bits.
    const struct {
        const wchar_t* value;
        unsigned long long limit;
    } rows[] = {{L"4096", 4096},       {L"", 16ull << 20},     {L"0", 16ull << 20},
                {L"-5", 16ull << 20},      {L"12kB", 16ull << 20}, {L"lots", 16ull << 20},
                {L"100000000000000000000000", 16ull << 20}};
    // The first value that makes no sense is named once; the run says no more of it.
    testing::internal::CaptureStderr();
    // The order of the rows matters: the empty value comes before "0" yet is not named in the
    // warning, so "0" is the first one reported. Putting another unusable value ahead of it would
    // change the expected text.
    for (const auto& row : rows) {
        settings->SetValue(L"cfg/import/max-file-size", String::CSmartString<wchar_t>(row.value));
        EXPECT_EQ(row.limit, CFileEnumeratorPrototype::GetMaxFileSize()) << row.value;
    }
    // Comparing the whole captured text also shows that the later unusable values added nothing.
    EXPECT_EQ("Warning: setting [cfg/import/max-file-size] has the unusable value [0]; using "
              "16777216\n",
              testing::internal::GetCapturedStderr());
    // The checks above are EXPECT and not ASSERT, so a mismatch still lets the test get here.
    settings->RemoveStorage(&storage);
}
