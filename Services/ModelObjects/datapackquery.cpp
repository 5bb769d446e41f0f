/*
 * Builds the query described by a table list, narrows it to one attribute value and copies its
 * result into a datapack. FillRowsById runs the whole chain: it empties the datapack, builds the
 * filtered query, adds the selects and copies the rows. The same column table defines the datapack
 * and the selects, so the two match.
 */
#include <Services/ModelObjects/datapackquery.h>

#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/relationservicetools.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

namespace Services
{
namespace ModelServiceTools
{

Quenta::Orm::CQueryBuilder QueryOver(Quenta::Orm::IOrmEntityManager& manager,
                                     const TQueryTables& tables)
{
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    // The list's order matters, because a join names the alias of an earlier table. Table<E>(L"e")
    // followed by Joined<A>(L"a", L"e") calls FromEntity for "e" and then JoinAssociation for "a"
    // from "e".
    for (const stQueryTable& table : tables) {
        if (table.from == nullptr)
            builder.FromEntity(table.tag, WString(table.alias));
        else
            builder.JoinAssociation(table.tag, WString(table.alias), WString(table.from));
    }
    return builder;
}

Quenta::Orm::CQueryBuilder QueryWhere(Quenta::Orm::IOrmEntityManager& manager,
                                      const TQueryTables& tables, const stColumnSource& attribute,
                                      const Quenta::CVariantValue& value)
{
    Quenta::Orm::CQueryBuilder builder = QueryOver(manager, tables);
    // The attribute is addressed by its tag and alias, so it must come from From<Tag>() and not
    // from Expression(), which leaves both null.
    builder.GetWhereGroup().AddFieldCondition(attribute.tag, WString(attribute.alias), value,
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    return builder;
}

void AppendSelected(Quenta::Orm::CQueryBuilder& builder, const TDatapackColumns& columns,
                    Quenta::Services::CDatapack& datapack)
{
    // The selects must be in the builder before the query's result is copied.
    SelectColumns(builder, columns);
    CopyQueryResult(builder, datapack);
}

void FillRowsById(Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
                  const TDatapackColumns& columns, const TQueryTables& tables,
                  const stColumnSource& attribute, std::int32_t id)
{
    // Emptying comes first because AppendSelected adds rows and would otherwise leave those of an
    // earlier fill in place.
    EmptyDatapack(datapack, columns);
    Quenta::Orm::CQueryBuilder builder =
        QueryWhere(manager, tables, attribute, Quenta::CVariantValue(id));
    AppendSelected(builder, columns, datapack);
}

} // namespace ModelServiceTools
} // namespace Services
