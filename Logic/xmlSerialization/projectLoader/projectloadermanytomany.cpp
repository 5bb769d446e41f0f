#include <Logic/xmlSerialization/projectLoader/projectloadermanytomany.h>

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderassociationhelper.h>
#include <Logic/xmlSerialization/projectLoader/projectloaderhelpers.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationfield.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <map>
#include <set>
#include <vector>

namespace XmlSerialization
{

using namespace ProjectLoaderRules;

namespace
{

typedef boost::shared_ptr<Quenta::CXmlElement::ElementList> TElementList;
typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
typedef OrmModel::TSingle<OrmModel::CField> TField;

std::vector<CProjectLoaderManyToMany::TElement>
ChildList(const CProjectLoaderManyToMany::TElement& element, const wchar_t* name)
{
    std::vector<CProjectLoaderManyToMany::TElement> result;
    const TElementList children = Children(element, name);
    if (children) {
        for (const CProjectLoaderManyToMany::TElement& child : *children)
            result.push_back(child);
    }
    return result;
}

} // namespace

CProjectLoaderManyToMany::CProjectLoaderManyToMany(CProjectLoader& loader)
    : m_pLoader(&loader), m_pEntityManager(&loader.GetEntityManager())
{
}

void CProjectLoaderManyToMany::PreLoadProcessing(Quenta::CXmlManipulator& document)
{
    if (!document.HasDocument())
        return;
    const TElementList elements =
        document.SelectElements(String::FormatString(L"//%ts", L"many-to-many").c_str());
    if (!elements)
        return;
    std::map<WString, TElement> kept;
    for (const TElement& element : *elements) {
        const WString mnEntity = element->GetAttribute(L"mn-entity");
        // Without a name to merge by, each element keeps its own association.
        if (!IsFilled(mnEntity))
            continue;
        auto found = kept.find(mnEntity);
        if (found == kept.end()) {
            kept[mnEntity] = element;
            continue;
        }
        MergeDuplicateManyToMany(found->second, element);
        element->Remove();
    }
}

void CProjectLoaderManyToMany::MergeDuplicateManyToMany(const TElement& kept,
                                                        const TElement& duplicate)
{
    for (const TElement& target : ChildList(kept, L"many-to-many-entity")) {
        for (const TElement& source : ChildList(duplicate, L"many-to-many-entity")) {
            WString targetName, targetKey, sourceName, sourceKey;
            GetManyToManyEntityKey(target, targetName, targetKey);
            GetManyToManyEntityKey(source, sourceName, sourceKey);
            if (targetName != sourceName)
                continue;
            if (!targetKey.IsNull() && (sourceKey == targetKey || sourceKey.IsNull()))
                MergeManyToManyEntityElement(target, source, false);
            else if (targetKey.IsNull() && !sourceKey.IsNull())
                MergeManyToManyEntityElement(target, source, true);
        }
    }
}

void CProjectLoaderManyToMany::GetManyToManyEntityKey(const TElement& element, WString& name,
                                                      WString& fieldKey)
{
    name = element->GetAttribute(L"name");
    const std::vector<TElement> fields = ChildList(element, L"many-to-many-field");
    if (fields.empty()) {
        fieldKey = NullText();
        return;
    }
    std::set<WString> froms;
    for (const TElement& field : fields)
        froms.insert(field->GetAttribute(L"from"));
    fieldKey = WString(L"");
    bool bFirst = true;
    for (const WString& from : froms) {
        if (!bFirst)
            fieldKey += L"#";
        fieldKey += from;
        bFirst = false;
    }
}

void CProjectLoaderManyToMany::MergeManyToManyEntityElement(const TElement& target,
                                                            const TElement& source,
                                                            bool bMoveFields)
{
    if (source->HasAttribute(L"alias"))
        target->SetAttribute(L"alias", source->GetAttribute(L"alias").c_str());
    if (!bMoveFields)
        return;
    for (const TElement& field : ChildList(source, L"many-to-many-field"))
        field->MoveToAnotherParent(target);
}

CProjectLoaderManyToMany::WString
CProjectLoaderManyToMany::GenerateManyToManyEntityName(const TElement& element)
{
    WString name(L"");
    const TElementList children = element->GetChildElements();
    if (!children)
        return name;
    for (const TElement& child : *children) {
        const WString childName = child->GetAttribute(L"name");
        // A child without a name (its ORM attributes) adds no "(NULL)" to the entity's name.
        if (!IsPresent(childName))
            continue;
        name += childName.RightOfLast(L"\\", true);
    }
    return name;
}

CProjectLoaderManyToMany::TManyToMany
CProjectLoaderManyToMany::LoadManyToMany(const TElement& element,
                                         OrmModel::TSingle<OrmModel::CModule> module)
{
    Quenta::Orm::IOrmEntityManager& manager = *m_pEntityManager;
    const WString uid = element->GetAttribute(L"uid");
    const WString mnEntity = element->GetAttribute(L"mn-entity");
    const WString description = element->GetAttribute(L"description");
    const WString caption = element->GetAttribute(L"caption");
    TManyToMany manyToMany;
    if (IsFilled(uid))
        manyToMany =
            OrmModel::FetchRepository<OrmModel::CManyToManyAssociationRepository>(manager).GetByUid(
                ToWhole(uid));
    if (!manyToMany) {
        const WString name = IsFilled(mnEntity) ? mnEntity : GenerateManyToManyEntityName(element);
        TEntity joinEntity =
            OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetOrCreate(module,
                                                                                        name, true);
        manyToMany = OrmModel::FetchRepository<OrmModel::CManyToManyAssociationRepository>(manager)
                         .GetOrCreate(joinEntity);
    }
    manager.Attach(manyToMany.Get());
    if (IsPresent(description))
        manyToMany->SetDescription(description);
    if (IsPresent(caption))
        manyToMany->SetCaption(caption);
    LoadManyToManyEntities(element, manyToMany, module);
    m_pLoader->LoadUuid(element, manyToMany.Get());
    m_pLoader->TryToLoadOrmAttributes(element, manyToMany.Get());
    m_pLoader->ApplyVisualData(element, manyToMany.Get());
    return manyToMany;
}

void CProjectLoaderManyToMany::LoadManyToManyEntities(const TElement& element,
                                                      TManyToMany manyToMany,
                                                      OrmModel::TSingle<OrmModel::CModule> module)
{
    const std::vector<TElement> sides = ChildList(element, L"many-to-many-entity");
    if (sides.size() < 2) {
        TEntity joinEntity = manyToMany->GetManyToManyEntity(false);
        QN_TRACEW(Quenta::Debug::TraceTypeLog,
                  L"Many-to-many association of [%ts] has fewer than two sides; none is loaded\n",
                  joinEntity ? joinEntity->GetName().c_str() : L"(NULL)");
        return;
    }
    TElement owning;
    TElement inverse;
    for (const TElement& side : sides) {
        if (ToFlag(side->GetAttribute(L"owning-side")))
            owning = side;
        else
            inverse = side;
    }
    if (!owning) {
        owning = sides[0];
        inverse = sides[1];
        owning->SetAttribute(L"owning-side", L"true");
        inverse->SetAttribute(L"owning-side", L"false");
    } else if (!inverse) {
        // Every side claims to own: the first does, the second is the inverse.
        owning = sides[0];
        inverse = sides[1];
        inverse->SetAttribute(L"owning-side", L"false");
    }
    LoadManyToManyEntity(owning, manyToMany, module);
    LoadManyToManyEntity(inverse, manyToMany, module);
}

CProjectLoaderManyToMany::TManyToManyEntity
CProjectLoaderManyToMany::LoadManyToManyEntity(const TElement& element, TManyToMany manyToMany,
                                               OrmModel::TSingle<OrmModel::CModule> module)
{
    Quenta::Orm::IOrmEntityManager& manager = *m_pEntityManager;
    const WString uid = element->GetAttribute(L"uid");
    const WString name = element->GetAttribute(L"name");
    const WString alias = element->GetAttribute(L"alias");
    const WString owningText = element->GetAttribute(L"owning-side");
    const bool bOwning = ToFlag(owningText);
    TManyToManyEntity side;
    if (IsFilled(uid))
        side = OrmModel::FetchRepository<OrmModel::CManyToManyAssociationEntityRepository>(manager)
                   .GetByUid(ToWhole(uid));
    if (!side) {
        TEntity joinEntity = manyToMany->GetManyToManyEntity(false);
        if (!module && joinEntity)
            module = joinEntity->GetModule(false);
        if (!module)
            LOADER_THROW(L"Invalid CProjectLoader usage. objModule isn't initialized.");
        TEntity destination =
            OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetOrCreate(module,
                                                                                        name, true);
        OrmModel::CManyToManyAssociationEntityRepository::TFieldPairList pairs;
        std::vector<WString> toNames;
        for (const TElement& field : ChildList(element, L"many-to-many-field")) {
            WString fromField = field->GetAttribute(L"from");
            WString toField = field->GetAttribute(L"to");
            CProjectLoaderAssociationHelper::ProcessMissingAssociationFields(
                manager, joinEntity, destination, fromField, toField);
            pairs.push_back(std::make_pair(fromField, toField));
            toNames.push_back(toField);
        }
        const TEntity holder =
            CProjectLoaderAssociationHelper::ReferencedFieldsHolder(manager, destination, toNames);
        side = OrmModel::FetchRepository<OrmModel::CManyToManyAssociationEntityRepository>(manager)
                   .GetOrCreate(manyToMany, destination, bOwning, pairs, holder);
    }
    manager.Attach(side.Get());
    if (IsPresent(owningText))
        side->SetIsOwningSide(bOwning ? 1 : 0);
    else if (side->GetIsOwningSide() == 2147483646)
        side->SetIsOwningSide(0);
    if (IsPresent(alias))
        side->SetAlias(alias);
    m_pLoader->LoadUuid(element, side.Get());
    m_pLoader->TryToLoadOrmAttributes(element, side.Get());
    m_pLoader->ApplyVisualData(element, side.Get());
    return side;
}

void CProjectLoaderManyToMany::PostLoadProcessing(TManyToMany manyToMany)
{
    OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
        manyToMany->GetManyToManyEntities(false);
    for (unsigned int i = 0; i < sides.GetCount(); ++i) {
        TManyToManyEntity side = sides.Get(i);
        if (!side->HasAnyManyToManyFields())
            CompleteManyToManyEntityFields(side);
    }
}

void CProjectLoaderManyToMany::CompleteManyToManyEntityFields(TManyToManyEntity side)
{
    Quenta::Orm::IOrmEntityManager& manager = *m_pEntityManager;
    TManyToMany manyToMany = side->GetManyToManyAssociation(false);
    TEntity joinEntity = manyToMany ? manyToMany->GetManyToManyEntity(false) : TEntity();
    TEntity destination = side->GetDestinationEntity(false);
    if (!joinEntity || !destination)
        return;
    // A single-table child's key is its root's.
    OrmModel::TCollection<OrmModel::CField> fields = destination->GetFields(false);
    for (const TEntity& holder : CProjectLoaderAssociationHelper::SharedTableChain(destination)) {
        fields = holder->GetFields(false);
        bool bKeyed = false;
        for (unsigned int i = 0; i < fields.GetCount() && !bKeyed; ++i)
            bKeyed = fields.Get(i)->IsPrimaryKey();
        if (bKeyed)
            break;
    }
    for (unsigned int i = 0; i < fields.GetCount(); ++i) {
        TField key = fields.Get(i);
        if (!key->IsPrimaryKey())
            continue;
        const WString joined =
            String::FormatString(L"%ts%ts", destination->GetName().c_str(), key->GetName().c_str());
        const WString separated = String::FormatString(L"%ts_%ts", destination->GetName().c_str(),
                                                       key->GetName().c_str());
        OrmModel::CFieldRepository& fieldRepository =
            OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager);
        TField foreignKey = fieldRepository.GetByNameAndEntity(joined, joinEntity);
        if (!foreignKey)
            foreignKey = fieldRepository.GetByNameAndEntity(separated, joinEntity);
        if (!foreignKey) {
            foreignKey = fieldRepository.GetOrCreate(joinEntity, separated);
            foreignKey->CopyTypeAndSize(key);
        }
        OrmModel::FetchRepository<OrmModel::CManyToManyAssociationFieldRepository>(manager)
            .GetOrCreate(side, foreignKey, key);
    }
}

} // namespace XmlSerialization
