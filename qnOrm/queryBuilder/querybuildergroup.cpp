/*
 * Builds the WHERE conditions of a query as nodes of a QQL group tree and hands their values to a
 * separate variable sink. A field condition resolves its tag in the static map, inserts a
 * comparison holding a variable mark and then passes the value on. Nested groups put their node
 * under the parent's and share its static map and sink. Values reach that sink in call order,
 * whichever group they come from, so a subgroup filled after later conditions of its parent binds
 * its values after theirs.
 */
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/equalorless.h>
#include <qnOrm/qql/equalormore.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/inset.h>
#include <qnOrm/qql/isnotnull.h>
#include <qnOrm/qql/isnull.h>
#include <qnOrm/qql/less.h>
#include <qnOrm/qql/more.h>
#include <qnOrm/qql/notequal.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/ormexception.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace Quenta
{
namespace Orm
{

typedef String::CSmartString<wchar_t> WString;

// The map, node and sink are borrowed and must outlive the handle. subGroups keeps the nested
// handles alive, and as a list of pointers it leaves references returned by AddSubGroup valid
// while more groups are added.
struct CQueryBuilderGroup::CQueryBuilderGroupImpl {
    const ModelMap::IModelStaticMap* pStaticMap;
    Qql::Group* pNode;
    IQueryBuilderVariable* pVariables;
    std::list<boost::shared_ptr<CQueryBuilderGroup>> subGroups;
};

CQueryBuilderGroup::CQueryBuilderGroup(CQueryBuilder& owner, Qql::Group& node)
    : m_pImpl(new CQueryBuilderGroupImpl{
          &owner.GetModelStaticMap(), &node, &owner.GetVariableSink(), {}})
{
}

CQueryBuilderGroup::CQueryBuilderGroup(const ModelMap::IModelStaticMap& staticMap,
                                       Qql::Group& node, IQueryBuilderVariable& variables)
    : m_pImpl(new CQueryBuilderGroupImpl{&staticMap, &node, &variables, {}})
{
}

CQueryBuilderGroup::CQueryBuilderGroup(std::unique_ptr<CQueryBuilderGroupImpl> pImpl)
    : m_pImpl(std::move(pImpl))
{
}

// Defaulted here, where CQueryBuilderGroupImpl is complete: unique_ptr can't delete an incomplete
// type.
CQueryBuilderGroup::~CQueryBuilderGroup() = default;

Qql::Group& CQueryBuilderGroup::GetGroupNode() const
{
    return *m_pImpl->pNode;
}

void CQueryBuilderGroup::ChangeGroupOperator(int groupOperator)
{
    // Checked before the cast, so a refused number leaves the node's operator as it was.
    if (groupOperator != enmGroupOperatorAnd && groupOperator != enmGroupOperatorOr)
        QN_THROW(MakeOrmException(L"unknown operator", L""));
    m_pImpl->pNode->SetOperatorType(static_cast<TenmGroupOperatorType>(groupOperator));
}

bool CQueryBuilderGroup::IsNullConditionValue(const Quenta::CVariantValue& value)
{
    if (Quenta::HoldsNoValue(value))
        return true;
    // False is the bool's null marker elsewhere; in a condition it is the value 0.
    return value.index() != 1 && Quenta::IsNullVariant(value);
}

void CQueryBuilderGroup::AddFieldCondition(const char* fieldTag, WString alias,
                                           const Quenta::CVariantValue& value,
                                           int expressionOperator, int flags)
{
    // The lookup comes before any insert, so if it throws, neither the node nor the sink has
    // changed.
    const auto& field = m_pImpl->pStaticMap->GetModelElementByType<ModelMap::CFieldMap>(fieldTag);
    WString columnText;
    columnText.Format(L"%ts.%ts", alias.c_str(), field.GetName().c_str());
    const Qql::Constant column(columnText);
    const Qql::Variable variable;
    const bool bNull = IsNullConditionValue(value);
    // Index 1 is the bool alternative, so std::get can't throw once the first test holds.
    const bool bFalse = value.index() == 1 && !std::get<bool>(value);
    Qql::Group& node = *m_pImpl->pNode;
    // Each mark inserted below needs exactly one value in the sink. The two null tests carry no
    // mark, so they clear this.
    bool bBind = true;
    switch (expressionOperator) {
    case Operators::enmOperatorEqual:
        if (bNull) {
            node.Insert(Qql::IsNull(column));
            bBind = false;
        } else if (bFalse) {
            // Rows that hold 0 and rows that never got the flag.
            Qql::Group either(enmGroupOperatorOr);
            // A test for false becomes (column = mark OR column IS NULL): two comparisons but one
            // mark, so the single value bound at the end still fits.
            either.Insert(Qql::Equal(column, variable));
            either.Insert(Qql::IsNull(column));
            node.Insert(either);
        } else {
            node.Insert(Qql::Equal(column, variable));
        }
        break;
    case Operators::enmOperatorNotEqual:
        if (bNull) {
            node.Insert(Qql::IsNotNull(column));
            bBind = false;
        } else {
            // False gets no extra test here: in SQL a comparison with NULL is not true, so rows
            // holding NULL are not matched.
            node.Insert(Qql::NotEqual(column, variable));
        }
        break;
    case Operators::enmOperatorEqualOrLess:
        // The ordering operators and the set test do not turn a null value into IS NULL; the
        // comparison is inserted and the value bound as it came.
        node.Insert(Qql::EqualOrLess(column, variable));
        break;
    case Operators::enmOperatorEqualOrMore:
        node.Insert(Qql::EqualOrMore(column, variable));
        break;
    case Operators::enmOperatorLess:
        node.Insert(Qql::Less(column, variable));
        break;
    case Operators::enmOperatorMore:
        node.Insert(Qql::More(column, variable));
        break;
    case Operators::enmOperatorInSet:
        node.Insert(Qql::InSet(column, variable));
        if ((flags & stVariable::kFlagAlwaysEscaped) == 0)
            flags |= stVariable::kFlagRawText;
        break;
    default:
        QN_THROW(MakeOrmException(L"Unknown expression operator", L"QQL operator without handler"));
    }
    if (bBind)
        m_pImpl->pVariables->AddVariable(value, flags);
}

void CQueryBuilderGroup::AddCondition(WString text)
{
    m_pImpl->pNode->Insert(Qql::Constant(text));
}

CQueryBuilderGroup& CQueryBuilderGroup::AddSubGroup(int groupOperator)
{
    // Unlike ChangeGroupOperator, this accepts any number: 1 and 7 both give OR.
    const Qql::Group group(groupOperator == 0 ? enmGroupOperatorAnd : enmGroupOperatorOr);
    // The handle must point to the node that Insert returns, because the local group ends with
    // this call. The cast to a reference throws std::bad_cast if the node has another type.
    auto& stored = dynamic_cast<Qql::Group&>(m_pImpl->pNode->Insert(group));
    std::unique_ptr<CQueryBuilderGroupImpl> pImpl(
        new CQueryBuilderGroupImpl{m_pImpl->pStaticMap, &stored, m_pImpl->pVariables, {}});
    m_pImpl->subGroups.push_back(
        boost::shared_ptr<CQueryBuilderGroup>(new CQueryBuilderGroup(std::move(pImpl))));
    return *m_pImpl->subGroups.back();
}

} // namespace Orm
} // namespace Quenta
