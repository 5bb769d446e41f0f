#include <Controllers/Application/tolviapplicationcontroller.h>

namespace Services
{

CTolviApplicationController::CTolviApplicationController() = default;

CTolviApplicationController::~CTolviApplicationController() = default;

} // namespace Services
