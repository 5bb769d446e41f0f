// A small model: Department (auto-increment key, case-insensitive name, deferred self-reference),
// Person (refers to Department), Link (two-column key) and Note (no key); in ascending level order.
#pragma once

#include <qnOrm/queryCreator/stentitytable.h>

#include <vector>

namespace QueryCreatorTest {

using Quenta::Orm::Qql::stEntityColumn;
using Quenta::Orm::Qql::stEntityRelation;
using Quenta::Orm::Qql::stEntityTable;
typedef String::CSmartString<wchar_t> WString;

// Fills in the properties that the model varies. Auto-increment, case sensitivity and default text
// keep the values stEntityColumn gives them unless the caller sets them afterwards. The size of -1
// stands for a column registered without a length; Department's name is the one that passes a
// length, 255.
inline stEntityColumn Column(const wchar_t* name, const wchar_t* type, bool bAllowsNull,
                             int size = -1)
{
    stEntityColumn column;
    column.column = WString(name);
    column.dataType = WString(type);
    column.bAllowsNull = bAllowsNull;
    column.size = size;
    return column;
}

// Used for the field list and again for the key list, so both hold an equal description of the key
// column.
inline stEntityColumn AutoKey(const wchar_t* name)
{
    stEntityColumn column = Column(name, L"integer", false);
    column.bAutoIncrement = true;
    return column;
}

// Builds a relation of exactly one column pair, the referencing table's own column first and the
// referenced column second. Swapping them would still compile, since both are plain texts.
inline stEntityRelation Relation(const wchar_t* name, const wchar_t* table, const wchar_t* own,
                                 const wchar_t* referenced, bool bDeferred = false)
{
    stEntityRelation relation;
    relation.name = WString(name);
    relation.table = WString(table);
    relation.bDeferred = bDeferred;
    relation.columnPairs.emplace_back(WString(own), WString(referenced));
    return relation;
}

inline stEntityTable Department()
{
    stEntityTable table;
    table.name = WString(L"Department");
    // Set up as a variable because Column() has no parameter for case sensitivity; the same goes
    // for the default text of active.
    stEntityColumn name = Column(L"name", L"string", false, 255);
    name.bCaseSensitive = false;
    stEntityColumn active = Column(L"active", L"bool", false);
    active.defaultText = WString(L"1");
    // Columns stand in this order. The key column appears here and again in keyFields, which is a
    // list of its own.
    table.fields = {AutoKey(L"id"), name, active, Column(L"parent_id", L"integer", true)};
    table.keyFields = {AutoKey(L"id")};
    // The relation is deferred because the table refers to itself: a deferred foreign key is
    // checked at commit, so a row may be written before its parent row within one transaction.
    table.ownerAssociations = {
        Relation(L"FK_DEPARTMENT_PARENT", L"Department", L"parent_id", L"id", true)};
    return table;
}

inline stEntityTable Person()
{
    stEntityTable table;
    table.name = WString(L"Person");
    table.fields = {AutoKey(L"id"), Column(L"name", L"text", true),
                    Column(L"department_id", L"integer", false)};
    table.keyFields = {AutoKey(L"id")};
    table.ownerAssociations = {
        Relation(L"FK_PERSON_DEPARTMENT", L"Department", L"department_id", L"id")};
    return table;
}

inline stEntityTable Link()
{
    stEntityTable table;
    table.name = WString(L"Link");
    table.fields = {Column(L"person_id", L"integer", false),
                    Column(L"department_id", L"integer", false)};
    // Both key columns are also foreign keys and neither is auto-increment, so the key cannot be
    // written on a single column.
    table.keyFields = {Column(L"person_id", L"integer", false),
                       Column(L"department_id", L"integer", false)};
    table.ownerAssociations = {
        Relation(L"FK_LINK_PERSON", L"Person", L"person_id", L"id"),
        Relation(L"FK_LINK_DEPARTMENT", L"Department", L"department_id", L"id")};
    return table;
}

// Leaves keyFields and ownerAssociations empty, the case of a table with neither a key nor a
// reference.
inline stEntityTable Note()
{
    stEntityTable table;
    table.name = WString(L"Note");
    table.fields = {Column(L"text", L"text", true)};
    return table;
}

// Referenced tables first.
inline std::vector<stEntityTable> ModelByLevel()
{
    // Person refers to Department, and Link to both, so each stands after what it needs. The list
    // is built anew on each call, so a caller can change its copy freely.
    return {Department(), Person(), Link(), Note()};
}

} // namespace QueryCreatorTest
