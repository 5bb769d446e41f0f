// Access to the process-wide registry of diagram serializers: one serializer per ORM type name,
// filled once by the first registry object built in the process.
#pragma once

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace Diagram
{
class CObject;
} // namespace Diagram

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

class CDiagramSerializerObjectBase;

class CDiagramSerializerCore
{
public:
    typedef boost::shared_ptr<CDiagramSerializerObjectBase> TSerializerPtr;
    typedef std::vector<std::pair<const char*, TSerializerPtr>> TRegistryRows;

    // Stores both, then fills the registry when it is still empty.
    CDiagramSerializerCore(Quenta::Orm::IOrmEntityManager& manager, bool bReadOnly);
    // Not read-only; the serializers keep the flag of the first registry of the process.
    explicit CDiagramSerializerCore(Quenta::Orm::IOrmEntityManager& manager);
    virtual ~CDiagramSerializerCore();

    // The first call in the process registers every serializer with the flag; later calls do
    // nothing, whatever their flag.
    void RegisterSerializers(bool bReadOnly);
    // The registered serializer, owned by the registry; an unknown name fails with "ORM object
    // type [%s] isn't registered in map of serialization objects".
    CDiagramSerializerObjectBase* GetSerializerForObject(const char* ormTypeName) const;

    // Writes the object's visual values into its model object (found by the object's id as uid)
    // through the serializer of its type; an object without id is left alone. The change is
    // written by the entity manager's next flush.
    void SaveDiagramObject(Diagram::CObject* object);
    // Lets the serializer of the object's type relink its model object to the object's parent
    // in the diagram; nothing for an object without id or parent.
    void ChangeDiagramObjectParent(Diagram::CObject* object);

    // The registry's rows in registration order.
    static const TRegistryRows& GetRegisteredSerializers();
    // For tests: puts a serializer under the name, replacing an earlier one.
    static void RegisterSerializerForTesting(const char* ormTypeName, TSerializerPtr serializer);

    Quenta::Orm::IOrmEntityManager& GetEntityManager() const { return m_entityManager; }
    bool IsReadOnly() const { return m_bReadOnly; }

protected:
    Quenta::Orm::IOrmEntityManager& m_entityManager;
    bool m_bReadOnly;
};

} // namespace Logic
