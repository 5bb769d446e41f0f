/*
 * Holds the columns of a select as one ordered child list of the command tree.
 */
#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/qqllistcontainer.h>
#include <qnOrm/qql/selectcolumnobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A forward declaration is enough, since AddColumn takes the expression by reference.
class ExpressionObject;

// The selected columns in order.
class SelectColumnList
    : public CommandChildObject,
      public QqlListContainer<SelectColumnObject, Quenta::Containers::DuplicateAllocator>
{
public:
    SelectColumnList* Duplicate() const override { return new SelectColumnList(*this); }
    const wchar_t* GetName() const override { return L"ColumnList"; }

    // Wraps the expression and alias in a SelectColumn and returns the reference that Insert gives
    // back, typed as the base class.
    SelectColumnObject& AddColumn(const ExpressionObject& expression,
                                  const String::CSmartString<wchar_t>& alias);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
