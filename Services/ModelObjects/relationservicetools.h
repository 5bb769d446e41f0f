// What the editing services of associations, many-to-many associations and inheritances share:
// datapack columns and query results, lookups by id, the editor's provisional objects, element
// templates, and the proposed names and made fields of new field pairs.
#pragma once

#include <Services/ModelObjects/datapackcolumns.h>
#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/modelcontainers.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace OrmModel
{
class CEntity;
class CField;
class CProject;
} // namespace OrmModel

namespace Quenta
{
class CXmlManipulator;
namespace Database
{
class CDataResult;
} // namespace Database
} // namespace Quenta

namespace Services
{
namespace ModelServiceTools
{

// A new row of the datapack with those cells set, as current and as original value.
void AddRowOfCells(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<std::pair<const wchar_t*, WString>> cells);
// The datapack, its columns defined when it has none, emptied.
void EmptyDatapack(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns);
// The datapack, its columns defined by the service's init when it has none, emptied when asked.
template <class TService>
void PrepareDatapack(Quenta::Services::CDatapack& datapack, TService& service,
                     bool (TService::*init)(Quenta::Services::CDatapack&), bool bClear)
{
    if (!datapack.HasColumns())
        (service.*init)(datapack);
    if (bClear)
        datapack.Clear(true);
}
// The datapack emptied with a hidden "id" of that type and a visible "name"; an empty row when
// asked.
void DefineIdAndName(Quenta::Services::CDatapack& datapack,
                     Quenta::Services::TenmColumnDataType idType, bool bAddEmptyRow);
// The emptied datapack given the rows that generate gives for the object made for the editor's
// choice, else one row of the chosen cells; then the first row's flag column, "true" or "false".
void FillChoiceDatapack(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns,
                        std::int32_t madeId, const std::function<void(std::int32_t)>& generate,
                        std::initializer_list<std::pair<const wchar_t*, WString>> cells,
                        const wchar_t* flagColumn, bool bFlag);
// The rows of the result appended to the datapack.
void AppendResult(const Quenta::Database::CDataResult& result,
                  Quenta::Services::CDatapack& datapack);
// The builder's rows, all of them.
boost::shared_ptr<Quenta::Database::CDataResult> AllRows(Quenta::Orm::CQueryBuilder& builder);
// The builder's rows, all of them, appended to the datapack.
void CopyQueryResult(Quenta::Orm::CQueryBuilder& builder, Quenta::Services::CDatapack& datapack);

// The condition that the tag's attribute of the alias compares to the value by the operator.
template <class Tag>
void WhereIs(Quenta::Orm::CQueryBuilder& builder, const wchar_t* alias,
             const Quenta::CVariantValue& value,
             Quenta::Orm::Operators::TenmExpressionOperator comparison)
{
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<Tag>(), WString(alias),
                                              value, comparison, 0);
}
template <class Tag>
void WhereEqual(Quenta::Orm::CQueryBuilder& builder, const wchar_t* alias,
                const Quenta::CVariantValue& value)
{
    WhereIs<Tag>(builder, alias, value, Quenta::Orm::Operators::enmOperatorEqual);
}

// Throws the message of the format and its arguments when the check failed.
template <class... TArgs> void ThrowIf(bool bFailed, const wchar_t* format, TArgs... args)
{
    if (bFailed)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(format, args...));
}

template <class TRepository> auto FindById(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<TRepository>(manager).GetById(id);
}

// The object of the id; none, and no lookup, for no id.
template <class TRepository> auto FindIfId(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return id == kNoId ? decltype(FindById<TRepository>(manager, id))()
                       : FindById<TRepository>(manager, id);
}

// Throws "Can't find <kind> with ID = <id>" when there is none.
template <class TRepository>
auto RequireById(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id, const wchar_t* kind)
{
    auto object = FindById<TRepository>(manager, id);
    ThrowIf(object.IsEmpty(), L"Can't find %ls with ID = %d", kind, id);
    return object;
}

// The objects attached, in that order, and flushed together.
template <class... TObjects>
void AttachAndFlush(Quenta::Orm::IOrmEntityManager& manager, const TObjects&... objects)
{
    (manager.Attach(objects.Get()), ...);
    manager.Flush();
}

OrmModel::TSingle<OrmModel::CEntity> FindEntity(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t id);
// The project's entity of that name; none for no project.
OrmModel::TSingle<OrmModel::CEntity>
FindEntityByName(Quenta::Orm::IOrmEntityManager& manager, const WString& name,
                 const OrmModel::TSingle<OrmModel::CProject>& project);
// The same for the project of the id.
OrmModel::TSingle<OrmModel::CEntity> FindEntityByName(Quenta::Orm::IOrmEntityManager& manager,
                                                      const WString& name, std::int32_t projectId);
// Throws "Error, can't get owner entity [<id>]" when there is none.
OrmModel::TSingle<OrmModel::CEntity> RequireOwnerEntity(Quenta::Orm::IOrmEntityManager& manager,
                                                        std::int32_t id);
// The entity's name; the null text for no entity.
WString NameOf(const OrmModel::TSingle<OrmModel::CEntity>& entity);
// The text, or "(NULL)" for the null text, for messages.
const wchar_t* TextOrNullMark(const WString& text);

// The stored object of the id when there is one, else the one that make gives; throws
// "<kind> is NULL. Invalid <kind> ID = [<shown>]" when there is none.
template <class TRepository, class TMake>
auto StoredOrMade(Quenta::Orm::IOrmEntityManager& manager, bool bStored, std::int32_t id,
                  const wchar_t* kind, const wchar_t* shown, const TMake& make)
{
    const auto object = bStored ? FindById<TRepository>(manager, id) : make();
    ThrowIf(object.IsEmpty(), L"%ls is NULL. Invalid %ls ID = [%ls]", kind, kind, shown);
    return object;
}
// The same for an id, stored unless it is none.
template <class TRepository, class TMake>
auto StoredOrMade(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id, const wchar_t* kind,
                  const TMake& make)
{
    return StoredOrMade<TRepository>(manager, id != kNoId, id, kind, std::to_wstring(id).c_str(),
                                     make);
}
// The same for the id that the row's "id" names, stored unless it is empty.
template <class TRepository, class TMake>
auto RowObject(Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapackRow& row,
               const wchar_t* kind, const TMake& make)
{
    const WString idText = Current(row, L"id");
    return StoredOrMade<TRepository>(manager, !idText.IsNullOrEmpty(), ReadId(idText), kind,
                                     TextOrNullMark(idText), make);
}

// "id" and "name" of the project's entities by name, after an empty row when asked.
bool FillProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack, std::int32_t projectId,
                                 bool bAddEmptyRow);

// Whether this editor proposed the object of that uuid and kind and nobody committed it yet.
bool IsProvisional(Quenta::Orm::IOrmEntityManager& manager, const char* kind, const WString& uuid);

void RegisterProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                      const WString& uuid);
// The object, when this editor made it and there is one, registered as its proposal.
template <class T>
void RegisterIfMade(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                    const OrmModel::TSingle<T>& object, bool bMade)
{
    if (bMade && !object.IsEmpty())
        RegisterProposal(manager, kind, object->GetUuid());
}
// Flushes the new proposal and registers it as this editor's of that kind; its id, or kNoId
// when none was made.
template <class T>
std::int32_t StoreProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                           const OrmModel::TSingle<T>& created)
{
    manager.Flush();
    if (created.IsEmpty())
        return kNoId;
    RegisterProposal(manager, kind, created->GetUuid());
    return created->GetId();
}

// Removes a proposal of this editor: unregistered, alsoRemove done, removed and flushed. Any
// other object is the user's: "<label> [<id>] is no proposal of this editor and is not
// removed" is thrown before anything changes.
void DiscardProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                     Quenta::Orm::IOrmObject* pObject, const WString& uuid, const wchar_t* label,
                     std::int32_t id, const std::function<void()>& alsoRemove);

// The previous proposal of that id discarded, with alsoRemove(previous) when it is given; a
// previous id that names no object leaves nothing to discard. Whether there was one.
template <class TRepository, class TAlsoRemove = std::nullptr_t>
bool DiscardPrevious(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                     const wchar_t* label, std::int32_t previousId,
                     const TAlsoRemove& alsoRemove = nullptr)
{
    const auto previous = FindIfId<TRepository>(manager, previousId);
    if (previous.IsEmpty())
        return false;
    std::function<void()> also;
    if constexpr (!std::is_same<TAlsoRemove, std::nullptr_t>::value)
        also = [&]() { alsoRemove(previous); };
    DiscardProposal(manager, kind, previous.Get(), previous->GetUuid(), label, previousId, also);
    return true;
}

void UnregisterProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                        const WString& uuid);
// The object, when there is one, is no proposal of that kind any more.
template <class T>
void ForgetProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                    const OrmModel::TSingle<T>& object)
{
    if (!object.IsEmpty())
        UnregisterProposal(manager, kind, object->GetUuid());
}
// Removes the object, no proposal of that kind any more.
template <class T>
void ForgetAndRemove(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                     const OrmModel::TSingle<T>& object)
{
    ForgetProposal(manager, kind, object);
    manager.Remove(object.Get());
}
// Removes the object when it is this editor's proposal of that kind, unregistered first.
template <class T>
void RemoveIfProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                      const OrmModel::TSingle<T>& object)
{
    if (object.IsEmpty() || !IsProvisional(manager, kind, object->GetUuid()))
        return;
    UnregisterProposal(manager, kind, object->GetUuid());
    manager.Remove(object.Get());
}

// A row of a field-pair datapack that the user dropped ("deleted").
bool IsDropped(Quenta::Services::CDatapackRow& row);
void MarkDropped(Quenta::Services::CDatapackRow& row);
// The current "ownerFieldName" of the datapack's other rows that are not dropped.
std::set<std::wstring> OtherProposals(Quenta::Services::CDatapackRow& row);
// The owner field name that the template proposes for the row's "inverseFieldName" of the
// inverse entity, free of the other rows' names, set as the row's "ownerFieldName".
void ProposeOwnerFieldName(CModelObjectTemplateService& templates,
                           Quenta::Services::CDatapackRow& row, const WString& inverseEntity,
                           const wchar_t* selector);
// The referenced field of the row's "inverseFieldId"; throws when there is none.
OrmModel::TSingle<OrmModel::CField> RequireReferencedField(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapackRow& row);
// A new field of that name from the "field" template of the selector; empty when it makes none.
OrmModel::TSingle<OrmModel::CField> FieldByTemplate(CModelObjectTemplateService& templates,
                                                    const wchar_t* selector, const WString& name);
// A new field of that name from the "field" template, given what set gives it and then the
// type and size of the referenced field, and attached; throws when the template makes none.
OrmModel::TSingle<OrmModel::CField>
CreateFieldLike(Quenta::Orm::IOrmEntityManager& manager, CModelObjectTemplateService& templates,
                const wchar_t* selector, const WString& name,
                const OrmModel::TSingle<OrmModel::CField>& like,
                const std::function<void(OrmModel::CField&)>& set);

// The template marks, each with its value.
CModelObjectTemplateService::TParams
Marks(std::initializer_list<std::pair<const wchar_t*, WString>> marks);
// The root attribute's value; empty text for no root, no name or no such attribute.
WString RootAttribute(Quenta::CXmlManipulator& document, const WString& name);
// The element's template of the use case, with the marks that the templates hold, as the
// document.
void LoadTemplate(Quenta::CXmlManipulator& document, CModelObjectTemplateService& templates,
                  const wchar_t* element, const wchar_t* useCase);
// The object that the document's root describes, made below the parent.
Quenta::Orm::COrmObjectSingleContainer
CreateFromDocument(Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager,
                   const Quenta::Orm::COrmObjectSingleContainer& parent);
// The object of type T that the document's root describes, made below the parent; empty for a
// root of another kind.
template <class T>
OrmModel::TSingle<T> CreateFromDocumentAs(Quenta::CXmlManipulator& document,
                                          Quenta::Orm::IOrmEntityManager& manager,
                                          const Quenta::Orm::COrmObjectSingleContainer& parent)
{
    OrmModel::TSingle<T> object;
    object.Attach(CreateFromDocument(document, manager, parent).Get());
    return object;
}
// What the element's "update" template with the marks reads back for the object below the
// parent.
Quenta::Orm::COrmObjectSingleContainer
ReadByUpdateTemplate(Quenta::Orm::IOrmEntityManager& manager,
                     const Quenta::Orm::COrmObjectSingleContainer& parent, const wchar_t* element,
                     const CModelObjectTemplateService::TParams& marks,
                     const Quenta::Orm::COrmObjectSingleContainer& object);
// Throws "Invalid template function loader. Integrity error..." when a template read gave
// another object than the one it updated.
void RequireSameObject(const Quenta::Orm::IOrmObject* read, const Quenta::Orm::IOrmObject* object);

// Applies the update template to the object; what it reads back must be that object.
template <class T>
void UpdateByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                      const Quenta::Orm::COrmObjectSingleContainer& parent, const wchar_t* element,
                      const CModelObjectTemplateService::TParams& marks,
                      const OrmModel::TSingle<T>& object)
{
    OrmModel::TSingle<T> updated;
    updated.Attach(ReadByUpdateTemplate(manager, parent, element, marks,
                                        Quenta::Orm::COrmObjectSingleContainer(object))
                       .Get());
    RequireSameObject(updated.Get(), object.Get());
}

} // namespace ModelServiceTools
} // namespace Services
