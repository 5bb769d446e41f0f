// A command context that brings its own parameters, empty datapack and empty row.
#pragma once

#include <qnCore/qnServices/dataCommand/datacommandcontext.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapack.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapackrow.h>
#include <qnCore/qnServices/utils/simpleparameterscontainer.h>

namespace Quenta {
namespace Services {

class CSimpleDataCommandContext : public CDataCommandContext
{
public:
    CSimpleDataCommandContext();
    explicit CSimpleDataCommandContext(CDatapack& datapack);
    CSimpleDataCommandContext(CDatapack& datapack, CDatapackRow& row);
    explicit CSimpleDataCommandContext(IActionParameterContainer& parameters);
    CSimpleDataCommandContext(const CSimpleDataCommandContext&) = delete;
    CSimpleDataCommandContext& operator=(const CSimpleDataCommandContext&) = delete;

    // The context's own parameters (unused when a container was given).
    CSimpleParametersContainer& GetOwnParameters() { return m_ownParameters; }

private:
    CSimpleParametersContainer m_ownParameters;
    CEmptyDatapack m_emptyDatapack;
    CEmptyDatapackRow m_emptyRow;
};

} // namespace Services
} // namespace Quenta
