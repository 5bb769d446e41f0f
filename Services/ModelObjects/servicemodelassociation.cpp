#include <Services/ModelObjects/servicemodelassociation.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/provisionalobjects.h>
#include <Services/ModelObjects/relationfieldpairs.h>
#include <Services/ModelObjects/relationservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/repositoryassociation.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <string>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CAssociationModelService";
const char kConstants[] = "Constants::Model";
const char kProvisionalKind[] = "Association";

typedef CAssociationModelService::TAssociation TAssociation;
typedef CAssociationModelService::TEntity TEntity;
typedef OrmModel::TSingle<OrmModel::CField> TField;
typedef OrmModel::TSingle<OrmModel::CModule> TModule;
typedef OrmModel::ProjectModel PM;

const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Caption of the association."},
        {L"description", L"string", nullptr,
         L"Association description. Will not be exported to the definition files."},
        {L"aliasInverse", L"string", L"inverse-alias", L"Inverse Alias."},
        {L"aliasOwner", L"string", L"owner-alias", L"Owner alias."},
        {L"visSplitted", L"bool-nn", L"split",
         L"When true, association connector will be drawn as rwo divided parts."},
    };
    return attributes;
}

TAssociation FindAssociation(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return FindById<OrmModel::CAssociationRepository>(manager, id);
}

TAssociation RequireAssociation(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return RequireById<OrmModel::CAssociationRepository>(manager, id, L"Association");
}

WString Quoted(const wchar_t* text)
{
    return WString((std::wstring(L"'") + text + L"'").c_str());
}

// A pair's row names the inverse entity; new fields go to the owner entity.
const CRelationFieldPairs& Pairs()
{
    static const CRelationFieldPairs pairs(kContext, L"association-field", {L"inverseEntityId"},
                                           L"inverseEntityName", {}, L"ownerEntityId");
    return pairs;
}

} // namespace

// ---- The association datapack

bool CAssociationModelService::InitAssociationDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    DefineColumn(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"projectId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineRelationEndColumns(datapack, L"aliasInverse", L"aliasOwner");
    DefineColumn(datapack, L"associationTypeId", enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumn(datapack, L"associationTypeName", enmColumnDataTypeString, enmColumnTypeNormal);
    DefineColumn(datapack, L"associationParentConnectionId", enmColumnDataTypeString,
                 enmColumnTypeHidden);
    DefineColumn(datapack, L"associationParentConnectionName", enmColumnDataTypeString,
                 enmColumnTypeNormal);
    DefineColumn(datapack, L"visSplitted", enmColumnDataTypeBool, enmColumnTypeNormal);
    return true;
}

bool CAssociationModelService::GenerateAssociationDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t associationId)
{
    typedef PM::Association A;
    if (!datapack.HasColumns())
        InitAssociationDatapack(datapack);
    datapack.Clear(true);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<A>(WString(L"a"));
    builder.Join<A::Associations::FromEntity>(WString(L"ef"), WString(L"a"));
    builder.Join<A::Associations::ToEntity>(WString(L"et"), WString(L"a"));
    WhereEqual<A::Id>(builder, L"a", Quenta::CVariantValue(associationId));
    builder.Select<A::Id>(WString(L"a"), WString(L"id"));
    builder.Select<A::OwnerProjectId>(WString(L"a"), WString(L"projectId"));
    builder.Select<A::Caption>(WString(L"a"), WString(L"caption"));
    builder.Select<A::Description>(WString(L"a"), WString(L"description"));
    builder.Select<A::OwnerAlias>(WString(L"a"), WString(L"aliasOwner"));
    builder.Select<A::InverseAlias>(WString(L"a"), WString(L"aliasInverse"));
    builder.Select<A::VisSplitted>(WString(L"a"), WString(L"visSplitted"));
    builder.Select<PM::Entity::Id>(WString(L"ef"), WString(L"entityOwnerId"));
    builder.Select<PM::Entity::Name>(WString(L"ef"), WString(L"entityOwnerName"));
    builder.Select<PM::Entity::Id>(WString(L"et"), WString(L"entityInverseId"));
    builder.Select<PM::Entity::Name>(WString(L"et"), WString(L"entityInverseName"));
    CopyQueryResult(builder, datapack);
    FillAssociationTypeColumns(manager, datapack, associationId);
    return true;
}

bool CAssociationModelService::FillAssociationTypeColumns(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& datapack,
                                                          std::int32_t associationId)
{
    typedef PM::Association A;
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<A>(WString(L"a"));
    builder.Join<A::Associations::AssociationFields>(WString(L"af"), WString(L"a"));
    builder.Join<PM::AssociationField::Associations::FromField>(WString(L"ff"), WString(L"af"));
    WhereEqual<A::Id>(builder, L"a", Quenta::CVariantValue(associationId));
    builder.SelectExpression(WString(L"sum(ifnull(ff.[unique],0))"), WString(L"isUnique"));
    builder.SelectExpression(WString(L"sum(ifnull(ff.[required],0))"), WString(L"isRequired"));
    boost::shared_ptr<Quenta::Database::CDataResult> result =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    const bool bUnique = ReadBool(result->GetFirstRowValue(L"isUnique"));
    const bool bRequired = ReadBool(result->GetFirstRowValue(L"isRequired"));
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(0);
    row->SetValue(WString(L"associationTypeId"), WString(bUnique ? L"one2one" : L"one2many"));
    row->SetValue(WString(L"associationTypeName"),
                  Tr(kConstants, bUnique ? L"one-to-one" : L"one-to-many"));
    row->SetValue(WString(L"associationParentConnectionId"),
                  WString(bRequired ? L"required" : L"optional"));
    row->SetValue(WString(L"associationParentConnectionName"),
                  Tr(kConstants, bRequired ? L"1:1-* (parent required)"
                                           : L"0:1-* (parent optional)"));
    return true;
}

bool CAssociationModelService::ApplyAssociationTypeToFields(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapackRow& row,
    std::int32_t associationId)
{
    const WString typeColumn(L"associationTypeId");
    const WString connectionColumn(L"associationParentConnectionId");
    const bool bTypeEdited = row.HasValue(typeColumn) && row.IsModified(typeColumn);
    const bool bConnectionEdited = row.HasValue(connectionColumn) && row.IsModified(connectionColumn);
    if (!bTypeEdited && !bConnectionEdited)
        return true;
    const int unique = Current(row, L"associationTypeId") == L"one2one" ? 1 : 0;
    const int required = Current(row, L"associationParentConnectionId") == L"required" ? 1 : 0;
    // Only 0/1 and the 32-bit id reach the statement text.
    Quenta::Database::CConnection& connection = *manager.GetConnection();
    connection.ExecuteQueryFormat(
        L"UPDATE [Field] SET [Unique] = %d, [Required] = %d, [tmpDirtyFlag] = 1  WHERE ID IN "
        L"(\tSELECT Field.id\tFROM Association   LEFT JOIN associationField ON "
        L"associationField.association_id = association.id   LEFT JOIN field ON field.id= "
        L"associationField.fromField_id   WHERE Association.ID = %d );",
        unique, required, associationId);
    connection.ExecuteQueryFormat(L"UPDATE Association SET [tmpDirtyFlag] = 1  WHERE ID = %d;",
                                  associationId);
    return true;
}

namespace
{

void FillChoices(Quenta::Services::CDatapack& datapack, bool bAddEmptyRow,
                 std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> choices)
{
    using namespace Quenta::Services;
    datapack.Clear(true);
    DefineColumn(datapack, L"id", enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumn(datapack, L"name", enmColumnDataTypeString, enmColumnTypeVisible);
    if (bAddEmptyRow)
        datapack.AddRow();
    for (const auto& choice : choices) {
        boost::shared_ptr<CDatapackRow> row = datapack.AddRow();
        row->SetValue(WString(L"id"), WString(choice.first));
        row->SetValue(WString(L"name"), Tr(kConstants, choice.second));
    }
}

} // namespace

bool CAssociationModelService::GenerateAssociationTypesDatapack(Quenta::Orm::IOrmEntityManager&,
                                                                Quenta::Services::CDatapack& datapack,
                                                                std::int32_t, bool bAddEmptyRow)
{
    FillChoices(datapack, bAddEmptyRow,
                {{L"one2many", L"one-to-many"}, {L"one2one", L"one-to-one"}});
    return true;
}

bool CAssociationModelService::GenerateParentConnectionsDatapack(
    Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapack& datapack, std::int32_t,
    bool bAddEmptyRow)
{
    FillChoices(datapack, bAddEmptyRow,
                {{L"required", L"1:1-* (parent required)"},
                 {L"optional", L"0:1-* (parent optional)"}});
    return true;
}

bool CAssociationModelService::InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t projectId,
                                                           bool bAddEmptyRow)
{
    return FillProjectEntitiesDatapack(manager, datapack, projectId, bAddEmptyRow);
}

void CAssociationModelService::CreateAssociationTemplateDocument(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity owner,
    TEntity inverse)
{
    if (!TemplateEntitiesPresent(document, {&owner, &inverse}))
        return;
    LoadCreateTemplate(
        document, manager, Quenta::Orm::COrmObjectSingleContainer(owner->GetModule(false)),
        L"association",
        Marks({{L"entity-owner", owner->GetName()}, {L"entity-inverse", inverse->GetName()}}));
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    // Set through the document, so any name stays one attribute value.
    root->SetAttribute(L"from", owner->GetName().c_str());
    root->SetAttribute(L"to", inverse->GetName().c_str());
}

CAssociationModelService::WString
CAssociationModelService::GetRootAttributeValue(Quenta::CXmlManipulator& document, WString name)
{
    return RootAttribute(document, name);
}

// ---- The entity's associations

bool CAssociationModelService::InitEntityAssociationsDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    DefineColumn(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"associationSide", enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumn(datapack, L"associationType", enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumn(datapack, L"associationTypeV", enmColumnDataTypeString, enmColumnTypeVisible);
    for (const wchar_t* name : {L"description", L"ownerEntity", L"inverseEntity"})
        DefineColumn(datapack, name, enmColumnDataTypeString, enmColumnTypeHidden);
    for (const wchar_t* name : {L"foreignEntity", L"ownerAlias", L"inverseAlias"})
        DefineColumn(datapack, name, enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumn(datapack, L"caption", enmColumnDataTypeString, enmColumnTypeHidden);
    datapack.Clear(true);
    datapack.SetColumnProperties(
        WString(L"associationTypeV"), Tr(kContext, L"Type"),
        Tr(kContext, L"Describes if the entity is in regards of this association the "
                     L"owner(local), inverse (foreign), or if it is the Many to Many  "
                     L"association."),
        3, false);
    datapack.SetColumnProperties(WString(L"foreignEntity"), Tr(kContext, L"Foreign Entity"),
                                 Tr(kContext, L"Foreign entity of the association."), 4, false);
    datapack.SetColumnProperties(WString(L"ownerAlias"), Tr(kContext, L"Owner Alias"),
                                 Tr(kContext, L"Alias referring the owner of the association."),
                                 4, false);
    datapack.SetColumnProperties(
        WString(L"inverseAlias"), Tr(kContext, L"Inverse Alias"),
        Tr(kContext, L"Alias referring to inverse entity of the association."), 4, true);
    return true;
}

bool CAssociationModelService::GenerateEntityAssociationsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t entityId, bool bClear)
{
    typedef PM::Association A;
    if (!datapack.HasColumns())
        InitEntityAssociationsDatapack(datapack);
    if (bClear)
        datapack.Clear(true);
    struct stSide {
        const wchar_t* side;
        const wchar_t* shown;
        Quenta::Orm::Operators::TenmExpressionOperator toOperator;
        bool bJoinTo;
        const wchar_t* foreignAlias;
    };
    // From = E always except for the foreign side, where To = E and From != E.
    const stSide sides[] = {
        {L"local", L"Local", Quenta::Orm::Operators::enmOperatorNotEqual, true, L"et"},
        {L"foreign", L"Foreign", Quenta::Orm::Operators::enmOperatorNotEqual, true, L"ef"},
        {L"recursive", L"Recursion", Quenta::Orm::Operators::enmOperatorEqual, false, L"ef"},
    };
    std::vector<Quenta::Orm::CQueryBuilder> queries;
    for (const stSide& side : sides) {
        Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
        const bool bForeign = std::wstring(side.side) == L"foreign";
        builder.From<A>(WString(L"a"));
        builder.Join<A::Associations::FromEntity>(WString(L"ef"), WString(L"a"));
        if (side.bJoinTo)
            builder.Join<A::Associations::ToEntity>(WString(L"et"), WString(L"a"));
        Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<A::FromEntityId>(), WString(L"a"),
                                Quenta::CVariantValue(entityId),
                                bForeign ? Quenta::Orm::Operators::enmOperatorNotEqual
                                         : Quenta::Orm::Operators::enmOperatorEqual,
                                0);
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<A::ToEntityId>(), WString(L"a"),
                                Quenta::CVariantValue(entityId),
                                bForeign ? Quenta::Orm::Operators::enmOperatorEqual
                                         : side.toOperator,
                                0);
        builder.Select<A::Id>(WString(L"a"), WString(L"id"));
        builder.Select<A::Caption>(WString(L"a"), WString(L"caption"));
        builder.Select<A::Description>(WString(L"a"), WString(L"description"));
        builder.Select<A::OwnerAlias>(WString(L"a"), WString(L"ownerAlias"));
        builder.Select<A::InverseAlias>(WString(L"a"), WString(L"inverseAlias"));
        builder.SelectExpression(Quoted(side.side), WString(L"associationSide"));
        builder.SelectExpression(Quoted(side.shown), WString(L"associationTypeV"));
        builder.SelectExpression(Quoted(L"association"), WString(L"associationType"));
        const WString inverse(side.bJoinTo ? L"et" : L"ef");
        builder.Select<PM::Entity::Name>(WString(L"ef"), WString(L"ownerEntity"));
        builder.Select<PM::Entity::Name>(inverse, WString(L"inverseEntity"));
        builder.Select<PM::Entity::Name>(WString(side.foreignAlias), WString(L"foreignEntity"));
        queries.push_back(builder);
    }
    std::vector<boost::shared_ptr<Quenta::Database::CDataResult>> results;
    for (Quenta::Orm::CQueryBuilder& builder : queries)
        results.push_back(builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit));
    for (const auto& result : results)
        AppendResult(*result, datapack);
    return true;
}

// ---- Field pairs

bool CAssociationModelService::GenerateAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId)
{
    typedef PM::Association A;
    Pairs().DefinePairColumns(datapack, Quenta::Services::enmColumnTypeHidden);
    Pairs().SetTitles(datapack,
                      {{L"inverseFieldName", L"Inverse Field",
                        L"Field referenced by association field", false},
                       {L"ownerFieldName", L"Owner Field", L"Association field in the owner entity",
                        true}});
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<A>(WString(L"a"));
    builder.Join<A::Associations::AssociationFields>(WString(L"af"), WString(L"a"));
    builder.Join<PM::AssociationField::Associations::FromField>(WString(L"ff"), WString(L"af"));
    builder.Join<PM::AssociationField::Associations::ToField>(WString(L"ft"), WString(L"af"));
    builder.Join<A::Associations::ToEntity>(WString(L"et"), WString(L"a"));
    WhereEqual<A::Id>(builder, L"a", Quenta::CVariantValue(associationId));
    builder.Select<PM::Field::Id>(WString(L"ft"), WString(L"inverseFieldId"));
    builder.Select<PM::Field::Name>(WString(L"ft"), WString(L"inverseFieldName"));
    builder.Select<PM::Field::Name>(WString(L"ff"), WString(L"ownerFieldName"));
    builder.Select<PM::Entity::Id>(WString(L"et"), WString(L"inverseEntityId"));
    builder.Select<PM::Entity::Name>(WString(L"et"), WString(L"inverseEntityName"));
    CopyQueryResult(builder, datapack);
    return true;
}

void CAssociationModelService::GenerateOwnerFieldName(CModelObjectTemplateService& templates,
                                                      Quenta::Services::CDatapackRow& row)
{
    ProposeOwnerFieldName(templates, row, Current(row, L"inverseEntityName"), L"association-field");
}

bool CAssociationModelService::MarkNewAssociationFieldsDatapackRowDeleted(
    Quenta::Services::CDatapack&, Quenta::Services::CDatapackRow& row)
{
    MarkDropped(row);
    return true;
}

// ---- Creation and update

CAssociationModelService::TAssociation
CAssociationModelService::CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         std::int32_t ownerEntityId,
                                                         std::int32_t inverseEntityId)
{
    const TEntity owner = FindEntity(manager, ownerEntityId);
    const TEntity inverse = FindEntity(manager, inverseEntityId);
    return CreateNewAssociationByTemplate(manager, owner, inverse);
}

CAssociationModelService::TAssociation
CAssociationModelService::CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         TEntity owner, TEntity inverse)
{
    Quenta::CXmlManipulator document;
    CreateAssociationTemplateDocument(document, manager, owner, inverse);
    const TModule module = owner.IsEmpty() ? TModule() : owner->GetModule(false);
    return CreateFromDocumentAs<OrmModel::CAssociation>(
        document, manager, Quenta::Orm::COrmObjectSingleContainer(module));
}

void CAssociationModelService::UpdateAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                           TAssociation association)
{
    const TEntity owner = association->GetFromEntity(false);
    const TEntity inverse = association->GetToEntity(false);
    const TModule module = owner.IsEmpty() ? TModule() : owner->GetModule(false);
    UpdateByTemplate(manager, Quenta::Orm::COrmObjectSingleContainer(module), L"association",
                     Marks({{L"entity-owner", NameOf(owner)}, {L"entity-inverse", NameOf(inverse)}}),
                     association);
}

bool CAssociationModelService::GenerateNewAssociationDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t previousAssociationId, std::int32_t projectId, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId)
{
    std::int32_t id = previousAssociationId;
    const TAssociation previous =
        previousAssociationId == kNoId ? TAssociation() : FindAssociation(manager, id);
    // Only a proposal of this editor goes; any other association is the user's.
    if (!previous.IsEmpty()) {
        DiscardProposal(manager, kProvisionalKind, previous.Get(), previous->GetUuid(),
                        L"Association", previousAssociationId, nullptr);
        id = kNoId;
    }
    if (!datapack.HasColumns())
        InitAssociationDatapack(datapack);
    datapack.Clear(true);
    if (ownerEntityId != kNoId && inverseEntityId != kNoId) {
        const std::int32_t created = StoreProposal(
            manager, kProvisionalKind,
            CreateNewAssociationByTemplate(manager, ownerEntityId, inverseEntityId));
        if (created != kNoId)
            id = created;
    }
    if (id == kNoId) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
        row->SetValue(WString(L"id"), NullText());
        row->SetValue(WString(L"projectId"), IdText(projectId));
        row->SetValue(WString(L"entityOwnerId"), IdText(ownerEntityId));
        row->SetValue(WString(L"entityInverseId"), IdText(inverseEntityId));
        return true;
    }
    return GenerateAssociationDatapack(manager, datapack, id);
}

// ---- Checks and commit

Quenta::Services::CValidatorResultHolder
CAssociationModelService::ValidateAssociationDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const std::int32_t ownerId = CurrentId(row, L"entityOwnerId");
    const std::int32_t inverseId = CurrentId(row, L"entityInverseId");
    if (ownerId == kNoId)
        AddError(result, L"name", Tr(kContext, L"Please enter owner entity"));
    if (inverseId == kNoId)
        AddError(result, L"name", Tr(kContext, L"Please enter inverse entity"));
    ValidateAssociationAliasUniqueness(manager, ownerId, inverseId, Current(row, L"aliasOwner"),
                                       Current(row, L"aliasInverse"), CurrentId(row, L"id"), kNoId,
                                       result);
    return result;
}

void CAssociationModelService::ValidateAssociationAliasUniqueness(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId, WString ownerAlias, WString inverseAlias,
    std::int32_t skippedAssociationId, std::int32_t skippedManyToManyId,
    Quenta::Services::CValidatorResultHolder& result)
{
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    OrmModel::CAssociationRepository& associations =
        OrmModel::FetchRepository<OrmModel::CAssociationRepository>(manager);
    const TAssociation a1 =
        associations.GetByEntityAndAlias(ownerEntityId, inverseAlias, skippedAssociationId);
    const TAssociation a2 =
        associations.GetByEntityAndAlias(inverseEntityId, ownerAlias, skippedAssociationId);
    const WString inAssociation = Tr(kContext, L"Alias [%ts] already exists in association from [%ts] to [%ts].");
    if (!a1.IsEmpty()) {
        AddError(result, L"aliasInverse",
                 FormatText(inAssociation, {inverseAlias, NameOf(a1->GetFromEntity(false)),
                                            NameOf(a1->GetToEntity(false))}));
    } else if (!a2.IsEmpty()) {
        AddError(result, L"aliasOwner",
                 FormatText(inAssociation, {ownerAlias, NameOf(a2->GetFromEntity(false)),
                                            NameOf(a2->GetToEntity(false))}));
    }
    OrmModel::CManyToManyAssociationRepository& manyToMany =
        OrmModel::FetchRepository<OrmModel::CManyToManyAssociationRepository>(manager);
    const WString inManyToMany =
        Tr(kContext, L"Alias [%ts] already exists in MN association between [%ts] and [%ts].");
    // The sides of a clash name the entities in the order the alias reads them.
    auto clash = [&](std::int32_t entityId, const WString& alias, const wchar_t* column,
                     unsigned int first) {
        const OrmModel::TSingle<OrmModel::CManyToManyAssociation> other =
            manyToMany.GetByEntityAndAlias(entityId, alias, skippedManyToManyId);
        if (other.IsEmpty())
            return;
        OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
            other->GetManyToManyEntities(false);
        AddError(
            result, column,
            FormatText(inManyToMany, {alias, NameOf(sides.Get(first)->GetDestinationEntity(false)),
                                      NameOf(sides.Get(1 - first)->GetDestinationEntity(false))}));
    };
    clash(ownerEntityId, inverseAlias, L"aliasInverse", 1);
    clash(inverseEntityId, ownerAlias, L"aliasOwner", 0);
    if (inverseEntityId == ownerEntityId && inverseAlias == ownerAlias) {
        AddError(result, L"aliasOwner",
                 FormatText(Tr(kContext, L"You cannot define the same alias [%ts] for both sides "
                                         L"of self-association."),
                            {inverseAlias}));
    }
}

std::int32_t CAssociationModelService::CommitAssociationDatapackRow(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapackRow& row)
{
    const WString idText = Current(row, L"id");
    const WString caption = Current(row, L"caption");
    const WString description = Current(row, L"description");
    const WString ownerAlias = Current(row, L"aliasOwner");
    const WString inverseAlias = Current(row, L"aliasInverse");
    const bool bSplitted = ReadBool(Current(row, L"visSplitted"));
    auto invalid = [&]() {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Association is NULL. Invalid Association ID = [%ls]",
                                             TextOrNullMark(idText)));
    };
    TAssociation association;
    if (idText.IsNullOrEmpty()) {
        association = CreateNewAssociationByTemplate(manager, CurrentId(row, L"entityOwnerId"),
                                                     CurrentId(row, L"entityInverseId"));
        if (association.IsEmpty())
            invalid();
    } else {
        association = FindAssociation(manager, ReadId(idText));
        if (association.IsEmpty())
            invalid();
        ApplyAssociationTypeToFields(manager, row, association->GetId());
    }
    association->SetCaption(caption);
    association->SetDescription(description);
    association->SetOwnerAlias(ownerAlias);
    association->SetInverseAlias(inverseAlias);
    association->SetVisSplitted(bSplitted);
    manager.Attach(association.Get());
    manager.Flush();
    // A proposal that the editor commits is the user's association from now on.
    CProvisionalObjects::Instance().Unregister(manager, kProvisionalKind, association->GetUuid());
    UpdateAssociationByTemplate(manager, association);
    return association->GetId();
}

// ---- Field pairs of a new association

bool CAssociationModelService::GenerateNewAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t inverseEntityId, std::int32_t ownerEntityId, bool bInverseFieldEditable)
{
    Pairs().DefineNewPairColumns(datapack, bInverseFieldEditable);
    Pairs().SetTitles(datapack,
                      {{L"ownerFieldName", L"Owner Field", L"Association field in the owner entity",
                        false},
                       {L"inverseFieldName", L"Inverse Field",
                        L"Field referenced by association field", true}});
    datapack.GetRootRow()->SetValue(WString(L"ownerEntityId"), IdText(ownerEntityId));
    if (inverseEntityId == kNoId || ownerEntityId == kNoId)
        return true;
    Quenta::Orm::CQueryBuilder builder = Pairs().KeyFieldsQuery(manager, inverseEntityId, nullptr);
    CopyQueryResult(builder, datapack);
    const TEntity owner = FindEntity(manager, ownerEntityId);
    if (datapack.GetRowsCount() == 0 || owner.IsEmpty())
        return true;
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(owner), manager);
    CRelationFieldPairs::ForEachRow(datapack, [&](Quenta::Services::CDatapackRow& row) {
        GenerateOwnerFieldName(templates, row);
    });
    return true;
}

bool CAssociationModelService::AddEmptyFieldToDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& datapack,
                                                       std::int32_t inverseEntityId)
{
    Pairs().AddEmptyRow(manager, datapack, inverseEntityId);
    return true;
}

void CAssociationModelService::RegenerateOwnerFieldName(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapackRow* pRow)
{
    if (pRow == nullptr)
        return;
    // The name must be free where the field is made: in the owner entity.
    std::int32_t entityId = kNoId;
    if (pRow->GetDatapack() != nullptr)
        entityId = Pairs().Receiver(*pRow->GetDatapack());
    if (entityId == kNoId)
        entityId = CurrentId(*pRow, L"inverseEntityId");
    const TEntity entity = FindEntity(manager, entityId);
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    GenerateOwnerFieldName(templates, *pRow);
}

Quenta::Services::CValidatorResultHolder
CAssociationModelService::ValidateAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager&,
                                                            Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CValidatorResultHolder result;
    if (Pairs().ValidateNames(datapack, result, false, nullptr) == 0) {
        AddError(result, L"name",
                 Tr(kContext, L"Cannot create association without defined association fields"));
    }
    return result;
}

bool CAssociationModelService::CommitNewAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId, WString associationType, WString parentConnection)
{
    TAssociation association = RequireAssociation(manager, associationId);
    const bool bUnique = !associationType.IsNull() && associationType == L"one2one";
    const bool bRequired = !parentConnection.IsNull() && parentConnection == L"required";
    const TEntity owner = association->GetFromEntity(false);
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(owner), manager);
    Pairs().CommitNewPairs<OrmModel::CAssociationField>(
        manager, datapack, templates,
        [&](OrmModel::CField& field) {
            field.SetUnique(bUnique);
            field.SetRequired(bRequired);
        },
        [&](Quenta::Services::CDatapackRow&) {
            return [&](OrmModel::CAssociationField& link) { link.SetAssociation(association); };
        });
    return true;
}

// ---- Removal

Quenta::Services::CDataCommandResultHolder
CAssociationModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                      std::int32_t associationId)
{
    const TAssociation association = RequireAssociation(manager, associationId);
    return Confirmation(
        WString(L"Association Remove"),
        FormatText(Tr(kContext, L"Do you want to remove association [%ts - %ts] from your model?"),
                   {NameOf(association->GetFromEntity(false)),
                    NameOf(association->GetToEntity(false))}));
}

Quenta::Services::CDataCommandResultHolder
CAssociationModelService::GetRemoveAlsoAssociationFieldsParams(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t associationId)
{
    const TAssociation association = RequireAssociation(manager, associationId);
    std::wstring names;
    OrmModel::TCollection<OrmModel::CAssociationField> links =
        association->GetAssociationFields(false);
    for (unsigned int i = 0; i < links.GetCount(); ++i) {
        if (i > 0)
            names += L", ";
        const TField field = links.Get(i)->GetFromField(false);
        if (!field.IsEmpty() && !field->GetName().IsNull())
            names += field->GetName().c_str();
    }
    return Confirmation(
        WString(L"Association Fields Remove"),
        FormatText(
            Tr(kContext, L"Do you want to remove association fields [%ts] from owner entity [%ts]?"),
            {WString(names.c_str()), NameOf(association->GetFromEntity(false))}));
}

bool CAssociationModelService::RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t associationId)
{
    return RemoveAssociation(manager, associationId, false);
}

bool CAssociationModelService::RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t associationId,
                                                 bool bRemoveOwnerFields)
{
    TAssociation association = RequireAssociation(manager, associationId);
    // A field pair that goes takes its owner-side field along; kept fields are let go first.
    if (!bRemoveOwnerFields) {
        OrmModel::TCollection<OrmModel::CAssociationField> links =
            association->GetAssociationFields(false);
        for (unsigned int i = 0; i < links.GetCount(); ++i)
            links.Get(i)->SetFromField(TField());
    }
    CProvisionalObjects::Instance().Unregister(manager, kProvisionalKind, association->GetUuid());
    manager.Remove(association.Get());
    manager.Flush();
    return true;
}

// ---- Core attributes

ModelServiceTools::stCoreRecord
CAssociationModelService::CoreRecord(CAssociationModelService& service)
{
    return MakeCoreRecord(service, CoreAttributes(), kContext,
                          &CAssociationModelService::GenerateAssociationDatapack,
                          &CAssociationModelService::ValidateAssociationDatapackRow,
                          &CAssociationModelService::CommitAssociationDatapackRow);
}

} // namespace Services
