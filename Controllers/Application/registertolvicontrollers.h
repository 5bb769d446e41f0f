// Fills a controller collection with the product's nine controllers.
#pragma once

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CControllerCollection;
} // namespace Services
} // namespace Quenta

namespace Services
{

// Once a collection: a second call fails on the first controller already registered. Every
// controller is owned by the collection; those of the model keep the entity manager.
void RegisterTolviControllers(Quenta::Services::CControllerCollection& collection,
                              Quenta::Orm::IOrmEntityManager& entityManager);

} // namespace Services
