// Walks the cell elements of one XML datapack row.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>

namespace Quenta {

class CXmlElement;

namespace Services {

class CXmlDatapack;
class CXmlDatapackRow;

class CXmlDatapackColumnIterator : public CDatapackColumnIterator
{
public:
    // The row must outlive the iterator.
    CXmlDatapackColumnIterator(CXmlDatapack* datapack, CXmlDatapackRow* row);

    bool Reset() override;
    bool HasNext() override;
    bool HasNextModified() override;
    boost::shared_ptr<CDatapackColumn> Next() override;
    boost::shared_ptr<CDatapackColumn> NextModified() override;

private:
    bool ComputeLookAhead(bool bModifiedOnly);
    boost::shared_ptr<CDatapackColumn> TakeLookAhead(bool bModifiedOnly);

    CXmlDatapack* m_pXmlDatapack;
    CXmlDatapackRow* m_pRow;
    boost::shared_ptr<CXmlElement> m_current;
    boost::shared_ptr<CXmlElement> m_lookAhead;
    bool m_bFinished;
};

} // namespace Services
} // namespace Quenta
