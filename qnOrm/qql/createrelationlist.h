#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/createrelation.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The foreign-key constraints of a created table in order.
class CreateRelationList : public CommandChildObject,
                           public QqlListContainer<CreateRelation, Quenta::Containers::NewAllocator>
{
public:
    CreateRelationList* Duplicate() const override { return new CreateRelationList(*this); }
    const wchar_t* GetName() const override { return L"CreateRelationList"; }

    // Answers the stored relation.
    CreateRelation& AddRelation(const wchar_t* name,
                                const String::CSmartString<wchar_t>& destinationTable,
                                const wchar_t* first, const wchar_t* second)
    {
        return Insert(CreateRelation(name, destinationTable, first, second));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
