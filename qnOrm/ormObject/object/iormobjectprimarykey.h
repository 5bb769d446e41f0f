#pragma once

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObjectProperty;

// The primary key of a persistent object: its key properties in key-column order and the
// temporary id that names the object while the key has no value.
class IOrmObjectPrimaryKey
{
public:
    IOrmObjectPrimaryKey() = default;
    IOrmObjectPrimaryKey(const IOrmObjectPrimaryKey&) = delete;
    IOrmObjectPrimaryKey& operator=(const IOrmObjectPrimaryKey&) = delete;
    virtual ~IOrmObjectPrimaryKey() = default;

    // Every key property set null.
    virtual void SetNull() = 0;
    virtual bool IsNull() const = 0;
    virtual std::vector<IOrmObjectProperty*>& GetKeyProperties() = 0;
    virtual const std::vector<IOrmObjectProperty*>& GetKeyProperties() const = 0;
    virtual bool IsModified() const = 0;
    virtual void AcceptChanges() = 0;
    virtual int GetTemporaryId() const = 0;
};

} // namespace Orm
} // namespace Quenta
