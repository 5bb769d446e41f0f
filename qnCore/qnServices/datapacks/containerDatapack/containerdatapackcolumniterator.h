// Walks the cells an in-memory row has created so far.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>

#include <cstddef>

namespace Quenta {
namespace Services {

class CContainerDatapackRow;

class CContainerDatapackColumnIterator : public CDatapackColumnIterator
{
public:
    CContainerDatapackColumnIterator(CDatapack* datapack, CContainerDatapackRow* row);

    bool Reset() override;
    bool HasNext() override;
    bool HasNextModified() override;
    boost::shared_ptr<CDatapackColumn> Next() override;
    boost::shared_ptr<CDatapackColumn> NextModified() override;

private:
    bool ComputeLookAhead(bool bModifiedOnly);
    boost::shared_ptr<CDatapackColumn> TakeLookAhead(bool bModifiedOnly);

    CContainerDatapackRow* m_pRow;
    std::size_t m_next;      // position where the next search starts
    std::size_t m_lookAhead;
    bool m_bPending;
    bool m_bFinished;
};

} // namespace Services
} // namespace Quenta
