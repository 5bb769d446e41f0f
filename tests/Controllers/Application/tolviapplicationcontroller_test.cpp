#include "controllerstestsupport.h"

#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/Configurations/configurationscontroller.h>

#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using ControllersTest::CConsoleCapture;
using Quenta::Services::CDatapack;

// Catalogue lists given by the test instead of the model configuration controller.
class CCatalogueController : public Services::CTolviApplicationController
{
public:
    std::vector<const wchar_t*> orms{L"",          L"Without ORM", L"Doctrine",
                                     L"Doctrine2", L"Propel",      L"CakePHP"};
    std::vector<const wchar_t*> mvcs{L"", L"Symfony", L"Zend Framework"};

protected:
    void RetrieveOrmFrameworks(CDatapack& datapack) override { Fill(datapack, orms); }
    void RetrieveMvcFrameworks(CDatapack& datapack) override { Fill(datapack, mvcs); }

private:
    static void Fill(CDatapack& datapack, const std::vector<const wchar_t*>& names)
    {
        datapack.DefineColumn(L"name", Quenta::Services::enmColumnDataTypeString,
                              Quenta::Services::enmColumnTypeVisible, false, false);
        for (const wchar_t* name : names)
            datapack.AddRow()->SetValue(L"name", name);
    }
};

std::string SelfCheckFailure(Services::CTolviApplicationController& controller)
{
    try {
        controller.SelfCheck();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "passed";
}

void SendProgress(const wchar_t* text)
{
    QN_TRACEW_TO(L"operation", L"%ls", text);
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ls-templated",
                                 text);
}

} // namespace

TEST(CTolviApplicationController, VerboseRoutesProgressMessagesToTheConsole)
{
    CConsoleCapture console;
    Services::CTolviApplicationController controller;
    SendProgress(L"before");
    EXPECT_EQ("", console.Text());

    controller.SetVerbose(true);
    controller.SetVerbose(true);
    EXPECT_TRUE(controller.IsVerbose());
    SendProgress(L"Loading diagram objects");
    EXPECT_EQ("Loading diagram objects\nLoading diagram objects-templated\n", console.Text());

    console.Clear();
    controller.SetVerbose(false);
    SendProgress(L"after");
    EXPECT_EQ("", console.Text());
}

TEST(CTolviApplicationController, NoProgressMessageReachesADestroyedController)
{
    CConsoleCapture console;
    {
        auto controller = std::make_unique<Services::CTolviApplicationController>();
        controller->SetVerbose(true);
    }
    SendProgress(L"late");
    EXPECT_EQ("", console.Text());
}

TEST(CTolviApplicationController, SelfCheckPassesWithTheExpectedCatalogue)
{
    CConsoleCapture console;
    CCatalogueController controller;
    EXPECT_EQ("passed", SelfCheckFailure(controller));
    EXPECT_EQ("Testing ORM frameworks...\nTesting MVC frameworks...\n", console.Text());
}

TEST(CTolviApplicationController, SelfCheckStopsAtTheFirstMissingFramework)
{
    {
        CConsoleCapture console;
        CCatalogueController controller;
        controller.orms = {L"", L"Doctrine", L"Doctrine2", L"CakePHP"};
        EXPECT_EQ("Can't find ORM framework [Propel] in app configuration",
                  SelfCheckFailure(controller));
        EXPECT_EQ("Testing ORM frameworks...\n", console.Text());
    }
    {
        CConsoleCapture console;
        CCatalogueController controller;
        controller.mvcs = {L"Symfony", L"Zend"};
        EXPECT_EQ("Can't find MVC framework [Zend Framework] in app configuration",
                  SelfCheckFailure(controller));
    }
}

TEST(CTolviApplicationController, ChecksTheCatalogueThatTheConfigurationControllerLoaded)
{
    ControllersTest::stProductContext product;
    Services::CConfigurationsController& configurations =
        product.Get<Services::CConfigurationsController>();
    configurations.CreateBuiltInFrameworks();
    XmlSerialization::CTblaCfgLoader loader(product.context.GetEntityManager());
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(
        L"<c><orm-configuration name='Doctrine'/><orm-configuration name='Doctrine2'/>"
        L"<orm-configuration name='CakePHP'/><mvc-configuration name='Symfony'/>"
        L"<mvc-configuration name='Zend Framework'/></c>",
        L"gfs://catalogue.tbla2.cfg.xml"));
    loader.LoadConfiguration(document);
    CConsoleCapture console;
    Services::CTolviApplicationController& controller =
        product.Get<Services::CTolviApplicationController>();
    EXPECT_EQ("Can't find ORM framework [Propel] in app configuration",
              SelfCheckFailure(controller));

    ASSERT_TRUE(document.LoadFromString(L"<c><orm-configuration name='Propel'/></c>",
                                        L"gfs://propel.tbla2.cfg.xml"));
    loader.LoadConfiguration(document);
    EXPECT_EQ("passed", SelfCheckFailure(controller));
}
