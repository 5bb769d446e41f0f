// The field pairs of a relation, as the association and the many-to-many services edit them:
// a field on the owner side (made from the field template for a new pair) that refers to a
// field of the other side. Each service names its own columns of the row's entity, its field
// template and its translation context; the pair objects are linked by the caller's step.
#pragma once

#include <Services/ModelObjects/datapackcolumns.h>
#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/relationservicetools.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace OrmModel
{
class CEntity;
class CField;
} // namespace OrmModel

namespace Services
{
namespace ModelServiceTools
{

// A column's caption and note in the editor's grid, from the service's translation context.
struct stPairColumnTitle {
    const wchar_t* column;
    const wchar_t* caption;
    const wchar_t* note;
    bool bLast;
};

class CRelationFieldPairs
{
public:
    typedef OrmModel::TSingle<OrmModel::CField> TField;
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;

    // ids: the row's hidden ids, the last one its entity's; marks: hidden texts of a new pair;
    // receiver: the root row's id of the entity that receives new fields; postfix: the mark
    // that follows the entity's name where new names are proposed.
    CRelationFieldPairs(const char* context, const wchar_t* selector,
                        std::vector<const wchar_t*> ids, const wchar_t* entityName,
                        std::vector<const wchar_t*> marks, const wchar_t* receiver,
                        const wchar_t* postfix = nullptr);

    // The stored pairs: the row's ids and entity name, the referenced field and the owner field;
    // then the titles.
    void DefinePairColumns(Quenta::Services::CDatapack& datapack,
                           Quenta::Services::TenmColumnType entityNameKind,
                           std::initializer_list<stPairColumnTitle> titles) const;
    // New pairs: "deleted", the ids and entity name, the owner field name, the referenced field
    // (its name editable when asked), the marks and the receiver; then the titles and the
    // receiver's id on the root row.
    void DefineNewPairColumns(Quenta::Services::CDatapack& datapack, bool bInverseFieldEditable,
                              std::initializer_list<stPairColumnTitle> titles,
                              std::int32_t receiverId) const;
    void SetTitles(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<stPairColumnTitle> titles) const;

    // The entity's key fields as "inverseFieldId" and "inverseFieldName" with the entity's id
    // and name; more runs after the selections, before the conditions.
    Quenta::Orm::CQueryBuilder
    KeyFieldsQuery(Quenta::Orm::IOrmEntityManager& manager, std::int32_t entityId,
                   const std::function<void(Quenta::Orm::CQueryBuilder&)>& more) const;
    // The stored pairs of the builder's query appended: the row's ids but the last from the
    // sources, the referenced field "referenced", the owner field "owner" and the entity
    // "entity".
    void AppendPairs(Quenta::Orm::CQueryBuilder& builder, std::initializer_list<stColumnSource> ids,
                     const wchar_t* referenced, const wchar_t* owner, const wchar_t* entity,
                     Quenta::Services::CDatapack& datapack) const;
    // A row for a pair the user adds, naming the entity; throws when there is none.
    boost::shared_ptr<Quenta::Services::CDatapackRow>
    AddEmptyRow(Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
                std::int32_t entityId) const;
    // The receiver kept on the datapack's root row; kNoId when there is none.
    std::int32_t Receiver(Quenta::Services::CDatapack& datapack) const;
    // The receiver of the row's datapack; kNoId for a row of none.
    std::int32_t Receiver(Quenta::Services::CDatapackRow& row) const;

    // The row's "ownerFieldName" from the pairs' field template, free in the templates' entity
    // and among the other proposals of the row's datapack.
    void ProposeName(CModelObjectTemplateService& templates,
                     Quenta::Services::CDatapackRow& row) const;
    // The same with the templates of the entity that receives the field.
    void ProposeName(Quenta::Orm::IOrmEntityManager& manager, const TEntity& receiving,
                     Quenta::Services::CDatapackRow& row) const;
    // Each row's, the dropped ones too, with the templates of the entity that receives the fields;
    // nothing is made for a datapack without rows.
    void ProposeNames(Quenta::Orm::IOrmEntityManager& manager, const TEntity& receiving,
                      Quenta::Services::CDatapack& datapack) const;

    // Every row not dropped must name both fields ("(NULL)" names none when asked); check
    // sees each of those rows too. Gives their number.
    int ValidateNames(Quenta::Services::CDatapack& datapack,
                      Quenta::Services::CValidatorResultHolder& result, bool bNullMarkIsNone,
                      const std::function<void(Quenta::Services::CDatapackRow&)>& check) const;

    // Every row not dropped is checked (its referenced field, then link) before anything is
    // made, so a failing row leaves nothing queued; then each row's field is made in the
    // receiving entity from the template, given what set gives it, and its pair of TLink made by
    // link, in one flush.
    template <class TLink>
    void CommitNewPairs(
        Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
        const TEntity& receiving, const std::function<void(OrmModel::CField&)>& set,
        const std::function<std::function<void(TLink&)>(Quenta::Services::CDatapackRow&)>& link)
        const
    {
        CModelObjectTemplateService templates(ObjectOf(receiving), manager);
        struct stPair {
            TField referenced;
            WString name;
            std::function<void(TLink&)> link;
        };
        std::vector<stPair> pairs;
        ForEachKeptRow(datapack, [&](Quenta::Services::CDatapackRow& row) {
            const WString name = Current(row, L"ownerFieldName");
            const TField referenced = RequireReferencedField(manager, row);
            pairs.push_back({referenced, name, link(row)});
        });
        for (stPair& pair : pairs) {
            const TField created = MakeField(manager, templates, pair.name, pair.referenced, set);
            OrmModel::TSingle<TLink> made;
            made.CreateIfEmpty();
            pair.link(*made);
            made->SetFromField(created);
            made->SetToField(pair.referenced);
            manager.Attach(made.Get());
        }
        manager.Flush();
    }

    // Each row, the dropped ones too, or only those not dropped.
    static void ForEachRow(Quenta::Services::CDatapack& datapack,
                           const std::function<void(Quenta::Services::CDatapackRow&)>& each,
                           bool bSkipDropped = false);

private:
    // The entity as an ORM object; defined where the entity's class is complete, so that no unit
    // sees the conversion tested against a declaration alone.
    static Quenta::Orm::COrmObjectSingleContainer ObjectOf(const TEntity& entity);
    static void ForEachKeptRow(Quenta::Services::CDatapack& datapack,
                               const std::function<void(Quenta::Services::CDatapackRow&)>& each);
    TField MakeField(Quenta::Orm::IOrmEntityManager& manager,
                     CModelObjectTemplateService& templates, const WString& name,
                     const TField& like, const std::function<void(OrmModel::CField&)>& set) const;

    const char* m_context;
    const wchar_t* m_selector;
    std::vector<const wchar_t*> m_ids;
    const wchar_t* m_entityName;
    std::vector<const wchar_t*> m_marks;
    const wchar_t* m_receiver;
    const wchar_t* m_postfix;
};

} // namespace ModelServiceTools
} // namespace Services
