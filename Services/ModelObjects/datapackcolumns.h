// A model service's datapack written as one table: each column's name, data type and grid kind,
// and where the query that fills the datapack reads it, so that the definition and the select
// cannot drift apart.
#pragma once

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <initializer_list>
#include <vector>

namespace Services
{
namespace ModelServiceTools
{

// A column that the datapack may change and that stays in its rows.
void DefineColumn(Quenta::Services::CDatapack& datapack, const wchar_t* name,
                  Quenta::Services::TenmColumnDataType type, Quenta::Services::TenmColumnType kind);
// The columns of one type and kind, in order.
void DefineColumns(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<const wchar_t*> names,
                   Quenta::Services::TenmColumnDataType type,
                   Quenta::Services::TenmColumnType kind);

// Where a query reads a column: a table's attribute or an expression; neither for a column that
// the service fills itself.
struct stColumnSource {
    const wchar_t* alias;
    const char* tag;
    const wchar_t* expression;
};

template <class Tag> stColumnSource From(const wchar_t* alias)
{
    return {alias, Quenta::Orm::StaticTypeOf<Tag>(), nullptr};
}
stColumnSource Expression(const wchar_t* expression);

// A column's data type and its kind in the editor's grid.
struct stColumnShape {
    Quenta::Services::TenmColumnDataType type;
    Quenta::Services::TenmColumnType kind;
};

const stColumnShape kNumber{Quenta::Services::enmColumnDataTypeNumber,
                            Quenta::Services::enmColumnTypeNormal};
const stColumnShape kHiddenNumber{Quenta::Services::enmColumnDataTypeNumber,
                                  Quenta::Services::enmColumnTypeHidden};
const stColumnShape kText{Quenta::Services::enmColumnDataTypeString,
                          Quenta::Services::enmColumnTypeNormal};
const stColumnShape kShownText{Quenta::Services::enmColumnDataTypeString,
                               Quenta::Services::enmColumnTypeVisible};
const stColumnShape kHiddenText{Quenta::Services::enmColumnDataTypeString,
                                Quenta::Services::enmColumnTypeHidden};
const stColumnShape kFlag{Quenta::Services::enmColumnDataTypeBool,
                          Quenta::Services::enmColumnTypeNormal};
const stColumnShape kHiddenFlag{Quenta::Services::enmColumnDataTypeBool,
                                Quenta::Services::enmColumnTypeHidden};

struct stDatapackColumn {
    const wchar_t* name;
    stColumnShape shape;
    stColumnSource source;
};
typedef std::vector<stDatapackColumn> TDatapackColumns;

// A column that a query reads under its own name.
struct stSelectedColumn {
    const wchar_t* name;
    stColumnSource source;
};

// The columns in the table's order.
void DefineColumns(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns);
// The selects of the columns that have a source, in the table's order.
void SelectColumns(Quenta::Orm::CQueryBuilder& builder, const TDatapackColumns& columns);
void SelectColumns(Quenta::Orm::CQueryBuilder& builder,
                   std::initializer_list<stSelectedColumn> columns);

// A column's caption, note and width in the editor's grid, from the service's translation
// context; the last one of a grid says so.
struct stColumnTitle {
    const wchar_t* column;
    const wchar_t* caption;
    const wchar_t* note;
    unsigned long width;
    bool bLast;
};
void SetColumnTitles(Quenta::Services::CDatapack& datapack, const char* context,
                     std::initializer_list<stColumnTitle> titles);

} // namespace ModelServiceTools
} // namespace Services
