/*
 * Gives each new key its temporary id from one atomic counter shared by the whole process.
 */
#include <qnOrm/ormObject/object/primarykey.h>

#include <atomic>

namespace Quenta
{
namespace Orm
{

namespace
{
std::atomic<int> g_lastTemporaryId(0);
}

PrimaryKey::PrimaryKey() : m_temporaryId(TakeTemporaryId()) {}

PrimaryKey::~PrimaryKey() = default;

int PrimaryKey::TakeTemporaryId()
{
    // fetch_add returns the value before the addition, hence the + 1: a counter at 0 yields id 1.
    return g_lastTemporaryId.fetch_add(1) + 1;
}

} // namespace Orm
} // namespace Quenta
