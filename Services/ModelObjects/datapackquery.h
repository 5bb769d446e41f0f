// The query that fills a model service's datapack, written as data: the tables it reads (the
// first one, then each joined through an association of an earlier one), the attribute that
// picks the rows, and the column table that gives the select.
#pragma once

#include <Services/ModelObjects/datapackcolumns.h>

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <cstdint>
#include <vector>

namespace Services
{
namespace ModelServiceTools
{

// A table of the query under its alias: the first one by its entity's tag, each further one by
// the tag of the association that reaches it from the table "from".
struct stQueryTable {
    const char* tag;
    const wchar_t* alias;
    const wchar_t* from;
};
typedef std::vector<stQueryTable> TQueryTables;

template <class Entity> stQueryTable Table(const wchar_t* alias)
{
    return {Quenta::Orm::StaticTypeOf<Entity>(), alias, nullptr};
}
template <class Association> stQueryTable Joined(const wchar_t* alias, const wchar_t* from)
{
    return {Quenta::Orm::StaticTypeOf<Association>(), alias, from};
}

// The query over the tables.
Quenta::Orm::CQueryBuilder QueryOver(Quenta::Orm::IOrmEntityManager& manager,
                                     const TQueryTables& tables);
// The query over the tables where the attribute equals the value.
Quenta::Orm::CQueryBuilder QueryWhere(Quenta::Orm::IOrmEntityManager& manager,
                                      const TQueryTables& tables, const stColumnSource& attribute,
                                      const Quenta::CVariantValue& value);
// The columns that the query gives selected, and its rows appended to the datapack.
void AppendSelected(Quenta::Orm::CQueryBuilder& builder, const TDatapackColumns& columns,
                    Quenta::Services::CDatapack& datapack);
// The datapack, its columns defined when it has none, emptied and given the rows of the tables
// where the attribute equals the id.
void FillRowsById(Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
                  const TDatapackColumns& columns, const TQueryTables& tables,
                  const stColumnSource& attribute, std::int32_t id);

} // namespace ModelServiceTools
} // namespace Services
