/*
 * Checks the migration of a format 1 document to format 2, mostly by comparing the whole result as
 * compact text. The migration has two phases on one document: PreupdateTblaProject turns includes
 * into external modules, then UpdateTblaProject renames and rearranges the rest. Updated runs both
 * in that order, whereas Failure runs only the second and returns the message of the exception.
 * Two properties come up repeatedly: colours must be swapped exactly once, as a second swap undoes
 * the first, and elements that are moved or removed must leave a proper tree behind.
 */
#include "updatertestsupport.h"

#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using UpdaterTest::Compact;
using UpdaterTest::FailureOf;
using UpdaterTest::Parse;
using XmlSerialization::CTbla1to2ProjectUpdater;

// The default of 500 lies below 600, where the migration stops applying, so tests that leave the
// version out get the full conversion. Both phases share one updater and must see the same
// version.
std::string Updated(const std::string& text, int version = 500)
{
    auto document = Parse(text);
    CTbla1to2ProjectUpdater updater;
    updater.PreupdateTblaProject(*document, version);
    updater.UpdateTblaProject(*document, version);
    return Compact(*document);
}

std::string Failure(const std::string& text)
{
    // Parsed outside the call under test, so that FailureOf sees only what the migration throws.
    auto document = Parse(text);
    return FailureOf([&] { CTbla1to2ProjectUpdater().UpdateTblaProject(*document, 500); });
}

TEST(CTbla1to2ProjectUpdater, DoesNothingFromVersion600On)
{
    const std::string format1 = "<tabula><include name=\"a.xml\"/><project name=\"P\"/>"
                                "<module name=\"M\" visBkColor=\"255\"><table name=\"T\"/></module>"
                                "</tabula>";
    // 600 is the first version that must be left alone, and 2147483646 is one below the greatest
    // 32-bit signed integer. The document holds an include, a project element, an old colour name
    // and a table, so a phase that ran by mistake would show in the text.
    for (int version : {600, 650, 2147483646}) {
        // Lives for one round of the loop, so a line found here belongs to this version and no
        // recorder is left over when the one below is made.
        UpdaterTest::CStatusRecorder recorder;
        EXPECT_EQ(format1, Updated(format1, version));
        EXPECT_TRUE(recorder.lines.empty());
    }
    UpdaterTest::CStatusRecorder recorder;
    Updated(format1, 599);
    // The line comes twice because each of the two phases reports it on its own.
    EXPECT_EQ((std::vector<std::string>{"status: Migrating old Tabula project to version 2.0",
                                        "status: Migrating old Tabula project to version 2.0"}),
              recorder.lines);
}

TEST(CTbla1to2ProjectUpdater, IncludesBecomeExternalModulesWithForwardSlashes)
{
    // The first include has blanks around its path and backslashes in it; both are cleaned up, and
    // "name" becomes "storage-path". The second sits inside a module and has no name: it is still
    // converted, but gets no storage-path.
    auto document = Parse("<tabula><include name=\" C:\\models\\a.module.xml \"/>"
                          "<module><include/></module></tabula>");
    CTbla1to2ProjectUpdater().PreupdateTblaProject(*document, 0);
    EXPECT_EQ("<tabula><external-module storage-path=\"C:/models/a.module.xml\"/>"
              "<module><external-module/></module></tabula>",
              Compact(*document));
}

TEST(CTbla1to2ProjectUpdater, ConvertsColoursAsClamped32BitValues)
{
    // A conversion exchanges the lowest and the third byte and drops the fourth. 255 is 0x0000FF
    // and becomes 0xFF0000, 16711680; 65280 is 0x00FF00 and stays. 305419896 is 0x12345678: the
    // 0x12 goes, 0x345678 turns into 0x785634, which is 7886388. 4294967264 is beyond 32 signed
    // bits and is clamped to 0x7FFFFFFF, giving 0xFFFFFF; wrapping around would have given another
    // colour. Text without a number counts as 0, an empty value stays empty, and blanks before or
    // letters after a number are ignored.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"255", "16711680"},
        {"65280", "65280"},
        {"-1", "16777215"},
        {"abc", "0"},
        {"", ""},
        {"4294967264", "16777215"},
        {" 16711680x", "255"},
        {"305419896", "7886388"},
    };
    for (const auto& entry : cases) {
        // The value is set under an old name and under the current one, since both have to be
        // swapped: bk-color keeps its name but not its number.
        auto document = Parse(std::string("<module visTxtColor=\"") + entry.value +
                              "\" bk-color=\"" + entry.value + "\"/>");
        const auto module = document->GetRootElement();
        CTbla1to2ProjectUpdater::RenameVisualAttributes(module);
        EXPECT_EQ(entry.expected, String::ConvertToStdString(module->GetAttribute(L"txt-color")))
            << entry.value;
        EXPECT_EQ(entry.expected, String::ConvertToStdString(module->GetAttribute(L"bk-color")))
            << entry.value;
    }
}

TEST(CTbla1to2ProjectUpdater, RenamesTheVisualAttributesOfOneElementOnly)
{
    // Both visTxtColor and visTextColor map to txt-color. The expected 16711680 is the swapped
    // 255, so visTextColor wins here and the 1 is lost. visShowCaption has no counterpart and
    // disappears. The column shows that children are not visited: a caller has to pass each
    // element itself.
    auto document = Parse("<table visTxtColor=\"1\" visTextColor=\"255\" visSizeX=\"1\" "
                          "visSizeX2=\"2\" visSizeY=\"3\" visSizeY2=\"4\" visPositionX=\"5\" "
                          "visPositionY=\"6\" visCenterX=\"7\" visCenterY=\"8\" visCaption1X=\"9\" "
                          "visCaption2X=\"10\" visCaption1Y=\"11\" visCaption2Y=\"12\" "
                          "visSplitted=\"true\" visShowCaption=\"1\"><column visSizeX=\"1\"/>"
                          "</table>");
    CTbla1to2ProjectUpdater::RenameVisualAttributes(document->GetRootElement());
    EXPECT_EQ("<table txt-color=\"16711680\" size-x=\"1\" size-x2=\"2\" size-y=\"3\" size-y2=\"4\" "
              "position-x=\"5\" position-y=\"6\" center-position-x=\"7\" center-position-y=\"8\" "
              "caption1-position-x=\"9\" caption2-position-x=\"10\" caption1-position-y=\"11\" "
              "caption2-position-y=\"12\" splitted=\"true\"><column visSizeX=\"1\"/></table>",
              Compact(*document));
    // Twice swaps the colour back.
    auto twice = Parse("<region txt-color=\"255\"/>");
    // 255 becomes 16711680 and then 255 again. Nothing in the element records that it was
    // converted, so callers must see to it that each element is passed just once.
    CTbla1to2ProjectUpdater::RenameVisualAttributes(twice->GetRootElement());
    CTbla1to2ProjectUpdater::RenameVisualAttributes(twice->GetRootElement());
    EXPECT_EQ("<region txt-color=\"255\"/>", Compact(*twice));
}

TEST(CTbla1to2ProjectUpdater, MovesTheProjectElementToTheRootAndPositionsToTheModules)
{
    // The attributes of the project element go to the root, with the visual ones renamed on the
    // way, and its orm-properties follow as orm-attributes behind the modules. A module-position
    // is matched to its module by name; the one for "Missing" finds none and is dropped silently.
    // The apostrophe in "It's" makes sure that the lookup copes with a quote inside a name.
    EXPECT_EQ("<tabula orm=\"doctrine\" name=\"It's\" size-x=\"10\" size-y2=\"4\">"
              "<module name=\"It's\" position-x=\"3\" position-y=\"4\"/><module name=\"Other\"/>"
              "<orm-attributes><attribute name=\"a\">1</attribute></orm-attributes></tabula>",
              Updated("<tabula><project orm=\"doctrine\" name=\"It's\" visSizeX=\"10\" "
                      "visSizeY2=\"4\"><module-position name=\"It's\" visPositionX=\"3\" "
                      "visPositionY=\"4\"/><module-position name=\"Missing\" visPositionX=\"9\"/>"
                      "<orm-properties><attribute name=\"a\">1</attribute></orm-properties>"
                      "</project><module name=\"It's\"/><module name=\"Other\"/></tabula>"));
}

TEST(CTbla1to2ProjectUpdater, RenamesTablesColumnsIndexesAndForeignKeys)
{
    // Names that both formats share, such as inheritance-child, derived-from and inverse-alias,
    // pass through unchanged. A renamed attribute is set anew at the end, which is why owner-alias
    // follows inverse-alias in the result although owning-alias came first.
    EXPECT_EQ(
        "<tabula><module><entity name=\"T\" size-x=\"5\"><field name=\"c\" "
        "enum-values=\"a,b\"/><inheritance-parent discriminator-field=\"kind\"/>"
        "<inheritance-child derived-from=\"B\"/><index name=\"i\"><index-field name=\"c\"/>"
        "<index-field name=\"d\"/></index></entity><association name=\"FK_1\" "
        "inverse-alias=\"ts\" owner-alias=\"t\"><association-field from=\"c\" to=\"id\"/>"
        "</association></module></tabula>",
        Updated("<tabula><module><table name=\"T\" visSizeX=\"5\"><column name=\"c\" "
                "values=\"a,b\"/><inheritance-parent discriminator-column=\"kind\"/>"
                "<inheritance-child derived-from=\"B\"/><index name=\"i\">"
                "<index-column name=\"c\"/><index-column name=\"d\"/></index></table>"
                "<foreign-key name=\"FK_1\" owning-alias=\"t\" inverse-alias=\"ts\">"
                "<foreign-key-column from=\"c\" to=\"id\"/></foreign-key></module></tabula>"));
}

TEST(CTbla1to2ProjectUpdater, NestsRegionsCommentsAndEntityReferences)
{
    // Every module's call nests again: C and the comment end after the entity reference. The
    // region names become captions, the format-2 attribute.
    EXPECT_EQ("<tabula><module name=\"M\"><region caption=\"A\">"
              "<region region=\"A\" caption=\"B\"><entity-ref name=\"User\"/>"
              "<region region=\"B\" caption=\"C\"/><comment caption=\"x\" region=\"B\"/></region>"
              "</region><entity name=\"User\"/></module><module name=\"N\"><region caption=\"A\">"
              "<comment region=\"A\"/></region></module></tabula>",
              Updated("<tabula><module name=\"M\"><region name=\"A\"/>"
                      "<region name=\"B\" region=\"A\"/><region name=\"C\" region=\"B\"/>"
                      "<table name=\"User\" region=\"B\"/><comment caption=\"x\" region=\"B\"/>"
                      "</module><module name=\"N\"><region name=\"A\"/><comment region=\"A\"/>"
                      "</module></tabula>"));
}

TEST(CTbla1to2ProjectUpdater, SwapsTheColoursOfRegionsAndCommentsOnceWhateverTheModuleCount)
{
    // Two modules are needed here. The nesting of regions runs once a module, so a swap done along
    // with it would hit these elements twice and return 255 for the region. The second module is
    // empty because only its presence counts.
    EXPECT_EQ("<tabula><module name=\"M\"><region bk-color=\"16711680\" caption=\"R\"/>"
              "<comment txt-color=\"255\"/></module><module name=\"N\"/></tabula>",
              Updated("<tabula><module name=\"M\"><region name=\"R\" visBkColor=\"255\"/>"
                      "<comment visTxtColor=\"16711680\"/></module><module name=\"N\"/></tabula>"));
}

// A module file in the current format, shared with an older project and joined to it: its
// visual records keep their values.
TEST(CTbla1to2ProjectUpdater, LeavesTheRecordsOfVisualDataAlone)
{
    // The records use element names that the migration converts elsewhere, among them a project
    // element, and one holds an old attribute name, visBkColor. A search over the whole document
    // would take them for elements of the old project.
    const std::string records = "<visual-data><project uuid=\"x\" size-x=\"1\"/><module uuid=\"m\" "
                                "bk-color=\"255\"/><region uuid=\"r\" bk-color=\"255\"/><comment "
                                "uuid=\"c\" txt-color=\"255\" visBkColor=\"1\"/></visual-data>";
    // The old module's colour is swapped while the 255 of the shared module's record stays, so the
    // two kinds of content are told apart within one document.
    EXPECT_EQ("<tabula name=\"P\"><module name=\"Old\" bk-color=\"16711680\"/><module "
              "name=\"Shared\" uuid=\"m\"/>" +
                  records + "</tabula>",
              Updated("<tabula><project name=\"P\"/><module name=\"Old\" visBkColor=\"255\"/>"
                      "<module name=\"Shared\" uuid=\"m\"/>" +
                      records + "</tabula>"));
}

TEST(CTbla1to2ProjectUpdater, RegionIntegrityErrorsNameWhatIsMissing)
{
    // A parent region has to stand before its child. C comes first and names B, which follows only
    // later, so the run stops at C; that B also precedes its parent A is never reported.
    EXPECT_EQ("TBLA1 project integrity error. Can't find parent [B] before child [C]",
              Failure("<tabula><module name=\"M\"><region name=\"C\" region=\"B\"/>"
                      "<region name=\"B\" region=\"A\"/><region name=\"A\"/></module></tabula>"));
    EXPECT_EQ("TBLA1 project integrity error. Can't find region [Gone] when loading comment",
              Failure("<tabula><module name=\"M\"><comment region=\"Gone\"/></module></tabula>"));
    // Regions are looked up within their own module: the "Main" of module N doesn't serve a table
    // of module M.
    EXPECT_EQ("TBLA1 project integrity error. Can't find region [Main] when loading entity[User]",
              Failure("<tabula><module name=\"M\"><table name=\"User\" region=\"Main\"/></module>"
                      "<module name=\"N\"><region name=\"Main\"/></module></tabula>"));
    // A comment that would have to move into a region it contains.
    EXPECT_EQ("TBLA1 project integrity error. Can't find region [R] when loading comment",
              Failure("<tabula><module name=\"M\"><comment region=\"R\"><region name=\"R\"/>"
                      "</comment></module></tabula>"));
}

TEST(CTbla1to2ProjectUpdater, ManyToManyRelationsBecomeManyToManyWithTwoSides)
{
    // The association FK is used up by the relation: its target names the first side, its columns
    // become many-to-many-fields, and it vanishes from the module. Its own properties come first
    // in the side's orm-attributes, then its aliases as localAlias and foreignAlias, then the
    // content of the relation's "side-1-2" group. What is in no side group, here "other", stays
    // with the relation. The second side is given by table name only and so has just a name and an
    // alias.
    EXPECT_EQ(
        "<tabula><module name=\"M\"><entity name=\"UserGroup\"/><many-to-many "
        "mn-entity=\"UserGroup\"><many-to-many-entity name=\"User\"><many-to-many-field "
        "from=\"user_id\" to=\"id\"/><orm-attributes><attribute name=\"cascade\">all</attribute>"
        "<attribute name=\"localAlias\">users &amp; co</attribute><attribute "
        "name=\"foreignAlias\">group</attribute><attribute name=\"a\">1</attribute>"
        "</orm-attributes></many-to-many-entity><many-to-many-entity name=\"Group\" "
        "alias=\"groups\"/><orm-attributes><attribute name=\"other\"/></orm-attributes>"
        "</many-to-many></module></tabula>",
        Updated("<tabula><module name=\"M\"><table name=\"UserGroup\"/><foreign-key "
                "name=\"It's FK\" from=\"UserGroup\" to=\"User\" inverse-alias=\"users &amp; co\" "
                "owning-alias=\"group\"><foreign-key-column from=\"user_id\" to=\"id\"/>"
                "<orm-properties><attribute name=\"cascade\">all</attribute></orm-properties>"
                "</foreign-key><many-to-many-relation mn-table=\"UserGroup\">"
                "<many-to-many-foreign-key foreign-key=\"It's FK\"/><many-to-many-foreign-key "
                "foreign-table=\"Group\" relation-alias=\"groups\"/><orm-properties><attribute "
                "name=\"side-1-2\"><attribute name=\"a\">1</attribute></attribute><attribute "
                "name=\"other\"/></orm-properties></many-to-many-relation></module></tabula>"));
}

TEST(CTbla1to2ProjectUpdater, ManyToManyFailuresCarryTheMigrationHeader)
{
    // The part before the first colon is the header that FailureOf reads from the exception; the
    // region errors above come without one. This relation has a single side where two are
    // required.
    EXPECT_EQ("Migrating error: Error migrating project from TBLA1 to TBLA2. Invalid number of "
              "[many-to-many-foreign-key] elements in [many-to-many-relation]. MNTable [J] "
              "Expected number is 2.",
              Failure("<tabula><module><many-to-many-relation mn-table=\"J\">"
                      "<many-to-many-foreign-key foreign-table=\"A\"/></many-to-many-relation>"
                      "</module></tabula>"));
    // The key is missing from the document. The message speaks of an association because foreign
    // keys have been renamed by the time relations are resolved.
    EXPECT_EQ("Migrating error: Error migrating project from TBLA1 to TBLA2. Can't find "
              "association for query: FK_9",
              Failure("<tabula><module><many-to-many-relation mn-table=\"J\">"
                      "<many-to-many-foreign-key foreign-key=\"FK_9\"/><many-to-many-foreign-key "
                      "foreign-table=\"A\"/></many-to-many-relation></module></tabula>"));
    // The first side names neither a key nor a table, so there is nothing to build it from.
    EXPECT_EQ("Migrating error: Error migrating project from TBLA1 to TBLA2. invalid "
              "many-to-many-foreign-key definition",
              Failure("<tabula><module><many-to-many-relation mn-table=\"J\">"
                      "<many-to-many-foreign-key/><many-to-many-foreign-key foreign-table=\"A\"/>"
                      "</many-to-many-relation></module></tabula>"));
    // One association named by two relations: the second no longer finds it.
    EXPECT_EQ("Migrating error: Error migrating project from TBLA1 to TBLA2. Can't find "
              "association for query: FK_1",
              Failure("<tabula><module><foreign-key name=\"FK_1\" to=\"A\"/>"
                      "<many-to-many-relation><many-to-many-foreign-key foreign-key=\"FK_1\"/>"
                      "<many-to-many-foreign-key foreign-table=\"A\"/></many-to-many-relation>"
                      "<many-to-many-relation><many-to-many-foreign-key foreign-key=\"FK_1\"/>"
                      "<many-to-many-foreign-key foreign-table=\"A\"/></many-to-many-relation>"
                      "</module></tabula>"));
}

// Documents that nest elements where no writer put them: the migration refuses or goes on, and
// never builds a cycle or touches a removed element.
TEST(CTbla1to2ProjectUpdater, CraftedNestingNeverBreaksTheTree)
{
    // Resolving the relation would remove association F, and with it the module and the relation
    // being converted. The migration refuses before it changes either.
    EXPECT_EQ("Migrating error: Error migrating project from TBLA1 to TBLA2. Association [F] "
              "encloses its many-to-many relation",
              Failure("<tabula><association name=\"F\"><module><many-to-many-relation>"
                      "<many-to-many-foreign-key foreign-key=\"F\"/><many-to-many-foreign-key "
                      "foreign-table=\"A\"/></many-to-many-relation></module></association>"
                      "</tabula>"));
    // The root itself is called "project". It must not be taken for the project element inside a
    // root, whose content would then be moved into itself.
    EXPECT_EQ("<project name=\"P\"><module name=\"M\"/></project>",
              Updated("<project name=\"P\"><module name=\"M\"/></project>"));
    // Key F contains a module with a relation of its own. Converting the outer relation removes F
    // and that inner relation with it, so a list of relations gathered beforehand would still hold
    // an element that is gone. The result shows only the outer relation, and the sides P and Q
    // appear nowhere.
    EXPECT_EQ(
        "<tabula><module name=\"A\"><many-to-many mn-entity=\"J\"><many-to-many-entity "
        "name=\"X\"/><many-to-many-entity name=\"B\"/></many-to-many></module></tabula>",
        Updated("<tabula><module name=\"A\"><many-to-many-relation mn-table=\"J\">"
                "<many-to-many-foreign-key foreign-key=\"F\"/><many-to-many-foreign-key "
                "foreign-table=\"B\"/></many-to-many-relation><foreign-key name=\"F\" "
                "to=\"X\"><module name=\"Inner\"><many-to-many-relation><many-to-many-foreign-key "
                "foreign-table=\"P\"/><many-to-many-foreign-key foreign-table=\"Q\"/>"
                "</many-to-many-relation></module>"
                "</foreign-key></module></tabula>"));
}

} // namespace
