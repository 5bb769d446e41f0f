#include <Controllers/Application/registertolvicontrollers.h>
#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/Application/tolvicommandlinecontroller.h>
#include <Controllers/Application/tolviversioncheckerconfiguration.h>
#include <Controllers/Configurations/configurationscontroller.h>
#include <Controllers/Configurations/modeltblacfgcontroller.h>
#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>
#include <Controllers/ProjectSession/projectsessioncontroller.h>

#include <Logic/configurationTolvi/applicationcontext.h>

#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/controller/controllercollection.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/get_error_info.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{

using Quenta::Services::CControllerCollection;

// The product's context with the product's registration, as the application makes it.
class RegisterTolviControllers : public testing::Test
{
protected:
    RegisterTolviControllers()
        : context(Logic::ApplicationContextInMemoryModel, &Services::RegisterTolviControllers)
    {
    }

    CControllerCollection& Collection() { return *context.GetControllerCollection(); }

    template <class T> void ExpectOrmController()
    {
        T& controller = Collection().GetController<T>();
        EXPECT_EQ(&context.GetEntityManager(), &controller.GetEntityManager());
        EXPECT_EQ(&Collection(), controller.GetCollection());
    }

    Logic::CApplicationContext context;
};

} // namespace

TEST_F(RegisterTolviControllers, EveryControllerIsFoundByItsType)
{
    EXPECT_EQ(&Collection(),
              Collection().GetController<Services::CTolviCommandLineController>().GetCollection());
    EXPECT_EQ(&Collection(),
              Collection().GetController<Services::CTolviApplicationController>().GetCollection());
    ExpectOrmController<Services::CModelTblaCfgController>();
    ExpectOrmController<Services::CNewProjectSessionController>();
    ExpectOrmController<Services::CProjectSessionController>();
    ExpectOrmController<Services::CConfigurationsController>();
    ExpectOrmController<Services::CDiagramGeneratorController>();
    EXPECT_EQ(
        &Collection(),
        Collection().GetController<Services::CApplicationUpdateCheckController>().GetCollection());
    EXPECT_EQ(
        &Collection(),
        Collection().GetController<Services::CApplicationCrashHandlerController>().GetCollection());
}

TEST_F(RegisterTolviControllers, FrameworkApplicationControllerIsTheProducts)
{
    Services::CApplicationController& framework =
        Collection().GetController<Services::CApplicationController>();
    EXPECT_EQ(&Collection().GetController<Services::CTolviApplicationController>(), &framework);
    // The command-line controller is an application controller too, but not the one found.
    EXPECT_NE(static_cast<Services::CApplicationController*>(
                  &Collection().GetController<Services::CTolviCommandLineController>()),
              &framework);
}

TEST_F(RegisterTolviControllers, SecondRegistrationIsRefused)
{
    try {
        Services::RegisterTolviControllers(Collection(), context.GetEntityManager());
        FAIL() << "registered twice";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Controller [Services::CTolviCommandLineController] already exists in "
                  "controllers map",
                  String::ConvertToStdString(e.GetErrorMessage()));
        const String::CSmartString<wchar_t>* pTitle =
            boost::get_error_info<Quenta::errinfo_message_header>(e);
        ASSERT_NE(nullptr, pTitle);
        EXPECT_EQ("Controller of this type already registered",
                  String::ConvertToStdString(*pTitle));
    }
    // The first registration is untouched.
    EXPECT_NO_THROW(Collection().GetController<Services::CTolviCommandLineController>());
}

TEST(CTolviVersionCheckerConfiguration, DefaultsToNoServiceAndTheProductsCode)
{
    Configuration::CTolviVersionCheckerConfiguration& configuration =
        Configuration::CTolviVersionCheckerConfiguration::Instance();
    EXPECT_EQ(&configuration, &Configuration::CTolviVersionCheckerConfiguration::Instance());
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ("", String::ConvertToStdString(configuration.GetServiceAddress()));
        EXPECT_EQ("", String::ConvertToStdString(configuration.GetServiceToken()));
        EXPECT_EQ("tbla2", String::ConvertToStdString(configuration.GetServiceAccount()));
    }
    // With the default settings the check stops before any request.
    Services::CApplicationUpdateCheckController controller(configuration);
    EXPECT_FALSE(controller.StartVersionCheck());
}

TEST(CTolviVersionCheckerConfiguration, KeepsTheValuesItWasGiven)
{
    Configuration::CTolviVersionCheckerConfiguration configuration(L"https://releases.invalid",
                                                                   L"ABCDEFGHIJ123456789", nullptr);
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ("https://releases.invalid",
                  String::ConvertToStdString(configuration.GetServiceAddress()));
        EXPECT_EQ("ABCDEFGHIJ123456789",
                  String::ConvertToStdString(configuration.GetServiceToken()));
        EXPECT_EQ("tbla2", String::ConvertToStdString(configuration.GetServiceAccount()));
    }
}
