/*
 * Holds both key columns by value and lists their addresses in the base class, so that typed and
 * generic access share the same two values.
 */
#pragma once

#include <qnOrm/ormObject/object/primarykey.h>
#include <qnOrm/ormObject/properties/propertyholder.h>

namespace Quenta
{
namespace Orm
{

// A two-column key, built null; null only while both values are.
template <class T1, class T2> class PrimaryKey2 : public PrimaryKey
{
public:
    typedef PropertyHolder<T1, AliasNone> FirstProperty;
    typedef PropertyHolder<T2, AliasNone> SecondProperty;

    PrimaryKey2()
    {
        m_first.AcceptChanges();
        m_first.SetNull();
        m_second.AcceptChanges();
        m_second.SetNull();
        // The order of these two calls is the key-column order: code that loads the key by
        // position, such as ObjectMapper, puts the first value into m_first.
        m_keyProperties.push_back(&m_first);
        m_keyProperties.push_back(&m_second);
    }

    void SetNull() override
    {
        m_first.SetNull();
        m_second.SetNull();
    }
    // A half-filled key counts as having a value: with 5 in the first column and null in the
    // second, this returns false.
    bool IsNull() const override { return m_first.IsEmpty() && m_second.IsEmpty(); }
    // A change in one column makes the whole key modified.
    bool IsModified() const override { return m_first.IsModified() || m_second.IsModified(); }
    void AcceptChanges() override
    {
        m_first.AcceptChanges();
        m_second.AcceptChanges();
    }

    FirstProperty& GetFirst() { return m_first; }
    const FirstProperty& GetFirst() const { return m_first; }
    SecondProperty& GetSecond() { return m_second; }
    const SecondProperty& GetSecond() const { return m_second; }

private:
    FirstProperty m_first;
    SecondProperty m_second;
};

} // namespace Orm
} // namespace Quenta
