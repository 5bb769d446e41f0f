/*
 * Forwards condition calls to a CQueryBuilderGroup. A root wrapper creates and owns that group,
 * with the update builder as the sink for its values, while a nested wrapper borrows the group
 * that its parent's group made. Both work through m_pGroup, so the methods need not tell them
 * apart.
 */
#include <qnOrm/queryBuilder/updatebuildergroup.h>

#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/queryBuilder/updatebuilder.h>

namespace Quenta
{
namespace Orm
{

CUpdateBuilderGroup::CUpdateBuilderGroup(CUpdateBuilder& owner, Qql::Group& node)
    : m_pOwned(new CQueryBuilderGroup(owner.GetModelStaticMap(), node, owner)),
      m_pGroup(m_pOwned.get())
{
}

// m_pOwned stays empty: the group belongs to the parent's condition group, and this wrapper must
// not outlive it.
CUpdateBuilderGroup::CUpdateBuilderGroup(CQueryBuilderGroup& group) : m_pGroup(&group) {}

CUpdateBuilderGroup::~CUpdateBuilderGroup() = default;

void CUpdateBuilderGroup::ChangeGroupOperator(int groupOperator)
{
    m_pGroup->ChangeGroupOperator(groupOperator);
}

void CUpdateBuilderGroup::AddFieldCondition(const char* fieldTag,
                                            String::CSmartString<wchar_t> alias,
                                            const Quenta::CVariantValue& value,
                                            int expressionOperator, int flags)
{
    m_pGroup->AddFieldCondition(fieldTag, alias, value, expressionOperator, flags);
}

CUpdateBuilderGroup& CUpdateBuilderGroup::AddSubGroup(int groupOperator)
{
    CQueryBuilderGroup& group = m_pGroup->AddSubGroup(groupOperator);
    m_subGroups.push_back(std::unique_ptr<CUpdateBuilderGroup>(new CUpdateBuilderGroup(group)));
    return *m_subGroups.back();
}

Qql::Group& CUpdateBuilderGroup::GetGroupNode() const
{
    return m_pGroup->GetGroupNode();
}

} // namespace Orm
} // namespace Quenta
