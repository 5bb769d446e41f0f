/*
 * Builds the product's controllers one after another and hands each to the collection as soon as
 * it exists. The entity manager goes into five of them by reference and they keep it, so it has to
 * outlive the collection's controllers. An exception part way leaves the controllers registered so
 * far in the collection and skips the rest.
 */
#include <Controllers/Application/registertolvicontrollers.h>

#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/Application/tolvicommandlinecontroller.h>
#include <Controllers/Application/tolviversioncheckerconfiguration.h>
#include <Controllers/Configurations/configurationscontroller.h>
#include <Controllers/Configurations/modeltblacfgcontroller.h>
#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>
#include <Controllers/ProjectSession/projectsessioncontroller.h>

#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnCore/qnServices/controller/controllercollection.h>

#include <memory>

namespace Services
{

namespace
{

// The collection owns the controller only once it is registered.
template <class T>
void Register(Quenta::Services::CControllerCollection& collection, std::unique_ptr<T> controller)
{
    // Registration comes before the release: if it throws, the unique pointer still holds the
    // controller and deletes it. Releasing first would leave a bare pointer that nobody frees on
    // that path.
    collection.RegisterController<T>(controller.get(), true);
    controller.release();
}

} // namespace

void RegisterTolviControllers(Quenta::Services::CControllerCollection& collection,
                              Quenta::Orm::IOrmEntityManager& entityManager)
{
    Register(collection, std::make_unique<CTolviCommandLineController>());
    Register(collection, std::make_unique<CTolviApplicationController>());
    // Adds a second key and no second object: the controller registered just above also answers
    // for its base type.
    collection.RegisterControllerAlias<CTolviApplicationController, CApplicationController>();
    Register(collection, std::make_unique<CModelTblaCfgController>(entityManager));
    Register(collection, std::make_unique<CNewProjectSessionController>(entityManager));
    Register(collection, std::make_unique<CProjectSessionController>(entityManager));
    Register(collection, std::make_unique<CConfigurationsController>(entityManager));
    Register(collection, std::make_unique<CDiagramGeneratorController>(entityManager));
    Register(collection, std::make_unique<CApplicationUpdateCheckController>(
                             Configuration::CTolviVersionCheckerConfiguration::Instance()));
    Register(collection, std::make_unique<CApplicationCrashHandlerController>());
}

} // namespace Services
