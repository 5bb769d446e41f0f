#include <qnCore/qnServices/controller/controllercollection.h>

#include <qnCore/qnServices/controller/controllerbase.h>
#include <qnCore/qnServices/utils/servicesexception.h>
#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace Services {

CControllerCollection::CControllerCollection() = default;

CControllerCollection::~CControllerCollection()
{
    // Aliases are not owned, so every controller is destroyed exactly once.
    for (auto& item : m_controllers) {
        if (item.second.bOwned && item.second.pController != nullptr)
            delete item.second.pController;
    }
    m_controllers.clear();
    m_creators.clear();
}

CControllerBase* CControllerCollection::RegisterController(CControllerBase* controller, bool owned,
                                                           const char* name)
{
    if (controller == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Invalid controller")
                 << Quenta::MakeErrorMessage("Can't register NULL controller [%s]",
                                             name ? Quenta::DemangleTypeName(name).c_str() : ""));
    }
    const std::string key = name != nullptr ? std::string(name) : typeid(*controller).name();
    if (m_controllers.count(key) != 0) {
        QN_THROW(Quenta::exception(true)
                 << MakeErrorTitle(L"Controller of this type already registered")
                 << Quenta::MakeErrorMessage("Controller [%s] already exists in controllers map",
                                             Quenta::DemangleTypeName(key.c_str()).c_str()));
    }
    m_controllers[key] = stControllerEntry{controller, owned};
    controller->m_pCollection = this;
    return controller;
}

void CControllerCollection::RegisterControllerAlias(const char* name, const char* alias)
{
    const std::string original = name != nullptr ? name : "";
    const std::string second = alias != nullptr ? alias : "";
    auto found = m_controllers.find(original);
    if (found == m_controllers.end()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Invalid original controller id [%s]",
                                             Quenta::DemangleTypeName(original.c_str()).c_str()));
    }
    if (m_controllers.count(second) != 0) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Controller of this type already registered. "
                                             "Controller [%s] already exists in controllers map",
                                             Quenta::DemangleTypeName(second.c_str()).c_str()));
    }
    m_controllers[second] = stControllerEntry{found->second.pController, false};
}

void CControllerCollection::RegisterControllerCreator(ControllerCreator creator, const char* name)
{
    m_creators[name != nullptr ? name : ""] = creator;
}

CControllerBase* CControllerCollection::GetController(const char* name)
{
    const std::string key = name != nullptr ? name : "";
    auto found = m_controllers.find(key);
    if (found != m_controllers.end())
        return found->second.pController;

    auto creator = m_creators.find(key);
    if (creator != m_creators.end() && creator->second != nullptr)
        return RegisterController(creator->second(), true, key.c_str());

    QN_THROW(Quenta::exception(true)
             << MakeErrorTitle(L"Required controller doesn't exist in container")
             << Quenta::MakeErrorMessage("Controller [%s] doesn't exist in controllers map",
                                         Quenta::DemangleTypeName(key.c_str()).c_str()));
}

bool CControllerCollection::HasController(const char* name) const
{
    return m_controllers.count(name != nullptr ? name : "") != 0;
}

void CControllerCollection::ThrowCastFailure(const char* name)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage("Can't cast controller to required type [%s]",
                                         Quenta::DemangleTypeName(name).c_str()));
}

} // namespace Services
} // namespace Quenta
