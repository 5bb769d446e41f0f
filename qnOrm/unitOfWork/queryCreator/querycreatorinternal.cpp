/*
 * Matches a list of variables with a command's column pairs by position.
 * UpdateQqlQueryByObjectData sets the switches of the pairs from the variables, and
 * CollectWrittenValues later reads these switches to pick the values for the marks. It therefore
 * needs the same variables in the same order, with the switches unchanged in between.
 */
#include <qnOrm/unitOfWork/queryCreator/querycreatorinternal.h>

#include <qnOrm/qql/columnvaluepairlist.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnDataStructures/variantvalue.h>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{
namespace Utils
{

namespace
{

[[noreturn]] void ThrowMismatch()
{
    QN_THROW(MakeOrmException(L"Qql command columns and data columns mishmash",
                              L"Different number of object columns and QQL command columns"));
}

// Releases the iterator on scope exit, so that it is also given back when a mismatch throws.
struct IteratorRelease {
    Quenta::Containers::IIterator<stVariable>* pIterator;
    ~IteratorRelease() { pIterator->Release(); }
};

} // namespace

void CQueryCreatorInternal::ThrowColumnMismatch()
{
    ThrowMismatch();
}

bool CQueryCreatorInternal::UpdateQqlQueryByObjectData(
    Qql::ColumnValuePairList& pairs, const Quenta::Containers::IIterable<stVariable>& variables)
{
    const unsigned int count = pairs.GetCount();
    // Counted first, so that a mismatch leaves every switch as it was.
    unsigned int values = 0;
    {
        IteratorRelease counter{variables.CreateIterator()};
        for (; !counter.pIterator->IsEnd(); counter.pIterator->Next())
            ++values;
    }
    if (values != count)
        ThrowMismatch();
    // A fresh iterator is needed, as the first one was used up by counting.
    IteratorRelease iterator{variables.CreateIterator()};
    for (unsigned int position = 0; position < count; ++position) {
        // Next returns the current variable and moves on; the equal counts checked above keep it
        // from running past the end.
        const stVariable* pVariable = iterator.pIterator->Next();
        pairs.GetByPosition(position).SetEnabled(!Quenta::HoldsNoValue(pVariable->value));
    }
    return true;
}

void CQueryCreatorInternal::CollectWrittenValues(const Qql::ColumnValuePairList& pairs,
                                                 const TVariableList& variables,
                                                 TVariableList& written)
{
    unsigned int position = 0;
    for (const stVariable* pVariable : variables) {
        if (position >= pairs.GetCount())
            ThrowMismatch();
        // The position advances for switched-off pairs too, otherwise later variables would be
        // compared with the wrong column.
        if (pairs.GetByPosition(position++).IsEnabled()) {
            const Quenta::CVariantValue& value = pVariable->value;
            // Index 1 skips the null test, so a value of that alternative is written unchanged.
            const bool bSqlNull = value.index() != 1 && Quenta::IsNullVariant(value);
            written.Insert(bSqlNull ? stVariable() : *pVariable);
        }
    }
}

} // namespace Utils
} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
