// A receiver of events; the manager finds a registered one again through IsEqual.
#pragma once

namespace Quenta {
namespace EventSystem {

class CEvent;

struct stEventListener
{
    virtual ~stEventListener() = default;
    virtual bool Invoke(CEvent* event) = 0;
    virtual bool IsEqual(const stEventListener* other) const = 0;
};

} // namespace EventSystem
} // namespace Quenta
