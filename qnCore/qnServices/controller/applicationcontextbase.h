// Base of the application context: owns the controller collection for the life of the context.
#pragma once

namespace Quenta {

namespace Services {
class CControllerCollection;
}

class CApplicationContextBase
{
public:
    CApplicationContextBase();
    virtual ~CApplicationContextBase();
    CApplicationContextBase(const CApplicationContextBase&) = delete;
    CApplicationContextBase& operator=(const CApplicationContextBase&) = delete;

    // Never null while the context lives.
    Services::CControllerCollection* GetControllerCollection() const { return m_pControllers; }

private:
    Services::CControllerCollection* m_pControllers;
};

} // namespace Quenta
