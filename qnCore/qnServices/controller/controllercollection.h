// Registry through which every command path finds the controller that serves it.
#pragma once

#include <map>
#include <string>
#include <typeinfo>

namespace Quenta {
namespace Services {

class CControllerBase;

class CControllerCollection
{
public:
    typedef CControllerBase* (*ControllerCreator)();

    CControllerCollection();
    ~CControllerCollection();
    CControllerCollection(const CControllerCollection&) = delete;
    CControllerCollection& operator=(const CControllerCollection&) = delete;

    // A null name registers the controller under its dynamic class.
    CControllerBase* RegisterController(CControllerBase* controller, bool owned,
                                        const char* name = nullptr);
    template <class T> T* RegisterController(T* controller, bool owned)
    {
        if (controller == nullptr)
            return nullptr;
        RegisterController(static_cast<CControllerBase*>(controller), owned, typeid(T).name());
        return controller;
    }

    void RegisterControllerAlias(const char* name, const char* alias);
    template <class TRegistered, class TAlias> void RegisterControllerAlias()
    {
        RegisterControllerAlias(typeid(TRegistered).name(), typeid(TAlias).name());
    }

    void RegisterControllerCreator(ControllerCreator creator, const char* name);

    CControllerBase* GetController(const char* name);
    template <class T> T& GetController()
    {
        const char* name = typeid(T).name();
        T* controller = dynamic_cast<T*>(GetController(name));
        if (controller == nullptr)
            ThrowCastFailure(name);
        return *controller;
    }

    bool HasController(const char* name) const;

private:
    struct stControllerEntry
    {
        CControllerBase* pController;
        bool bOwned;
    };

    [[noreturn]] static void ThrowCastFailure(const char* name);

    // Keyed by the type-name text, compared by content: the same class can have its
    // name text at different addresses in different shared objects.
    std::map<std::string, stControllerEntry> m_controllers;
    std::map<std::string, ControllerCreator> m_creators;
};

} // namespace Services
} // namespace Quenta

#include <qnCore/qnServices/controller/controllerbase.h>
