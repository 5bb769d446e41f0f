#include <Controllers/Application/tolvicommandlinecontroller.h>

namespace Services
{

CTolviCommandLineController::CTolviCommandLineController() = default;

CTolviCommandLineController::~CTolviCommandLineController() = default;

} // namespace Services
