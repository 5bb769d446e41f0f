// All area records of one manager, kept in the seven orderings the arrangement queries.
// Boost.MultiIndex is heavy: include this header only where the orderings are walked.
#pragma once

#include <Diagram/AreaArranger/area.h>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <vector>

namespace Area
{

// Tags of the orderings, in their order.
struct stById {
}; // id, unique
struct stByParent {
}; // parentId
struct stByLeft {
}; // (parentId, autoPlace, left)
struct stByRight {
}; // (parentId, autoPlace, right)
struct stByTop {
}; // (parentId, autoPlace, top)
struct stByBottom {
}; // (parentId, autoPlace, bottom)
struct stByChanged {
}; // (changed, parentId)

struct stAreaIndex {
    // Ordered non-unique indices insert behind equal keys and leave a modified record in
    // place while it stays in order, which gives the tie rule the arrangement relies on.
    template <int32_t QRectEx::*Edge> struct stEdgeKey {
        typedef int32_t result_type;
        result_type operator()(const CArea* area) const { return area->*Edge; }
    };
    typedef boost::multi_index::member<CArea, int32_t, &CArea::id> TIdKey;
    typedef boost::multi_index::member<CArea, int32_t, &CArea::parentId> TParentKey;
    typedef boost::multi_index::member<CArea, bool, &CArea::autoPlace> TAutoPlaceKey;
    typedef boost::multi_index::member<CArea, bool, &CArea::changed> TChangedKey;
    template <class TTag, int32_t QRectEx::*Edge>
    using TEdgeOrdering = boost::multi_index::ordered_non_unique<
        boost::multi_index::tag<TTag>,
        boost::multi_index::composite_key<CArea*, TParentKey, TAutoPlaceKey, stEdgeKey<Edge>>>;

    typedef boost::multi_index_container<
        CArea*,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<stById>, TIdKey>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<stByParent>, TParentKey>,
            TEdgeOrdering<stByLeft, &QRectEx::left>, TEdgeOrdering<stByRight, &QRectEx::right>,
            TEdgeOrdering<stByTop, &QRectEx::top>, TEdgeOrdering<stByBottom, &QRectEx::bottom>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<stByChanged>,
                boost::multi_index::composite_key<CArea*, TChangedKey, TParentKey>>>>
        TContainer;

    stAreaIndex() = default;
    stAreaIndex(const stAreaIndex&) = delete;
    stAreaIndex& operator=(const stAreaIndex&) = delete;
    // Deletes every record.
    ~stAreaIndex();

    CArea* Find(int32_t id) const;
    // Takes ownership of a record whose id is not held yet.
    CArea* Insert(CArea* record);
    // Replaces the content of the record with the same id, or inserts the new one; returns
    // the record now held. The new record is consumed either way.
    CArea* InsertOrReplace(CArea* record);

    // Applies a change to a record so that every ordering is updated.
    template <class TChange> void Modify(CArea* record, TChange change)
    {
        if (!record)
            return;
        auto& byId = m_areas.get<stById>();
        auto it = byId.find(record->id);
        if (it != byId.end() && *it == record)
            byId.modify(it, [&change](CArea* area) { change(*area); });
    }

    // Record modifications of the arrangement.
    void Move(CArea* record, int32_t x, int32_t y, bool relative);
    void ResizeBy(CArea* record, int32_t dx, int32_t dy);
    void FinishPlacement(CArea* record);
    void SetPackChildren(CArea* record);

    // Ordering 3: the children of a parent; positioned ones by left edge, then the waiting
    // ones in the order they were added.
    std::vector<CArea*> Children(int32_t parentId) const;
    // Ordering 3 restricted to (parentId, autoPlace).
    std::vector<CArea*> Children(int32_t parentId, bool waiting) const;
    // Ordering 2: all children in the order they joined the parent.
    std::vector<CArea*> ChildrenInOrder(int32_t parentId) const;
    // Ordering 7: the changed records, by parent id.
    std::vector<CArea*> Changed() const;

    // Writes one line per record, in id order, to the log.
    void DebugShowData() const;

    TContainer m_areas;
};

} // namespace Area
