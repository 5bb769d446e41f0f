// Packing placement: the waiting children go into one square bin that grows until all fit.
#include <Diagram/AreaArranger/areamanager.h>

#include <Diagram/AreaArranger/areaindex.h>
#include <Diagram/AreaArranger/rectpacker.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Area
{

namespace
{

int32_t ClampToInt32(double value)
{
    const double largest = double(std::numeric_limits<int32_t>::max());
    return value >= largest ? std::numeric_limits<int32_t>::max() : int32_t(value);
}

} // namespace

void CAreaManager::PackChildren(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw,
                                int32_t ch, int flags, const std::vector<CArea*>& list)
{
    const std::vector<CArea*> records(list.begin(), list.end());
    std::vector<std::pair<int32_t, int32_t>> sizes;
    sizes.reserve(records.size());
    for (const CArea* record : records)
        sizes.emplace_back(record->BoxWidth(), record->BoxHeight());

    const QPointEx estimate = EstimateSide(area, true);
    int32_t side = std::max(estimate.x, estimate.y);
    CRectPacker packer;
    std::vector<CRectPacker::TBin> bins;
    for (;;) {
        packer.Pack(sizes, bins, side, false);
        // At the largest side only the first bin is placed; its coordinates are at the limit
        // of the arithmetic anyway.
        if (bins.size() <= 1 || side == std::numeric_limits<int32_t>::max())
            break;
        // Grow by at least 1, so that small sides grow too and the retries always end.
        side = std::max(side + 1, ClampToInt32(double(side) * 1.4));
    }
    if (bins.empty())
        return;

    int32_t right = 0;
    int32_t bottom = 0;
    for (const CRectPacker::stPlacement& placement : bins.front()) {
        CArea* record = records[size_t(placement.index)];
        Move(record, x + placement.x, y + placement.y, false);
        FinishPlacement(record);
        right = std::max(right, record->right);
        bottom = std::max(bottom, record->bottom);
    }
    size = QPointEx(right - x, bottom - y);
}

QPointEx CAreaManager::EstimateSide(CArea* area, bool square) const
{
    int32_t mw = 1;
    int32_t mh = 1;
    // 64 bits: the areas of a large project's modules overflow a 32-bit sum.
    int64_t sum = 0;
    for (const CArea* child : m_index->Children(area ? area->id : 0, true)) {
        const int32_t w = child->CellWidth();
        const int32_t h = child->CellHeight();
        mw = std::max(mw, w);
        mh = std::max(mh, h);
        sum += int64_t(w) * int64_t(h);
    }
    const double ratio = square ? 1.0 : double(mw) / double(mh);
    const double s = std::sqrt(double(std::max<int64_t>(sum, 0)) / ratio);
    const int32_t width = ClampToInt32(ratio * s * 1.1);
    const int32_t height = ClampToInt32(s * 1.1);
    return QPointEx(std::max(width, mw), std::max(height, mh));
}

} // namespace Area
