#include <Logic/diagramLogic/diagramserializercore.h>

#include <Logic/diagramLogic/diagramobjecttypetranslator.h>
#include <Logic/diagramLogic/diagramserializerassociation.h>
#include <Logic/diagramLogic/diagramserializercomment.h>
#include <Logic/diagramLogic/diagramserializerentity.h>
#include <Logic/diagramLogic/diagramserializerfield.h>
#include <Logic/diagramLogic/diagramserializerinheritance.h>
#include <Logic/diagramLogic/diagramserializermanytomany.h>
#include <Logic/diagramLogic/diagramserializermanytomanyassociation.h>
#include <Logic/diagramLogic/diagramserializermodule.h>
#include <Logic/diagramLogic/diagramserializerproject.h>
#include <Logic/diagramLogic/diagramserializerregion.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/Base/object.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

namespace Logic
{

namespace
{

struct stRegistry {
    bool bRegistered = false;
    CDiagramSerializerCore::TRegistryRows rows;
};

stRegistry& Registry()
{
    static stRegistry registry;
    return registry;
}

// Names are the interned tag texts; comparing the characters also finds a copy of one.
bool SameTypeName(const char* a, const char* b)
{
    return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
}

void Store(const char* ormTypeName, CDiagramSerializerCore::TSerializerPtr serializer)
{
    for (auto& row : Registry().rows) {
        if (SameTypeName(row.first, ormTypeName)) {
            row.second = serializer;
            return;
        }
    }
    Registry().rows.emplace_back(ormTypeName, serializer);
}

template <class TTag, class TSerializer> void Register(bool bReadOnly)
{
    Store(Quenta::Orm::StaticTypeOf<TTag>(),
          CDiagramSerializerCore::TSerializerPtr(new TSerializer(bReadOnly)));
}

// What a diagram object answers when it shows no model row.
const int32_t kNoDiagramId = -1;

CDiagramSerializerObjectBase::TOrmObjectHolder
LoadByUid(Quenta::Orm::IOrmEntityManager& manager, const char* typeName, int32_t uid)
{
    return OrmModel::FetchRepository<OrmModel::CProjectRepository>(manager).GetObjectByUid(typeName,
                                                                                         uid);
}

} // namespace

CDiagramSerializerCore::CDiagramSerializerCore(Quenta::Orm::IOrmEntityManager& manager)
    : CDiagramSerializerCore(manager, false)
{
}

CDiagramSerializerCore::CDiagramSerializerCore(Quenta::Orm::IOrmEntityManager& manager,
                                               bool bReadOnly)
    : m_entityManager(manager), m_bReadOnly(bReadOnly)
{
    RegisterSerializers(bReadOnly);
}

CDiagramSerializerCore::~CDiagramSerializerCore() = default;

void CDiagramSerializerCore::RegisterSerializers(bool bReadOnly)
{
    stRegistry& registry = Registry();
    if (registry.bRegistered)
        return;
    registry.bRegistered = true;
    typedef OrmModel::ProjectModel PM;
    Register<PM::Project, CDiagramSerializerProject>(bReadOnly);
    Register<PM::Module, CDiagramSerializerModule>(bReadOnly);
    Register<PM::Region, CDiagramSerializerRegion>(bReadOnly);
    Register<PM::Comment, CDiagramSerializerComment>(bReadOnly);
    Register<PM::Entity, CDiagramSerializerEntity>(bReadOnly);
    Register<PM::Field, CDiagramSerializerField>(bReadOnly);
    Register<PM::Association, CDiagramSerializerAssociation>(bReadOnly);
    Register<PM::ManyToManyAssociation, CDiagramSerializerManyToMany>(bReadOnly);
    Register<PM::ManyToManyAssociationEntity, CDiagramSerializerManyToManyAssociation>(bReadOnly);
    Register<PM::InheritanceChild, CDiagramSerializerInheritance>(bReadOnly);
}

CDiagramSerializerObjectBase*
CDiagramSerializerCore::GetSerializerForObject(const char* ormTypeName) const
{
    for (const auto& row : Registry().rows) {
        if (SameTypeName(row.first, ormTypeName))
            return row.second.get();
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 "ORM object type [%s] isn't registered in map of serialization objects",
                 ormTypeName != nullptr ? ormTypeName : "(NULL)"));
}

void CDiagramSerializerCore::SaveDiagramObject(Diagram::CObject* object)
{
    if (object == nullptr || object->GetId() == kNoDiagramId)
        return;
    const char* typeName =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(object->GetTypeCode());
    CDiagramSerializerObjectBase::TOrmObjectHolder ormObject =
        LoadByUid(m_entityManager, typeName, object->GetId());
    GetSerializerForObject(typeName)->SaveDiagramObject(object, ormObject);
}

void CDiagramSerializerCore::ChangeDiagramObjectParent(Diagram::CObject* object)
{
    if (object == nullptr || object->GetParent() == nullptr || object->GetId() == kNoDiagramId)
        return;
    Diagram::CObject* parent = object->GetParent();
    const char* typeName =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(object->GetTypeCode());
    const char* parentTypeName =
        CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(parent->GetTypeCode());
    CDiagramSerializerObjectBase::TOrmObjectHolder ormObject =
        LoadByUid(m_entityManager, typeName, object->GetId());
    CDiagramSerializerObjectBase::TOrmObjectHolder ormParent =
        LoadByUid(m_entityManager, parentTypeName, parent->GetId());
    GetSerializerForObject(typeName)->ChangeDiagramObjectParent(ormObject, ormParent,
                                                                parentTypeName);
}

const CDiagramSerializerCore::TRegistryRows& CDiagramSerializerCore::GetRegisteredSerializers()
{
    return Registry().rows;
}

void CDiagramSerializerCore::RegisterSerializerForTesting(const char* ormTypeName,
                                                          TSerializerPtr serializer)
{
    Store(ormTypeName, serializer);
}

} // namespace Logic
