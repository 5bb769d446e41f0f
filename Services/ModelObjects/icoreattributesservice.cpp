/*
 * Moves single attributes between a service datapack, where an object is one row with a column per
 * attribute, and a core datapack, where each attribute is a row of its own. One direction reads a
 * column of the first service row into a new core row; the other writes a requested name and value
 * back into that first row. Enumeration choices are added to a core row separately, as one joined
 * string.
 */
#include <Services/ModelObjects/icoreattributesservice.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnString/smartstringconvert.h>
#include <qnCore/qnString/smartstringmanipulation.h>

namespace Services
{

namespace
{

// Both directions of the copy work on this row, and a datapack without rows throws instead of
// giving an empty pointer.
boost::shared_ptr<Quenta::Services::CDatapackRow>
FirstRow(Quenta::Services::CDatapack& serviceDatapack)
{
    if (serviceDatapack.GetRowsCount() == 0) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Source service datapack doesn't containd data"));
    }
    return serviceDatapack.GetRootRow()->GetChildRow(0);
}

} // namespace

bool ICoreAttributesService::CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(
    Quenta::Services::CDatapack& coreDatapack, Quenta::Services::CDatapack& serviceDatapack)
{
    // Fetched before the request is read, so an empty service datapack throws before anything is
    // written.
    boost::shared_ptr<Quenta::Services::CDatapackRow> target = FirstRow(serviceDatapack);
    boost::shared_ptr<Quenta::Services::CDatapackRow> request = coreDatapack.GetRootRow();
    const WString name = request->GetValue(WString(L"name"), false);
    const WString value = request->GetValue(WString(L"value"), false);
    // The requested name is used as the column name: a request with name "width" and value "40"
    // sets the column "width" of the service row to "40".
    target->SetValue(name, value, false);
    return true;
}

boost::shared_ptr<Quenta::Services::CDatapackRow>
ICoreAttributesService::CreateCoreAttributesRowFromServiceDatapackData(
    Quenta::Services::CDatapack& serviceDatapack, Quenta::Services::CDatapack& coreDatapack,
    WString strName, WString strType, WString strCaption, WString strHelpText)
{
    boost::shared_ptr<Quenta::Services::CDatapackRow> source = FirstRow(serviceDatapack);
    // Only a null caption is replaced; an empty one is kept as it is.
    if (strCaption.IsNull())
        strCaption = strName;
    WString value = source->GetValue(strName, false);
    // Both bool types pass through ToBool, so the editor gets one spelling whatever form the
    // service column holds. Other types keep their text unchanged.
    if (strType == L"bool-nn" || strType == L"bool")
        value = String::ConvertBoolToString(value.ToBool());
    // The row is added only after the source has been read, so a missing source row throws without
    // leaving a half-filled core row.
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = coreDatapack.AddRow();
    row->SetValue(WString(L"caption"), strCaption, false);
    row->SetValue(WString(L"name"), strName, false);
    row->SetValue(WString(L"type"), strType, false);
    row->SetValue(WString(L"value"), value, false);
    row->SetValue(WString(L"helpText"), strHelpText, false);
    return row;
}

bool ICoreAttributesService::SetEnumValuesFromDatapack(
    boost::shared_ptr<Quenta::Services::CDatapackRow> row, Quenta::Services::CDatapack& source,
    WString columnName)
{
    WString values(L"");
    for (unsigned long i = 0; i < source.GetRowsCount(); ++i) {
        const WString value = source.GetRow(i)->GetValue(columnName, false);
        // Source rows holding A, B and C give "A|B|C", in row order. A value that itself contains
        // "|" cannot be told apart from two values.
        values.AppendWithSeparator(value.c_str(), L"|");
    }
    row->SetValue(WString(L"enumValues"), values, false);
    return true;
}

} // namespace Services
