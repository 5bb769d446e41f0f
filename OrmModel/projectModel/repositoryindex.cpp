#include <OrmModel/projectModel/repositoryindex.h>

#include <OrmModel/Behaviors/isobjectnameuniqueinparent.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/index.h>

#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/indextags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/Utils/stringutils.h>

namespace OrmModel
{

TSingle<CIndex> CIndexRepository::GetOrCreate(TSingle<CEntity> entity, WString name)
{
    TSingle<CIndex> index = GetByNameAndEntity(name, entity);
    if (index)
        return index;
    index.CreateIfEmpty();
    index->SetName(name);
    index->SetEntity(entity);
    GetEntityManager().Attach(index.Get());
    return index;
}

TSingle<CIndex> CIndexRepository::CreateWithUniqueName(TSingle<CEntity> entity, WString name)
{
    while (GetByNameAndEntity(name, entity))
        name = String::IncrementNumericSuffix(name.c_str(), 2);
    return GetOrCreate(entity, name);
}

bool CIndexRepository::IsNameUniqueInEntity(int entityId, int indexId, WString& name)
{
    return IsNameUniqueInEntity(&GetEntityManager(), entityId, indexId, name);
}

bool CIndexRepository::IsNameUniqueInEntity(Quenta::Orm::IOrmEntityManager* pManager, int entityId,
                                            int indexId, WString& name)
{
    return Logic::IsObjectNameUniqueInParent(
        *pManager, Quenta::Orm::StaticTypeOf<ProjectModel::Index>(),
        Quenta::Orm::StaticTypeOf<ProjectModel::Entity>(), entityId, indexId, name);
}

} // namespace OrmModel
