#pragma once

#include <qnOrm/qql/expressionobject.h>
#include <qnOrm/qql/groupoperatortype.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// An AND or OR of member conditions; an empty group is the always-true condition.
class Group : public ExpressionObject,
              public QqlListContainer<ExpressionObject, Quenta::Containers::DuplicateAllocator>
{
public:
    explicit Group(TenmGroupOperatorType type) : m_type(type) {}
    Group* Duplicate() const override { return new Group(*this); }
    const wchar_t* GetName() const override
    {
        return m_type == enmGroupOperatorOr ? L"Or" : L"And";
    }

    TenmGroupOperatorType GetOperatorType() const { return m_type; }
    void SetOperatorType(TenmGroupOperatorType type) { m_type = type; }

private:
    TenmGroupOperatorType m_type;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
