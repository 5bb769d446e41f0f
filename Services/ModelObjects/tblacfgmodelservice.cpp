#include <Services/ModelObjects/tblacfgmodelservice.h>

#include <OrmModel/schema/mvcframeworktags.h>
#include <OrmModel/schema/mvcwithormtags.h>
#include <OrmModel/schema/ormframeworktags.h>
#include <OrmModel/tblaConfiguration/builtinframeworknames.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include <boost/shared_ptr.hpp>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

void DefineListColumns(Quenta::Services::CDatapack& datapack)
{
    datapack.DefineColumn(TString(L"id"), Quenta::Services::enmColumnDataTypeNumber,
                          Quenta::Services::enmColumnTypeHidden, true, true);
    for (const wchar_t* name : {L"name", L"caption", L"image"}) {
        datapack.DefineColumn(TString(name), Quenta::Services::enmColumnDataTypeString,
                              Quenta::Services::enmColumnTypeVisible, true, true);
    }
}

// The frameworks of the entity Tag under the alias, ordered by visual order, then name; with a
// filter only those that a pair links to the framework of that id (PairTag its column).
template <class Tag, class PairTag>
void FillList(Quenta::Orm::IOrmEntityManager& entityManager, Quenta::Services::CDatapack& datapack,
              const wchar_t* alias, long pairedId, bool bAddEmptyRow, const wchar_t* excludedName)
{
    datapack.Clear(true);
    DefineListColumns(datapack);
    if (bAddEmptyRow)
        datapack.AddRow();

    Quenta::Orm::CQueryBuilder builder = entityManager.CreateQueryBuilder();
    builder.Select<typename Tag::Id>(TString(alias), TString(L"id"));
    builder.Select<typename Tag::Name>(TString(alias), TString(L"name"));
    builder.Select<typename Tag::Caption>(TString(alias), TString(L"caption"));
    builder.Select<typename Tag::Image>(TString(alias), TString(L"image"));
    builder.template From<Tag>(TString(alias));
    builder.template OrderBy<typename Tag::VisualOrder>(TString(alias), 1,
                                                        Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.template OrderBy<typename Tag::Name>(TString(alias), 1,
                                                 Quenta::Orm::DataTypes::enmDataTypeNone);
    if (pairedId != CTblaCfgModelService::NoFilter) {
        builder.template Join<typename Tag::Associations::MvcWithOrms>(TString(L"mwo"),
                                                                       TString(alias));
        // Ids are 32-bit in the model database; a clamped id simply matches nothing.
        const int id = pairedId > 2147483647L    ? 2147483647
                       : pairedId < -2147483647L ? -2147483647
                                                 : static_cast<int>(pairedId);
        builder.GetWhereGroup().AddFieldCondition(
            Quenta::Orm::StaticTypeOf<PairTag>(), TString(L"mwo"), Quenta::CVariantValue(id),
            Quenta::Orm::Operators::enmOperatorEqual, 0);
    }
    if (excludedName != nullptr) {
        builder.GetWhereGroup().template AddFieldCondition<typename Tag::Name>(
            TString(alias), excludedName, Quenta::Orm::Operators::enmOperatorNotEqual, 0);
    }

    boost::shared_ptr<Quenta::Database::CDataResult> result =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *result->GetDataHeader(), result->GetDataRowsIterator(), datapack);
}

} // namespace

bool CTblaCfgModelService::GetMvcFrameworkListDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                                       Quenta::Services::CDatapack& datapack,
                                                       long ormId, bool bAddEmptyRow)
{
    FillList<OrmModel::TblaConfiguration::MvcFramework,
             OrmModel::TblaConfiguration::MvcWithOrm::OrmFrameworkId>(
        entityManager, datapack, L"mvc", ormId, bAddEmptyRow, nullptr);
    return true;
}

bool CTblaCfgModelService::GetOrmFrameworkListDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                                       Quenta::Services::CDatapack& datapack,
                                                       long mvcId, bool bAddEmptyRow,
                                                       bool bIncludeWithoutOrm)
{
    FillList<OrmModel::TblaConfiguration::OrmFramework,
             OrmModel::TblaConfiguration::MvcWithOrm::MvcFrameworkId>(
        entityManager, datapack, L"orm", mvcId, bAddEmptyRow,
        bIncludeWithoutOrm ? nullptr : OrmModel::kWithoutOrmFramework);
    return true;
}

} // namespace Services
