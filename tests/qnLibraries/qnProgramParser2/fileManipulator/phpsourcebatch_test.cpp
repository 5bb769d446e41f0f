/*
 * Checks the batch reader against a plain reference. ReadOneByOne reads files in turn with a
 * manipulator each and keeps outcome, document, log and failure; RunBatch gives the same paths to
 * CPhpSourceBatch with a thread count and a transform. Both register the same annotation
 * namespaces and apply the same stylesheet, so a difference between them comes from the batching.
 * Sources, outputs and results are matched by index throughout, and a worker's log lines stay in
 * its result until the test replays them. Further tests compare filtered trees with full ones and
 * make a transform throw or refuse.
 */
#include <qnLibraries/qnProgramParser2/fileManipulator/phpsourcebatch.h>

#include "../asttestsupport.h"
#include "../filefixtures.h"

#include <support/mainlogrecorder.h>

#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace ProgramParser2;

namespace
{

typedef String::CSmartString<wchar_t> Text;

Quenta::CFilePath PathOf(const std::string& utf8)
{
    return Quenta::CFilePath(String::ConvertToWide(utf8.c_str(), -1, "UTF-8"));
}

std::string Utf8(const Text& text)
{
    return String::ConvertToStdString(text);
}

std::string StylesheetPath()
{
    return TolviTest::DataDir() + "/../../data/gfs/files/stylesheets/doctrine2-annotations-source.xsl";
}

// The reference and the batch must register the same names, or their documents would differ for a
// reason that has nothing to do with batching. The list is split at the commas given as the last
// argument.
void RegisterDoctrine(CAstNamespaceManager& namespaces)
{
    namespaces.RegisterDefaultNamespaceForAnnotations(
        L"Doctrine\\ORM\\Mapping", L"Entity,Table,Id,Column,GeneratedValue,ManyToOne,JoinColumn",
        Text(L","));
}

// The reading's transform: the annotations stylesheet, as the Doctrine 2 import applies it.
Text ApplyStylesheet(Quenta::CXmlManipulator& document, const Quenta::CFilePath& output)
{
    Quenta::CXsltManipulator stylesheet;
    stylesheet.SetSharedCompilation(true);
    stylesheet.LoadFromFile(PathOf(StylesheetPath()).c_str());
    const boost::shared_ptr<Quenta::CXmlManipulator> result = stylesheet.Transform(document);
    // A non-empty text means the transform refuses the file: the batch then reports OutcomeRefused
    // and hands the text back in strError. An empty text means success.
    if (!result)
        return Text(L"no document");
    result->SaveToFile(output.c_str());
    return Text();
}

// The one-by-one reading goes through a saved AST file, while the batch passes its tree in memory
// to the overload above. Comparing the two outputs therefore also checks that saving and loading
// the tree changes nothing in the result.
Text ApplyStylesheet(const Quenta::CFilePath& ast, const Quenta::CFilePath& output)
{
    Quenta::CXmlManipulator document;
    document.LoadFromFile(ast.c_str());
    return ApplyStylesheet(document, output);
}

// What one file's reading gave: its outcome, its document, the log lines it left and, for a
// file that does not parse, the reason, the line and the file its failure names.
struct stRead
{
    CPhpSourceBatch::TenmOutcome outcome;
    std::string document;
    std::vector<std::string> log;
    std::string failure;
};

// Folds a failure into one string, so that a reason, a line and a file can be compared in a single
// check. The file name is a separate piece of error info; when none was attached the pointer is
// null and the text ends in "no file".
std::string FailureOf(const Quenta::exception& e)
{
    const Text* pFile = boost::get_error_info<Quenta::errinfo_file_name>(e);
    return std::string(e.GetParameter("reason").c_str()) + " (line " +
           e.GetParameter("line").c_str() + ") in " + (pFile ? Utf8(*pFile) : "no file");
}

// The files read one by one, each by its own manipulator, as a file is read alone.
std::vector<stRead> ReadOneByOne(const std::vector<std::string>& files)
{
    std::vector<stRead> reads;
    for (const std::string& file : files) {
        // The recorder lives for one turn of the loop, so the lines of one file do not mix with
        // those of the next. It is created before the manipulator and read after the transform,
        // which covers the whole reading.
        TolviTest::CMainLogRecorder log;
        // The outcome starts as not parsed. When ParseSourceBuffer answers false without throwing,
        // as for empty.php, neither branch below changes it, and document and failure stay empty.
        stRead read{CPhpSourceBatch::OutcomeNotParsed, std::string(), {}, std::string()};
        CPhpFileManipulator manipulator;
        RegisterDoctrine(manipulator.GetNamespaceManager());
        const std::string bytes = AstTest::ReadBytes(file);
        bool bParsed = false;
        try {
            bParsed = manipulator.ParseSourceBuffer(
                String::CSmartString<char>(bytes.data(), static_cast<int>(bytes.size())));
        } catch (Quenta::exception& e) {
            // The parser was given bytes and no path, so the name is attached here, before
            // FailureOf looks for it. Without this the expected text would end in "no file" and
            // could not match the batch's.
            e << Quenta::errinfo_file_name(PathOf(file).GetPath());
            read.outcome = CPhpSourceBatch::OutcomeFailed;
            read.failure = FailureOf(e);
        }
        if (bParsed) {
            // The tree is optimized before it is saved, since the stylesheet works on the saved
            // form. Leaving this out would change the reference documents that the batch is
            // measured against.
            manipulator.OptimizeAstTree();
            Quenta::CTemporaryFile ast(L"test", L".xml");
            Quenta::CTemporaryFile output(L"test", L".xml");
            manipulator.SaveAstFile(ast.GetFileName(), false);
            EXPECT_TRUE(ApplyStylesheet(ast.GetFileName(), output.GetFileName()).IsNullOrEmpty());
            read.outcome = CPhpSourceBatch::OutcomeTransformed;
            read.document = AstTest::ReadBytes(Utf8(output.GetFileName().GetPath()));
        }
        read.log = log.lines;
        reads.push_back(read);
    }
    return reads;
}

struct stBatch
{
    // Held by pointer, so the temporary file objects do not move while the vector grows, and kept
    // in the returned struct, because the tests read the documents after RunBatch has ended. Entry
    // i belongs to results[i].
    std::vector<std::unique_ptr<Quenta::CTemporaryFile>> outputs;
    std::vector<CPhpSourceBatch::stResult> results;
    // Lines that reached the log while the batch ran, before any replay.
    std::vector<std::string> logDuringRun;
};

// Runs the whole list in one call. The three lists filled here grow together, so position i means
// the same file in sources, outputs and run.outputs. A default filter is used unless the caller
// passes one.
stBatch RunBatch(const std::vector<std::string>& files, unsigned threads,
                 const CPhpSourceBatch::TTransform& transform,
                 const stAstXmlFilter& filter = stAstXmlFilter())
{
    CAstNamespaceManager namespaces;
    RegisterDoctrine(namespaces);
    CPhpSourceBatch batch(namespaces);
    batch.SetFilter(filter);
    stBatch run;
    std::vector<Quenta::CFilePath> sources;
    std::vector<Quenta::CFilePath> outputs;
    for (const std::string& file : files) {
        sources.push_back(PathOf(file));
        run.outputs.emplace_back(new Quenta::CTemporaryFile(L"test", L".xml"));
        outputs.push_back(run.outputs.back()->GetFileName());
    }
    // Recording starts after the set-up and its lines are taken before anything is replayed, so a
    // line found here was written to the log directly while the batch was running.
    TolviTest::CMainLogRecorder log;
    run.results = batch.Run(sources, outputs, transform, threads);
    run.logDuringRun = log.lines;
    return run;
}

// Gives 27 paths, nine names in three rounds. The tests rely on the positions: index modulo 9 is 1
// for unterminated_heredoc.php, 2 for unprefixed.php, 3 for empty.php and 5 for
// nowdoc_mismatch.php. Inserting or moving a name means changing those numbers too.
std::vector<std::string> Fixtures()
{
    std::vector<std::string> files;
    // Repeated, so that four threads interleave; two do not parse, one has no "<?php".
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"entity.php", "unterminated_heredoc.php", "unprefixed.php",
                                 "empty.php", "utf8.php", "nowdoc_mismatch.php", "bom.php",
                                 "heredoc.php", "hashcomment.php"})
            files.push_back(AstTest::PhpFixture(name));
    }
    return files;
}

// The default is the largest std::size_t, which no file index reaches, so no file is made to fail
// unless the caller names one.
CPhpSourceBatch::TTransform Stylesheet(std::size_t failing = std::size_t(-1))
{
    // The index is captured by value because the returned function outlives this call. It is also
    // called from worker threads, which is why it keeps no state that it changes.
    return [failing](std::size_t index, Quenta::CXmlManipulator& tree, const Quenta::CFilePath&,
                     const Quenta::CFilePath&, const Quenta::CFilePath& output) -> Text {
        if (index == failing)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"worker failure"));
        return ApplyStylesheet(tree, output);
    };
}

// The strings of the array that the Doctrine 2 import script names, in its own order.
std::vector<std::wstring> ScriptList(const std::string& name)
{
    const std::string script = AstTest::ReadBytes(
        TolviTest::DataDir() + "/../../data/gfs/files/scripts/doctrine2.js");
    std::smatch list;
    // The pattern takes everything from the opening bracket to the first closing one, line breaks
    // included, so a list with nested brackets would be cut short. The script text is a named
    // variable because the match refers into it.
    EXPECT_TRUE(std::regex_search(script, list, std::regex(name + ": \\[([^\\]]*)\\]"))) << name;
    std::vector<std::wstring> names;
    // Without a match the list is empty and so is the result; the size checks in the calling test
    // then stop it.
    const std::string items = list.size() > 1 ? list[1].str() : std::string();
    // Both the pattern and the text need names here: std::sregex_iterator keeps references to
    // them, and temporaries would be gone by the first step of the loop.
    const std::regex item("\"([^\"]*)\"");
    for (std::sregex_iterator it(items.begin(), items.end(), item), end; it != end; ++it)
        names.push_back(String::ConvertToWide((*it)[1].str().c_str(), -1, "UTF-8").c_str());
    return names;
}

// Every PHP file of the Doctrine 2 import fixtures.
std::vector<std::string> DoctrineSources()
{
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(TolviTest::DataDir() + "/import")) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && entry.path().extension() == ".php" &&
            (path.find("/doctrine2-") != std::string::npos ||
             path.find("/php-modern/") != std::string::npos))
            files.push_back(path);
    }
    // Directory iteration has no defined order. Sorting gives a file the same index in each run,
    // which keeps failures comparable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(CPhpSourceBatch, GivesWhatOneByOneReadingGivesInInputOrderWithOneAndFourThreads)
{
    const std::vector<std::string> files = Fixtures();
    const std::vector<stRead> expected = ReadOneByOne(files);
    // The reference is checked first. If it were wrong in the same way as the batch, for instance
    // with no documents at all, the comparisons below would pass and prove nothing.
    ASSERT_EQ(expected[1].outcome, CPhpSourceBatch::OutcomeFailed);
    ASSERT_EQ(expected[1].failure,
              "Can't find end of heredoc mark [EOT] (line 2) in " + files[1]);
    ASSERT_EQ(expected[3].outcome, CPhpSourceBatch::OutcomeNotParsed);
    ASSERT_NE(expected[2].document.find("Doctrine"), std::string::npos);

    // One thread gives the sequential case, four let files finish out of order. In both,
    // results[i] must still describe files[i].
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        stBatch run = RunBatch(files, threads, Stylesheet());
        // The workers' lines wait for the caller.
        EXPECT_TRUE(run.logDuringRun.empty());
        ASSERT_EQ(run.results.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i]);
            CPhpSourceBatch::stResult& result = run.results[i];
            EXPECT_EQ(result.outcome, expected[i].outcome);
            std::string failure;
            try {
                // Rethrowing a null exception_ptr is undefined, hence the test. A file without a
                // failure leaves the text empty, which is also what the reference holds for it.
                if (result.failure)
                    std::rethrow_exception(result.failure);
            } catch (const Quenta::exception& e) {
                failure = FailureOf(e);
            }
            // A file that does not parse comes back with its reason, its line and its name.
            EXPECT_EQ(failure, expected[i].failure);
            if (result.outcome == CPhpSourceBatch::OutcomeTransformed) {
                EXPECT_EQ(AstTest::ReadBytes(Utf8(run.outputs[i]->GetFileName().GetPath())),
                          expected[i].document);
            }
            // A fresh recorder for one file's replay. The lines must equal those of the same file
            // read alone, in the same order, so a line credited to another file shows up here.
            TolviTest::CMainLogRecorder log;
            result.traces.Replay();
            EXPECT_EQ(log.lines, expected[i].log);
        }
    }
}

TEST(CPhpSourceBatch, TheReadingKeepsOnlyTheAttributesTheMappingReads)
{
    // The second file is a configuration whose code names resolve_target_entities.
    const std::vector<std::string> files = {
        AstTest::PhpFixture("entity.php"),
        TolviTest::DataDir() + "/import/doctrine2-interfaces-config/doctrine.php"};
    const std::vector<stRead> reads = ReadOneByOne(files);
    ASSERT_EQ(reads.size(), 2u);
    const std::set<std::string> read = {"name", "full-name", "value", "extends", "implements",
                                        "type", "namespace", "alias", "content"};
    // Captures the name of an attribute by the space before it and the =" after it, so '
    // full-name="' gives full-name. The declaration is cut off first, because its version
    // attribute would match as well and is not in the permitted set.
    const std::regex attribute(" ([A-Za-z:-]+)=\"");
    for (const stRead& one : reads) {
        ASSERT_EQ(one.outcome, CPhpSourceBatch::OutcomeTransformed);
        // The elements, past the XML declaration.
        const std::string elements = one.document.substr(one.document.find("?>") + 2);
        for (std::sregex_iterator it(elements.begin(), elements.end(), attribute), end; it != end;
             ++it)
            EXPECT_EQ(read.count((*it)[1].str()), 1u) << (*it)[1].str();
    }
    const std::string& entity = reads[0].document;
    for (const char* kept :
         {"full-name=\"App\\Entity\\Book\"", "extends=\"BaseEntity\"",
          "implements=\"\\JsonSerializable, Countable\"", "alias=\"ORM\"",
          "full-name=\"Doctrine\\ORM\\Mapping\\ManyToOne\"", "value=\"Author\""})
        EXPECT_NE(entity.find(kept), std::string::npos) << kept;
    // Source text is dropped, the getters' and setters' bodies with it.
    EXPECT_EQ(entity.find(" content="), std::string::npos);
    // This text stands in method bodies of the entity, so finding it would mean that source code
    // got through in some other form than a content attribute.
    EXPECT_EQ(entity.find("$this->id"), std::string::npos);
    EXPECT_NE(reads[1].document.find("resolve_target_entities"), std::string::npos);
}

// The import leaves out of each tree what its reducing stylesheet drops whatever the context:
// the documents it writes stay the same bytes.
TEST(CPhpSourceBatch, TreesWithoutWhatTheStylesheetDropsGiveTheSameDocuments)
{
    stAstXmlFilter filter;
    filter.leftOutElements = ScriptList("astLeftOut");
    filter.keptProperties = ScriptList("astKept");
    // Guards against lists that were not found or have shrunk: with hardly any names the filter
    // would leave out next to nothing, and equal documents would say little about it.
    ASSERT_GE(filter.leftOutElements.size(), 4u);
    ASSERT_GE(filter.keptProperties.size(), 8u);
    std::vector<std::string> files = DoctrineSources();
    ASSERT_GE(files.size(), 40u);
    const std::vector<std::string> parser = Fixtures();
    files.insert(files.end(), parser.begin(), parser.end());

    // The unfiltered run is made once and serves as the baseline for both thread counts. It stays
    // in scope to the end of the test, as its output files are read in the loop below.
    const stBatch full = RunBatch(files, 4, Stylesheet());
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        const stBatch reduced = RunBatch(files, threads, Stylesheet(), filter);
        ASSERT_EQ(reduced.results.size(), files.size());
        std::size_t transformed = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i]);
            EXPECT_EQ(reduced.results[i].outcome, full.results[i].outcome);
            // Without a document in the full run there is nothing to compare; the equal outcome
            // was checked just before.
            if (full.results[i].outcome != CPhpSourceBatch::OutcomeTransformed)
                continue;
            ++transformed;
            // Not EXPECT_EQ on the texts: a difference of two documents is long to print.
            EXPECT_TRUE(AstTest::ReadBytes(Utf8(reduced.outputs[i]->GetFileName().GetPath())) ==
                        AstTest::ReadBytes(Utf8(full.outputs[i]->GetFileName().GetPath())));
        }
        // Makes sure that enough files really reached the comparison, since files skipped above
        // would otherwise let the test pass quietly.
        EXPECT_GE(transformed, 40u);
    }
}

TEST(CPhpSourceBatch, AWorkersExceptionAndRefusalComeBackForTheirFileOnly)
{
    const std::vector<std::string> files = Fixtures();
    // Index 2 is unprefixed.php in the first round, a file that parses. Its failure can therefore
    // come from nothing but the throwing transform.
    const std::size_t failing = 2;
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        stBatch run = RunBatch(files, threads, Stylesheet(failing));
        ASSERT_EQ(run.results.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const CPhpSourceBatch::stResult& result = run.results[i];
            if (i != failing) {
                // Only the files that do not parse fail, each with its own reason.
                const bool bParses = i % 9 != 1 && i % 9 != 5;
                // Compares two truth values, so it fails both when a good file is marked failed
                // and when a bad one is not. Index 10 gives 10 % 9 = 1, the unterminated heredoc;
                // index 3, empty.php, is not parsed, which does not count as failed.
                EXPECT_EQ(result.outcome == CPhpSourceBatch::OutcomeFailed, !bParses) << i;
                if (!bParses) {
                    EXPECT_NE(AstTest::ErrorMessageOf(
                                  [&]() { std::rethrow_exception(result.failure); }),
                              L"worker failure");
                }
                continue;
            }
            EXPECT_EQ(result.outcome, CPhpSourceBatch::OutcomeFailed);
            // A fatal check, because the next line rethrows the pointer and must not be given a
            // null one.
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(AstTest::ErrorMessageOf([&]() { std::rethrow_exception(result.failure); }),
                      L"worker failure");
        }
        // Index 11 is the same file name in the second round. It has to succeed, which shows that
        // the exception is tied to the position in the list and does not stop later work.
        EXPECT_EQ(run.results[failing + 9].outcome, CPhpSourceBatch::OutcomeTransformed);
    }

    const stBatch refused = RunBatch(
        {AstTest::PhpFixture("entity.php"), AstTest::PhpFixture("empty.php")}, 4,
        [](std::size_t, Quenta::CXmlManipulator&, const Quenta::CFilePath&,
           const Quenta::CFilePath&, const Quenta::CFilePath&) { return Text(L"refused"); });
    EXPECT_EQ(refused.results[0].outcome, CPhpSourceBatch::OutcomeRefused);
    EXPECT_EQ(Utf8(refused.results[0].strError), "refused");
    // A file that is not parsed keeps that outcome even though the transform refuses whatever it
    // is given.
    EXPECT_EQ(refused.results[1].outcome, CPhpSourceBatch::OutcomeNotParsed);
}

TEST(CPhpSourceBatch, ThreadCountStaysWithinOneAndEight)
{
    EXPECT_GE(CPhpSourceBatch::DefaultThreadCount(), 1u);
    EXPECT_LE(CPhpSourceBatch::DefaultThreadCount(), 8u);
    CAstNamespaceManager namespaces;
    // Empty lists are valid input: four threads are asked for, there is no work for them, and the
    // result is empty as well.
    EXPECT_TRUE(CPhpSourceBatch(namespaces).Run({}, {}, Stylesheet(), 4).empty());
}
