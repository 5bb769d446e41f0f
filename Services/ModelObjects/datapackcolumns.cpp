/*
 * Turns column tables into datapack definitions, query selects and grid titles. Definition and
 * select walk the same TDatapackColumns in the same order, and each column's name serves both as
 * the datapack column and as the name of the selected value, which is what ties a query result to
 * its column.
 */
#include <Services/ModelObjects/datapackcolumns.h>

#include <Services/ModelObjects/modelservicetools.h>

namespace Services
{
namespace ModelServiceTools
{

void DefineColumn(Quenta::Services::CDatapack& datapack, const wchar_t* name,
                  Quenta::Services::TenmColumnDataType type, Quenta::Services::TenmColumnType kind)
{
    // Every column defined through these helpers gets the same two flags, so one that needs others
    // must be defined on the datapack directly.
    datapack.DefineColumn(WString(name), type, kind, true, true);
}

void DefineColumns(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<const wchar_t*> names,
                   Quenta::Services::TenmColumnDataType type, Quenta::Services::TenmColumnType kind)
{
    for (const wchar_t* name : names)
        DefineColumn(datapack, name, type, kind);
}

stColumnSource Expression(const wchar_t* expression)
{
    // With a null tag, Select takes the expression branch; the alias has no use there.
    return {nullptr, nullptr, expression};
}

namespace
{

// A tag takes precedence over an expression. A source with neither adds nothing to the query, so
// its column is defined in the datapack but has to be filled by other means.
void Select(Quenta::Orm::CQueryBuilder& builder, const wchar_t* name, const stColumnSource& source)
{
    if (source.tag != nullptr)
        builder.SelectField(source.tag, WString(source.alias), WString(name));
    else if (source.expression != nullptr)
        builder.SelectExpression(WString(source.expression), WString(name));
}

} // namespace

void DefineColumns(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns)
{
    for (const stDatapackColumn& column : columns)
        DefineColumn(datapack, column.name, column.shape.type, column.shape.kind);
}

void SelectColumns(Quenta::Orm::CQueryBuilder& builder, const TDatapackColumns& columns)
{
    for (const stDatapackColumn& column : columns)
        Select(builder, column.name, column.source);
}

void SelectColumns(Quenta::Orm::CQueryBuilder& builder,
                   std::initializer_list<stSelectedColumn> columns)
{
    for (const stSelectedColumn& column : columns)
        Select(builder, column.name, column.source);
}

// The columns are addressed by name, so the list may cover just some of them and in its own order.
// Caption and note are translated through the context; the column name is not.
void SetColumnTitles(Quenta::Services::CDatapack& datapack, const char* context,
                     std::initializer_list<stColumnTitle> titles)
{
    for (const stColumnTitle& title : titles) {
        datapack.SetColumnProperties(WString(title.column), Tr(context, title.caption),
                                     Tr(context, title.note), title.width, title.bLast);
    }
}

} // namespace ModelServiceTools
} // namespace Services
