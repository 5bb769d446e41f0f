// A data command whose logic is a handler object.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommand.h>
#include <qnCore/qnServices/dataCommand/datacommandhandler.h>

namespace Quenta {
namespace Services {

class CDataCommandClass : public CDataCommand
{
public:
    // The handler stays owned by the caller and must outlive the command.
    CDataCommandClass(IDataCommandHandler* handler, WSTR name)
        : CDataCommand(name), m_pHandler(handler)
    {
    }

    using CDataCommand::Execute;
    CDataCommandResultHolder Execute(CDatapack& datapack, CDatapackRow& row) override;

private:
    IDataCommandHandler* m_pHandler;
};

} // namespace Services
} // namespace Quenta
