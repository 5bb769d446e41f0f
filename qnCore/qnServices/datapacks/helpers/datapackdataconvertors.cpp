#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/utils/servicesexception.h>

#include <memory>
#include <vector>

namespace Quenta {
namespace Services {

namespace {
struct ReleaseIterator
{
    template <class I> void operator()(I* iterator) const
    {
        if (iterator != nullptr)
            iterator->Release();
    }
};
} // namespace

bool CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
    Quenta::Containers::IColumnableContainer<WSTR>& columns,
    Quenta::Containers::IRowableContainer<const wchar_t*>& rows, CDatapack& datapack)
{
    std::vector<WSTR> targets;
    const unsigned int columnCount = columns.GetCount();
    targets.reserve(columnCount);
    for (unsigned int i = 0; i < columnCount; ++i) {
        const WSTR& name = columns.GetByPosition(i);
        targets.push_back(datapack.GetHeader().HasColumn(name) ? name : MakeNullString());
    }

    std::unique_ptr<Quenta::Containers::IRowIterator<const wchar_t*>, ReleaseIterator> rowIterator(
        rows.CreateRowIterator());
    while (rowIterator && !rowIterator->IsEnd()) {
        boost::shared_ptr<CDatapackRow> row = datapack.AddRow();
        std::unique_ptr<Quenta::Containers::IIterator<const wchar_t*>, ReleaseIterator> cells(
            rowIterator->Next());
        for (std::size_t position = 0; cells && !cells->IsEnd(); ++position) {
            if (position >= targets.size()) {
                QN_THROW(Quenta::exception(true)
                         << Quenta::MakeErrorMessage(
                                L"Can't convert data to datapack, column index out of scope"));
            }
            const wchar_t* const* cell = cells->Next();
            const WSTR& target = targets[position];
            if (target.IsNull() || target.IsEmpty() || !row)
                continue;
            const wchar_t* text = cell != nullptr ? *cell : nullptr;
            row->SetValue(target, text != nullptr ? WSTR(text) : MakeNullString());
        }
    }
    return true;
}

} // namespace Services
} // namespace Quenta
