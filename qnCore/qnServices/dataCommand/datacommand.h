// A command that runs on a datapack row and answers a command result.
#pragma once

#include <qnCore/qnServices/dataCommand/basecommand.h>
#include <qnCore/qnServices/dataCommand/datacommandresult.h>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackRow;

class CDataCommand : public CBaseCommand
{
public:
    explicit CDataCommand(WSTR name) : CBaseCommand(name) {}

    virtual CDataCommandResultHolder Execute(CDatapack& datapack, CDatapackRow& row) = 0;
    // Runs with an empty row made for the call.
    virtual CDataCommandResultHolder Execute(CDatapack& datapack);
    // Runs with an empty datapack and an empty row made for the call.
    virtual CDataCommandResultHolder Execute();
};

} // namespace Services
} // namespace Quenta
