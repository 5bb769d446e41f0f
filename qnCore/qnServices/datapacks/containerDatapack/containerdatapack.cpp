#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>

namespace Quenta {
namespace Services {

CContainerDatapack::CContainerDatapack(bool bStrictColumns)
    : CDatapack(bStrictColumns), m_root(new CContainerDatapackRow(this, nullptr, 0))
{
}

CContainerDatapack::~CContainerDatapack() { m_root.reset(); }

boost::shared_ptr<CContainerDatapack> CContainerDatapack::Create(bool bStrictColumns)
{
    return boost::shared_ptr<CContainerDatapack>(new CContainerDatapack(bStrictColumns));
}

void CContainerDatapack::Initialize() { Clear(true); }

boost::shared_ptr<CDatapackRowIterator> CContainerDatapack::GetRowIterator(bool bDeep)
{
    return m_root->GetChildRowIterator(bDeep);
}

boost::shared_ptr<CDatapackRow> CContainerDatapack::GetRootRow() { return m_root; }

boost::shared_ptr<CDatapackRow> CContainerDatapack::GetRow(unsigned long index)
{
    return m_root->GetChildRow(index);
}

unsigned long CContainerDatapack::GetRowsCount() { return m_root->GetChildRowsCount(); }

void CContainerDatapack::DefineColumn(const WSTR& name, TenmColumnDataType dataType,
                                      TenmColumnType columnType, bool bIgnoreExisting,
                                      bool defineFlag)
{
    m_header.DefineColumn(name, dataType, columnType, bIgnoreExisting, defineFlag);
}

void CContainerDatapack::SetColumnProperties(const WSTR& name, const WSTR& caption,
                                             const WSTR& note, unsigned long number, bool flag)
{
    m_header.SetColumnProperties(name, caption, note, number, flag);
}

boost::shared_ptr<CDatapackRow> CContainerDatapack::AddRow() { return m_root->AddChildRow(); }

void CContainerDatapack::Clear(bool bKeepColumns)
{
    boost::shared_ptr<CContainerDatapackRow> root(new CContainerDatapackRow(this, nullptr, 0));
    m_root.swap(root);
    root.reset();
    CDatapack::Clear(bKeepColumns);
}

} // namespace Services
} // namespace Quenta
