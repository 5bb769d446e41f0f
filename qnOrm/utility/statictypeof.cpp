#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/demangle.h>

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Quenta
{
namespace Orm
{

namespace
{

struct StaticTypeRegistry {
    std::mutex mutex;
    // Node-based: the texts keep their addresses while the table grows.
    std::unordered_map<std::type_index, std::string> texts;
};

StaticTypeRegistry& Registry()
{
    // Never destroyed: tags stay valid for objects that die during exit.
    static StaticTypeRegistry* const registry = new StaticTypeRegistry;
    return *registry;
}

} // namespace

const char* InternStaticType(const std::type_info& type)
{
    StaticTypeRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.texts.find(std::type_index(type));
    if (found == registry.texts.end())
        found = registry.texts.emplace(std::type_index(type), Quenta::DemangleTypeName(type)).first;
    return found->second.c_str();
}

} // namespace Orm
} // namespace Quenta
