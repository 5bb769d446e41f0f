#pragma once

#include <qnOrm/qql/fromsourcedefobject.h>
#include <qnOrm/qql/jointabletype.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the joins: holds the join keyword leaf, which the joins print before their parts.
class JoinTableDefObject : public FromSourceDefObject
{
public:
    ~JoinTableDefObject() override = default;

    JoinTableType& GetJoinType() { return m_joinType; }
    const JoinTableType& GetJoinType() const { return m_joinType; }

private:
    JoinTableType m_joinType;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
