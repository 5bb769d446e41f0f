#pragma once

#include <QString>

#include <cstdint>
#include <variant>

namespace Diagram {

// A plain tagged value: empty, 32-bit integer, double, string or a pointer (not owned).
class CValue
{
public:
    enum Kind : uint32_t { Empty = 0, Integer = 1, Double = 2, String = 3, Pointer = 4 };

    CValue() = default;
    explicit CValue(int32_t v) : m_data(v) {}
    explicit CValue(double v) : m_data(v) {}
    explicit CValue(const QString& v) : m_data(v) {}
    explicit CValue(void* v) : m_data(v) {}

    uint32_t GetKind() const { return static_cast<uint32_t>(m_data.index()); }
    int32_t GetInteger() const;
    double GetDouble() const;
    QString GetString() const;
    void* GetPointer() const;
    // Overwrite the value; a value of another kind is left unchanged.
    void SetInteger(int32_t v);
    void SetDouble(double v);
    void SetString(const QString& v);
    void SetPointer(void* v);

private:
    std::variant<std::monostate, int32_t, double, QString, void*> m_data;
};

} // namespace Diagram
