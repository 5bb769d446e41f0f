/*
 * Keeps a boolean beside the inherited name and turns it into text for the printing visitors.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>

namespace Quenta {
namespace Metadata {

// A named boolean, printed "true" or "false".
class NammedBoolObject : public NammedAtomObject
{
public:
    NammedBoolObject(const String::CSmartString<wchar_t>& name, bool value = false)
        : NammedAtomObject(name), m_value(value)
    {
    }
    // Never null, as there is no "no value" state: a node constructed without a value prints
    // "false".
    String::CSmartString<wchar_t> GetValueAsString() const override
    {
        return String::CSmartString<wchar_t>(m_value ? L"true" : L"false");
    }
    bool GetValue() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

private:
    bool m_value;
};

} // namespace Metadata
} // namespace Quenta
