// The updater on the preloader's road: every file pre-updated with its own version, the joined
// document updated once, then read by the project loader.
#include "updatertestsupport.h"

#include "../projectLoader/projectloadertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

// A file that can't be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Fixture(const std::string& name)
{
    return TolviTest::DataDir() + "/xmlSerialization/projectUpdater/" + name;
}

// A folder of the test's own.
std::string TestFolder(const std::string& name)
{
    // The folder is emptied on each call, so two loads within one test need different names, as
    // "last" and "revision200" have.
    const std::string folder = TolviTest::TempHome() + "/preloaderupdate/" + name;
    boost::filesystem::remove_all(folder);
    boost::filesystem::create_directories(folder);
    return folder;
}

// The format-1 project of the fixtures, with its module file where its include names it,
// loaded with update into a new project; the model's dump.
std::string LoadedDump(const std::string& name, const std::string& project,
                       const std::string& module)
{
    // Both revisions are stored under the same two file names, whatever their fixtures are called,
    // so the names can't make their dumps differ.
    const std::string folder = TestFolder(name);
    WriteBytes(folder + "/shop.tabula", ReadBytes(Fixture(project)));
    WriteBytes(folder + "/modules/catalog.module.xml", ReadBytes(Fixture(module)));
    LoaderTest::CLoaderModel model;
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(LoaderTest::Wide(folder + "/shop.tabula").c_str()),
                             true);
    // The loader takes its input from the preloader, so the files must be preloaded before this
    // point.
    OrmModel::TSingle<OrmModel::CProject> loaded = model.NewProject(folder + "/shop.tabula");
    XmlSerialization::CProjectLoader(model.Manager(), 0).LoadProject(preloader, loaded, true);
    std::string dump = model.Dump();
    // The folder differs by machine and by load. With it replaced by {DIR}, a dump can be compared
    // with the golden file and with that of another load. The loop ends because {DIR} can't
    // contain the folder's path.
    for (std::string::size_type at; (at = dump.find(folder)) != std::string::npos;)
        dump.replace(at, folder.size(), "{DIR}");
    return dump;
}

TEST(PreloaderUpdate, TheFormat1ProjectLoadsIntoTheExpectedModel)
{
    const std::string last =
        LoadedDump("last", "shop-format1.tabula", "catalog-format1.module.xml");
    const std::string golden = Fixture("shop-format1.dump.txt");
    // Only the last revision's dump is ever written as the golden. The older revision is compared
    // with that dump in memory, so this check still tells something in a run that writes the
    // golden.
    if (std::getenv("TOLVI_WRITE_GOLDEN") != nullptr)
        WriteBytes(golden, last);
    EXPECT_EQ(ReadBytes(golden), last);
    EXPECT_EQ(last, LoadedDump("revision200", "shop-format1-revision200.tabula",
                               "catalog-format1-revision200.module.xml"));
}

TEST(PreloaderUpdate, EachFileIsPreupdatedWithItsOwnVersionAndTheWholeOnce)
{
    // Three files with three numbers, 500, 200 and 460, so a step that went by the wrong file's
    // number would show in the joined text.
    const std::string folder = TestFolder("versions");
    WriteBytes(folder + "/shop.tabula",
               "<tabula version=\"1.0.0.500\"><project name=\"Shop\" orm=\"doctrine\" "
               "mvc=\"symfony\"/><include name=\"a.module.xml\"/><include name=\"b.module.xml\"/>"
               "</tabula>");
    // Revision 200: its foreign key is named and its alias property becomes an attribute.
    WriteBytes(folder + "/a.module.xml",
               "<tabula version=\"1.0.0.200\"><module name=\"A\"><table name=\"X\"/><table "
               "name=\"Y\"/><foreign-key from=\"X\" to=\"Y\"><orm-properties><attribute "
               "name=\"localAlias\">xs</attribute></orm-properties></foreign-key></module>"
               "</tabula>");
    // Revision 451 and on: a property named like a revision-405 alias stays a property.
    WriteBytes(folder + "/b.module.xml",
               "<tabula version=\"1.0.0.460\"><module name=\"B\"><table name=\"Z\"/><foreign-key "
               "name=\"K\" from=\"Z\" to=\"Z\"><orm-properties><attribute name=\"localAlias\">zs"
               "</attribute></orm-properties></foreign-key></module></tabula>");
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(Quenta::CFilePath(LoaderTest::Wide(folder + "/shop.tabula").c_str()),
                             true);
    Quenta::CXmlManipulator& document = preloader.GetDocument();
    const auto root = document.GetRootElement();
    // The numbers have served their purpose once the whole is updated, so neither attribute may
    // remain on the joined root.
    EXPECT_FALSE(root->HasAttribute(L"version"));
    EXPECT_FALSE(root->HasAttribute(L"format-version"));
    const std::string text = UpdaterTest::Compact(document);
    // The foreign key from X to Y had no name and comes out as FK_1, with its localAlias "xs"
    // turned into inverse-alias. The text sought stops at uuid= because the value after it is new
    // on every run, and it depends on the order of the attributes.
    EXPECT_NE(std::string::npos, text.find("<association from=\"X\" to=\"Y\" name=\"FK_1\" "
                                           "inverse-alias=\"xs\" uuid="))
        << text;
    // With the number 200 of the first module applied to this one as well, "zs" would have become
    // an attribute like "xs". The name and the value are sought separately because a changing uuid
    // stands between them.
    EXPECT_NE(std::string::npos, text.find("<attribute name=\"localAlias\" uuid=")) << text;
    EXPECT_NE(std::string::npos, text.find(">zs</attribute>")) << text;
}

} // namespace
