#include <Services/ModelObjects/relationends.h>

#include <Services/ModelObjects/relationservicetools.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Services
{
namespace ModelServiceTools
{

std::int32_t ChosenEnd(Quenta::Services::CDatapackRow& row, const wchar_t* column,
                       Quenta::Services::CValidatorResultHolder& result, const wchar_t* errorColumn,
                       const char* context, const wchar_t* text)
{
    const std::int32_t id = CurrentId(row, column);
    AddErrorIf(id == kNoId, result, errorColumn, context, text);
    return id;
}

std::pair<std::int32_t, std::int32_t>
ChosenOwnerAndInverse(Quenta::Services::CDatapackRow& row,
                      Quenta::Services::CValidatorResultHolder& result, const char* context,
                      const wchar_t* ownerText, const wchar_t* inverseText)
{
    const std::int32_t ownerId =
        ChosenEnd(row, L"entityOwnerId", result, L"name", context, ownerText);
    return {ownerId, ChosenEnd(row, L"entityInverseId", result, L"name", context, inverseText)};
}

std::pair<TEndEntity, TEndEntity> FindEnds(Quenta::Orm::IOrmEntityManager& manager,
                                           std::int32_t firstId, std::int32_t secondId)
{
    const TEndEntity first = FindEntity(manager, firstId);
    return {first, FindEntity(manager, secondId)};
}

CModelObjectTemplateService::TParams
EndMarks(const TEndEntity& owner, const TEndEntity& inverse,
         std::initializer_list<std::pair<const wchar_t*, WString>> others)
{
    CModelObjectTemplateService::TParams marks =
        Marks({{L"entity-owner", NameOf(owner)}, {L"entity-inverse", NameOf(inverse)}});
    for (const auto& other : others)
        marks[WString(other.first)] = other.second;
    return marks;
}

Quenta::Orm::COrmObjectSingleContainer ModuleOf(const TEndEntity& entity)
{
    const OrmModel::TSingle<OrmModel::CModule> module =
        entity.IsEmpty() ? OrmModel::TSingle<OrmModel::CModule>() : entity->GetModule(false);
    return Quenta::Orm::COrmObjectSingleContainer(module);
}

void SetRootAttributes(Quenta::CXmlManipulator& document,
                       std::initializer_list<std::pair<const wchar_t*, WString>> attributes)
{
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    for (const auto& attribute : attributes)
        root->SetAttribute(attribute.first, attribute.second.c_str());
}

bool LoadCreateTemplate(Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager,
                        std::initializer_list<const TEndEntity*> entities,
                        const Quenta::Orm::COrmObjectSingleContainer& parent,
                        const wchar_t* element, const CModelObjectTemplateService::TParams& marks,
                        std::initializer_list<std::pair<const wchar_t*, WString>> attributes)
{
    for (const TEndEntity* pEntity : entities) {
        if (pEntity->IsEmpty()) {
            document.CreateNewDocument(L"empty");
            return false;
        }
    }
    CModelObjectTemplateService templates(parent, manager);
    templates.SetTemplateParams(&marks);
    LoadTemplate(document, templates, element, L"create");
    templates.SetTemplateParams(nullptr);
    SetRootAttributes(document, attributes);
    return true;
}

} // namespace ModelServiceTools
} // namespace Services
