// The answer of a service operation: named text parameters in a shared result object.
#pragma once

#include <qnCore/qnServices/utils/simpleparameterscontainer.h>
#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/base/memorymanagerbaseimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

namespace Quenta {
namespace Services {

class CDataCommandResult;

// Copies share one result; an empty holder stands for "no result".
typedef Quenta::SmartObject3::CSingleContainer<CDataCommandResult,
                                               Quenta::SmartObject3::CMemoryManagerBaseImpl,
                                               Quenta::SmartObject3::ISmartObject>
    CDataCommandResultHolder;

class CDataCommandResult : public Quenta::SmartObject3::ISmartObject
{
public:
    CDataCommandResult() = default;
    ~CDataCommandResult() override = default;

    bool SetParam(const WSTR& name, const WSTR& value);
    WSTR GetParam(const WSTR& name, bool bThrowIfMissing) const;
    bool HasParam(const WSTR& name) const;
    // The unnamed value, kept under the name "(NULL)".
    void SetResult(const WSTR& value);
    WSTR GetResult() const;

    const CSimpleParametersContainer& GetParams() const { return m_params; }

private:
    CSimpleParametersContainer m_params;
};

} // namespace Services
} // namespace Quenta
