#include <OrmModel/ormAttribute/repositoryattributetype.h>

#include <OrmModel/Behaviors/iownerproject.h>
#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/Behaviors/roottypeshelper.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/attributetypetags.h>

#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/statictypeof.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace OrmModel
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef OrmAttribute::AttributeType AT;

const int kEqual = 0;

WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

bool TextIs(const WString& text, const wchar_t* expected)
{
    return !text.IsNull() && std::wstring(text.c_str()) == expected;
}

// The section of a type made under the parent; the automatic form copies a NULL section.
WString SectionUnder(const CAttributeTypeRepository::TType& parent, bool bAutomatic)
{
    if (parent.IsEmpty())
        return WString(L"root");
    const WString section = parent->GetSection();
    if (TextIs(section, L"root"))
        return WString(L"orm");
    if (section.IsNull())
        return bAutomatic ? NullText() : WString(L"orm");
    return section;
}

std::vector<WString> PathSegments(const WString& path)
{
    std::vector<WString> segments;
    if (path.IsNull())
        return segments;
    const std::wstring text(path.c_str());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'/', start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end > start)
            segments.push_back(WString(text.substr(start, end - start)));
        start = end + 1;
    }
    return segments;
}

[[noreturn]] void ThrowMissingConfiguration()
{
    QN_THROW(Quenta::Orm::MakeOrmException(nullptr, L"Can't get ProjectCFG"));
}

Quenta::CVariantValue IdValue(long id)
{
    return Quenta::CVariantValue(
        static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, id))));
}

} // namespace

CAttributeTypeRepository::TType CAttributeTypeRepository::FindByKey(TCfg projectCfg, TType parent,
                                                                    const WString& name)
{
    return GetByProjectCfgAndParentAttributeAndName(projectCfg, parent, name);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::CreateAttributeType(TCfg projectCfg, TType parent, WString name)
{
    const WString section = SectionUnder(parent, false);
    TType type;
    type.CreateIfEmpty();
    type->SetName(name);
    type->SetSection(section);
    type->SetOwnerProjectCfg(projectCfg);
    // A parent replaces the configuration with its own.
    type->SetParentAttributeType(parent);
    GetEntityManager().Attach(type.Get());
    return type;
}

CAttributeTypeRepository::TType CAttributeTypeRepository::GetOrCreate(TCfg projectCfg, TType parent,
                                                                      WString name)
{
    TType found = FindByKey(projectCfg, parent, name);
    if (!found.IsEmpty())
        return found;
    return CreateAttributeType(projectCfg, parent, name);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetOrCreateWithoutRefEvaluating(TType parent, WString name)
{
    TCfg projectCfg;
    if (!parent.IsEmpty())
        projectCfg = parent->GetOwnerProjectCfg(false);
    if (projectCfg.IsEmpty())
        ThrowMissingConfiguration();
    return GetOrCreate(projectCfg, parent, name);
}

CAttributeTypeRepository::TType CAttributeTypeRepository::GetChildWithoutRefEvaluating(TType parent,
                                                                                       WString name)
{
    if (parent.IsEmpty())
        ThrowMissingConfiguration();
    TType found = FindByKey(parent->GetOwnerProjectCfg(false), parent, name);
    if (found.IsEmpty()) {
        QN_THROW(Quenta::Orm::MakeOrmException(L"Unknown attribute type",
                                               L"Unknown attributey [%ts] in attribute type [%ts]",
                                               name.c_str(), parent->GetName().c_str()));
    }
    return found;
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::FindCorrectChild(TType parent, WString name, TCfg projectCfg)
{
    return FindCorrectChildHelper(parent, name, false, projectCfg);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::FindOrCreateCorrectChild(TType parent, WString name, TCfg projectCfg)
{
    return FindCorrectChildHelper(parent, name, true, projectCfg);
}

CAttributeTypeRepository::TType CAttributeTypeRepository::FindCorrectChildHelper(TType parent,
                                                                                 WString name,
                                                                                 bool bCreate,
                                                                                 TCfg projectCfg)
{
    TVisited followed;
    return FindCorrectChildHelper(parent, name, bCreate, projectCfg, followed);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::FindCorrectChildHelper(TType parent, const WString& name, bool bCreate,
                                                 TCfg projectCfg, TVisited& followed)
{
    if (parent.IsEmpty()) {
        if (projectCfg.IsEmpty()) {
            QN_THROW(Quenta::Orm::MakeOrmException(
                nullptr,
                L"Can't get or create child attribute when Parent and ProjectCFG is missing"));
        }
        TType found = FindByKey(projectCfg, parent, name);
        if (!found.IsEmpty() || !bCreate)
            return found;
        // The class column is NOT NULL: a root-level type is a struct, as root types are.
        TType created = CreateAttributeType(projectCfg, parent, name);
        created->SetClass(WString(L"struct"));
        GetEntityManager().Attach(created.Get());
        return created;
    }

    const Logic::COrmAttributeDataType dataType = parent->GetDataType();
    if (!dataType.IsTypeReference()) {
        if (bCreate)
            return GetOrCreateChildAutomatically(parent, name);
        return GetChildWithoutRefEvaluating(parent, name);
    }

    TType referred = parent->GetReferredAttributeType(false);
    if (referred.IsEmpty()) {
        QN_THROW(Quenta::Orm::MakeOrmException(
            L"Invalid referred flag",
            L"Attribute [%ts] refer to external attribute, but referred object is NULL. "
            L"ChildName[%ts]",
            parent->GetType().c_str(), name.c_str()));
    }
    const WString referredClass = parent->GetReferredAttributeTypeClass();
    if (TextIs(referredClass, L"group")) {
        // Configuration data may close a loop of references: each is followed once.
        followed.insert(parent.Get());
        if (followed.count(referred.Get()) != 0) {
            QN_THROW(Quenta::Orm::MakeOrmException(L"Invalid attribute type reference",
                                                   L"Cycle of type references at [%ts]",
                                                   referred->GetFullPath().c_str()));
        }
        return FindCorrectChildHelper(referred, name, bCreate, projectCfg, followed);
    }
    if (TextIs(referredClass, L"struct")) {
        const WString referredName = referred->GetName();
        if (referredName.IsNull() || name.IsNull() ||
            std::wstring(referredName.c_str()) != std::wstring(name.c_str())) {
            QN_THROW(Quenta::Orm::MakeOrmException(
                nullptr,
                L"Invalid attribute in loader. Attribute type refer to [%ts] but loading type is "
                L"[%ts]. Probable <struct> element is missing. Didn't you want to use <group>?",
                referredName.c_str(), name.c_str()));
        }
        return referred;
    }
    QN_THROW(Quenta::Orm::MakeOrmException(nullptr, L"Unknown refered class type [%ts]",
                                           referredClass.c_str()));
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::CreateAutomaticallyChildAttributeType(TType parent, WString name)
{
    if (parent.IsEmpty())
        ThrowMissingConfiguration();
    const Logic::COrmAttributeDataType dataType = parent->GetDataType();
    // Refused before anything is made, so the parent lists no child that is never stored.
    if (!dataType.IsStruct() && !dataType.IsGroup() && !dataType.IsAttribute()) {
        QN_THROW(Quenta::Orm::MakeOrmException(
            L"Unsupported parent type",
            L"Can't create new child for unknow parent type [%ts,%ts]. FullPath[%ts]",
            parent->GetClass().c_str(), parent->GetType().c_str(), parent->GetFullPath().c_str()));
    }
    const WString section = SectionUnder(parent, true);
    TType child;
    child.CreateIfEmpty();
    child->SetParentAttributeType(parent);
    child->SetName(name);
    child->SetSection(section);
    if (dataType.IsAttribute()) {
        parent->SetClass(WString(L"struct"));
        parent->SetType(NullText());
        GetEntityManager().Attach(parent.Get());
    }
    child->SetClass(WString(L"attribute"));
    child->SetType(WString(L"string"));
    GetEntityManager().Attach(child.Get());
    return child;
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetOrCreateChildAutomatically(TType parent, WString name)
{
    if (parent.IsEmpty())
        ThrowMissingConfiguration();
    TType found = FindByKey(parent->GetOwnerProjectCfg(false), parent, name);
    if (!found.IsEmpty())
        return found;
    return CreateAutomaticallyChildAttributeType(parent, name);
}

CAttributeTypeRepository::TType CAttributeTypeRepository::WalkPath(TCfg projectCfg,
                                                                   const WString& path, TType start,
                                                                   bool bEvaluateReferences)
{
    TType current = start;
    for (const WString& segment : PathSegments(path)) {
        if (TextIs(segment, L"..")) {
            current = current.IsEmpty() ? TType() : current->GetParentAttributeType(false);
        } else if (bEvaluateReferences) {
            current = FindCorrectChild(current, segment, projectCfg);
        } else {
            current = FindByKey(projectCfg, current, segment);
        }
        if (current.IsEmpty())
            return TType();
    }
    return current;
}

CAttributeTypeRepository::TType CAttributeTypeRepository::GetByPath(TCfg projectCfg, WString path)
{
    return WalkPath(projectCfg, path, TType(), true);
}

CAttributeTypeRepository::TType CAttributeTypeRepository::GetByPath(TCfg projectCfg, WString path,
                                                                    TType start)
{
    return WalkPath(projectCfg, path, start, true);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetByPathWithoutRefEvaluating(TCfg projectCfg, WString path)
{
    return WalkPath(projectCfg, path, TType(), false);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetByPathWithoutRefEvaluating(TCfg projectCfg, WString path, TType start)
{
    return WalkPath(projectCfg, path, start, false);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetOrCreateRootAttributeType(TCfg projectCfg, WString rootTypeName,
                                                       bool bFlush)
{
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    // A root type without configuration could never be stored.
    if (projectCfg.IsEmpty())
        ThrowMissingConfiguration();
    CAttributeTypeRepository& repository = FetchRepository<CAttributeTypeRepository>(manager);
    TType found = repository.FindByKey(projectCfg, TType(), rootTypeName);
    if (!found.IsEmpty())
        return found;
    TType created = repository.CreateAttributeType(projectCfg, TType(), rootTypeName);
    created->SetClass(WString(L"struct"));
    manager.Attach(created.Get());
    if (bFlush)
        manager.Flush();
    return created;
}

CAttributeTypeRepository::TType CAttributeTypeRepository::GetRootAttributeTypeByObjectType(
    TCfg projectCfg, const char* staticObjectType, bool bFlush)
{
    const WString rootTypeName =
        Logic::CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(staticObjectType);
    return GetOrCreateRootAttributeType(projectCfg, rootTypeName, bFlush);
}

CAttributeTypeRepository::TType
CAttributeTypeRepository::GetRootAttributeTypeForSpecifiedEntity(const char* staticObjectType,
                                                                 long id, bool bFlush)
{
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    CProjectRepository& projects = FetchRepository<CProjectRepository>(manager);
    const auto object = projects.GetObjectById(staticObjectType, id);
    if (object.IsEmpty()) {
        const int shownId = static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, id)));
        QN_THROW(Quenta::Orm::MakeOrmException(
            nullptr, L"Invalid object [%s] with id [%d]",
            staticObjectType != nullptr ? staticObjectType : "(NULL)", shownId));
    }
    const auto* pOwned = dynamic_cast<const Logic::IOwnerProject*>(object.Get());
    if (pOwned == nullptr) {
        QN_THROW(Quenta::Orm::MakeOrmException(
            nullptr, L"Missing interface IOwnerProject in passed object"));
    }
    TSingle<CProject> project = pOwned->GetOwnerProject();
    TCfg projectCfg;
    if (!project.IsEmpty())
        projectCfg = project->GetProjectCfg(false);
    if (projectCfg.IsEmpty())
        ThrowMissingConfiguration();
    // The lookups above rebound the shared repositories; this one may have been among them.
    SetEntityManager(&manager);
    return GetRootAttributeTypeByObjectType(projectCfg, staticObjectType, bFlush);
}

TCollection<CAttributeType> CAttributeTypeRepository::GetByProjectCfg(TCfg projectCfg)
{
    if (projectCfg.IsEmpty())
        return TCollection<CAttributeType>();
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(WString(L"at"));
    builder.From<AT>(WString(L"at"));
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<AT::OwnerProjectCfgId>(),
                                              WString(L"at"), IdValue(projectCfg->GetId()), kEqual,
                                              0);
    return TCollection<CAttributeType>(builder.CreateQuery().GetResultCollection());
}

TCollection<CAttributeType> CAttributeTypeRepository::GetChildrenSortedByName(TType parent)
{
    if (parent.IsEmpty())
        return TCollection<CAttributeType>();
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(WString(L"at"));
    builder.From<AT>(WString(L"at"));
    builder.GetWhereGroup().AddFieldCondition(
        Quenta::Orm::StaticTypeOf<AT::ParentAttributeTypeId>(), WString(L"at"),
        IdValue(parent->GetId()), kEqual, 0);
    builder.OrderBy<AT::Name>(WString(L"at"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    return TCollection<CAttributeType>(builder.CreateQuery().GetResultCollection());
}

} // namespace OrmModel
