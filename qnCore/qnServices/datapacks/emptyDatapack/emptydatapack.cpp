#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapack.h>
#include <qnCore/qnServices/datapacks/emptyDatapack/emptydatapackrow.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/utils/servicesexception.h>

namespace Quenta {
namespace Services {

namespace {
[[noreturn]] void ThrowRefusal(const wchar_t* title)
{
    QN_THROW(Quenta::exception(true) << MakeErrorTitle(title));
}
} // namespace

CEmptyDatapack::CEmptyDatapack() : CDatapack(true) {}

CEmptyDatapack::~CEmptyDatapack() = default;

CEmptyDatapack& CEmptyDatapack::ProcessInstance()
{
    // A function-local static: created once, also when two threads ask first at the same time.
    static CEmptyDatapack instance;
    return instance;
}

void CEmptyDatapack::Initialize() {}

bool CEmptyDatapack::IsModified() { return false; }

boost::shared_ptr<CDatapackRowIterator> CEmptyDatapack::GetRowIterator(bool)
{
    return boost::shared_ptr<CDatapackRowIterator>();
}

boost::shared_ptr<CDatapackRow> CEmptyDatapack::GetRootRow()
{
    return boost::shared_ptr<CDatapackRow>();
}

boost::shared_ptr<CDatapackRow> CEmptyDatapack::GetRow(unsigned long)
{
    return boost::shared_ptr<CDatapackRow>();
}

unsigned long CEmptyDatapack::GetRowsCount() { return 0; }

void CEmptyDatapack::DefineColumn(const WSTR&, TenmColumnDataType, TenmColumnType, bool, bool) {}

boost::shared_ptr<CDatapackRow> CEmptyDatapack::AddRow() { return boost::shared_ptr<CDatapackRow>(); }

void CEmptyDatapack::Clear(bool) {}

CEmptyDatapackRow::CEmptyDatapackRow()
    : CDatapackRow(&CEmptyDatapack::ProcessInstance(), nullptr, NoIndex)
{
}

CEmptyDatapackRow::~CEmptyDatapackRow() = default;

boost::shared_ptr<CDatapackColumn> CEmptyDatapackRow::SetValue(const WSTR&, const WSTR&, bool)
{
    ThrowRefusal(L"Can't set value to EmptyDatapackRow");
}

boost::shared_ptr<CDatapackColumn> CEmptyDatapackRow::SetValueEx(const WSTR&, const WSTR&,
                                                                 const WSTR&)
{
    ThrowRefusal(L"Can't set value to EmptyDatapackRow");
}

bool CEmptyDatapackRow::HasValue(const WSTR&) { return false; }

WSTR CEmptyDatapackRow::GetValue(const WSTR&, bool) { return MakeNullString(); }

boost::shared_ptr<CDatapackColumn> CEmptyDatapackRow::GetColumn(unsigned long)
{
    ThrowRefusal(L"Can't get column from EmptyDatapackRow");
}

boost::shared_ptr<CDatapackRow> CEmptyDatapackRow::GetChildRow(unsigned long)
{
    ThrowRefusal(L"Can't get child row to EmptyDatapackRow");
}

unsigned long CEmptyDatapackRow::GetChildRowsCount() { return 0; }

boost::shared_ptr<CDatapackRow> CEmptyDatapackRow::AddChildRow()
{
    ThrowRefusal(L"Can't add child row to EmptyDatapackRow");
}

boost::shared_ptr<CDatapackColumnIterator> CEmptyDatapackRow::GetColumnIterator()
{
    ThrowRefusal(L"Can't get column iterator from EmptyDatapackRow");
}

boost::shared_ptr<CDatapackRowIterator> CEmptyDatapackRow::GetChildRowIterator(bool)
{
    ThrowRefusal(L"Can't get row iterator from EmptyDatapackRow");
}

} // namespace Services
} // namespace Quenta
