#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Diagram {

class CManagerDraw;

// The ordered list of what a diagram draws, grouped by drawing level; levels can be hidden.
template <class O, class D>
class CObjectRecorder
{
public:
    struct Entry {
        O* object;
        D data;
    };

    virtual ~CObjectRecorder() = default;

    // Supplies a datum for the next record; the base supplies none.
    virtual bool GetRecordData(D& data) { return false; }

    bool Record(O* object, int32_t level)
    {
        D data{};
        if (!GetRecordData(data))
            data = D{};
        m_levels[level].push_back({object, data});
        return true;
    }
    void Clear() { m_levels.clear(); }
    void HideLevel(int32_t level) { m_hiddenLevels.insert(level); }
    void ShowLevel(int32_t level) { m_hiddenLevels.erase(level); }
    bool IsLevelHidden(int32_t level) const { return m_hiddenLevels.count(level) != 0; }
    const std::map<int32_t, std::vector<Entry>>& GetLevels() const { return m_levels; }

private:
    std::map<int32_t, std::vector<Entry>> m_levels;
    std::set<int32_t> m_hiddenLevels;
};

} // namespace Diagram
