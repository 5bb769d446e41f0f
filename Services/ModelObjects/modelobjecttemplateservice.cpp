/*
 * Creates and updates model objects from element templates under a parent object. Construction
 * climbs from the parent to its project configuration, which the template engine is built on, and
 * throws if there is none. After that, each call forwards to the engine with the current parent;
 * the variants differ in the flags, the name and the params they pass. Updates identify their
 * target by uid, and new field names are tested against both a caller's set and the parent
 * entity's stored fields.
 */
#include <Services/ModelObjects/modelobjecttemplateservice.h>

#include <Logic/elementTemplates/parentobjectfinder.h>

#include <OrmModel/Behaviors/imodeldiagramobject.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <climits>

namespace Services
{

typedef CModelObjectTemplateService::WString WString;
typedef CModelObjectTemplateService::TObject TObject;

// The state behind the service. The manager is kept as a plain pointer and not owned, so it must
// outlive the service, as GenerateNewFieldName still uses it later.
struct CModelObjectTemplateService::stImplStruct {
    stImplStruct(Quenta::Orm::IOrmEntityManager& em,
                 OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, TObject parentObject)
        : manager(&em), templates(em, projectCfg), parent(parentObject)
    {
    }

    Quenta::Orm::IOrmEntityManager* manager;
    // Bound to the project configuration found at construction; replacing the parent leaves it as
    // it is.
    Logic::CElementTemplates templates;
    TObject parent;
};

namespace
{

// Stands for "no name given" in the calls that take no name from their caller. The cast selects
// the string's constructor from a character pointer.
const WString& NullName()
{
    static const WString name(static_cast<const wchar_t*>(nullptr));
    return name;
}

// Gives the diagram interface through which the updates read the uid. A null pointer stays null in
// dynamic_cast, so a missing object and one without the interface both end in the exception.
Logic::IModelDiagramObject& DiagramObject(TObject object)
{
    auto* pObject = dynamic_cast<Logic::IModelDiagramObject*>(object.Get());
    if (pObject == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Object doesn't support IModelDiagramObject"));
    }
    return *pObject;
}

} // namespace

CModelObjectTemplateService::CModelObjectTemplateService(TObject parent,
                                                         Quenta::Orm::IOrmEntityManager& manager)
{
    InitializeImplStruct(manager, parent);
}

// Loads the parent by its type name and primary key. A null type name, an id out of range or an id
// with no object leads to InitializeImplStruct without a usable parent, and that is where the
// failure is raised.
CModelObjectTemplateService::CModelObjectTemplateService(Quenta::Orm::IOrmEntityManager& manager,
                                                         const char* typeName, long id)
{
    TObject parent;
    // The key is passed as an int, so the range is tested before the cast. Where long has 64 bits,
    // 2147483648 is one above INT_MAX and skips the lookup instead of wrapping to another object's
    // id.
    if (typeName != nullptr && id >= INT_MIN && id <= INT_MAX) {
        Quenta::Orm::IOrmObjectRepository& repository =
            manager.GetRepositoryMap()->GetRepositoryInterface(typeName);
        // The repository comes from the map and is given this manager before it loads anything.
        repository.SetEntityManager(&manager);
        parent = repository.GetByPrimaryKey(
            Quenta::Orm::CRepositoryParamList(Quenta::CVariantValue(static_cast<int>(id))), false);
    }
    InitializeImplStruct(manager, parent);
}

// Defaulted here and not in the header, because a unique_ptr can delete stImplStruct only where
// that type is complete.
CModelObjectTemplateService::~CModelObjectTemplateService() = default;

// Shared by both constructors. It searches from the parent for the object of the ProjectCfg type
// and builds the implementation only once that is found.
void CModelObjectTemplateService::InitializeImplStruct(Quenta::Orm::IOrmEntityManager& manager,
                                                       TObject parent)
{
    const TObject found =
        Logic::CParentObjectFinder(
            Quenta::Orm::StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg>())
            .Find(parent);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    if (!found.IsEmpty())
        projectCfg.Attach(dynamic_cast<OrmModel::CProjectCfg*>(found.Get()));
    // Throwing before m_pImpl is assigned means that a constructed service has both its
    // implementation and a project configuration.
    if (projectCfg.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Error, can't find ObjectCfg from passed parent"));
    }
    m_pImpl = std::make_unique<stImplStruct>(manager, projectCfg, parent);
}

CModelObjectTemplateService::stImplStruct& CModelObjectTemplateService::Impl() const
{
    // Needs no null check, since a constructor either fills m_pImpl or throws.
    return *m_pImpl;
}

void CModelObjectTemplateService::SetTemplateParams(const TParams* pParams)
{
    // These params go to the template engine itself and are separate from the TParams that the
    // create and update calls pass along.
    Impl().templates.SetMarkParams(pParams);
}

// Later calls create under the new parent, but the project configuration is not searched again. A
// parent from another project would therefore still be used with the templates of the first one.
void CModelObjectTemplateService::SetParentObject(TObject parent)
{
    Impl().parent = parent;
}

WString CModelObjectTemplateService::GetTemplateXml(WString element, WString useCase,
                                                    WString selector, bool bEmptyElementWhenMissing)
{
    const WString xml = Impl().templates.GetTemplateXml(element, useCase, selector, WString(L""));
    // Lets a caller parse the result even when no template was found: for the element "field" it
    // gives "<field/>". Without the flag, the null or empty text is returned as it came.
    if (xml.IsNullOrEmpty() && bEmptyElementWhenMissing)
        return String::FormatString(L"<%ts/>", element.c_str());
    return xml;
}

TObject CModelObjectTemplateService::CreateObjectByTemplate(WString element, WString useCase,
                                                            WString selector, WString name)
{
    // The temporary TParams is empty, so this variant gives the template no params of its own.
    return Impl().templates.CreateObjectFromTemplate(element, useCase, selector, Impl().parent,
                                                     name, FlagsCreate, TParams());
}

TObject CModelObjectTemplateService::CreateObjectByTemplateForceName(WString element,
                                                                     WString useCase,
                                                                     WString selector, WString name)
{
    // Differs from CreateObjectByTemplate in its flags alone; element, parent, name and empty
    // params are passed in the same way.
    return Impl().templates.CreateObjectFromTemplate(element, useCase, selector, Impl().parent,
                                                     name, FlagsCreateForceName, TParams());
}

TObject CModelObjectTemplateService::CreateObjectByTemplateIfExists(WString element,
                                                                    WString useCase,
                                                                    WString selector, WString name)
{
    // The flags carry the whole difference here too, so a change to the shared arguments belongs
    // in each of these variants.
    return Impl().templates.CreateObjectFromTemplate(element, useCase, selector, Impl().parent,
                                                     name, FlagsCreateIfExists, TParams());
}

TObject CModelObjectTemplateService::CreateObjectByTemplateWithParams(WString element,
                                                                      WString useCase,
                                                                      WString selector,
                                                                      const TParams& attributes)
{
    // The caller gives attributes in place of a name, so the name is passed as null.
    return Impl().templates.CreateObjectFromTemplate(element, useCase, selector, Impl().parent,
                                                     NullName(), FlagsCreate, attributes);
}

TObject CModelObjectTemplateService::UpdateObjectByTemplate(WString element, WString useCase,
                                                            WString selector, TObject object)
{
    // Read first, so an object without the diagram interface throws before any template work
    // starts.
    const int uid = DiagramObject(object).GetUid();
    TParams params;
    // The object itself is not handed to the engine; its uid, passed as the "uid" param, is all
    // that tells the template which object is meant.
    params[WString(L"uid")] = String::ConvertNullableIntToString(uid);
    return Impl().templates.CreateObjectFromTemplate(element, useCase, selector, Impl().parent,
                                                     NullName(), FlagsUpdate, params);
}

TObject
CModelObjectTemplateService::UpdateObjectByTemplate(boost::shared_ptr<Quenta::CXmlElement> element,
                                                    TObject object)
{
    const int uid = DiagramObject(object).GetUid();
    // Writes into the caller's element, which is shared and not copied, so the "uid" attribute is
    // still there after the call.
    element->SetAttribute(L"uid", String::ConvertNullableIntToString(uid).c_str());
    return Impl().templates.CreateObjectFromXml(element, Impl().parent, FlagsFromXml);
}

TObject CModelObjectTemplateService::CreateObjectFromXmlElement(
    boost::shared_ptr<Quenta::CXmlElement> element)
{
    // Takes the element as it stands. The update from XML makes the same call, with the object's
    // uid set on the element beforehand.
    return Impl().templates.CreateObjectFromXml(element, Impl().parent, FlagsFromXml);
}

WString CModelObjectTemplateService::GenerateNewFieldName(WString selector)
{
    // With an empty set, only the parent entity's stored fields can rule a name out.
    return GenerateNewFieldName(selector, std::set<std::wstring>());
}

// Starts from the name that the "field" template gives for "create" and the selector, then counts
// its numeric suffix up until the name is free. The set lets a caller reserve names that are not
// stored yet, such as those of several fields created in one go.
WString CModelObjectTemplateService::GenerateNewFieldName(WString selector,
                                                          const std::set<std::wstring>& taken)
{
    WString name = Impl().templates.GenerateObjectNameByTemplate(WString(L"field"),
                                                                 WString(L"create"), selector);
    OrmModel::TSingle<OrmModel::CEntity> entity;
    // Without a parent the entity stays empty, pFields is null, and names are tested against the
    // set alone.
    if (!Impl().parent.IsEmpty())
        entity.Attach(Impl().parent.Get());
    OrmModel::CFieldRepository* pFields =
        entity.IsEmpty() ? nullptr
                         : &OrmModel::FetchRepository<OrmModel::CFieldRepository>(*Impl().manager);
    // The set is tested first, which spares the repository call for names that are already
    // reserved. A null name is looked up as an empty string, since a std::wstring must not be
    // built from a null pointer. The test of pFields also guards entity->GetId(), which is reached
    // only when there is an entity.
    auto isTaken = [&](WString& candidate) {
        if (taken.count(candidate.IsNull() ? std::wstring() : std::wstring(candidate.c_str())))
            return true;
        // An entity that was never stored has no fields to clash with.
        return pFields != nullptr &&
               !pFields->IsNameUniqueInEntity(2147483646, entity->GetId(), candidate);
    };
    // Each new candidate goes through both tests again, so a name freed from one clash cannot run
    // into another. If the first three candidates are taken, the fourth is tested in the same way
    // and returned if it is free.
    while (isTaken(name))
        name = String::IncrementNumericSuffix(name.c_str(), 2);
    return name;
}

} // namespace Services
