#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>

#include <atomic>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

namespace
{
std::atomic<long> g_liveCount(0);
}

IModelMapObject::IModelMapObject(const char* staticType) : m_staticType(staticType)
{
    ++g_liveCount;
}

IModelMapObject::~IModelMapObject()
{
    --g_liveCount;
}

const char* IModelMapObject::GetStaticType() const
{
    return m_staticType;
}

long IModelMapObject::GetLiveCount()
{
    return g_liveCount.load();
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
