#pragma once

#include <Diagram/Base/manager.h>
#include <Diagram/Base/value.h>

#include <cstdint>
#include <map>

namespace Diagram {

// Integer keys mapped to typed values.
class CManagerValue : public CManager
{
public:
    ~CManagerValue() override;

    // The stored value; an empty one is inserted under a missing key.
    CValue& GetValue(int32_t key) { return m_values[key]; }
    void SetValue(int32_t key, const CValue& value) { m_values[key] = value; }
    bool HasValue(int32_t key) const { return m_values.count(key) != 0; }

private:
    std::map<int32_t, CValue> m_values;
};

} // namespace Diagram
