// A view of one "row" element of an XML datapack.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>

namespace Quenta {

class CXmlElement;

namespace Services {

class CXmlDatapack;

class CXmlDatapackRow : public CDatapackRow
{
public:
    // The root row stands over the "data" element, whose "row" children are its child rows.
    CXmlDatapackRow(CXmlDatapack* datapack, boost::shared_ptr<CXmlElement> rowElement,
                    CDatapackRow* parent, unsigned long index, bool bRoot = false);
    ~CXmlDatapackRow() override;

    using CDatapackRow::GetColumn;
    using CDatapackRow::IsModified;
    using CDatapackRow::SetValue;

    boost::shared_ptr<CDatapackColumn> SetValue(const WSTR& name, const WSTR& value,
                                                bool bOriginal) override;
    boost::shared_ptr<CDatapackColumn> SetValueEx(const WSTR& name, const WSTR& current,
                                                  const WSTR& original) override;
    bool HasValue(const WSTR& name) override;
    WSTR GetValue(const WSTR& name, bool bOriginal) override;
    boost::shared_ptr<CDatapackColumn> GetColumn(unsigned long index) override;
    boost::shared_ptr<CDatapackRow> GetChildRow(unsigned long index) override;
    unsigned long GetChildRowsCount() override;
    boost::shared_ptr<CDatapackRow> AddChildRow() override;
    boost::shared_ptr<CDatapackColumnIterator> GetColumnIterator() override;
    boost::shared_ptr<CDatapackRowIterator> GetChildRowIterator(bool bDeep) override;

    boost::shared_ptr<CXmlElement> GetRowElement() const { return m_rowElement; }

private:
    void CheckColumn(const WSTR& name) const;
    boost::shared_ptr<CXmlElement> GetCellsElement();
    boost::shared_ptr<CXmlElement> GetChildRowsElement();
    boost::shared_ptr<CXmlElement> FindCellElement(const WSTR& name);
    boost::shared_ptr<CXmlElement> CreateCellElement(const WSTR& name, const WSTR& value);

    CXmlDatapack* m_pXmlDatapack;
    boost::shared_ptr<CXmlElement> m_rowElement;
    boost::shared_ptr<CXmlElement> m_cellsElement;
    boost::shared_ptr<CXmlElement> m_childRowsElement;
    bool m_bRoot;
};

} // namespace Services
} // namespace Quenta
