// A view of one cell "column" element of an XML datapack row.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlElement;

namespace Services {

class CXmlDatapack;

class CXmlDatapackColumn : public CDatapackColumn
{
public:
    CXmlDatapackColumn(CXmlDatapack* datapack, boost::shared_ptr<CXmlElement> cell);

    using CDatapackColumn::SetValue;
    WSTR GetName() override;
    void SetValueEx(const WSTR& current, const WSTR& original) override;
    void SetValue(const WSTR& value, bool bOriginal) override;
    bool HasValue() override;
    WSTR GetValue(bool bOriginal) override;
    bool IsModified() override;
    void AcceptChanges() override;

    // The text of the cell's "original" or "current" child; fails when the child is missing.
    static WSTR InternalGetValueFromColumn(boost::shared_ptr<CXmlElement> cell, bool bOriginal);
    static void InternalSetValueFromColumn(boost::shared_ptr<CXmlElement> cell, WSTR value,
                                           bool bOriginal);

private:
    CXmlDatapack* m_pXmlDatapack;
    boost::shared_ptr<CXmlElement> m_cell;
};

} // namespace Services
} // namespace Quenta
