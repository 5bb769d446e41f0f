/*
 * Keeps an unsigned size beside the inherited name, with the largest 32-bit value reserved to mean
 * that no size is set.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>

namespace Quenta {
namespace Metadata {

// A named unsigned 32-bit size; 4294967295 is "no value".
class NammedSizeObject : public NammedAtomObject
{
public:
    static constexpr unsigned int kNullValue = 4294967295u;

    NammedSizeObject(const String::CSmartString<wchar_t>& name, unsigned int value = kNullValue)
        : NammedAtomObject(name), m_value(value)
    {
    }
    String::CSmartString<wchar_t> GetValueAsString() const override;
    unsigned int GetValue() const { return m_value; }
    // Zero is an ordinary size and prints "0"; only kNullValue makes the text null.
    void SetValue(unsigned int value) { m_value = value; }

private:
    unsigned int m_value;
};

} // namespace Metadata
} // namespace Quenta
