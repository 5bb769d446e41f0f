// Walks the cells of one row in column order.
#pragma once

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackColumn;

class CDatapackColumnIterator
{
public:
    explicit CDatapackColumnIterator(CDatapack* datapack) : m_pDatapack(datapack) {}
    virtual ~CDatapackColumnIterator() = default;

    virtual bool Reset() = 0;
    virtual bool HasNext() = 0;
    virtual bool HasNextModified() = 0;
    virtual boost::shared_ptr<CDatapackColumn> Next() = 0;
    virtual boost::shared_ptr<CDatapackColumn> NextModified() = 0;

protected:
    CDatapack* m_pDatapack;
};

} // namespace Services
} // namespace Quenta
