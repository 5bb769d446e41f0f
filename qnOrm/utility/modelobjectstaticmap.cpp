#include <qnOrm/utility/modelobjectstaticmap.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnCommon/demangle.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

namespace
{
const char* Printable(const char* staticType)
{
    return staticType != nullptr ? staticType : "(NULL)";
}
} // namespace

void ThrowInvalidModelElementType(const std::type_info& requested, const char* staticType)
{
    QN_THROW(MakeOrmException(L"Invalid EntityMap object type",
                              L"Object of static type [%s] isn't of required type [%s]",
                              Printable(staticType), Quenta::DemangleTypeName(requested).c_str()));
}

CModelObjectStaticMap::CModelObjectStaticMap(const CModelMap* pModelMap) : m_pModelMap(pModelMap)
{
    for (const auto& moduleEntry : pModelMap->GetModules()) {
        const CModuleMap& module = *moduleEntry.second;
        RegisterModelElementByType(module, module.GetStaticType());
        for (const auto& entityEntry : module.GetEntities()) {
            const CEntityMap& entity = *entityEntry.second;
            RegisterModelElementByType(entity, entity.GetStaticType());
            for (const CFieldMap* pField : entity.GetFieldList())
                RegisterModelElementByType(*pField, pField->GetStaticType());
            // Aliases are reached through the owner entity only, so each is registered once.
            for (const CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
                if (pAssociation->HasOwnerAlias()) {
                    const CAssociationAliasMap& alias = pAssociation->GetOwnerAlias();
                    RegisterModelElementByType(alias, alias.GetStaticType());
                }
                if (pAssociation->HasInverseAlias()) {
                    const CAssociationAliasMap& alias = pAssociation->GetInverseAlias();
                    RegisterModelElementByType(alias, alias.GetStaticType());
                }
            }
            for (const auto& indexEntry : entity.GetIndexNames())
                RegisterModelElementByType(*indexEntry.second, indexEntry.second->GetStaticType());
        }
    }
}

CModelObjectStaticMap::~CModelObjectStaticMap() = default;

template <class T>
void CModelObjectStaticMap::RegisterModelElementByType(const T& element, const char* staticType)
{
    if (staticType == nullptr) {
        QN_THROW(
            MakeOrmException(L"StaticType is NULL",
                             L"Convert register NULL static type to ObjectStaticMap. Object [%s]",
                             Quenta::DemangleTypeName(typeid(T)).c_str()));
    }
    m_elements[staticType] = &element;
}

const IModelMapObject*
CModelObjectStaticMap::GetModelElementByTypeVirtual(const char* staticType) const
{
    auto found = m_elements.find(staticType);
    if (found == m_elements.end()) {
        QN_THROW(MakeOrmException(L"Search in static map failed",
                                  L"Required static type [%s] wasn't found in map",
                                  Printable(staticType)));
    }
    return found->second;
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
