#include <qnCore/qnUnitTask/storage/fixtureuniquenamechecker.h>

#include <qnCore/qnCommon/trace.h>

#include <set>
#include <string>

namespace Quenta {
namespace UnitTask {

CFixtureUniqueNameChecker::CFixtureUniqueNameChecker(const char* name)
{
    static std::set<std::string> names;
    const std::string key(name ? name : "(NULL)");
    if (names.count(key))
        QN_TRACEA(1, "Fixture collision: %s\n", key.c_str());
    names.insert(key);
}

} // namespace UnitTask
} // namespace Quenta
