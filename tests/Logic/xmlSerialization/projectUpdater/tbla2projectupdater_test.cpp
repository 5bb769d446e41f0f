/*
 * Checks the two steps that bring a format 2 project up to date: step 649 gives elements a uuid,
 * and step 650 moves the visual attributes into records under a visual-data element. The records
 * carry the uuid of the element they describe, so 649 has to run before 650. Most tests call one
 * step directly on a small document; the last goes through UpdateTblaProject and checks which
 * steps a version triggers, by the status lines and by the text.
 */
#include "updatertestsupport.h"

#include <Logic/xmlSerialization/projectUpdater/tbla2projectupdater.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using UpdaterTest::Compact;
using UpdaterTest::Parse;
using XmlSerialization::CTbla2ProjectUpdater;

TEST(CTbla2ProjectUpdater, Step649GivesEveryElementAUuidAndKeepsExistingOnes)
{
    // Six elements in all, counting the root, orm-attributes and the nested attribute: the step
    // spares no element for being a mere container.
    auto document = Parse("<tabula><module name=\"M\" uuid=\"kept\"><entity name=\"A\"/>"
                          "<entity name=\"B\"><orm-attributes><attribute name=\"x\"/>"
                          "</orm-attributes></entity></module></tabula>");
    CTbla2ProjectUpdater().AssignUuids(*document);
    std::set<std::string> uuids;
    int count = 0;
    const auto elements = document->SelectElements(L"//*");
    for (const auto& element : *elements) {
        ++count;
        const std::string uuid = String::ConvertToStdString(element->GetAttribute(L"uuid"));
        EXPECT_NE("(NULL)", uuid);
        uuids.insert(uuid);
        if (element->GetName() == L"module")
            EXPECT_EQ("kept", uuid);
        else
            EXPECT_EQ(36u, uuid.size()) << uuid;
    }
    EXPECT_EQ(6, count);
    // As many distinct values as elements, so no uuid was given out twice.
    EXPECT_EQ(6u, uuids.size());
}

TEST(CTbla2ProjectUpdater, Step650MovesTheVisualValuesIntoOneVisualDataElement)
{
    // Records follow document order, but their attributes have a fixed order: the entity's size-x
    // is written before position-x although the source has them the other way round. An empty
    // bk-color still counts as a value and moves. The association has no uuid, as step 649 was not
    // run here, and its record simply lacks one.
    auto document =
        Parse("<tabula uuid=\"p\" size-x=\"800\"><module name=\"M\" uuid=\"m\" bk-color=\"\">"
              "<entity name=\"E\" uuid=\"U\" position-x=\"10\" size-x=\"100\" other=\"o\"/>"
              "<association from=\"E\" to=\"E\" splitted=\"true\" caption2-position-y=\"4\" "
              "caption1-position-x=\"3\"/></module></tabula>");
    CTbla2ProjectUpdater().MoveVisualAttributesToVisualData(*document);
    EXPECT_EQ("<tabula uuid=\"p\"><module name=\"M\" uuid=\"m\"><entity name=\"E\" uuid=\"U\" "
              "other=\"o\"/><association from=\"E\" to=\"E\"/></module><visual-data>"
              "<tabula uuid=\"p\" size-x=\"800\"/><module uuid=\"m\" bk-color=\"\"/>"
              "<entity uuid=\"U\" size-x=\"100\" position-x=\"10\"/>"
              "<association caption1-position-x=\"3\" caption2-position-y=\"4\" "
              "splitted=\"true\"/></visual-data></tabula>",
              Compact(*document));
}

TEST(CTbla2ProjectUpdater, Step650ReusesTheFirstVisualDataAndLeavesItsRecordsAlone)
{
    // Entity b already is a record, and its position-x must not be mistaken for a value still to
    // be moved. The new record goes behind it in the first visual-data; the second, empty one is
    // neither used nor removed.
    auto document = Parse("<tabula><entity uuid=\"a\" position-x=\"1\"/><visual-data>"
                          "<entity uuid=\"b\" position-x=\"2\" txt-color=\"7\"/></visual-data>"
                          "<visual-data/></tabula>");
    CTbla2ProjectUpdater().MoveVisualAttributesToVisualData(*document);
    EXPECT_EQ("<tabula><entity uuid=\"a\"/><visual-data><entity uuid=\"b\" position-x=\"2\" "
              "txt-color=\"7\"/><entity uuid=\"a\" position-x=\"1\"/></visual-data><visual-data/>"
              "</tabula>",
              Compact(*document));
}

TEST(CTbla2ProjectUpdater, ADocumentWithoutVisualValuesEndsWithAnEmptyVisualData)
{
    // The element is created even when there is nothing to put into it.
    auto document = Parse("<tabula><module name=\"M\"/></tabula>");
    CTbla2ProjectUpdater().MoveVisualAttributesToVisualData(*document);
    EXPECT_EQ("<tabula><module name=\"M\"/><visual-data/></tabula>", Compact(*document));
}

TEST(CTbla2ProjectUpdater, RunsTheStepsAboveTheVersion)
{
    // 650 and 651 both leave the document as it is, yet 650 still reports the opening line and 651
    // reports nothing.
    const struct {
        int version;
        std::vector<std::string> lines;
        bool uuids, visualData;
    } cases[] = {
        {648,
         {"status: Updating Tabula 2.0 project",
          "status: Updating Tabula 2.0 project to version 649",
          "status: Updating Tabula 2.0 project to version 650"},
         true,
         true},
        {649,
         {"status: Updating Tabula 2.0 project",
          "status: Updating Tabula 2.0 project to version 650"},
         false,
         true},
        {650, {"status: Updating Tabula 2.0 project"}, false, false},
        {651, {}, false, false},
    };
    for (const auto& entry : cases) {
        auto document = Parse("<tabula><entity position-x=\"1\"/></tabula>");
        // Created after parsing, so the lines compared come from the update alone.
        UpdaterTest::CStatusRecorder recorder;
        CTbla2ProjectUpdater().UpdateTblaProject(*document, entry.version);
        const std::string text = Compact(*document);
        EXPECT_EQ(entry.lines, recorder.lines) << entry.version;
        EXPECT_EQ(entry.uuids, text.find("uuid=") != std::string::npos) << text;
        // The search includes the closing bracket of a start tag, so an empty visual-data element,
        // written with a slash, would not satisfy it.
        EXPECT_EQ(entry.visualData, text.find("<visual-data>") != std::string::npos) << text;
    }
}

} // namespace
