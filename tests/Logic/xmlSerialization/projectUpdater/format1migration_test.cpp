// The whole road of a format-1 project: its files pre-updated one by one, joined as the
// preloader joins them, and the joined document migrated.
#include "updatertestsupport.h"

#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>
#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using XmlSerialization::CProjectUpdater;

std::string Fixture(const std::string& name)
{
    return TolviTest::DataDir() + "/xmlSerialization/projectUpdater/" + name;
}

std::unique_ptr<Quenta::CXmlManipulator> Load(const std::string& name)
{
    std::unique_ptr<Quenta::CXmlManipulator> document(new Quenta::CXmlManipulator());
    EXPECT_TRUE(
        document->LoadFromFile(String::ConvertToWide(Fixture(name).c_str(), -1, "UTF-8").c_str()))
        << name;
    return document;
}

// The project file and its module file pre-updated, the module appended to the project's root,
// then the format 1 to 2 update on the joined document (without the uuid and visual-data steps,
// whose uuids are new on every run).
std::unique_ptr<Quenta::CXmlManipulator> Migrate(const std::string& project,
                                                 const std::string& module)
{
    std::unique_ptr<Quenta::CXmlManipulator> document = Load(project);
    std::unique_ptr<Quenta::CXmlManipulator> moduleFile = Load(module);
    CProjectUpdater updater;
    updater.PreupdateTblaProjectFile(*document);
    updater.PreupdateTblaProjectFile(*moduleFile);
    document->AppendElementCopy(document->GetRootElement(),
                                moduleFile->GetRootElement()->GetFirstChildElement(L"module"),
                                false);
    XmlSerialization::CTbla1to2ProjectUpdater().UpdateTblaProject(
        *document, CProjectUpdater::GetProjectVersion(*document));
    return document;
}

// Attributes sorted on every element, so two documents that differ only in attribute order
// compare equal.
std::string SortedCompact(Quenta::CXmlManipulator& document)
{
    CProjectUpdater::RemoveProjectVersion(document);
    const auto elements = document.SelectElements(L"//*");
    for (const auto& element : *elements)
        Quenta::CXmlManipulator::SortAttributes(element);
    return UpdaterTest::Compact(document);
}

TEST(Format1Migration, TheLastFormat1RevisionGivesTheExpectedFormat2Document)
{
    std::unique_ptr<Quenta::CXmlManipulator> document =
        Migrate("shop-format1.tabula", "catalog-format1.module.xml");
    const std::string actual = document->SaveToBuffer(false).c_str();
    // TOLVI_WRITE_GOLDEN=1 writes the golden file anew from this run, to be reviewed.
    if (std::getenv("TOLVI_WRITE_GOLDEN") != nullptr)
        Quenta::CFileHelper::WriteBufferToFile(
            String::ConvertToWide(Fixture("shop-format2.expected.xml").c_str(), -1, "UTF-8"),
            String::CSmartString<char>(actual.c_str()));
    const std::string expected =
        Quenta::CFileHelper::ReadFileToBuffer(
            String::ConvertToWide(Fixture("shop-format2.expected.xml").c_str(), -1, "UTF-8"))
            .c_str();
    EXPECT_EQ(expected, actual);
}

TEST(Format1Migration, AnOldRevisionEndsAsTheLastRevisionDoes)
{
    std::unique_ptr<Quenta::CXmlManipulator> last =
        Migrate("shop-format1.tabula", "catalog-format1.module.xml");
    std::unique_ptr<Quenta::CXmlManipulator> old =
        Migrate("shop-format1-revision200.tabula", "catalog-format1-revision200.module.xml");
    EXPECT_EQ(SortedCompact(*last), SortedCompact(*old));
}

} // namespace
