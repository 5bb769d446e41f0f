#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/createindex.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The indexes of a created table in order.
class CreateIndexList : public CommandChildObject,
                        public QqlListContainer<CreateIndex, Quenta::Containers::NewAllocator>
{
public:
    CreateIndexList* Duplicate() const override { return new CreateIndexList(*this); }
    const wchar_t* GetName() const override { return L"CreateIndexList"; }

    // Answers the stored index, to which the caller adds the columns.
    CreateIndex& AddIndex(const wchar_t* name, TenmIndexType type)
    {
        return Insert(CreateIndex(name, type));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
