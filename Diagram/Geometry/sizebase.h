#pragma once

#include <Diagram/Geometry/notifier.h>

namespace Diagram {

// Common base of the two size values.
class CSizeBase : public INotifier
{
public:
    ~CSizeBase() override;
};

} // namespace Diagram
