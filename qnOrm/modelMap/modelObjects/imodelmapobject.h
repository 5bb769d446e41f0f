#pragma once

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// Common base of every model-map element: carries the static type (the tag text) under which
// the static type map and the object holders find the element again.
class IModelMapObject
{
public:
    explicit IModelMapObject(const char* staticType);
    IModelMapObject(const IModelMapObject&) = delete;
    IModelMapObject& operator=(const IModelMapObject&) = delete;
    virtual ~IModelMapObject();

    // Null for the model map itself, associations, column pairs and index columns.
    virtual const char* GetStaticType() const;

    // Elements alive in the process, for leak and double-delete checks.
    static long GetLiveCount();

private:
    const char* m_staticType;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
