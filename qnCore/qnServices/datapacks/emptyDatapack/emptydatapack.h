// Null object for operations that take a datapack when the caller has none.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

namespace Quenta {
namespace Services {

class CEmptyDatapack : public CDatapack
{
public:
    CEmptyDatapack();
    ~CEmptyDatapack() override;

    // The datapack of every empty row; created on first use, destroyed at exit.
    static CEmptyDatapack& ProcessInstance();

    void Initialize() override;
    bool IsModified() override;
    boost::shared_ptr<CDatapackRowIterator> GetRowIterator(bool bDeep) override;
    boost::shared_ptr<CDatapackRow> GetRootRow() override;
    boost::shared_ptr<CDatapackRow> GetRow(unsigned long index) override;
    unsigned long GetRowsCount() override;
    void DefineColumn(const WSTR& name, TenmColumnDataType dataType, TenmColumnType columnType,
                      bool bIgnoreExisting, bool defineFlag) override;
    boost::shared_ptr<CDatapackRow> AddRow() override;
    void Clear(bool bKeepColumns) override;
};

} // namespace Services
} // namespace Quenta
