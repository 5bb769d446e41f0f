/*
 * Packs boxes into square bins greedily, keeping each bin as a binary tree of rectangles. Pack
 * sorts the boxes and opens bins one after another; PlaceInNode puts the first box that fits into
 * a free node, SplitNode turns the rest of that node into two children, and CollectBin reads the
 * placements back from the tree. The steps share m_items, m_nodes and m_binRoots, which Pack
 * resets on entry, so they rely on the state Pack has set up.
 */
#include <Diagram/AreaArranger/rectpacker.h>

#include <algorithm>

namespace Area
{

namespace
{

// Areas in 64 bits: sides beyond 46 340 units overflow a 32-bit product.
int64_t AreaOf(int32_t width, int32_t height)
{
    return int64_t(width) * int64_t(height);
}

} // namespace

CRectPacker::stRecord CRectPacker::MakeFree(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return stRecord{x, y, width, height, -1, -1, -1, false, false};
}

void CRectPacker::Pack(const std::vector<std::pair<int32_t, int32_t>>& sizes,
                       std::vector<TBin>& bins, int32_t side, bool rotationAllowed)
{
    m_side = side;
    m_placedCount = 0;
    m_items.clear();
    m_nodes.clear();
    m_binRoots.clear();
    for (size_t k = 0; k < sizes.size(); ++k)
        m_items.push_back(
            stRecord{0, 0, sizes[k].first, sizes[k].second, int32_t(k), -1, -1, false, false});
    // Largest first; equal areas keep the caller's order so a layout repeats on every run.
    std::stable_sort(m_items.begin(), m_items.end(), [](const stRecord& a, const stRecord& b) {
        return AreaOf(a.width, a.height) > AreaOf(b.width, b.height);
    });

    while (m_placedCount < int32_t(m_items.size())) {
        const int32_t before = m_placedCount;
        m_nodes.push_back(MakeFree(0, 0, m_side, m_side));
        const int32_t root = int32_t(m_nodes.size()) - 1;
        m_binRoots.push_back(root);
        PlaceInNode(root, rotationAllowed);
        // What does not fit into an empty bin never will: stop instead of looping.
        if (m_placedCount == before) {
            // The root is dropped so that no empty bin is reported; the boxes still unplaced
            // appear in no placement list.
            m_binRoots.pop_back();
            break;
        }
    }

    bins.assign(m_binRoots.size(), TBin());
    for (size_t i = 0; i < m_binRoots.size(); ++i)
        CollectBin(m_binRoots[i], bins[i]);
}

void CRectPacker::PlaceInNode(int32_t node, bool rotationAllowed)
{
    while (node != -1) {
        const stRecord& free = m_nodes[node];
        int32_t found = -1;
        for (size_t i = 0; i < m_items.size() && found == -1; ++i) {
            stRecord& item = m_items[i];
            if (item.placed)
                continue;
            if (item.width <= free.width && item.height <= free.height) {
                found = int32_t(i);
            } else if (rotationAllowed && item.height <= free.width && item.width <= free.height) {
                // The sides stay swapped in the item, so SplitNode cuts by the turned size.
                std::swap(item.width, item.height);
                item.rotated = !item.rotated;
                found = int32_t(i);
            }
        }
        if (found == -1)
            return;
        ++m_placedCount;
        SplitNode(node, found);
        // The first child is filled before the second, so the larger boxes left get the larger
        // piece. The node is looked up by index again after each step, since the calls may
        // reallocate m_nodes.
        PlaceInNode(m_nodes[node].firstChild, rotationAllowed);
        node = m_nodes[node].secondChild;
    }
}

void CRectPacker::SplitNode(int32_t node, int32_t item)
{
    const stRecord n = m_nodes[node];
    stRecord& it = m_items[item];
    const int32_t w = it.width;
    const int32_t h = it.height;

    // Cut A: below the item as wide as it, and the full-height strip to its right.
    const stRecord p = MakeFree(n.x, n.y + h, w, n.height - h);
    const stRecord q = MakeFree(n.x + w, n.y, n.width - w, n.height);
    // Cut B: right of the item as high as it, and the full-width strip below.
    const stRecord r = MakeFree(n.x + w, n.y, n.width - w, h);
    const stRecord s = MakeFree(n.x, n.y + h, n.width, n.height - h);
    const int64_t areaP = AreaOf(p.width, p.height), areaQ = AreaOf(q.width, q.height);
    const int64_t areaR = AreaOf(r.width, r.height), areaS = AreaOf(s.width, s.height);

    stRecord first, second;
    // The cut that leaves the largest single piece wins, and a tie takes cut B. A 6 x 4 box in a
    // 10 x 10 node leaves 36 and 40 by cut A, 16 and 60 by cut B: B is taken, with the 60 as first
    // child.
    if (std::max(areaP, areaQ) > std::max(areaR, areaS)) {
        first = areaP > areaQ ? p : q;
        second = areaP > areaQ ? q : p;
    } else {
        first = areaR > areaS ? r : s;
        second = areaR > areaS ? s : r;
    }
    m_nodes.push_back(first);
    m_nodes.push_back(second);
    const int32_t firstIndex = int32_t(m_nodes.size()) - 2;

    // Taken only after the push_backs, which may move the nodes and leave an earlier reference
    // dangling.
    stRecord& placed = m_nodes[node];
    placed.width = w;
    placed.height = h;
    placed.index = it.index;
    placed.rotated = it.rotated;
    placed.firstChild = firstIndex;
    placed.secondChild = firstIndex + 1;
    it.placed = true;
}

void CRectPacker::CollectBin(int32_t node, TBin& out) const
{
    // An index of -1 marks a node that got no box; such a node has no children, so the walk ends
    // there.
    while (node != -1 && m_nodes[node].index != -1) {
        const stRecord& n = m_nodes[node];
        out.push_back(stPlacement{n.index, n.x, n.y, n.rotated});
        CollectBin(n.firstChild, out);
        node = n.secondChild;
    }
}

} // namespace Area
