#pragma once

#include <qnOrm/ormObject/object/primarykey.h>

namespace Quenta
{
namespace Orm
{

template <class T = void> class PrimaryKey0;

// The key of an object without key columns: always null, never modified; it still takes a
// temporary id, which names the object in the identity map.
template <> class PrimaryKey0<void> : public PrimaryKey
{
public:
    PrimaryKey0() = default;

    void SetNull() override {}
    bool IsNull() const override { return true; }
    bool IsModified() const override { return false; }
    void AcceptChanges() override {}
};

} // namespace Orm
} // namespace Quenta
