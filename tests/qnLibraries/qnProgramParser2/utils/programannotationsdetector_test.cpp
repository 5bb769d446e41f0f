/*
 * Scans PHP fixtures and small files written on the spot, and checks whether a
 * CProgramAnnotationsDetector finds a searched annotation in them. A test first gives the detector
 * its names, stop marks, default namespaces or length limit, then passes paths to it through Scan.
 * These settings stay in force from one scan to the next, while the namespace and aliases a file
 * declares must end with that file. A scan can answer true or false, or throw a Quenta::exception,
 * and some tests also read the lines it logged. The last test holds ScanFiles to the answers and
 * log lines that ScanFile gives for the same paths.
 */
#include <qnLibraries/qnProgramParser2/utils/programannotationsdetector.h>

#include "../asttestsupport.h"
#include "../filefixtures.h"

#include <support/mainlogrecorder.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using ProgramParser2::CProgramAnnotationsDetector;

namespace
{

typedef String::CSmartString<wchar_t> Text;

// Searched names are written in full and without a leading backslash. The PHP sources reach them
// by an alias, a default namespace or their own namespace.
const wchar_t kEntity[] = L"Doctrine\\ORM\\Mapping\\Entity";
const wchar_t kColumn[] = L"Doctrine\\ORM\\Mapping\\Column";

// Paths and expected texts are kept as UTF-8 std::string in the tests and widened where the
// detector's interface asks for it.
Text Wide(const std::string& utf8)
{
    return String::ConvertToWide(utf8.c_str(), -1, "UTF-8");
}

// Gives a test a folder to write its PHP sources into. Write returns the full path, so the result
// can go straight to Scan.
struct stFolder {
    stFolder() : root(AstTest::MakeFolder()) {}
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = root + "/" + name;
        AstTest::WriteBytes(path, bytes);
        return path;
    }
    std::string root;
};

// Exceptions of the detector pass through, so a test that expects a failure has to put this call
// in its own try block.
bool Scan(CProgramAnnotationsDetector& detector, const std::string& path)
{
    return detector.ScanFile(Quenta::CFilePath(Wide(path)));
}

} // namespace

TEST(CProgramAnnotationsDetector, EmptyAndMissingFilesAnswerFalse)
{
    stFolder folder;
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(kEntity));
    EXPECT_FALSE(Scan(detector, AstTest::PhpFixture("empty.php")));
    // A path that does not exist is an ordinary "no", unlike a folder, which makes the scan throw
    // in FileThatCannotBeMappedThrows.
    EXPECT_FALSE(Scan(detector, folder.root + "/missing.php"));
    // A file that is no PHP source.
    EXPECT_FALSE(Scan(detector, folder.Write("page.html", "<html>/** @ORM\\Entity */</html>")));
}

TEST(CProgramAnnotationsDetector, ResolvesNamesThroughUseAliases)
{
    // All rows look at the same fixture, so the searched name alone decides the answer. The
    // comparison uses the name after the file's aliases are applied: searching for ORM\Entity
    // finds nothing, while the full name it stands for is found.
    const struct {
        const wchar_t* searched;
        bool expected;
    } rows[] = {
        {kEntity, true},
        {L"Doctrine\\ORM\\Mapping\\Table", true},
        {kColumn, true},
        {L"Doctrine\\ORM\\Mapping\\JoinColumn", true},
        // As written, the name is not the full one.
        {L"ORM\\Entity", false},
        {L"App\\Entity\\Entity", false},
        {L"Doctrine\\ORM\\Mapping\\Embedded", false},
    };
    for (const auto& row : rows) {
        // A fresh detector is needed for each row, because inserted names add up: with Entity
        // still in the list, the rows that expect false would answer true.
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(Text(row.searched));
        EXPECT_EQ(row.expected, Scan(detector, AstTest::PhpFixture("entity.php")))
            << String::ConvertToStdString(Text(row.searched));
    }
}

TEST(CProgramAnnotationsDetector, StopMarkEndsTheScanBeforeTheClassBody)
{
    // The Column annotation is found in this fixture when no stop mark is set, as the test above
    // shows. With the mark "class" the scan ends before it gets that far.
    CProgramAnnotationsDetector detector;
    detector.InsertStopMarks(Text(L"class"));
    detector.InsertSearchedAnnotations(Text(kColumn));
    EXPECT_FALSE(Scan(detector, AstTest::PhpFixture("entity.php")));
    // The doc block before the class is read before the class fragment.
    detector.InsertSearchedAnnotations(Text(kEntity));
    // The stop mark is still set here. Entity is found because its doc block comes ahead of the
    // mark, so a stop mark limits how far the scan reads and does not cancel what was met before
    // it.
    EXPECT_TRUE(Scan(detector, AstTest::PhpFixture("entity.php")));

    CProgramAnnotationsDetector functions;
    // One text can carry several marks, parted by a comma and a blank. With these two the scan
    // ends before the doc block that the mark "class" still let it read.
    functions.InsertStopMarks(Text(L"new_line, function"));
    functions.InsertSearchedAnnotations(Text(kEntity));
    EXPECT_FALSE(Scan(functions, AstTest::PhpFixture("entity.php")));
}

TEST(CProgramAnnotationsDetector, MaximumScanLengthCountsTheTextRead)
{
    const char* fixtures[] = {"entity.php", "heredoc.php", "hashcomment.php", "utf8.php"};
    // The fixtures differ in the kind of text they hold, yet the limit must cut each of them off
    // before its first annotation.
    for (const char* name : fixtures) {
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(Text(kEntity) +
                                           L",Doctrine\\ORM\\Mapping\\Column,ORM\\Column");
        // The opening tag alone is five bytes.
        detector.SetMaximumScanLength(4);
        EXPECT_FALSE(Scan(detector, AstTest::PhpFixture(name))) << name;
    }

    // "<?php" 5, "\n" 1, "/** " 4: the annotation is reached only when 10 bytes may be read.
    stFolder folder;
    const std::string path = folder.Write("short.php", "<?php\n/** @Entity */\nclass A {}\n");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(L"Entity"));
    const struct {
        int maximum;
        bool expected;
    } rows[] = {{4, false}, {5, false}, {9, false}, {10, true}, {1024, true}};
    for (const auto& row : rows) {
        // A new limit replaces the former one on the same detector: 9 gives false, and the next
        // pass with 10 gives true for the same file.
        detector.SetMaximumScanLength(row.maximum);
        EXPECT_EQ(row.expected, Scan(detector, path)) << row.maximum;
    }
}

TEST(CProgramAnnotationsDetector, CommaListsAddToTheSearchedAnnotations)
{
    stFolder folder;
    const std::string a = folder.Write("a.php", "<?php\n/** @A */\nclass X {}\n");
    // The annotations come in different shapes: b.php has an argument list and c.php a doc block
    // over several lines. Neither the parentheses nor the leading asterisk may become part of the
    // name.
    const std::string b = folder.Write("b.php", "<?php\n/** @B(1) */\nclass X {}\n");
    const std::string c = folder.Write("c.php", "<?php\n/**\n * @C\n */\nclass X {}\n");
    const std::string d = folder.Write("d.php", "<?php\n/** @D */\nclass X {}\n");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(L"A,B"));
    EXPECT_TRUE(Scan(detector, a));
    EXPECT_TRUE(Scan(detector, b));
    EXPECT_FALSE(Scan(detector, c));
    // A second call extends the list. If it replaced the earlier names, a.php and b.php would no
    // longer be found below.
    detector.InsertSearchedAnnotations(Text(L"C"));
    EXPECT_TRUE(Scan(detector, a));
    EXPECT_TRUE(Scan(detector, b));
    EXPECT_TRUE(Scan(detector, c));
    EXPECT_FALSE(Scan(detector, d));
    // Blanks around the parts are not part of the names.
    detector.InsertSearchedAnnotations(Text(L" E , D "));
    EXPECT_TRUE(Scan(detector, d));
}

TEST(CProgramAnnotationsDetector, DefaultNamespacesResolveBareNames)
{
    stFolder folder;
    const std::string bare = folder.Write("bare.php", "<?php\n/** @Entity */\nclass X {}\n");
    const std::string aliased = folder.Write(
        "aliased.php", "<?php\nuse Doctrine\\ORM\\Mapping as ORM;\n/** @Column */\nclass X {}\n");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(kEntity) + L"," + kColumn);
    // The file has neither a namespace nor a use line, so @Entity stays the bare name Entity,
    // which differs from the full names searched for.
    EXPECT_FALSE(Scan(detector, bare));
    // The arguments are the namespace, the list of bare names it applies to and the separator of
    // that list. Blanks around the namespace and around the listed names are dropped, so Entity
    // now reads as Doctrine\ORM\Mapping\Entity and matches.
    detector.RegisterDefaultNamespaceForAnnotations(Text(L" Doctrine\\ORM\\Mapping "),
                                                    Text(L"Entity, Table"), Text(L","));
    EXPECT_TRUE(Scan(detector, bare));
    // A default namespace that is an alias of the file resolves through it.
    detector.RegisterDefaultNamespaceForAnnotations(Text(L"ORM"), Text(L"Column"), Text(L","));
    EXPECT_TRUE(Scan(detector, aliased));
    // The registration outlives the scans.
    EXPECT_TRUE(Scan(detector, bare));
}

TEST(CProgramAnnotationsDetector, FilesThatDoNotScanAnswerFalseAndAreLogged)
{
    // Both files are broken in a way that stops the scanner. As they are not taken to hold a
    // searched annotation, the answer is false and the fault goes to the log, in contrast to the
    // next test, where such a fault throws.
    stFolder folder;
    // The same fault in a file that names no searched annotation.
    const std::string plain = folder.Write(
        "plain.php", "<?php\nnamespace App;\nuse App\\Money Price;\n/** @var Price */\nclass X {}\n");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(kEntity));
    // The recorder has to exist before the scans, since it is the source of the lines checked
    // below.
    TolviTest::CMainLogRecorder log;
    EXPECT_FALSE(Scan(detector, AstTest::PhpFixture("unterminated_heredoc.php")));
    EXPECT_FALSE(Scan(detector, plain));
    const std::vector<std::string> warnings =
        log.Starting("#WARNING: Error when searching for annotations in PHP file ");
    // The number is asserted before the elements are read, because warnings[0] and warnings[1]
    // would be out of range on a shorter list. They stand in the order of the scans.
    ASSERT_EQ(2u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("unterminated_heredoc.php"));
    EXPECT_NE(std::string::npos, warnings[0].find("Can't find end of heredoc mark [EOT]"));
    EXPECT_NE(std::string::npos, warnings[1].find("plain.php"));
    EXPECT_NE(std::string::npos, warnings[1].find("expecting AS keyword")) << warnings[1];
    // The scan's own entry line with the path is logged once, also for a file that fails.
    EXPECT_EQ(1u, log.Starting("ScanFile [" + plain + "]").size());
}

// A file the scanner stops on before the mapping it names can't be used: its failure says why
// and where, as the import's warning does.
TEST(CProgramAnnotationsDetector, FilesThatStopBeforeTheirMappingThrowTheReasonAndLine)
{
    stFolder folder;
    const struct {
        const char* name;
        std::string text;
        const char* reason;
        const char* line;
    } rows[] = {
        {"import without as",
         "<?php\nnamespace App;\n\nuse App\\Money Price;\nuse Doctrine\\ORM\\Mapping as ORM;\n"
         "/** @ORM\\Entity */\nclass X {}\n",
         "Invalid namespace format, expecting AS keyword. [use App\\Money Price]", "4"},
        {"a member annotation in any case, fully qualified",
         "<?php\n$a = <<<EOT\n/** @\\Doctrine\\ORM\\Mapping\\column */\n",
         "Can't find end of heredoc mark [EOT]", "2"},
    };
    CProgramAnnotationsDetector detector;
    // Column is listed in further spellings, with a leading backslash and with a small c, since
    // the second row writes \Doctrine\ORM\Mapping\column.
    detector.InsertSearchedAnnotations(Text(kEntity) + L"," + kColumn + L",\\" + kColumn +
                                       L",Doctrine\\ORM\\Mapping\\column");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same file, so the path expected in the exception is the same
        // while its content changes.
        const std::string path = folder.Write("file.php", row.text);
        try {
            Scan(detector, path);
            // Reached when the scan returned normally, whatever its answer. The failure is
            // recorded and the loop goes on to the next row.
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(row.reason, std::string(e.GetParameter("reason").c_str()));
            EXPECT_EQ(row.line, std::string(e.GetParameter("line").c_str()));
            const Text* pFile = boost::get_error_info<Quenta::errinfo_file_name>(e);
            // This must end the test when the exception carries no file name, because the pointer
            // is dereferenced right after.
            ASSERT_NE(nullptr, pFile);
            EXPECT_EQ(path, String::ConvertToStdString(*pFile));
        }
    }
}

// PHP names take the bytes 0x80-0xFF; a byte that is not UTF-8 reads as Latin-1.
TEST(CProgramAnnotationsDetector, NamesOfBytesPastAsciiResolve)
{
    stFolder folder;
    // The byte E9 alone is not valid UTF-8 and is read as Latin-1, while utf8alias.php writes the
    // same letter as C3 A9. Both must come out as U+00E9 and match one searched name.
    const std::string latin1Alias =
        folder.Write("latin1alias.php",
                     "<?php\nuse Caf\xe9\\Mapping as ORM;\n/** @ORM\\Entity */\nclass X {}\n");
    const std::string utf8Alias = folder.Write(
        "utf8alias.php", "<?php\nuse Caf\xc3\xa9\\Mapping as M;\n/** @M\\Entity */\nclass X {}\n");
    // The literal for the comment line is split after \xdf because a hex escape takes all hex
    // digits that follow, and the "e" would otherwise be read as part of it.
    const std::string latin1Namespace = folder.Write(
        "latin1namespace.php",
        "<?php\nnamespace Caf\xe9;\nuse Doctrine\\ORM\\Mapping as ORM;\n// Gr\xf6\xdf" "e\n"
        "/** @ORM\\Entity */\nclass X {}\n");
    CProgramAnnotationsDetector detector;
    detector.InsertSearchedAnnotations(Text(L"Caf\u00e9\\Mapping\\Entity"));
    EXPECT_TRUE(Scan(detector, latin1Alias));
    EXPECT_TRUE(Scan(detector, utf8Alias));
    EXPECT_FALSE(Scan(detector, latin1Namespace));
    detector.InsertSearchedAnnotations(Text(kEntity));
    EXPECT_TRUE(Scan(detector, latin1Namespace));
}

TEST(CProgramAnnotationsDetector, FileThatCannotBeMappedThrows)
{
    stFolder folder;
    CProgramAnnotationsDetector detector;
    try {
        // The path exists but is a folder, so the scan fails with an exception that names it
        // instead of answering false.
        Scan(detector, folder.root);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't scan file [" + folder.root + "]. File can't be opened.",
                  String::ConvertToStdString(e.GetErrorMessage()));
        // The file system's own explanation travels as the trace text.
        EXPECT_FALSE(e.GetErrorTrace().IsNullOrEmpty());
    }
}

TEST(CProgramAnnotationsDetector, OneFilesNamespaceDoesNotReachTheNext)
{
    stFolder folder;
    // This file declares both a namespace and the alias ORM, but its own annotation, Id, is not
    // searched for. A hit in a file scanned after it would show that one of the two was carried
    // over.
    const std::string declaring = folder.Write(
        "declaring.php",
        "<?php\nnamespace Doctrine\\ORM\\Mapping;\nuse Doctrine\\ORM\\Mapping as ORM;\n"
        "/** @Id */\nclass A {}\n");
    const std::string aliasOnly =
        folder.Write("aliasonly.php", "<?php\n/** @ORM\\Entity */\nclass B {}\n");
    const std::string bareOnly =
        folder.Write("bareonly.php", "<?php\n/** @Entity */\nclass C {}\n");
    const std::string inOwnNamespace = folder.Write(
        "own.php", "<?php\nnamespace Doctrine\\ORM\\Mapping;\n/** @Entity */\nclass D {}\n");

    // The first order scans the other files before anything was declared by declaring.php; the
    // second puts it right before each of them. A kept alias would make aliasonly.php a hit, and a
    // kept namespace would do so for bareonly.php. Only own.php may answer true, as it declares
    // the namespace itself.
    const std::vector<std::string> orders[] = {
        {aliasOnly, bareOnly, inOwnNamespace, declaring},
        {declaring, aliasOnly, declaring, bareOnly, declaring, inOwnNamespace}};
    for (const auto& order : orders) {
        CProgramAnnotationsDetector detector;
        detector.InsertSearchedAnnotations(Text(kEntity));
        for (const std::string& path : order)
            EXPECT_EQ(path == inOwnNamespace, Scan(detector, path)) << path;
    }
}

namespace
{

// What a scan of one file gave: its answer or its failure's text, and the lines it logged.
struct stAnswer {
    std::string text;
    std::vector<std::string> lines;
    // Text and log lines both count, so two scans that give the same answer but log differently
    // are unequal.
    bool operator==(const stAnswer& other) const
    {
        return text == other.text && lines == other.lines;
    }
};

// GoogleTest finds this function by argument-dependent lookup and uses it when EXPECT_EQ fails. It
// prints the number of lines and not the lines themselves.
void PrintTo(const stAnswer& answer, std::ostream* stream)
{
    *stream << answer.text << " [" << answer.lines.size() << " lines]";
}

// Turns an answer or a failure into one text, so that both ways of scanning can be compared by a
// plain string comparison. Exceptions other than Quenta::exception are passed on.
std::string Outcome(const std::function<bool()>& scan)
{
    try {
        return scan() ? "found" : "not found";
    } catch (const Quenta::exception& e) {
        return "failed: " + String::ConvertToStdString(e.GetErrorMessage());
    }
}

// Both detectors of the comparison go through here, because a difference in their settings would
// show up as a difference in the answers.
void Configure(CProgramAnnotationsDetector& detector)
{
    detector.InsertSearchedAnnotations(Text(kEntity));
    detector.RegisterDefaultNamespaceForAnnotations(Text(L"Doctrine\\ORM\\Mapping"),
                                                    Text(L"Entity"), Text(L","));
    // In late.php the annotation comes after the tag, a newline and 600 blanks, which is 606
    // characters, so a limit of 400 keeps it out of reach.
    detector.SetMaximumScanLength(400);
}

} // namespace

TEST(CProgramAnnotationsDetector, ScanFilesAnswersAsScanFileDoesFileByFile)
{
    stFolder folder;
    // The list mixes hits, misses, a file that fails and is logged, a folder that makes the scan
    // throw and a path that does not exist, so that a bad file stands among good ones in one run.
    std::vector<std::string> files = {
        AstTest::PhpFixture("entity.php"),
        AstTest::PhpFixture("empty.php"),
        AstTest::PhpFixture("unterminated_heredoc.php"),
        folder.root,
        folder.root + "/missing.php",
        folder.Write("bare.php", "<?php\n/** @Entity */\nclass A {}\n"),
        folder.Write("declaring.php", "<?php\nnamespace Doctrine\\ORM\\Mapping;\n"
                                      "use Doctrine\\ORM\\Mapping as ORM;\n/** @Id */\nclass B {}\n"),
        folder.Write("aliasonly.php", "<?php\n/** @ORM\\Entity */\nclass C {}\n"),
        folder.Write("late.php", "<?php\n" + std::string(600, ' ') + "/** @Entity */\nclass D {}\n"),
        folder.Write("latin1.php", "<?php\nnamespace Caf\xe9;\n/** @Entity */\nclass E {}\n"),
        folder.Write("page.html", "<html>/** @ORM\\Entity */</html>"),
    };
    // Random orders with repeats, each scanned file by file and all at once on a few threads.
    std::mt19937 random(20240611);
    for (int round = 0; round < 12; ++round) {
        std::vector<std::string> order;
        // The remainder lies between 0 and 39, so an order holds 1 to 40 paths, and the same path
        // can come up several times. The fixed seed makes each run of the test draw the same
        // orders.
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            order.push_back(files[random() % files.size()]);
        std::vector<Quenta::CFilePath> paths;
        for (const std::string& path : order)
            paths.push_back(Quenta::CFilePath(Wide(path)));

        std::vector<stAnswer> expected;
        {
            CProgramAnnotationsDetector detector;
            Configure(detector);
            for (const std::string& path : order) {
                // A recorder for each path keeps the lines of one scan apart from those of the
                // next.
                TolviTest::CMainLogRecorder log;
                const std::string text = Outcome([&]() { return Scan(detector, path); });
                expected.push_back(stAnswer{text, log.lines});
            }
        }
        CProgramAnnotationsDetector detector;
        Configure(detector);
        // The number of threads follows the round: rounds 0 to 7 use 1 to 8 threads, and rounds 8
        // to 11 use 1 to 4 again.
        std::vector<CProgramAnnotationsDetector::stScan> scans =
            detector.ScanFiles(paths, 1 + static_cast<unsigned>(round % 8));
        // Results are matched with their paths by index, so their number must be right before the
        // loop reads expected[i] and order[i].
        ASSERT_EQ(order.size(), scans.size());
        for (std::size_t i = 0; i < scans.size(); ++i) {
            TolviTest::CMainLogRecorder log;
            // The lines a scan logged come back with its result. Replaying them under a recorder
            // of their own gives a list that can be compared with what ScanFile logged directly.
            scans[i].traces.Replay();
            const std::string text = Outcome([&]() {
                // A failure is kept in the result and thrown again inside Outcome, so it passes
                // through the same conversion as an exception of ScanFile. bFound is read when
                // there was none.
                if (scans[i].failure)
                    std::rethrow_exception(scans[i].failure);
                return scans[i].bFound;
            });
            EXPECT_EQ(expected[i], (stAnswer{text, log.lines})) << order[i];
        }
    }
}
