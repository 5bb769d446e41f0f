#include <Services/ModelObjects/projectcfgmodelservice.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/schema/containertypetags.h>
#include <OrmModel/schema/datatypetags.h>
#include <OrmModel/schema/importexportformattags.h>
#include <OrmModel/schema/inheritancetypetags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <utility>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::ProjectConfiguration PC;

struct stColumn {
    const wchar_t* name;
    Quenta::Services::TenmColumnDataType dataType;
    Quenta::Services::TenmColumnType columnType;
};

// Columns, the optional empty row, then the configuration's rows of the entity Tag selected
// by the builder's fields.
template <class Tag>
void FillList(Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
              std::int32_t projectId, bool bAllowNull, const wchar_t* alias,
              std::initializer_list<stColumn> columns,
              void (*select)(Quenta::Orm::CQueryBuilder&, const WString&))
{
    datapack.Clear(true);
    for (const stColumn& column : columns)
        datapack.DefineColumn(WString(column.name), column.dataType, column.columnType, true, true);
    if (bAllowNull)
        datapack.AddRow();
    const long projectCfgId =
        OrmModel::FetchRepository<OrmModel::CProjectCfgRepository>(manager).GetProjectCfgId(
            projectId);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    select(builder, WString(alias));
    builder.From<Tag>(WString(alias));
    builder.GetWhereGroup().AddFieldCondition(
        Quenta::Orm::StaticTypeOf<typename Tag::ProjectCfgId>(), WString(alias),
        Quenta::CVariantValue(static_cast<int>(projectCfgId)),
        Quenta::Orm::Operators::enmOperatorEqual, 0);
    boost::shared_ptr<Quenta::Database::CDataResult> rows =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *rows->GetDataHeader(), rows->GetDataRowsIterator(), datapack);
}

using Quenta::Services::enmColumnDataTypeNumber;
using Quenta::Services::enmColumnDataTypeString;
using Quenta::Services::enmColumnTypeHidden;
using Quenta::Services::enmColumnTypeNormal;
using Quenta::Services::enmColumnTypeVisible;

} // namespace

bool CProjectCfgModelService::GenerateImportExportFormatsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t projectId, bool bAllowNull)
{
    typedef PC::ImportExportFormat T;
    FillList<T>(manager, datapack, projectId, bAllowNull, L"fmt",
                {{L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
                 {L"caption", enmColumnDataTypeString, enmColumnTypeNormal},
                 {L"name", enmColumnDataTypeString, enmColumnTypeNormal},
                 {L"isFile", enmColumnDataTypeNumber, enmColumnTypeNormal}},
                [](Quenta::Orm::CQueryBuilder& builder, const WString& alias) {
                    builder.Select<T::Id>(alias, WString(L"id"));
                    builder.Select<T::Name>(alias, WString(L"name"));
                    builder.Select<T::Caption>(alias, WString(L"caption"));
                    builder.Select<T::IsFile>(alias, WString(L"isFile"));
                });
    return true;
}

bool CProjectCfgModelService::GenerateInheritanceTypesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t projectId, bool bAllowNull)
{
    typedef PC::InheritanceType T;
    FillList<T>(manager, datapack, projectId, bAllowNull, L"it",
                {{L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
                 {L"name", enmColumnDataTypeString, enmColumnTypeHidden},
                 {L"caption", enmColumnDataTypeString, enmColumnTypeVisible}},
                [](Quenta::Orm::CQueryBuilder& builder, const WString& alias) {
                    builder.Select<T::Id>(alias, WString(L"id"));
                    builder.Select<T::Name>(alias, WString(L"name"));
                    builder.Select<T::Caption>(alias, WString(L"caption"));
                });
    return true;
}

bool CProjectCfgModelService::GenerateDataTypesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& datapack,
                                                        std::int32_t projectId, bool bAllowNull)
{
    typedef PC::DataType T;
    FillList<T>(manager, datapack, projectId, bAllowNull, L"dt",
                {{L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
                 {L"name", enmColumnDataTypeString, enmColumnTypeVisible}},
                [](Quenta::Orm::CQueryBuilder& builder, const WString& alias) {
                    builder.Select<T::Id>(alias, WString(L"id"));
                    builder.Select<T::Name>(alias, WString(L"name"));
                });
    return true;
}

bool CProjectCfgModelService::GenerateContainerTypesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t projectId)
{
    typedef PC::ContainerType T;
    FillList<T>(manager, datapack, projectId, true, L"ct",
                {{L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
                 {L"name", enmColumnDataTypeString, enmColumnTypeVisible}},
                [](Quenta::Orm::CQueryBuilder& builder, const WString& alias) {
                    builder.Select<T::Id>(alias, WString(L"id"));
                    builder.Select<T::Name>(alias, WString(L"name"));
                });
    return true;
}

} // namespace Services
