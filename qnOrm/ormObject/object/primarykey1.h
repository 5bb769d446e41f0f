/*
 * Holds the one key column by value and lists its address in the base class, so typed access and
 * the generic GetKeyProperties() reach the same value.
 */
#pragma once

#include <qnOrm/ormObject/object/primarykey.h>
#include <qnOrm/ormObject/properties/propertyholder.h>

namespace Quenta
{
namespace Orm
{

// A one-column key, built null.
template <class T> class PrimaryKey1 : public PrimaryKey
{
public:
    typedef PropertyHolder<T, AliasNone> KeyProperty;

    PrimaryKey1()
    {
        m_property.AcceptChanges();
        m_property.SetNull();
        // The vector points into this same object. That holds only because keys cannot be copied;
        // a copy would still point at its source.
        m_keyProperties.push_back(&m_property);
    }

    void SetNull() override { m_property.SetNull(); }
    bool IsNull() const override { return m_property.IsEmpty(); }
    bool IsModified() const override { return m_property.IsModified(); }
    void AcceptChanges() override { m_property.AcceptChanges(); }

    KeyProperty& GetKeyProperty() { return m_property; }
    const KeyProperty& GetKeyProperty() const { return m_property; }

private:
    KeyProperty m_property;
};

} // namespace Orm
} // namespace Quenta
