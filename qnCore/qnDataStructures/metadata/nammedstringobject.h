/*
 * Keeps a text beside the inherited name and hands it to the printing visitors unchanged; any
 * escaping is left to them.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>

namespace Quenta {
namespace Metadata {

// A named text value; the null string when constructed without one.
class NammedStringObject : public NammedAtomObject
{
public:
    explicit NammedStringObject(const String::CSmartString<wchar_t>& name)
        : NammedAtomObject(name), m_value(static_cast<const wchar_t*>(nullptr))
    {
    }
    // An empty value is not the same as the one-argument form: in the compact output null prints
    // "-" and empty prints nothing.
    NammedStringObject(const String::CSmartString<wchar_t>& name,
                       const String::CSmartString<wchar_t>& value)
        : NammedAtomObject(name), m_value(value)
    {
    }
    String::CSmartString<wchar_t> GetValueAsString() const override { return m_value; }
    const String::CSmartString<wchar_t>& GetValue() const { return m_value; }
    void SetValue(const String::CSmartString<wchar_t>& value) { m_value = value; }

private:
    String::CSmartString<wchar_t> m_value;
};

} // namespace Metadata
} // namespace Quenta
