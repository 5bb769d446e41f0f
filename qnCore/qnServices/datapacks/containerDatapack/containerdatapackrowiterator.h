// Walks the child rows of an in-memory row, flat or depth-first in pre-order.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>

#include <cstddef>
#include <deque>
#include <utility>

namespace Quenta {
namespace Services {

class CContainerDatapackRow;

class CContainerDatapackRowIterator : public CDatapackRowIterator
{
public:
    CContainerDatapackRowIterator(CDatapack& datapack, CContainerDatapackRow* startRow,
                                  bool bDeep);

    bool Reset() override;
    bool HasNext() override;
    boost::shared_ptr<CDatapackRow> Next() override;
    bool HasNextModified() override;
    boost::shared_ptr<CDatapackRow> NextModified() override;

private:
    // A place in the tree: each level's list owner and position, the innermost at the back.
    typedef std::deque<std::pair<CContainerDatapackRow*, std::size_t>> Path;

    bool Advance(Path& path) const;
    bool ComputeLookAhead(bool bModifiedOnly);
    boost::shared_ptr<CDatapackRow> TakeLookAhead(bool bModifiedOnly);
    static CContainerDatapackRow* RowAt(const Path& path);

    CContainerDatapackRow* m_pStart;
    Path m_current;
    Path m_lookAhead;
    bool m_bStarted;
    bool m_bPending;
    bool m_bFinished;
};

} // namespace Services
} // namespace Quenta
