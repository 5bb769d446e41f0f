/*
 * Checks which number the updater reads from a document's root and which steps that number sets
 * off. Small documents are parsed from strings, run through the pre-update and then the update,
 * and compared as compact text. Both halves change the document in place, so a document is parsed
 * anew for each run. The remaining tests cover the status lines, a document that needs no step,
 * and a step that fails.
 */
#include "updatertestsupport.h"

#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using UpdaterTest::Compact;
using UpdaterTest::Parse;
using XmlSerialization::CProjectUpdater;

TEST(CProjectUpdater, ReadsTheVersionNumber)
{
    const struct {
        const char* root;
        int expected;
    } cases[] = {
        {"<tabula version=\"1.0.2.18\"/>", 18},
        {"<tabula version=\"2.0.650\"/>", 650},
        {"<tabula version=\"1.0.\"/>", 0},
        {"<tabula version=\"18\"/>", 2147483646},
        {"<tabula version=\"\"/>", 2147483646},
        {"<tabula/>", 0},
        {"<tabula version=\"1.0.99999999999\"/>", 2147483647},
        {"<tabula version=\"1.0. 7x\"/>", 7},
        {"<tabula version=\"1.0.-3\"/>", -3},
        {"<tabula version=\"1.0.2.18\" format-version=\"650\"/>", 650},
        {"<tabula format-version=\"99999999999\"/>", 2147483647},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.expected, CProjectUpdater::GetProjectVersion(*Parse(entry.root)))
            << entry.root;
}

// Which work runs for each number, seen through one marker of each kind: a table's orm
// properties (revision 451), an include (pre-update), a table (update), an element without
// uuid (649) and a visual attribute (650).
TEST(CProjectUpdater, RunsTheStepsBelowTheDocumentsNumber)
{
    // The entity brings its own uuid and the module has none, so the uuid step is judged by the
    // module. The entity's position-x is what the visual-data step has to move.
    const std::string body =
        "<module name=\"M\"><table name=\"T\"><orm-properties><attribute name=\"charset\">utf8"
        "</attribute></orm-properties></table><entity name=\"E\" uuid=\"e\" position-x=\"5\"/>"
        "</module><include name=\"a.xml\"/>";
    // The rows stand on both sides of each limit: 450 and 451, 599 and 600, 648 and 649, 649 and
    // 650. A bare "18" runs nothing because it has no dot. In the last row the 18 after the dot
    // would run everything, but format-version 650 takes precedence.
    const struct {
        const char* version;
        bool revision451, preupdate, update, uuids, visualData;
    } cases[] = {
        {"version=\"1.0.0.450\"", true, true, true, true, true},
        {"version=\"1.0.0.451\"", false, true, true, true, true},
        {"version=\"1.0.0.599\"", false, true, true, true, true},
        {"version=\"2.0.600\"", false, false, false, true, true},
        {"version=\"2.0.648\"", false, false, false, true, true},
        {"version=\"2.0.649\"", false, false, false, false, true},
        {"version=\"2.0.650\"", false, false, false, false, false},
        {"version=\"2.0.651\"", false, false, false, false, false},
        {"version=\"18\"", false, false, false, false, false},
        {"version=\"1.0.2.18\" format-version=\"650\"", false, false, false, false, false},
    };
    for (const auto& entry : cases) {
        auto document = Parse(std::string("<tabula ") + entry.version + ">" + body + "</tabula>");
        CProjectUpdater updater;
        // The halves run in this order on the same document, and the version has to stay on the
        // root between them, since the second half reads it too.
        updater.PreupdateTblaProjectFile(*document);
        updater.UpdateTblaProjectFile(*document);
        const std::string text = Compact(*document);
        SCOPED_TRACE(entry.version + std::string(": ") + text);
        EXPECT_EQ(entry.revision451, text.find("name=\"options\"") != std::string::npos);
        EXPECT_EQ(entry.preupdate, text.find("<external-module") != std::string::npos);
        // This marker works the other way round: the update has run when no table element is left.
        EXPECT_EQ(entry.update, text.find("<table") == std::string::npos);
        EXPECT_EQ(entry.uuids, text.find("<module name=\"M\" uuid=") != std::string::npos);
        EXPECT_EQ(entry.visualData, text.find("<visual-data>") != std::string::npos);
        // The text sought is also the end of format-version=, so this one check covers both
        // attributes, and it holds even for rows where no step ran.
        EXPECT_EQ(std::string::npos, text.find("version="));
    }
}

TEST(CProjectUpdater, TracesItsHalvesAndTheFormat2Steps)
{
    // 648 is the highest number that still sets off both format 2 steps, so the trace shows 649
    // and 650 and nothing of format 1. The steps report themselves even though the document is
    // empty.
    auto document = Parse("<tabula version=\"2.0.648\"/>");
    // The recorder has to exist before the updater runs, or the first lines would be lost.
    UpdaterTest::CStatusRecorder recorder;
    CProjectUpdater updater;
    updater.PreupdateTblaProjectFile(*document);
    updater.UpdateTblaProjectFile(*document);
    EXPECT_EQ((std::vector<std::string>{"status: Preparing Tabula project file",
                                        "status: Updating project file",
                                        "status: Updating Tabula 2.0 project",
                                        "status: Updating Tabula 2.0 project to version 649",
                                        "status: Updating Tabula 2.0 project to version 650"}),
              recorder.lines);
}

TEST(CProjectUpdater, LeavesADocumentOfTheCurrentFormatAsItWasApartFromItsVersion)
{
    // Every element under the root already has its uuid, and the visual attributes already stand
    // in visual-data, so no step has anything to add or move.
    const std::string current =
        "<tabula version=\"1.0.2.18\" format-version=\"650\" name=\"Shop\" uuid=\"p\">"
        "<module name=\"Main\" uuid=\"m\"><entity name=\"User\" uuid=\"e\"/>"
        "<comment caption=\"c\" uuid=\"c1\"/></module>"
        "<visual-data><project uuid=\"p\" size-x=\"10\"/><module uuid=\"m\" bk-color=\"255\" "
        "position-x=\"3\"/><comment uuid=\"c1\" txt-color=\"255\"/></visual-data></tabula>";
    auto document = Parse(current);
    CProjectUpdater updater;
    updater.PreupdateTblaProjectFile(*document);
    updater.UpdateTblaProjectFile(*document);
    std::string expected = current;
    // The leading space makes the search hit version and not format-version, where a hyphen comes
    // before the word. The erased length spans both attributes, which therefore must stay next to
    // each other in the text above.
    expected.erase(expected.find(" version="),
                   std::string(" version=\"1.0.2.18\" format-version=\"650\"").size());
    EXPECT_EQ(expected, Compact(*document));
}

TEST(CProjectUpdater, AFailureKeepsTheVersionOnTheRoot)
{
    // Region C names B as its parent, but the module has no region B, so the update can't place C
    // and throws.
    auto document = Parse("<tabula version=\"1.0.0.500\"><module name=\"M\">"
                          "<region name=\"C\" region=\"B\"/></module></tabula>");
    EXPECT_EQ("TBLA1 project integrity error. Can't find parent [B] before child [C]",
              UpdaterTest::FailureOf([&] { CProjectUpdater().UpdateTblaProjectFile(*document); }));
    // The version goes only after the steps have succeeded. After a failure the root still tells
    // which format the document started from, though earlier steps may already have changed its
    // content.
    EXPECT_EQ("1.0.0.500",
              String::ConvertToStdString(document->GetRootElement()->GetAttribute(L"version")));
}

} // namespace
