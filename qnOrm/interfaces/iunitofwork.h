#pragma once

#include <qnOrm/interfaces/ormtypes.h>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

// The object queue of one working state: what the next commit inserts, updates or deletes.
class IUnitOfWork
{
public:
    IUnitOfWork() = default;
    IUnitOfWork(const IUnitOfWork&) = delete;
    IUnitOfWork& operator=(const IUnitOfWork&) = delete;
    virtual ~IUnitOfWork() = default;

    virtual bool IsEmpty() const = 0;
    virtual unsigned int GetCount() const = 0;
    virtual TenmObjectState GetObjectState(IOrmObject* pObject) const = 0;
};

} // namespace Orm
} // namespace Quenta
