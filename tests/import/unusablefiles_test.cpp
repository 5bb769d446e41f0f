// Files an importer can't use, among the files of a small Doctrine 2 application: each is
// skipped with one warning that names it, the import goes on, and the model is the one of the
// good files alone.
#include "importfixture.h"

#include <support/privatenodes.h>
#include <support/withoutreadoverride.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace ImportTest;

namespace
{

namespace fs = std::filesystem;

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// The second part of each dump line of the kind: "entity|module|name|..." gives the name.
std::vector<std::string> Named(const std::vector<std::string>& dump, const std::string& kind)
{
    std::vector<std::string> names;
    for (const std::string& line : dump) {
        if (!StartsWith(line, kind + "|"))
            continue;
        std::string rest = line.substr(kind.size() + 1);
        if (kind == "entity")
            rest = rest.substr(rest.find('|') + 1);
        names.push_back(rest.substr(0, rest.find('|')));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a chain of folders of the name below parent, too deep to name at once, from inside.
void RemoveChain(const std::string& parent, const std::string& name)
{
    const fs::path start = fs::current_path();
    fs::current_path(parent);
    int depth = 0;
    for (; fs::is_directory(name); ++depth)
        fs::current_path(name);
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        fs::remove(entry.path());
    for (; depth > 0; --depth) {
        fs::current_path("..");
        fs::remove(name);
    }
    fs::current_path(start);
}

class UnusableFiles : public testing::Test
{
protected:
    UnusableFiles() { m_fixture.LoadDocuments(); }

    // The model of the folder, the folder written "/app".
    std::vector<std::string> Model(const std::string& folder)
    {
        m_run = m_fixture.Run(folder, L"Doctrine2", nullptr);
        EXPECT_FALSE(m_run.failure.bThrown) << m_run.failure.message;
        return m_fixture.ModelDump(folder, "/app");
    }

    // The warning that names the path, which must be the only one.
    std::string OnlyWarningFor(const std::string& path)
    {
        EXPECT_EQ(1u, m_run.warnings.size()) << Text(m_run.warnings);
        const std::string head = "Skipping [" + ProgramText(path) + "]: ";
        for (const std::string& warning : m_run.warnings) {
            if (StartsWith(warning, head))
                return warning.substr(head.size());
        }
        ADD_FAILURE() << "no warning for " << path << "\n" << Text(m_run.warnings);
        return std::string();
    }

    CImportFixture m_fixture;
    stImportRun m_run;
};

} // namespace

TEST_F(UnusableFiles, TheGoodPairGivesTwoEntitiesTheirFieldsAndTheirAssociation)
{
    const std::vector<std::string> model = Model(FixtureFolder("doctrine2-pair"));
    EXPECT_EQ((std::vector<std::string>{"Subject", "Target"}), Named(model, "entity"));
    EXPECT_EQ((std::vector<std::string>{"Subject.id", "Subject.name", "Subject.target_id",
                                        "Target.id", "Target.name"}),
              Named(model, "field"));
    EXPECT_EQ(std::vector<std::string>{"Subject>Target"}, Named(model, "association"));
    EXPECT_TRUE(m_run.warnings.empty()) << Text(m_run.warnings);
    EXPECT_EQ(std::vector<std::string>{EndLine(2, 0, 0)}, m_run.printed);
}

TEST_F(UnusableFiles, FilesThatDoNotParseAreSkippedAndChangeNothingElse)
{
    const std::vector<std::string> pair = Model(FixtureFolder("doctrine2-pair"));
    const std::string folder = FixtureFolder("doctrine2-unusable");
    EXPECT_EQ(pair, Model(folder));
    EXPECT_TRUE(m_fixture.NothingPending());

    // One warning for each, in the scan's order, with the parser's reason and line where the
    // parser knows it; a plain class is no candidate and says nothing.
    ASSERT_EQ(3u, m_run.warnings.size()) << Text(m_run.warnings);
    const std::string xml = "Skipping [" + folder + "/config/doctrine/Archive.orm.xml]: ";
    const std::string yaml = "Skipping [" + folder + "/config/doctrine/Legacy.orm.yml]: ";
    const std::string php = "Skipping [" + folder + "/src/Entity/Draft.php]: ";
    EXPECT_TRUE(StartsWith(m_run.warnings[0], xml)) << m_run.warnings[0];
    EXPECT_NE(std::string::npos, m_run.warnings[0].find("(line 8)")) << m_run.warnings[0];
    EXPECT_TRUE(StartsWith(m_run.warnings[1], yaml)) << m_run.warnings[1];
    EXPECT_NE(std::string::npos, m_run.warnings[1].find("line 8")) << m_run.warnings[1];
    EXPECT_EQ(php + "Program parser error, can't find [*/] (line 21)", m_run.warnings[2]);
    for (const std::string& warning : m_run.warnings)
        EXPECT_EQ(std::string::npos, warning.find('\n')) << warning;
    EXPECT_EQ(std::vector<std::string>{EndLine(2, 3, 3)}, m_run.printed);
}

TEST_F(UnusableFiles, AMappedFileTheScannerFailsOnBeforeItsMappingIsSkipped)
{
    const std::vector<std::string> pair = Model(FixtureFolder("doctrine2-pair"));
    const std::string folder = FixtureFolder("doctrine2-unparsable");
    EXPECT_EQ(pair, Model(folder));
    // The service with the same fault maps nothing: it is left out without a word.
    EXPECT_EQ("Invalid namespace format, expecting AS keyword. [use App\\Money\\Amount Price] "
              "(line 7)",
              OnlyWarningFor(folder + "/src/Entity/Invoice.php"));
    EXPECT_EQ(std::vector<std::string>{EndLine(2, 1, 1)}, m_run.printed);
}

TEST_F(UnusableFiles, ATextLongerThanTheXmlReaderTakesIsSkippedNamingTheFileAndLine)
{
    const std::vector<std::string> pair = Model(FixtureFolder("doctrine2-pair"));
    CFixtureCopy copy(FixtureFolder("doctrine2-pair"), "app");
    const std::string path = copy.Path() + "/src/Entity/Note.php";
    std::ofstream(path) << "<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n"
                           "\n/**\n * @ORM\\Entity\n */\nclass Note\n{\n    /**\n     * @ORM\\Id\n"
                           "     * @ORM\\Column(type=\"integer\", options={\"comment\"=\""
                        << std::string(12 * 1000 * 1000, 'x') << "\"})\n     */\n    private $id;\n}\n";
    EXPECT_EQ(pair, Model(copy.Path()));
    // The user's file and the line of the doc block, not a file of the program's own.
    EXPECT_EQ("Program parser error, a text of 12000002 bytes is longer than the 10000000 that "
              "the XML reader takes (line 12)",
              OnlyWarningFor(path));
    EXPECT_EQ(std::vector<std::string>{EndLine(2, 1, 1)}, m_run.printed);
}

TEST_F(UnusableFiles, FilesThatCannotBeReadWholeAreSkippedEachWithItsWarning)
{
    const std::vector<std::string> pair = Model(FixtureFolder("doctrine2-pair"));
    struct stCase {
        const char* name;
        const char* path;  // below the copy's root
        std::function<void(const std::string&)> make;
        const char* reason;
        bool bPermissions;
    };
    const std::string entity = "<?php\n/** @ORM\\Entity */\nclass Extra { /** @ORM\\Id "
                               "@ORM\\Column(type=\"integer\") */ private $id; }\n";
    auto write = [&](const std::string& path) { std::ofstream(path) << entity; };
    // Why a case could not be made here; it is then left out, saying so.
    std::string skipped;
    const std::vector<stCase> cases = {
        // A private node of the copy's own, only linked to and read: nothing of /dev.
        {"link to a device", "config/doctrine/Zero.orm.yml",
         [&skipped](const std::string& path) {
             const std::string node = fs::path(path).parent_path().parent_path() / "zero-node";
             skipped = TolviTest::MakeDeviceNode(node);
             if (skipped.empty())
                 fs::create_symlink(node, path);
         },
         "it is a device, not a regular file", false},
        {"FIFO", "config/doctrine/Pipe.orm.yml",
         [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); },
         "it is a FIFO, not a regular file", false},
        {"larger than the limit", "src/Entity/Huge.php",
         [&](const std::string& path) {
             write(path);
             // Sparse: nothing of it is ever written or read.
             fs::resize_file(path, 16u * 1024 * 1024 + 1);
         },
         "it holds 16777217 bytes, more than the limit of 16777216", false},
        {"\\ in the path", "src/Entity/Odd\\Extra.php", write,
         "its path holds \"\\\", which the file tools read as a folder separator", false},
        {"unreadable file", "src/Entity/Secret.php",
         [&](const std::string& path) {
             write(path);
             fs::permissions(path, fs::perms::none);
         },
         "it can't be read: Permission denied", true},
        {"unreadable folder", "src/Locked",
         [&](const std::string& path) {
             fs::create_directories(path);
             write(path + "/Extra.php");
             fs::permissions(path, fs::perms::none);
         },
         "the folder can't be read: Permission denied", true},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFixtureCopy copy(FixtureFolder("doctrine2-pair"), "app");
        fs::create_directories(fs::path(copy.Path() + "/" + c.path).parent_path());
        c.make(copy.Path() + "/" + c.path);
        if (!skipped.empty()) {
            std::cout << "[  SKIPPED ] the case " << c.name << ": " << skipped << std::endl;
            skipped.clear();
            continue;
        }
        TolviTest::CWithoutReadOverride without;
        if (c.bPermissions && !without.Works()) {
            // Root reads a file of mode 000 unless it can give up that right.
            ADD_FAILURE() << "can't drop the read override of root";
            continue;
        }
        EXPECT_EQ(pair, Model(copy.Path()));
        EXPECT_EQ(c.reason, OnlyWarningFor(copy.Path() + "/" + c.path));
        EXPECT_EQ(std::vector<std::string>{EndLine(2, 1, 1)}, m_run.printed);
        // A folder of mode 000 can't be removed with its file. Only what the case made itself
        // gets its mode back: permissions follow links.
        if (c.bPermissions) {
            std::error_code ignored;
            fs::permissions(copy.Path() + "/" + c.path, fs::perms::owner_all, ignored);
        }
    }
}

TEST_F(UnusableFiles, APathPastTheSystemsLimitIsSkippedWithItsWarning)
{
    const std::vector<std::string> pair = Model(FixtureFolder("doctrine2-pair"));
    CFixtureCopy copy(FixtureFolder("doctrine2-pair"), "app");
    // Made step by step from inside: no call may name the whole path at once.
    const std::string name(200, 'd');
    const fs::path start = fs::current_path();
    fs::current_path(copy.Path() + "/src");
    std::string deep = copy.Path() + "/src";
    while (deep.size() < 4200) {
        fs::create_directory(name);
        fs::current_path(name);
        deep += "/" + name;
    }
    std::ofstream("Deep.php") << "<?php\n/** @ORM\\Entity */\nclass Deep {}\n";
    fs::current_path(start);

    EXPECT_EQ(pair, Model(copy.Path()));
    ASSERT_EQ(1u, m_run.warnings.size()) << Text(m_run.warnings);
    EXPECT_TRUE(StartsWith(m_run.warnings[0], "Skipping [" + copy.Path() + "/src/" + name))
        << m_run.warnings[0];
    EXPECT_NE(std::string::npos, m_run.warnings[0].find("File name too long"))
        << m_run.warnings[0];
    // Nor can the copy's removal name it.
    RemoveChain(copy.Path() + "/src", name);
}

TEST_F(UnusableFiles, ClassesMappedWithAttributesAreSkippedAndGiveNoEntity)
{
    const std::string folder = FixtureFolder("doctrine2-attributes");
    const std::vector<std::string> model = Model(folder);
    EXPECT_TRUE(Named(model, "entity").empty()) << Text(model);
    EXPECT_EQ(2, m_fixture.Session()->GetScriptSession()->GetImportReport().nAttributeFiles);
    // Their classes are lost to the drawing: each file is named on standard error.
    const std::string reason = "]: it is mapped with PHP 8 attributes, which are not read";
    EXPECT_EQ((std::vector<std::string>{"Skipping [" + folder + "/src/Entity/Subject.php" + reason,
                                        "Skipping [" + folder + "/src/Entity/Target.php" + reason}),
              m_run.warnings);
    EXPECT_EQ((std::vector<std::string>{EndLine(0, 2, 2),
                                        "[2] files mapped with PHP 8 attributes were not read."}),
              m_run.printed);
}

TEST_F(UnusableFiles, XmlMappingsThatNoLaterStepCouldReadAreSkippedAtTheirFirstRead)
{
    // Customer and Invoice are sound; Reminder refers to an entity of its own DTD, which no
    // document made of it carries. Two more files are made in the copy: 50,000 references to
    // a 50 KB entity, and 12 MB of text in one element.
    CFixtureCopy copy(FixtureFolder("doctrine2-xml-limits"), "app");
    const std::string folder = copy.Path() + "/config/doctrine";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto mapping = [](const std::string& entity, const std::string& comment) {
        return "<doctrine-mapping xmlns=\"http://doctrine-project.org/schemas/orm/doctrine-mapping\">\n"
               "    <entity name=\"App\\Entity\\" + entity + "\" table=\"" + entity + "\">\n"
               "        <id name=\"id\" type=\"integer\"/>\n"
               "        <field name=\"note\" type=\"text\">\n"
               "            <options><option name=\"comment\">" + comment + "</option></options>\n"
               "        </field>\n"
               "    </entity>\n"
               "</doctrine-mapping>\n";
    };
    std::string references;
    for (int i = 0; i < 50000; ++i)
        references += "&big;";
    std::ofstream(folder + "/Amplified.orm.xml")
        << head << "<!DOCTYPE doctrine-mapping [<!ENTITY big \"" << std::string(50 * 1024, 'x')
        << "\">]>\n" << mapping("Amplified", references);
    std::ofstream(folder + "/Verbose.orm.xml")
        << head << mapping("Verbose", std::string(12 * 1000 * 1000, 'y'));

    const std::vector<std::string> model = Model(copy.Path());
    EXPECT_EQ((std::vector<std::string>{"Customer", "Invoice"}), Named(model, "entity"));
    EXPECT_EQ((std::vector<std::string>{"Customer.email", "Customer.id", "Invoice.customer_id",
                                        "Invoice.id", "Invoice.total"}),
              Named(model, "field"));
    EXPECT_EQ(std::vector<std::string>{"Invoice>Customer"}, Named(model, "association"));
    EXPECT_TRUE(m_fixture.NothingPending());
    // In the scan's order, each with the line where the read stopped.
    const std::vector<std::string> expected = {
        "Skipping [" + folder + "/Amplified.orm.xml]: XmlManipulator error: Entity 'big' is not "
            "expanded: only the predefined entities and character references are read (line 7)",
        "Skipping [" + folder + "/Reminder.orm.xml]: XmlManipulator error: Entity 'company' is "
            "not expanded: only the predefined entities and character references are read "
            "(line 12)",
        "Skipping [" + folder + "/Verbose.orm.xml]: XmlManipulator error: A text holds 12000000 "
            "bytes, more than the limit of 8388608 (line 6)"};
    EXPECT_EQ(expected, m_run.warnings);
    EXPECT_EQ(std::vector<std::string>{EndLine(2, 3, 3)}, m_run.printed);
}
