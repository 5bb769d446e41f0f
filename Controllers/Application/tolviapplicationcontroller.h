// The product's application controller: the verbose console output of progress messages and
// the product's self-check. Also registered under the framework's application controller.
#pragma once

#include <qnApplication/qnControllers/applicationcontroller.h>

#include <qnCore/qnMessageCenter/imessageoutput.h>

namespace Quenta
{
namespace Services
{
class CDatapack;
} // namespace Services
} // namespace Quenta

namespace Services
{

class CTolviApplicationController : public CApplicationController,
                                    public Quenta::MessageCenter::IMessageOutput
{
public:
    CTolviApplicationController();
    // Switches verbose off, so no progress message can reach a destroyed output.
    ~CTolviApplicationController() override;

    // On: every progress message of the "status" and "operation" sources becomes a console
    // line. Off: every connection ending at this output is cut.
    void SetVerbose(bool bOn);
    bool IsVerbose() const { return m_bVerbose; }
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override;

    // The catalogue knows "Doctrine", "Doctrine2", "Propel" and "CakePHP"; throws at the first
    // one missing.
    void CheckAvailableOrms();
    // The catalogue knows "Symfony" and "Zend Framework".
    void CheckAvailableMvcs();
    // The framework's library checks, the catalogue, then SQLite; throws at the first failure.
    void SelfCheck() override;

protected:
    // The catalogue's lists, as the model configuration controller gives them.
    virtual void RetrieveOrmFrameworks(Quenta::Services::CDatapack& datapack);
    virtual void RetrieveMvcFrameworks(Quenta::Services::CDatapack& datapack);

private:
    bool m_bOutputAdded;
    bool m_bVerbose;
};

} // namespace Services
