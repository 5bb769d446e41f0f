// Walks the child rows of one row, flat or depth-first.
#pragma once

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackRow;

class CDatapackRowIterator
{
public:
    CDatapackRowIterator(CDatapack& datapack, bool bDeep) : m_datapack(datapack), m_bDeep(bDeep) {}
    virtual ~CDatapackRowIterator() = default;

    virtual bool Reset() = 0;
    virtual bool HasNext() = 0;
    virtual boost::shared_ptr<CDatapackRow> Next() = 0;
    virtual bool HasNextModified() = 0;
    virtual boost::shared_ptr<CDatapackRow> NextModified() = 0;

    bool IsDeep() const { return m_bDeep; }

protected:
    CDatapack& m_datapack;
    bool m_bDeep;
};

} // namespace Services
} // namespace Quenta
