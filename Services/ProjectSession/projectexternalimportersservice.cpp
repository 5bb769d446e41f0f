/*
 * Fills a datapack that the caller supplies with the importer records read through the ORM. The
 * work has two halves that have to agree: the columns are defined first, then a query runs whose
 * select aliases carry the same names, and the converter copies its rows across. Nothing is kept
 * between calls.
 */
#include <Services/ProjectSession/projectexternalimportersservice.h>

#include <OrmModel/schema/newprojectimportertags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include <boost/shared_ptr.hpp>

namespace Services
{

bool CProjectExternalImportersService::RetrieveImportersDatapack(
    Quenta::Orm::IOrmEntityManager& entityManager, Quenta::Services::CDatapack& datapack)
{
    typedef String::CSmartString<wchar_t> TString;
    typedef OrmModel::TblaConfiguration::NewProjectImporter Tag;

    datapack.Clear(true);
    datapack.DefineColumn(TString(L"id"), Quenta::Services::enmColumnDataTypeNumber,
                          Quenta::Services::enmColumnTypeHidden, true, true);
    for (const wchar_t* name : {L"name", L"caption", L"description", L"image"}) {
        datapack.DefineColumn(TString(name), Quenta::Services::enmColumnDataTypeString,
                              Quenta::Services::enmColumnTypeVisible, true, true);
    }

    const TString alias(L"e");
    Quenta::Orm::CQueryBuilder builder = entityManager.CreateQueryBuilder();
    // The aliases are spelled like the datapack columns defined above and come in the same order,
    // so a column that is added or renamed needs the same change in both lists.
    builder.Select<Tag::Id>(alias, TString(L"id"));
    builder.Select<Tag::Name>(alias, TString(L"name"));
    builder.Select<Tag::Caption>(alias, TString(L"caption"));
    builder.Select<Tag::Description>(alias, TString(L"description"));
    builder.Select<Tag::Image>(alias, TString(L"image"));
    builder.From<Tag>(alias);
    builder.OrderBy<Tag::Name>(alias, 1, Quenta::Orm::DataTypes::enmDataTypeNone);

    // Kept in a local for the conversion below, which takes both the header and the row iterator
    // from this one result.
    boost::shared_ptr<Quenta::Database::CDataResult> result =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *result->GetDataHeader(), result->GetDataRowsIterator(), datapack);
    // True whenever this line is reached, so an empty catalogue is not told apart from a filled
    // one by the return value.
    return true;
}

} // namespace Services
