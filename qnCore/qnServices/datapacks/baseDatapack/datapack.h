// The datapack: a header of typed columns and a tree of rows with current and original values.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapackheader.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapacktypes.h>
#include <qnCore/qnServices/utils/servicesstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace Services {

class CDatapackRow;
class CDatapackRowIterator;

class CDatapack
{
public:
    explicit CDatapack(bool bStrictColumns);
    virtual ~CDatapack();
    CDatapack(const CDatapack&) = delete;
    CDatapack& operator=(const CDatapack&) = delete;

    virtual void Initialize() = 0;
    // Any row below the root, at any depth, with a modified cell.
    virtual bool IsModified();
    virtual boost::shared_ptr<CDatapackRowIterator> GetRowIterator(bool bDeep) = 0;
    virtual boost::shared_ptr<CDatapackRow> GetRootRow() = 0;
    virtual boost::shared_ptr<CDatapackRow> GetRow(unsigned long index) = 0;
    virtual unsigned long GetRowsCount() = 0;
    virtual void DefineColumn(const WSTR& name, TenmColumnDataType dataType,
                              TenmColumnType columnType, bool bIgnoreExisting,
                              bool defineFlag) = 0;
    virtual void SetColumnProperties(const WSTR& name, const WSTR& caption, const WSTR& note,
                                     unsigned long number, bool flag);
    virtual boost::shared_ptr<CDatapackRow> AddRow() = 0;
    virtual void Clear(bool bKeepColumns);
    // The first top-level row whose current value of the column equals the value.
    virtual boost::shared_ptr<CDatapackRow> FindRowWithValue(const WSTR& columnName,
                                                             const WSTR& value);

    bool HasColumns() const;
    void DebugShowData();

    CDatapackHeader& GetHeader() { return m_header; }
    const CDatapackHeader& GetHeader() const { return m_header; }
    bool IsStrictColumns() const { return m_bStrictColumns; }

protected:
    CDatapackHeader m_header;
    bool m_bStrictColumns;
};

} // namespace Services
} // namespace Quenta
