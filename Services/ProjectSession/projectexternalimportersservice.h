// Lists the catalogue's new-project importers as a datapack.
#pragma once

#include <qnCore/qnServices/utils/service.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapack;
} // namespace Services
} // namespace Quenta

namespace Services
{

class CProjectExternalImportersService : public Quenta::Services::CService
{
public:
    // Columns "id", "name", "caption", "description", "image"; one row an importer by name.
    bool RetrieveImportersDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                   Quenta::Services::CDatapack& datapack);
};

} // namespace Services
