// Null object for operations that take a row when the caller has none.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>

namespace Quenta {
namespace Services {

class CEmptyDatapackRow : public CDatapackRow
{
public:
    CEmptyDatapackRow();
    ~CEmptyDatapackRow() override;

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
};

} // namespace Services
} // namespace Quenta
