#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CFieldMap;
class CAssociationMap;

// One column pair of an association: a foreign-key column of the owner entity and the column
// of the inverse entity it refers to.
class CAssociationFieldMap : public IModelMapObject,
                             public SingleItemHolder<CAssociationMap, NullParam>,
                             public SingleItemHolder<CFieldMap, AssociationOwner>,
                             public SingleItemHolder<CFieldMap, AssociationInverse>
{
public:
    // Takes the association's pair count as its index and lists itself at the owner column.
    CAssociationFieldMap(CAssociationMap& association, CFieldMap& ownerColumn,
                         const CFieldMap& inverseColumn);
    ~CAssociationFieldMap() override;

    const CAssociationMap& GetAssociation() const;
    const CFieldMap& GetOwnerField() const;
    const CFieldMap& GetInverseField() const;
    // The 0-based position in the association's pair list.
    int GetIndex() const { return m_index; }
    // The position of the owner column's value among the owner entity's result columns.
    int GetColumnPosition() const;
    const CModelMap& GetModelMap() const;

private:
    int32_t m_index;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
