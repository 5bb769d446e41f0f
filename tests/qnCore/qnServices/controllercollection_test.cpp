#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnServices/controller/applicationcontrollers.h>
#include <qnCore/qnServices/controller/controllercollection.h>

#include "servicestesthelpers.h"

#include <memory>

using Quenta::Services::CControllerBase;
using Quenta::Services::CControllerCollection;

namespace {

int g_destroyed = 0;

class CCountingController : public CControllerBase
{
public:
    ~CCountingController() override { ++g_destroyed; }
};

class CBaseOfApp : public CControllerBase
{
};

class CAppController : public CBaseOfApp
{
public:
    ~CAppController() override { ++g_destroyed; }
};

class COtherBase
{
public:
    virtual ~COtherBase() = default;
    int value = 7;
};

// The controller part sits at a non-zero position, as in a class with another base first.
class CSecondBaseController : public COtherBase, public CControllerBase
{
};

class CUnrelatedController : public CControllerBase
{
};

} // namespace

TEST(CControllerCollection, RegistersUnderDynamicClassAndDestroysOwnedOnce)
{
    g_destroyed = 0;
    {
        CControllerCollection collection;
        CControllerBase* app = new CAppController();
        EXPECT_EQ(app, collection.RegisterController(app, true, nullptr));
        EXPECT_EQ(&collection, app->GetCollection());
        EXPECT_EQ(app, &collection.GetController<CAppController>());

        // A base class is found only through an alias.
        EXPECT_QN_FAILURE(collection.GetController<CBaseOfApp>(),
                          L"Required controller doesn't exist in container",
                          L"Controller [(anonymous namespace)::CBaseOfApp] doesn't exist in "
                          L"controllers map");
        collection.RegisterControllerAlias<CAppController, CBaseOfApp>();
        EXPECT_EQ(app, &collection.GetController<CBaseOfApp>());

        collection.RegisterController(new CCountingController(), true);
    }
    EXPECT_EQ(2, g_destroyed);
}

TEST(CControllerCollection, DuplicateRegistrationLeavesEverythingUnchanged)
{
    CControllerCollection collection;
    auto* first = collection.RegisterController(new CUnrelatedController(), true);
    std::unique_ptr<CUnrelatedController> second(new CUnrelatedController());
    EXPECT_QN_FAILURE(collection.RegisterController(second.get(), true),
                      L"Controller of this type already registered",
                      L"Controller [(anonymous namespace)::CUnrelatedController] already exists in "
                      L"controllers map");
    EXPECT_EQ(nullptr, second->GetCollection());
    EXPECT_EQ(first, &collection.GetController<CUnrelatedController>());
}

TEST(CControllerCollection, AliasFailuresNameTheRightClass)
{
    CControllerCollection collection;
    EXPECT_QN_FAILURE((collection.RegisterControllerAlias<CAppController, CBaseOfApp>()),
                      L"(none)",
                      L"Invalid original controller id [(anonymous namespace)::CAppController]");
    collection.RegisterController(new CAppController(), true);
    collection.RegisterController(new CUnrelatedController(), true);
    EXPECT_QN_FAILURE((collection.RegisterControllerAlias<CAppController, CUnrelatedController>()),
                      L"(none)",
                      L"Controller of this type already registered. Controller [(anonymous "
                      L"namespace)::CUnrelatedController] already exists in controllers map");
}

TEST(CControllerCollection, TypedLookupThroughAliasChecksTheCast)
{
    CControllerCollection collection;
    collection.RegisterController(new CUnrelatedController(), true);
    collection.RegisterControllerAlias<CUnrelatedController, CBaseOfApp>();
    EXPECT_QN_FAILURE(collection.GetController<CBaseOfApp>(), L"(none)",
                      L"Can't cast controller to required type [(anonymous "
                      L"namespace)::CBaseOfApp]");
}

TEST(CControllerCollection, ControllerAtNonZeroBasePositionAndControllerLookups)
{
    CControllerCollection collection;
    auto* second = collection.RegisterController(new CSecondBaseController(), true);
    auto* other = collection.RegisterController(new CUnrelatedController(), true);
    EXPECT_EQ(second, &collection.GetController<CSecondBaseController>());
    EXPECT_EQ(7, collection.GetController<CSecondBaseController>().value);
    // A controller reaches the others through its collection.
    EXPECT_EQ(second, &other->GetController<CSecondBaseController>());

    CUnrelatedController loose;
    EXPECT_QN_FAILURE(loose.GetController<CUnrelatedController>(), L"(none)",
                      L"Missing CollectionContainer for specified controller.");
}

TEST(CControllerCollection, CreatorMakesControllerOnFirstRequest)
{
    CControllerCollection collection;
    static int created = 0;
    created = 0;
    collection.RegisterControllerCreator(
        []() -> CControllerBase* {
            ++created;
            return new CUnrelatedController();
        },
        typeid(CUnrelatedController).name());
    CUnrelatedController& first = collection.GetController<CUnrelatedController>();
    CUnrelatedController& again = collection.GetController<CUnrelatedController>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(1, created);
    EXPECT_EQ(&collection, first.GetCollection());
}

TEST(CControllerCollection, NameTextWithSameCharactersFindsTheSameEntry)
{
    CControllerCollection collection;
    auto* controller = collection.RegisterController(new CUnrelatedController(), true);
    const std::string copy = typeid(CUnrelatedController).name();
    EXPECT_EQ(controller, collection.GetController(copy.c_str()));
}

namespace {

class CTestApplication : public Quenta::IApplicationAccess
{
public:
    Quenta::CApplicationContextBase* GetApplicationContext() override
    {
        if (!m_context) {
            m_context.reset(new Quenta::CApplicationContextBase());
            m_context->GetControllerCollection()->RegisterController(new CAppController(), true);
        }
        return m_context.get();
    }

private:
    std::unique_ptr<Quenta::CApplicationContextBase> m_context;
};

} // namespace

TEST(CControllerCollection, ReachedFromAnywhereThroughTheApplication)
{
    EXPECT_QN_FAILURE(Quenta::IApplicationAccess::Instance(), L"(none)",
                      L"Quenta Application isn't initialized");
    g_destroyed = 0;
    {
        CTestApplication application;
        Quenta::IApplicationAccess::SetInstance(&application);
        CAppController& app = Quenta::Services::GetApplicationController<CAppController>();
        EXPECT_EQ(application.GetApplicationContext()->GetControllerCollection(),
                  app.GetCollection());
    }
    // The application withdraws itself when destroyed; its context destroyed the controller.
    EXPECT_FALSE(Quenta::IApplicationAccess::HasInstance());
    EXPECT_EQ(1, g_destroyed);
}
