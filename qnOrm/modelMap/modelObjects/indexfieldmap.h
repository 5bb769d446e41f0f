#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CFieldMap;
class CIndexMap;

// One column of one index.
class CIndexFieldMap : public IModelMapObject,
                       private SingleItemHolder<CIndexMap, NullParam>,
                       private SingleItemHolder<CFieldMap, NullParam>
{
public:
    CIndexFieldMap(CIndexMap& index, const CFieldMap& column);
    ~CIndexFieldMap() override;

    const CIndexMap& GetIndex() const;
    const CFieldMap& GetField() const;
    const CModelMap& GetModelMap() const;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
