// Base of every controller: the object that serves one command path.
#pragma once

#include <typeinfo>

namespace Quenta {
namespace Services {

class CControllerCollection;

class CControllerBase
{
public:
    explicit CControllerBase(CControllerCollection* collection = nullptr);
    virtual ~CControllerBase();

    CControllerCollection* GetCollection() const { return m_pCollection; }

    // Another controller of the same collection, by class.
    template <class T> T& GetController();

private:
    friend class CControllerCollection;
    [[noreturn]] static void ThrowMissingCollection();

    CControllerCollection* m_pCollection;
};

} // namespace Services
} // namespace Quenta

#include <qnCore/qnServices/controller/controllercollection.h>

namespace Quenta {
namespace Services {

template <class T> T& CControllerBase::GetController()
{
    if (m_pCollection == nullptr)
        ThrowMissingCollection();
    return m_pCollection->GetController<T>();
}

} // namespace Services
} // namespace Quenta
