// A listener that calls a plain function.
#pragma once

#include <qnCore/qnDataStructures/eventSystem/eventlistener.h>

namespace Quenta {
namespace EventSystem {

typedef bool (*PfnEventListener)(CEvent* event);

struct stEventListnerStatic : public stEventListener
{
    explicit stEventListnerStatic(PfnEventListener function) : m_pfnFunction(function) {}

    bool Invoke(CEvent* event) override { return m_pfnFunction(event); }
    bool IsEqual(const stEventListener* other) const override
    {
        const stEventListnerStatic* same = dynamic_cast<const stEventListnerStatic*>(other);
        return same != nullptr && same->m_pfnFunction == m_pfnFunction;
    }

    PfnEventListener m_pfnFunction;
};

} // namespace EventSystem
} // namespace Quenta
