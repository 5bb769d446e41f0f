// One row of a datapack: a cell per column and a list of child rows.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Services {

class CDatapack;
class CDatapackColumn;
class CDatapackColumnIterator;
class CDatapackRowIterator;

class CDatapackRow
{
public:
    CDatapackRow(CDatapack* datapack, CDatapackRow* parent, unsigned long index)
        : m_pDatapack(datapack), m_pParent(parent), m_index(index)
    {
    }
    virtual ~CDatapackRow() = default;

    virtual boost::shared_ptr<CDatapackColumn> SetValue(const WSTR& name, const WSTR& value,
                                                        bool bOriginal) = 0;
    virtual boost::shared_ptr<CDatapackColumn> SetValueEx(const WSTR& name, const WSTR& current,
                                                          const WSTR& original) = 0;
    virtual boost::shared_ptr<CDatapackColumn> SetValue(const WSTR& name, const WSTR& value);
    virtual void SetColumnCustomData(const WSTR& name, const WSTR& key, const WSTR& value);
    virtual WSTR GetColumnCustomData(const WSTR& name, const WSTR& key);
    virtual void RemoveColumnCustomData(const WSTR& name, const WSTR& key);
    virtual bool HasColumnCustomData(const WSTR& name, const WSTR& key);
    virtual bool HasValue(const WSTR& name) = 0;
    virtual WSTR GetValue(const WSTR& name, bool bOriginal) = 0;
    virtual bool IsModified();
    virtual bool IsModified(const WSTR& name);
    virtual void AcceptChanges();
    virtual boost::shared_ptr<CDatapackColumn> GetColumn(const WSTR& name);
    virtual boost::shared_ptr<CDatapackColumn> GetColumn(unsigned long index) = 0;
    virtual boost::shared_ptr<CDatapackRow> GetChildRow(unsigned long index) = 0;
    virtual unsigned long GetChildRowsCount() = 0;
    virtual boost::shared_ptr<CDatapackRow> AddChildRow() = 0;
    virtual void RemoveChildRow(boost::shared_ptr<CDatapackRow> row);
    virtual boost::shared_ptr<CDatapackColumnIterator> GetColumnIterator() = 0;
    virtual boost::shared_ptr<CDatapackRowIterator> GetChildRowIterator(bool bDeep) = 0;

    WSTR GetValueOrDefault(const WSTR& name, const WSTR& defaultValue);

    CDatapack* GetDatapack() const { return m_pDatapack; }
    CDatapackRow* GetParentRow() const { return m_pParent; }
    unsigned long GetIndex() const { return m_index; }

protected:
    CDatapack* m_pDatapack;
    CDatapackRow* m_pParent;
    unsigned long m_index;
};

} // namespace Services
} // namespace Quenta
