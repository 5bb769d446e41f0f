#include <Logic/ormAttributes/ormattributemanipulator.h>

#include <OrmModel/Behaviors/iormattributable.h>
#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/attributetypetags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnApplication/qnControllers/ormtransactionscope.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringtokenizer.h>

#include <cwchar>
#include <typeinfo>
#include <vector>

namespace Logic
{

namespace
{

typedef COrmAttributeManipulator M;
typedef OrmModel::ProjectModel PM;
using Quenta::Orm::StaticTypeOf;

const int32_t kNoValue = 2147483646;

[[noreturn]] void Throw(const Quenta::exception& e)
{
    QN_THROW(e);
}

Quenta::exception Failure(const wchar_t* message)
{
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(L"%ls", message);
    return e;
}

Quenta::exception WithTitle(const wchar_t* title, Quenta::exception e)
{
    e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(title));
    return e;
}

// The object of a model class and id through its repository, identity map first.
M::TObject LoadObject(M::TEm& em, const char* staticType, int32_t id)
{
    Quenta::Orm::IOrmObjectRepository& repository =
        em.GetRepositoryMap()->GetRepositoryInterface(staticType);
    repository.SetEntityManager(&em);
    return repository.GetByPrimaryKey(
        Quenta::Orm::CRepositoryParamList(Quenta::CVariantValue(static_cast<int>(id))), false);
}

M::TAttribute LoadAttribute(M::TEm& em, int32_t id)
{
    M::TAttribute attribute;
    if (id == kNoValue)
        return attribute;
    M::TObject found = LoadObject(em, StaticTypeOf<OrmModel::OrmAttribute::Attribute>(), id);
    if (!found.IsEmpty())
        attribute.Attach(dynamic_cast<OrmModel::CAttribute*>(found.Get()));
    return attribute;
}

M::TType LoadType(M::TEm& em, int32_t id)
{
    M::TType type;
    if (id == kNoValue)
        return type;
    M::TObject found = LoadObject(em, StaticTypeOf<OrmModel::OrmAttribute::AttributeType>(), id);
    if (!found.IsEmpty())
        type.Attach(dynamic_cast<OrmModel::CAttributeType*>(found.Get()));
    return type;
}

// The attribute of an id for the operations whose text is free: a missing one fails before
// anything is written.
M::TAttribute RequireAttribute(M::TEm& em, int32_t id)
{
    M::TAttribute attribute = LoadAttribute(em, id);
    if (attribute.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Unknown attribute with id [%d]", id));
    }
    return attribute;
}

std::string ClassNameOf(const Quenta::Orm::IOrmObject& object)
{
    return Quenta::DemangleTypeName(typeid(object));
}

IOrmAttributable& Attributable(M::TObject object)
{
    IOrmAttributable* pAttributable = dynamic_cast<IOrmAttributable*>(object.Get());
    if (pAttributable == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid object type [%s]. This type doesn't support IOrmAttributable.",
                     ClassNameOf(*object.Get()).c_str()));
    }
    return *pAttributable;
}

OrmModel::TSingle<OrmModel::CProject> ProjectOf(M::TEm& em, M::TObject object)
{
    OrmModel::TSingle<OrmModel::CProject> project;
    M::TObject found = object;
    if (object->GetObjectType() != StaticTypeOf<PM::Project>())
        found =
            OrmModel::FetchRepository<OrmModel::CProjectRepository>(em).GetAssociatedObjectByType(
                object, StaticTypeOf<PM::Project>());
    if (!found.IsEmpty())
        project.Attach(dynamic_cast<OrmModel::CProject*>(found.Get()));
    if (project.IsEmpty())
        Throw(Failure(L"Invalid project"));
    return project;
}

M::TCfg ConfigurationOf(OrmModel::TSingle<OrmModel::CProject> project)
{
    M::TCfg projectCfg = project->GetProjectCfg(false);
    if (projectCfg.IsEmpty())
        Throw(Failure(L"Invalid projectCfg"));
    return projectCfg;
}

// Decimal digits after optional blanks and a sign, up to the first other character; none read 0.
int32_t ReadId(const M::WString& token)
{
    if (token.IsNull())
        return kNoValue;
    return static_cast<int32_t>(std::wcstol(token.c_str(), nullptr, 10));
}

} // namespace

M::TAttribute COrmAttributeManipulator::GetObjectRootAttribute(TEm&, TObject object)
{
    if (object.IsEmpty())
        Throw(Failure(L"Invalid ORM Object. Object can't be NULL"));
    return Attributable(object).GetOrmAttributes();
}

M::TAttribute COrmAttributeManipulator::GetOrCreateObjectRootAttribute(TEm& em, TObject object)
{
    if (object.IsEmpty())
        Throw(Failure(L"Can't create root attribute for NULL object"));
    IOrmAttributable& attributable = Attributable(object);
    TAttribute root = attributable.GetOrmAttributes();
    if (!root.IsEmpty())
        return root;
    // An inheritance child has nowhere to keep a root: a new one would be lost at once.
    if (object->GetObjectType() == StaticTypeOf<PM::InheritanceChild>()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Object [%s] keeps no ORM attributes", ClassNameOf(*object.Get()).c_str()));
    }
    OrmModel::TSingle<OrmModel::CProject> project = ProjectOf(em, object);
    TCfg projectCfg = ConfigurationOf(project);
    TType rootType = GetRootAttributeType(em, projectCfg, object);

    root.CreateIfEmpty();
    root->SetAttributeType(rootType);
    root->SetOwnerProject(project);
    em.Attach(root.Get());
    // A failure rolls back, so the connection never stays inside the transaction.
    Services::COrmTransactionScope scope(em, Services::COrmTransactionScope::RollbackOnLeave);
    em.Flush();
    attributable.SetOrmAttributes(root);
    em.Attach(object.Get());
    em.Flush();
    scope.Commit();
    return root;
}

M::TAttribute COrmAttributeManipulator::GetOrCreateObjectRootAttribute(TEm& em,
                                                                       const char* staticObjectType,
                                                                       int32_t objectId)
{
    TObject object;
    if (staticObjectType != nullptr)
        object = OrmModel::FetchRepository<OrmModel::CProjectRepository>(em).GetObjectById(
            staticObjectType, objectId);
    if (object.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid object [%s] with id [%d]",
                     staticObjectType != nullptr ? staticObjectType : "(NULL)", objectId));
    }
    return GetOrCreateObjectRootAttribute(em, object);
}

M::TType COrmAttributeManipulator::GetRootAttributeType(TEm& em, TCfg projectCfg,
                                                        const char* staticObjectType)
{
    if (staticObjectType == nullptr)
        Throw(Failure(L"Invalid object type. Object type can't be NULL"));
    return OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(em)
        .GetRootAttributeTypeByObjectType(projectCfg, staticObjectType, true);
}

M::TType COrmAttributeManipulator::GetRootAttributeType(TEm& em, TCfg projectCfg, TObject object)
{
    if (object.IsEmpty())
        Throw(Failure(L"Invalid ORM Object. Object can't be NULL"));
    return GetRootAttributeType(em, projectCfg, object->GetObjectType());
}

M::TType COrmAttributeManipulator::GetRootAttributeType(TEm& em, TObject object)
{
    if (object.IsEmpty())
        Throw(Failure(L"Invalid ORM Object. Object can't be NULL"));
    TCfg projectCfg = ConfigurationOf(ProjectOf(em, object));
    return GetRootAttributeType(em, projectCfg, object);
}

M::TAttribute COrmAttributeManipulator::CreateChildAttribute(TEm& em, TAttribute parent,
                                                             TType attributeType, bool bFlush)
{
    TAttribute child;
    child.CreateIfEmpty();
    child->SetAttributeType(attributeType);
    // Owner project and root come with the parent.
    child->SetParentAttribute(parent);
    em.Attach(child.Get());
    if (bFlush)
        em.Flush();
    return child;
}

M::TAttribute COrmAttributeManipulator::AddChildAttribute(TEm& em, int32_t parentId,
                                                          int32_t attributeTypeId, bool bFlush)
{
    TAttribute parent = LoadAttribute(em, parentId);
    TType type = LoadType(em, attributeTypeId);
    if (parent.IsEmpty() || type.IsEmpty()) {
        Throw(WithTitle(L"Invalid input params for CPropertyEditorService::AddChildAttribute",
                        Quenta::exception(true) << Quenta::MakeErrorMessage(
                            L"One of attributes is null: AttrTypeId: %d, AttrId: %d",
                            attributeTypeId, parentId)));
    }
    return CreateChildAttribute(em, parent, type, bFlush);
}

M::TAttribute COrmAttributeManipulator::AddChildAttributePath(TEm& em, TAttribute parent,
                                                              WString path, bool bFlush)
{
    if (path.IsNullOrEmpty())
        return parent;
    const String::CStringTokenizer tokens(path.c_str(), L"/", nullptr, true);
    TAttribute current = parent;
    for (int i = 0; i < tokens.GetTokenCount(); ++i) {
        const WString token = tokens.GetToken(i);
        TType type = LoadType(em, ReadId(token));
        if (type.IsEmpty()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Integrity error in attribute tree. Unknown attribute type [%ts]",
                         token.c_str()));
        }
        current = CreateChildAttribute(em, current, type, false);
    }
    if (bFlush)
        em.Flush();
    return current;
}

M::TAttribute COrmAttributeManipulator::AddChildAttributePath(TEm& em, int32_t parentId,
                                                              WString path, bool bFlush)
{
    TAttribute parent = LoadAttribute(em, parentId);
    if (parent.IsEmpty()) {
        Throw(WithTitle(L"Invalid input params for CPropertyEditorService::AddChildAttributePath",
                        Quenta::exception(true) << Quenta::MakeErrorMessage(
                            L"attributes is null: AttrId: %d", parentId)));
    }
    return AddChildAttributePath(em, parent, path, bFlush);
}

int32_t COrmAttributeManipulator::AddChildAttributePathWithValue(TEm& em, TAttribute parent,
                                                                 WString path, WString value,
                                                                 bool bFlush)
{
    TAttribute last = AddChildAttributePath(em, parent, path, false);
    return SetAttributeValue(em, last, value, bFlush);
}

int32_t COrmAttributeManipulator::AddChildAttributePathWithValue(TEm& em, int32_t parentId,
                                                                 WString path, WString value,
                                                                 bool bFlush)
{
    TAttribute last = AddChildAttributePath(em, parentId, path, false);
    return SetAttributeValue(em, last, value, bFlush);
}

M::TAttribute COrmAttributeManipulator::FindChildAttributeByType(TEm& em, TAttribute parent,
                                                                 TType attributeType)
{
    if (parent.IsEmpty())
        return TAttribute();
    if (parent->IsChildAttributesLoaded()) {
        OrmModel::TCollection<OrmModel::CAttribute> children = parent->GetChildAttributes(false);
        for (const auto* pElement : children) {
            auto* pChild = dynamic_cast<OrmModel::CAttribute*>(pElement->m_pElement);
            if (pChild != nullptr && pChild->GetAttributeType(false).Get() == attributeType.Get()) {
                TAttribute found;
                found.Attach(pChild);
                return found;
            }
        }
        return TAttribute();
    }
    if (parent->GetId() == kNoValue)
        return TAttribute();
    return OrmModel::FetchRepository<OrmModel::CAttributeRepository>(em).GetChildByAttributeType(
        parent, attributeType);
}

int32_t COrmAttributeManipulator::SetAttributeValue(TEm& em, TAttribute attribute, WString value,
                                                    bool bFlush)
{
    if (attribute.IsEmpty()) {
        Throw(WithTitle(L"Invalid input params for CPropertyEditorService::SetAttributeValue",
                        Quenta::exception(true) << Quenta::MakeErrorMessage(
                            L"attributes is null: AttrId: %d", kNoValue)));
    }
    attribute->SetValue(value);
    em.Attach(attribute.Get());
    if (bFlush)
        em.Flush();
    return attribute->GetId();
}

int32_t COrmAttributeManipulator::SetAttributeValue(TEm& em, int32_t attributeId, WString value,
                                                    bool bFlush)
{
    if (attributeId == kNoValue) {
        Throw(WithTitle(L"Invalid input params for CPropertyEditorService::SetAttributeValue",
                        Quenta::exception(true) << Quenta::MakeErrorMessage(
                            L"attributes is null: AttrId: %d", attributeId)));
    }
    return SetAttributeValue(em, LoadAttribute(em, attributeId), value, bFlush);
}

bool COrmAttributeManipulator::SetAttributeKey(TEm& em, TAttribute attribute, WString key)
{
    if (attribute.IsEmpty())
        Throw(Failure(L"Can't set the key of a NULL attribute"));
    attribute->SetKey(key);
    em.Attach(attribute.Get());
    em.Flush();
    return true;
}

bool COrmAttributeManipulator::SetAttributeKey(TEm& em, int32_t attributeId, WString key)
{
    return SetAttributeKey(em, RequireAttribute(em, attributeId), key);
}

bool COrmAttributeManipulator::MoveWithAtribute(TEm& em, TAttribute attribute,
                                                TenmMoveType moveType)
{
    if (attribute.IsEmpty())
        Throw(Failure(L"Can't move a NULL attribute"));
    bool bForward = true;
    int limit = -1;
    switch (moveType) {
    case MoveUp:
        bForward = false;
        limit = 2;
        break;
    case MoveDown:
        limit = 2;
        break;
    case MoveLast:
        break;
    case MoveFirst:
        bForward = false;
        break;
    }
    OrmModel::CAttributeRepository& repository =
        OrmModel::FetchRepository<OrmModel::CAttributeRepository>(em);
    if (attribute->GetKey().IsNullOrEmpty())
        repository.ReorderParentAttributeKeys(attribute);
    OrmModel::TCollection<OrmModel::CAttribute> rows =
        OrmModel::FetchRepository<OrmModel::CAttributeRepository>(em).GetSiblingsFromKey(
            attribute, bForward, limit);
    std::vector<OrmModel::CAttribute*> siblings;
    for (const auto* pElement : rows)
        siblings.push_back(dynamic_cast<OrmModel::CAttribute*>(pElement->m_pElement));
    if (siblings.empty())
        Throw(Failure(L"Integrity error in attribute key system [returned zero items]"));
    OrmModel::CAttribute* pMoved = siblings.front();
    for (std::size_t i = 1; i < siblings.size(); ++i) {
        OrmModel::CAttribute* pOther = siblings[i];
        const WString movedKey = pMoved->GetKey();
        pMoved->SetKey(pOther->GetKey());
        pOther->SetKey(movedKey);
        em.Attach(pMoved);
        em.Attach(pOther);
    }
    em.Flush();
    return true;
}

bool COrmAttributeManipulator::MoveWithAtribute(TEm& em, int32_t attributeId, TenmMoveType moveType)
{
    return MoveWithAtribute(em, RequireAttribute(em, attributeId), moveType);
}

bool COrmAttributeManipulator::RemoveAttribute(TEm& em, TAttribute attribute, bool bKeepRoot)
{
    if (attribute.IsEmpty())
        Throw(Failure(L"Can't remove a NULL attribute"));
    TAttribute parent = attribute->GetParentAttribute(false);
    em.Remove(attribute.Get());
    em.Flush();
    if (!parent.IsEmpty())
        RemoveIfEmpty(em, parent, bKeepRoot);
    return true;
}

bool COrmAttributeManipulator::RemoveAttribute(TEm& em, int32_t attributeId, bool bKeepRoot)
{
    return RemoveAttribute(em, RequireAttribute(em, attributeId), bKeepRoot);
}

bool COrmAttributeManipulator::RemoveAttribute(TEm& em, TAttribute attribute)
{
    return RemoveAttribute(em, attribute, false);
}

bool COrmAttributeManipulator::RemoveIfEmpty(TEm& em, TAttribute attribute, bool bKeepRoot)
{
    TAttribute parent = attribute->GetParentAttribute(false);
    if (parent.IsEmpty() && bKeepRoot)
        return true;
    TType type = attribute->GetAttributeType(false);
    if (type.IsEmpty())
        return true;
    const COrmAttributeDataType dataType = type->GetDataType();
    if (!dataType.IsStruct() && !dataType.IsContainer())
        return true;
    if (!parent.IsEmpty() && parent->GetAttributeType(false)->GetDataType().IsContainer())
        return false;
    if (OrmModel::FetchRepository<OrmModel::CAttributeRepository>(em).GetChildCount(attribute) > 0)
        return true;
    return RemoveAttribute(em, attribute, bKeepRoot);
}

} // namespace Logic
