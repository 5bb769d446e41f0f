#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CAttribute;
class CAttributeType;
} // namespace OrmModel

namespace Logic
{

// Names the ORM-attribute tree of one model object without holding it: the object's static type
// and root type name, its id and the cached ids of its root attribute and root type.
class COrmAttributeRootReference
{
public:
    typedef String::CSmartString<wchar_t> WString;

    explicit COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager);
    COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager, int32_t rootAttributeId);
    COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager, WString rootTypeName,
                               int32_t objectId, bool bCreate);
    COrmAttributeRootReference(Quenta::Orm::IOrmEntityManager& manager,
                               const char* staticObjectType, int32_t objectId, bool bCreate);
    COrmAttributeRootReference(const COrmAttributeRootReference&) = default;
    COrmAttributeRootReference& operator=(const COrmAttributeRootReference&) = default;

    Quenta::Orm::COrmObjectSingleContainer GetObject() const;
    OrmModel::TSingle<OrmModel::CAttribute> GetRootAttribute(bool bCreate) const;
    OrmModel::TSingle<OrmModel::CAttributeType> GetRootAttributeType() const;
    // Looks the object up again: clears the reference when it is gone, else renews the ids.
    void Refresh(bool bCreate);
    int32_t GetRootAttributeTypeId();

    int32_t GetRootAttributeId() const { return m_rootAttributeId; }
    void SetRootAttributeId(int32_t id) { m_rootAttributeId = id; }
    int32_t GetObjectId() const { return m_objectId; }
    WString GetRootTypeName() const { return m_rootTypeName; }
    const char* GetStaticObjectType() const { return m_staticObjectType; }
    bool IsEmpty() const;
    bool IsObjectEmpty() const;

private:
    Quenta::Orm::IOrmEntityManager* m_pManager;
    const char* m_staticObjectType;
    WString m_rootTypeName;
    int32_t m_objectId;
    int32_t m_rootAttributeId;
    int32_t m_rootAttributeTypeId;
};

} // namespace Logic
