/*
 * Keeps a signed number beside the inherited name, with one number reserved to mean that no value
 * is set.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>

namespace Quenta {
namespace Metadata {

// A named 32-bit number; 2147483646 is "no value".
class NammedNumericObject : public NammedAtomObject
{
public:
    static constexpr int kNullValue = 2147483646;

    NammedNumericObject(const String::CSmartString<wchar_t>& name, int value = kNullValue)
        : NammedAtomObject(name), m_value(value)
    {
    }
    String::CSmartString<wchar_t> GetValueAsString() const override;
    int GetValue() const { return m_value; }
    // Setting kNullValue clears the value, which then reads as the null string; 2147483647 remains
    // an ordinary number.
    void SetValue(int value) { m_value = value; }

private:
    int m_value;
};

} // namespace Metadata
} // namespace Quenta
