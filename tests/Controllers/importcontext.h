// The product's context with the script fixture's catalogue, and its archive handed to the
// new-project session controller: imports run the test configuration's scripts.
#pragma once

#include "../Diagram/guiapplication.h"
#include "Application/controllerstestsupport.h"
#include "Services/projectscriptfixture.h"

#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <support/queryrows.h>

namespace ControllersTest
{

struct stImportContext {
    stImportContext() : archive((DiagramTest::GuiApp(), ServicesTest::ScriptArchiveEntries()))
    {
        Quenta::Orm::IOrmEntityManager& manager = product.context.GetEntityManager();
        XmlSerialization::CGfsConfigurationLocator locator(archive.Loader());
        Services::CProjectConfigurationService service;
        service.CreateBuiltInFrameworks(manager);
        service.LoadGlobalConfiguration(manager, locator);
        product.Get<Services::CNewProjectSessionController>().SetArchiveLoader(&archive.Loader());
    }

    // Every row of the query, its values joined by "|".
    std::vector<std::string> Rows(const std::string& sql)
    {
        return TolviTest::QueryRows(*product.context.GetEntityManager().GetConnection(), sql);
    }

    // The source folder of the fixture's application.
    static std::string SourceDir() { return ServicesTest::ScriptFixtureDir() + "/app"; }

    ConfigurationTest::CTestArchive archive;
    stProductContext product;
};

} // namespace ControllersTest
