#pragma once

#include <OrmModel/ormAttribute/baseattributerepository.h>

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{

class CAttribute;
class CAttributeType;
class CProject;

// The repository of CAttribute: the queries over an attribute tree.
class CAttributeRepository : public BaseObjects::CAttributeBaseRepository
{
public:
    CAttributeRepository() = default;
    ~CAttributeRepository() override = default;

    // The number of children stored under the parent; an unsaved parent has none.
    int GetChildCount(TSingle<CAttribute> parent);
    // A stored child of that type, or empty.
    TSingle<CAttribute> GetChildByAttributeType(TSingle<CAttribute> parent,
                                                TSingle<CAttributeType> attributeType);
    // The child at the zero-based position in the order of GetChildren; a negative position
    // answers empty without a query.
    TSingle<CAttribute> GetChildByIndex(TSingle<CAttribute> parent, int position);
    // The stored child with that key, or empty.
    TSingle<CAttribute> GetChildByKey(TSingle<CAttribute> parent,
                                      String::CSmartString<wchar_t> key);
    // The stored children: those of an ordered or indexed container by key read as a number,
    // then by key text, then by id; those of any other attribute by id, as inserted.
    TCollection<CAttribute> GetChildren(TSingle<CAttribute> parent);
    // Every stored attribute of the project in one query, parents mapped in the same pass.
    TCollection<CAttribute> GetAllByProject(TSingle<CProject> project);
    // The attribute and its siblings from its key on (forward) or back, in that direction, at
    // most limit of them (-1: all); keys of an ordered or indexed container compare as numbers.
    TCollection<CAttribute> GetSiblingsFromKey(TSingle<CAttribute> attribute, bool bForward,
                                               int limit);
    // Renumbers the children of an ordered container "0", "1", ... in their order, queues them
    // and flushes the entity manager; throws for any other container before anything changes.
    bool ReorderAttributeKeys(TSingle<CAttribute> container);
    // ReorderAttributeKeys of the attribute's parent.
    bool ReorderParentAttributeKeys(TSingle<CAttribute> attribute);
};

} // namespace OrmModel
