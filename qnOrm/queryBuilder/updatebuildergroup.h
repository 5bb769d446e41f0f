#pragma once

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

#include <list>
#include <memory>

namespace Quenta
{
namespace Orm
{

class CQueryBuilderGroup;
class CUpdateBuilder;

namespace Qql
{
class Group;
} // namespace Qql

// One AND/OR group of an UPDATE's WHERE part: field comparisons whose values are bound through
// the update builder, and nested groups. The rules, operators and failures are those of the
// query builder's groups; there are no verbatim conditions.
class CUpdateBuilderGroup
{
public:
    CUpdateBuilderGroup(CUpdateBuilder& owner, Qql::Group& node);
    ~CUpdateBuilderGroup();
    CUpdateBuilderGroup(const CUpdateBuilderGroup&) = delete;
    CUpdateBuilderGroup& operator=(const CUpdateBuilderGroup&) = delete;

    // Throws "unknown operator" for anything but 0 (AND) and 1 (OR).
    void ChangeGroupOperator(int groupOperator);
    // The alias qualifies the column: an UPDATE declares none, so pass the entity's name. With
    // operators 0 and 1 a null value gives IS NULL or IS NOT NULL and binds nothing.
    void AddFieldCondition(const char* fieldTag, String::CSmartString<wchar_t> alias,
                           const Quenta::CVariantValue& value, int expressionOperator, int flags);
    // 0 gives an AND group, any other value an OR group.
    CUpdateBuilderGroup& AddSubGroup(int groupOperator);

    Qql::Group& GetGroupNode() const;

private:
    // A nested group over the condition group its parent made.
    explicit CUpdateBuilderGroup(CQueryBuilderGroup& group);

    std::unique_ptr<CQueryBuilderGroup> m_pOwned;
    CQueryBuilderGroup* m_pGroup;
    std::list<std::unique_ptr<CUpdateBuilderGroup>> m_subGroups;
};

} // namespace Orm
} // namespace Quenta
