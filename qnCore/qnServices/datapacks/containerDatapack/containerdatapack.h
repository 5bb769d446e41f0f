// The in-memory datapack: a tree of rows under a root row.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

namespace Quenta {
namespace Services {

class CContainerDatapackRow;

class CContainerDatapack : public CDatapack
{
public:
    explicit CContainerDatapack(bool bStrictColumns);
    ~CContainerDatapack() override;

    static boost::shared_ptr<CContainerDatapack> Create(bool bStrictColumns);

    void Initialize() override;
    boost::shared_ptr<CDatapackRowIterator> GetRowIterator(bool bDeep) override;
    boost::shared_ptr<CDatapackRow> GetRootRow() override;
    boost::shared_ptr<CDatapackRow> GetRow(unsigned long index) override;
    unsigned long GetRowsCount() override;
    void DefineColumn(const WSTR& name, TenmColumnDataType dataType, TenmColumnType columnType,
                      bool bIgnoreExisting, bool defineFlag) override;
    void SetColumnProperties(const WSTR& name, const WSTR& caption, const WSTR& note,
                             unsigned long number, bool flag) override;
    boost::shared_ptr<CDatapackRow> AddRow() override;
    void Clear(bool bKeepColumns) override;

private:
    boost::shared_ptr<CContainerDatapackRow> m_root;
};

} // namespace Services
} // namespace Quenta
