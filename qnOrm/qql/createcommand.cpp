/*
 * Builds the tree that describes a CREATE TABLE command. Columns, keys, indexes and relations fill
 * all their slots on construction, so their setters can write into existing leaves. The command
 * differs: its parts are made on first access unless a constructor has set them. List methods
 * finish an object before inserting it, so a failure while building never reaches the list.
 */
#include <qnOrm/qql/createcommand.h>

namespace Quenta {
namespace Orm {
namespace Qql {

CreateColumn::CreateColumn()
{
    Part<0>().Set(CreateColumnName());
    Part<1>().Set(CreateColumnDataType());
    Part<2>().Set(CreateColumnAllowsNull());
    Part<3>().Set(CreateColumnDataSize());
    Part<4>().Set(CreateColumnDefault());
    Part<5>().Set(CreateColumnCaseSensitive());
}

CreateColumn::CreateColumn(const String::CSmartString<wchar_t>& name) : CreateColumn()
{
    SetName(name);
}

void CreateColumn::SetDataType(const wchar_t* dataTypeName)
{
    // Called only for its check, with the result dropped: an unknown word fails here, before the
    // old value is overwritten. The word is then stored as given, not in a translated form.
    TranslateColumnDataTypeStringToEnum(dataTypeName);
    Part<1>().Get().SetValue(String::CSmartString<wchar_t>(dataTypeName));
}

void CreateColumn::SetDataType(DataTypes::TenmColumnDataType type)
{
    Part<1>().Get().SetValue(TranslateColumnDataTypeEnumToString(type));
}

void CreateColumn::SetDefault(const wchar_t* defaultText)
{
    Part<4>().Get().SetValue(String::CSmartString<wchar_t>(defaultText));
}

namespace {

// Type is a type word or an enumeration value, and overload resolution picks the matching
// SetDataType.
template <class Type>
CreateColumn MakeColumn(const wchar_t* name, Type type, int size, bool bAllowsNull,
                        const wchar_t* defaultText)
{
    CreateColumn column;
    column.SetName(String::CSmartString<wchar_t>(name));
    column.SetDataType(type);
    // The cast turns -1 into 4294967295, the mark for no size, while a size such as 50 stays 50.
    column.SetDataSize(static_cast<unsigned int>(size));
    column.SetAllowsNull(bAllowsNull);
    column.SetDefault(defaultText);
    return column;
}

} // namespace

CreateColumn& CreateColumnList::AddColumn(const wchar_t* name, const wchar_t* dataTypeName,
                                          int size, bool bAllowsNull, const wchar_t* defaultText)
{
    // The column is complete before Insert runs, so a rejected type word leaves no partial entry
    // behind.
    return Insert(MakeColumn(name, dataTypeName, size, bAllowsNull, defaultText));
}

CreateColumn& CreateColumnList::AddColumn(const wchar_t* name, DataTypes::TenmColumnDataType type,
                                          int size, bool bAllowsNull, const wchar_t* defaultText)
{
    return Insert(MakeColumn(name, type, size, bAllowsNull, defaultText));
}

CreatePrimaryKey::CreatePrimaryKey()
{
    Part<0>().Set(ColumnNameList());
    Part<1>().Set(PrimaryKeyAutoincrement(false));
}

String::CSmartString<wchar_t> GetEnumValueText(TenmIndexType type)
{
    switch (type) {
    case enmIndexTypeUnique:
        return String::CSmartString<wchar_t>(L"UNIQUE");
    case enmIndexTypeIndex:
        return String::CSmartString<wchar_t>(L"INDEX");
    }
    // A value that matches neither case gives empty text and does not fail.
    return String::CSmartString<wchar_t>(L"");
}

CreateIndex::CreateIndex()
{
    Part<0>().Set(CreateIndexName());
    Part<1>().Set(ColumnNameList());
    Part<2>().Set(CreateIndexType(enmIndexTypeIndex));
}

CreateIndex::CreateIndex(const wchar_t* name, TenmIndexType type) : CreateIndex()
{
    // The delegated constructor has already filled the slots, which this write through Get()
    // relies on.
    SetName(String::CSmartString<wchar_t>(name));
    SetType(type);
}

ColumnPair::ColumnPair(const wchar_t* first, const wchar_t* second)
{
    Part<0>().Set(
        ColumnName(String::CSmartString<wchar_t>(L"First"), String::CSmartString<wchar_t>(first)));
    Part<1>().Set(ColumnName(String::CSmartString<wchar_t>(L"Second"),
                             String::CSmartString<wchar_t>(second)));
}

// Every slot is set even for a null name; the relation starts not deferred and with no pair added.
CreateRelation::CreateRelation(const wchar_t* name)
{
    Part<0>().Set(CreateRelationName(String::CSmartString<wchar_t>(name)));
    Part<1>().Set(CreateRelationDestinationTable());
    Part<2>().Set(CreateRelationDeferredType(false));
    Part<3>().Set(ColumnPairList());
}

CreateRelation::CreateRelation(const wchar_t* name,
                               const String::CSmartString<wchar_t>& destinationTable,
                               const wchar_t* first, const wchar_t* second)
    : CreateRelation(name)
{
    SetDestinationTable(destinationTable);
    // With first "a" and second null no pair is added, and the caller can still use AddColumnPair
    // later.
    if (first != nullptr && second != nullptr)
        AddColumnPair(first, second);
}

CreateCommand::CreateCommand(const wchar_t* tableName)
{
    Part<0>().Set(CreateTableName(String::CSmartString<wchar_t>(tableName)));
}

// Reading through this getter can change the command, since a part that is absent is created and
// kept. The four getters below work the same way.
CreateTableName& CreateCommand::GetTableName()
{
    return GetOrCreatePart<CreateTableName>(Part<0>());
}

CreateColumnList& CreateCommand::GetColumnList()
{
    return GetOrCreatePart<CreateColumnList>(Part<1>());
}

CreatePrimaryKey& CreateCommand::GetPrimaryKey()
{
    return GetOrCreatePart<CreatePrimaryKey>(Part<2>());
}

CreateRelationList& CreateCommand::GetRelationList()
{
    return GetOrCreatePart<CreateRelationList>(Part<3>());
}

CreateIndexList& CreateCommand::GetIndexList()
{
    return GetOrCreatePart<CreateIndexList>(Part<4>());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
