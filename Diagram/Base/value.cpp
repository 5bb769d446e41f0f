/*
 * Typed reads and writes on the variant behind a value. A read of another kind gives zero, an
 * empty string or null instead of a conversion, and a write changes the content only when the kind
 * already matches, so no setter can change the kind.
 */
#include <Diagram/Base/value.h>

namespace Diagram {

int32_t CValue::GetInteger() const
{
    const int32_t* v = std::get_if<int32_t>(&m_data);
    return v ? *v : 0;
}

// No numeric conversion: a value holding the integer 5 answers 0.0 here.
double CValue::GetDouble() const
{
    const double* v = std::get_if<double>(&m_data);
    return v ? *v : 0.0;
}

QString CValue::GetString() const
{
    const QString* v = std::get_if<QString>(&m_data);
    return v ? *v : QString();
}

void* CValue::GetPointer() const
{
    void* const* v = std::get_if<void*>(&m_data);
    return v ? *v : nullptr;
}

void CValue::SetInteger(int32_t v)
{
    if (std::holds_alternative<int32_t>(m_data))
        m_data = v;
}

void CValue::SetDouble(double v)
{
    if (std::holds_alternative<double>(m_data))
        m_data = v;
}

void CValue::SetString(const QString& v)
{
    if (std::holds_alternative<QString>(m_data))
        m_data = v;
}

void CValue::SetPointer(void* v)
{
    if (std::holds_alternative<void*>(m_data))
        m_data = v;
}

} // namespace Diagram
