// The command that validates a row and hands the result to a result handler.
#pragma once

#include <qnCore/qnServices/dataCommand/basecommand.h>
#include <qnCore/qnServices/utils/validatorresult.h>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackRow;
class ICommandContext;

class IValidationFunction
{
public:
    virtual ~IValidationFunction() = default;
    virtual CValidatorResultHolder Validate(WSTR commandName, ICommandContext& context) = 0;
};

class IValidatorResultHandler
{
public:
    virtual ~IValidatorResultHandler() = default;
    virtual bool Handle(CValidatorResultHolder result) = 0;
};

struct CValidatorCommand : public CBaseCommand
{
    // Both objects stay owned by the caller and must outlive the command.
    CValidatorCommand(IValidationFunction* validation, WSTR name,
                      IValidatorResultHandler* resultHandler)
        : CBaseCommand(name), m_pValidation(validation), m_pResultHandler(resultHandler)
    {
    }
    ~CValidatorCommand() override = default;

    virtual bool Execute(CDatapack& datapack, CDatapackRow& row);
    // Validates with an empty row made for the call.
    virtual bool Execute(CDatapack& datapack);

private:
    IValidationFunction* m_pValidation;
    IValidatorResultHandler* m_pResultHandler;
};

} // namespace Services
} // namespace Quenta
