#pragma once

#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>

namespace Quenta {
namespace Metadata {

// A named enumeration value. Its text comes from a GetEnumValueText(E) overload declared beside
// the enumeration (found by argument-dependent lookup).
template <class E>
class NammedEnumObject : public NammedAtomObject
{
public:
    NammedEnumObject(const String::CSmartString<wchar_t>& name, E value)
        : NammedAtomObject(name), m_value(value)
    {
    }
    String::CSmartString<wchar_t> GetValueAsString() const override
    {
        return GetEnumValueText(m_value);
    }
    E GetValue() const { return m_value; }
    void SetValue(E value) { m_value = value; }

private:
    E m_value;
};

} // namespace Metadata
} // namespace Quenta
