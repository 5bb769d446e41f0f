#include <qnOrm/queryBuilder/querybuilder.h>

namespace Quenta
{
namespace Orm
{

struct CQueryBuilder::CQueryBuilderImpl {
};

CQueryBuilder::CQueryBuilder(IOrmEntityManager& manager)
    : m_pManager(&manager), m_pImpl(std::make_shared<CQueryBuilderImpl>())
{
}

CQueryBuilder::~CQueryBuilder() = default;

} // namespace Orm
} // namespace Quenta
