// Base of the application layer's controllers: starts without a collection until registered.
#pragma once

#include <qnCore/qnServices/controller/controllerbase.h>

namespace Services
{

class CQnControllerBase : public Quenta::Services::CControllerBase
{
public:
    CQnControllerBase() : Quenta::Services::CControllerBase(nullptr) {}
    ~CQnControllerBase() override = default;
};

} // namespace Services
