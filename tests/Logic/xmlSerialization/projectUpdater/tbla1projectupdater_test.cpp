/*
 * Checks the upgrade of format 1 Tabula projects step by step, comparing the resulting XML as
 * text. The tests go in two ways: Revised runs UpdateTblaProject from a given version, while the
 * two Step291 tests call NameForeignKeys directly, so that no later step touches its result. A
 * step numbered n runs when the version passed in is below n, so starting at n - 1 runs step n and
 * those after it. A fixture for one step therefore must not hold anything a later step would
 * change, unless that change is expected as well.
 */
#include "updatertestsupport.h"

#include <Logic/xmlSerialization/projectUpdater/tbla1projectupdater.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using UpdaterTest::Compact;
using UpdaterTest::Parse;
using XmlSerialization::CTbla1ProjectUpdater;

// The version comes from the caller and not from the text, so one document can be replayed from
// different starting points. Each call parses afresh, because the updater changes the document in
// place.
std::string Revised(const std::string& text, int version)
{
    auto document = Parse(text);
    CTbla1ProjectUpdater().UpdateTblaProject(*document, version);
    return Compact(*document);
}

TEST(CTbla1ProjectUpdater, RunsTheRevisionsAboveTheVersion)
{
    // One marker a step: an unnamed foreign key (291), an import origin (292), a local alias
    // (405), a cascade (409), an inheritance (414), a collate (451).
    const std::string document =
        "<tabula imported-from=\"x\"><module><foreign-key><orm-properties>"
        "<attribute name=\"localAlias\">l</attribute><attribute name=\"cascade\">all</attribute>"
        "</orm-properties></foreign-key><table name=\"B\"/><table name=\"C\"><orm-properties>"
        "<attribute name=\"inheritance\"><attribute name=\"extends\">B</attribute></attribute>"
        "<attribute name=\"collate\">c</attribute></orm-properties></table></module></tabula>";
    // Apart from 0 and 600, the versions sit on the edges of the steps: 290 still runs step 291
    // and 291 no longer does, 450 runs only step 451 and 451 runs nothing. An updater that
    // compared with "not above" instead of "below" would shift these rows.
    const struct {
        int version;
        // One flag a step, in the order of the steps, true when the step has left its trace.
        // Reading down a column, a flag turns false once and stays false.
        bool named, origin, alias, side, inheritance, options;
    } cases[] = {
        {0, true, true, true, true, true, true},
        {290, true, true, true, true, true, true},
        {291, false, true, true, true, true, true},
        {404, false, false, true, true, true, true},
        {408, false, false, false, true, true, true},
        {413, false, false, false, false, true, true},
        {450, false, false, false, false, false, true},
        {451, false, false, false, false, false, false},
        {600, false, false, false, false, false, false},
    };
    for (const auto& entry : cases) {
        const std::string text = Revised(document, entry.version);
        // Six checks share a row, so the trace adds the version and the whole result to whichever
        // of them fails.
        SCOPED_TRACE(std::to_string(entry.version) + ": " + text);
        EXPECT_EQ(entry.named, text.find("name=\"FK_1\"") != std::string::npos);
        // Step 292 shows by what it removes, so this flag is true when the attribute is gone; the
        // other five look for something added.
        EXPECT_EQ(entry.origin, text.find("imported-from") == std::string::npos);
        EXPECT_EQ(entry.alias, text.find("inverse-alias=\"l\"") != std::string::npos);
        EXPECT_EQ(entry.side, text.find("side-inverse") != std::string::npos);
        EXPECT_EQ(entry.inheritance, text.find("<inheritance-child") != std::string::npos);
        // The quotes belong to the search: they tie it to the value of a name attribute, the group
        // that step 451 creates.
        EXPECT_EQ(entry.options, text.find("\"options\"") != std::string::npos);
    }
}

TEST(CTbla1ProjectUpdater, Step291NamesForeignKeysUniquely)
{
    // Names are settled in document order and the earlier key wins. In the second row the unnamed
    // key takes FK_1 although a later key already has it, and that later key, now a duplicate,
    // moves on to FK_2. A duplicate counts its trailing number up, or gets a 1 when it has none:
    // fk becomes fk1.
    const struct {
        const char* names;
        const char* expected;
    } cases[] = {
        {"<foreign-key/><foreign-key/><foreign-key/>",
         "<foreign-key name=\"FK_1\"/><foreign-key name=\"FK_2\"/><foreign-key name=\"FK_3\"/>"},
        {"<foreign-key/><foreign-key name=\"FK_1\"/>",
         "<foreign-key name=\"FK_1\"/><foreign-key name=\"FK_2\"/>"},
        {"<foreign-key name=\"fk\"/><foreign-key name=\"fk\"/>",
         "<foreign-key name=\"fk\"/><foreign-key name=\"fk1\"/>"},
        // A number that no longer grows in 32 bits still gives a new name.
        {"<foreign-key name=\"F2147483648\"/><foreign-key name=\"F2147483648\"/>",
         "<foreign-key name=\"F2147483648\"/><foreign-key name=\"F2147483648_1\"/>"},
    };
    for (const auto& entry : cases) {
        auto document = Parse(std::string("<tabula><module>") + entry.names + "</module></tabula>");
        // Called directly, as the names alone are of interest here and the later steps would only
        // add noise.
        CTbla1ProjectUpdater().NameForeignKeys(*document);
        EXPECT_EQ(std::string("<tabula><module>") + entry.expected + "</module></tabula>",
                  Compact(*document));
    }
}

TEST(CTbla1ProjectUpdater, Step291TurnsLinkToIntoAManyToManyRelation)
{
    // The keys differ in what is optional. FK_3 has a linkToAlias and an empty localAlias, so only
    // the foreign-table side gets a relation-alias, and its orm-properties vanish once emptied.
    // FK_4 has a localAlias but no linkToAlias, so the alias goes to the foreign-key side, and the
    // unrelated "keep" attribute holds its orm-properties in place.
    auto document = Parse(
        "<tabula><module><foreign-key name=\"FK_3\" from=\"UserGroup\"><orm-properties>"
        "<attribute name=\"linkTo\">Group</attribute><attribute name=\"linkToAlias\">groups"
        "</attribute><attribute name=\"localAlias\"></attribute></orm-properties></foreign-key>"
        "<foreign-key name=\"FK_4\" from=\"A\"><orm-properties><attribute name=\"linkTo\">B"
        "</attribute><attribute name=\"localAlias\">as</attribute><attribute name=\"keep\"/>"
        "</orm-properties></foreign-key></module></tabula>");
    // The relations are built by the same call that names the keys, since each relation refers to
    // its key by name. They land at the end of the module, in the order of the keys, with mn-table
    // taken from the key's "from".
    CTbla1ProjectUpdater().NameForeignKeys(*document);
    EXPECT_EQ(
        "<tabula><module><foreign-key name=\"FK_3\" from=\"UserGroup\"/><foreign-key "
        "name=\"FK_4\" from=\"A\"><orm-properties><attribute name=\"keep\"/>"
        "</orm-properties></foreign-key><many-to-many-relation mn-table=\"UserGroup\">"
        "<many-to-many-foreign-key foreign-key=\"FK_3\"/><many-to-many-foreign-key "
        "foreign-table=\"Group\" relation-alias=\"groups\"/></many-to-many-relation>"
        "<many-to-many-relation mn-table=\"A\"><many-to-many-foreign-key foreign-key=\"FK_4\" "
        "relation-alias=\"as\"/><many-to-many-foreign-key foreign-table=\"B\"/>"
        "</many-to-many-relation></module></tabula>",
        Compact(*document));
}

TEST(CTbla1ProjectUpdater, EachLaterRevisionStepOnItsFixture)
{
    // Each version is one below the step under test. In the row for 413 the table named in
    // "extends" receives the type and discriminator column, the child its parent's name and
    // discriminator value; a parent that doesn't exist ("Nowhere") costs the child its inheritance
    // without an error. In the row for 450 the options come out in the updater's order, type
    // before charset, not in that of the source.
    const struct {
        int version;
        const char* before;
        const char* after;
    } cases[] = {
        {291,
         "<tabula imported-from=\"a\" imported-type=\"b\"><module imported-type=\"c\" "
         "imported-from=\"d\" name=\"M\"/></tabula>",
         "<tabula><module name=\"M\"/></tabula>"},
        {404,
         "<tabula><module><foreign-key><orm-properties><attribute name=\"localAlias\">l"
         "</attribute><attribute name=\"foreignAlias\">f</attribute></orm-properties>"
         "</foreign-key><foreign-key><orm-properties><attribute name=\"foreignAlias\">g"
         "</attribute><attribute name=\"x\"/></orm-properties></foreign-key></module></tabula>",
         "<tabula><module><foreign-key inverse-alias=\"l\" owning-alias=\"f\"/><foreign-key "
         "owning-alias=\"g\"><orm-properties><attribute name=\"x\"/></orm-properties></foreign-key>"
         "</module></tabula>"},
        {408,
         "<tabula><module><foreign-key><orm-properties><attribute name=\"foreignCascade\">all"
         "</attribute><attribute name=\"cascade\">remove</attribute><attribute "
         "name=\"type\">one</attribute></orm-properties></foreign-key></module></tabula>",
         "<tabula><module><foreign-key><orm-properties><attribute name=\"side-owning\"><attribute "
         "name=\"cascade\">all</attribute></attribute><attribute name=\"side-inverse\"><attribute "
         "name=\"cascade\">remove</attribute><attribute name=\"type\">one</attribute></attribute>"
         "</orm-properties></foreign-key></module></tabula>"},
        {413,
         "<tabula><module><table name=\"It's\"/><table name=\"Child\"><orm-properties>"
         "<attribute name=\"inheritance\"><attribute name=\"extends\">It's</attribute>"
         "<attribute name=\"type\">single</attribute><attribute name=\"keyField\">kind"
         "</attribute><attribute name=\"keyValue\">c</attribute></attribute></orm-properties>"
         "</table><table name=\"Lost\"><orm-properties><attribute name=\"inheritance\">"
         "<attribute name=\"extends\">Nowhere</attribute></attribute></orm-properties>"
         "</table></module></tabula>",
         "<tabula><module><table name=\"It's\"><inheritance-parent type=\"single\" "
         "discriminator-column=\"kind\"/></table><table name=\"Child\"><orm-properties/>"
         "<inheritance-child derived-from=\"It's\" discriminator-value=\"c\"/></table><table "
         "name=\"Lost\"><orm-properties/></table></module></tabula>"},
        {450,
         "<tabula><module><table><orm-properties><attribute name=\"charset\">utf8</attribute>"
         "<attribute name=\"x\"/><attribute name=\"type\">InnoDB</attribute></orm-properties>"
         "</table><table><orm-properties><attribute name=\"collate\">c</attribute>"
         "</orm-properties></table></module></tabula>",
         "<tabula><module><table><orm-properties><attribute name=\"x\"/><attribute "
         "name=\"options\"><attribute name=\"type\">InnoDB</attribute><attribute "
         "name=\"charset\">utf8</attribute></attribute></orm-properties></table><table>"
         "<orm-properties><attribute name=\"options\"><attribute name=\"collate\">c</attribute>"
         "</attribute></orm-properties></table></module></tabula>"},
    };
    // The version is printed with a failure because it is what identifies the row.
    for (const auto& entry : cases)
        EXPECT_EQ(entry.after, Revised(entry.before, entry.version)) << entry.version;
}

} // namespace
