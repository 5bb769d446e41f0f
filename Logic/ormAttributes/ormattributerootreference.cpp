#include <Logic/ormAttributes/ormattributerootreference.h>

#include <Logic/ormAttributes/ormattributemanipulator.h>

#include <OrmModel/Behaviors/roottypeshelper.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <cwchar>

namespace Logic
{

namespace
{
const int32_t kNoValue = 2147483646;
const wchar_t kNullName[] = L"(NULL)";
} // namespace

COrmAttributeRootReference::COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager)
    : m_pManager(&manager), m_staticObjectType(nullptr), m_rootTypeName(kNullName),
      m_objectId(kNoValue), m_rootAttributeId(kNoValue), m_rootAttributeTypeId(kNoValue)
{
}

COrmAttributeRootReference::COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager,
                                                       int32_t rootAttributeId)
    : COrmAttributeRootReference(manager)
{
    m_rootAttributeId = rootAttributeId;
}

COrmAttributeRootReference::COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager,
                                                       WString rootTypeName, int32_t objectId,
                                                       bool bCreate)
    : COrmAttributeRootReference(manager)
{
    m_staticObjectType = CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(rootTypeName);
    m_rootTypeName = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(m_staticObjectType);
    m_objectId = objectId;
    Refresh(bCreate);
}

COrmAttributeRootReference::COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager,
                                                       const char* staticObjectType,
                                                       int32_t objectId, bool bCreate)
    : COrmAttributeRootReference(manager)
{
    m_staticObjectType = staticObjectType;
    m_rootTypeName = CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(staticObjectType);
    m_objectId = objectId;
    Refresh(bCreate);
}

Quenta::Orm::COrmObjectSingleContainer COrmAttributeRootReference::GetObject() const
{
    if (m_staticObjectType == nullptr || m_objectId == kNoValue)
        return Quenta::Orm::COrmObjectSingleContainer();
    return OrmModel::FetchRepository<OrmModel::CProjectRepository>(*m_pManager)
        .GetObjectById(m_staticObjectType, m_objectId);
}

OrmModel::TSingle<OrmModel::CAttribute>
COrmAttributeRootReference::GetRootAttribute(bool bCreate) const
{
    Quenta::Orm::COrmObjectSingleContainer object = GetObject();
    if (object.IsEmpty())
        return OrmModel::TSingle<OrmModel::CAttribute>();
    if (bCreate)
        return COrmAttributeManipulator::GetOrCreateObjectRootAttribute(*m_pManager, object);
    return COrmAttributeManipulator::GetObjectRootAttribute(*m_pManager, object);
}

OrmModel::TSingle<OrmModel::CAttributeType> COrmAttributeRootReference::GetRootAttributeType() const
{
    Quenta::Orm::COrmObjectSingleContainer object = GetObject();
    if (object.IsEmpty())
        return OrmModel::TSingle<OrmModel::CAttributeType>();
    return COrmAttributeManipulator::GetRootAttributeType(*m_pManager, object);
}

void COrmAttributeRootReference::Refresh(bool bCreate)
{
    if (GetObject().IsEmpty()) {
        m_objectId = kNoValue;
        m_rootTypeName = WString(kNullName);
        m_staticObjectType = nullptr;
        return;
    }
    OrmModel::TSingle<OrmModel::CAttribute> root = GetRootAttribute(bCreate);
    m_rootAttributeId = root.IsEmpty() ? kNoValue : root->GetId();
    if (m_rootAttributeId == kNoValue) {
        OrmModel::TSingle<OrmModel::CAttributeType> type = GetRootAttributeType();
        m_rootAttributeTypeId = type.IsEmpty() ? kNoValue : type->GetId();
    }
}

int32_t COrmAttributeRootReference::GetRootAttributeTypeId()
{
    if (m_rootAttributeTypeId == kNoValue && m_rootAttributeId != kNoValue &&
        m_rootTypeName != kNullName && m_objectId != kNoValue) {
        OrmModel::TSingle<OrmModel::CAttribute> root = GetRootAttribute(false);
        if (!root.IsEmpty() && !root->GetAttributeType(false).IsEmpty())
            m_rootAttributeTypeId = root->GetAttributeType(false)->GetId();
    }
    return m_rootAttributeTypeId;
}

bool COrmAttributeRootReference::IsEmpty() const
{
    return m_rootTypeName.IsNullOrEmpty() && m_objectId == kNoValue &&
           m_rootAttributeId == kNoValue;
}

bool COrmAttributeRootReference::IsObjectEmpty() const
{
    return m_rootTypeName.IsNullOrEmpty() && m_objectId == kNoValue;
}

} // namespace Logic
