// The product's application controller: the verbose console output and the product's
// self-check. Also registered under the framework's application controller.
#pragma once

#include <qnApplication/qnControllers/applicationcontroller.h>

namespace Services
{

class CTolviApplicationController : public CApplicationController
{
public:
    CTolviApplicationController();
    ~CTolviApplicationController() override;
};

} // namespace Services
