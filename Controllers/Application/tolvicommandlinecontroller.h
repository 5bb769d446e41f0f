// Carries out the product's command line: help, self-test, import and export.
#pragma once

#include <qnApplication/qnControllers/applicationcontroller.h>

namespace Services
{

class CTolviCommandLineController : public CApplicationController
{
public:
    CTolviCommandLineController();
    ~CTolviCommandLineController() override;
};

} // namespace Services
