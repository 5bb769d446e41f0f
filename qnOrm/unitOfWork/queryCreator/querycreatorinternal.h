#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>

namespace Quenta
{
namespace Orm
{
namespace Qql
{
class ColumnValuePairList;
} // namespace Qql

namespace UnitOfWork
{
namespace Utils
{

// Steps the query creators share.
class CQueryCreatorInternal
{
public:
    // Switches each pair on when its variable holds a value and off when it holds the null
    // alternative, so that the generated SQL names only the columns given; throws "Qql command
    // columns and data columns mishmash" when the two lists differ in length.
    static bool
    UpdateQqlQueryByObjectData(Qql::ColumnValuePairList& pairs,
                               const Quenta::Containers::IIterable<stVariable>& variables);
    // The values of the switched-on pairs, in order: what the marks of the generated SET or
    // VALUES list take. A null marker, and a pair switched on without value, is SQL NULL; bool
    // false stays the value 0.
    static void CollectWrittenValues(const Qql::ColumnValuePairList& pairs,
                                     const TVariableList& variables, TVariableList& written);
    // The failure of a value list that does not fit the command's columns.
    [[noreturn]] static void ThrowColumnMismatch();
};

} // namespace Utils
} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
