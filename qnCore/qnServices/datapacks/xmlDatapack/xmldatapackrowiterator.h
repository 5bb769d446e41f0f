// Walks the "row" children of one element; flat only.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>

namespace Quenta {

class CXmlElement;

namespace Services {

class CXmlDatapack;

class CXmlDatapackRowIterator : public CDatapackRowIterator
{
public:
    // Fails with bDeep: the document has no deep walk.
    CXmlDatapackRowIterator(CXmlDatapack& datapack, boost::shared_ptr<CXmlElement> container,
                            bool bDeep);

    bool Reset() override;
    bool HasNext() override;
    boost::shared_ptr<CDatapackRow> Next() override;
    bool HasNextModified() override;
    boost::shared_ptr<CDatapackRow> NextModified() override;

private:
    bool ComputeLookAhead(bool bModifiedOnly);
    boost::shared_ptr<CDatapackRow> TakeLookAhead(bool bModifiedOnly);

    CXmlDatapack* m_pXmlDatapack;
    boost::shared_ptr<CXmlElement> m_container;
    boost::shared_ptr<CXmlElement> m_current;
    boost::shared_ptr<CXmlElement> m_lookAhead;
    bool m_bFinished;
};

} // namespace Services
} // namespace Quenta
