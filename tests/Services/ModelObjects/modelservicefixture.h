// The shared model of the editing-service tests: a project with modules, regions, entities with
// key fields, an association, an index, an inheritance, a many-to-many association and comments,
// built through the entity manager; its configuration with data types, export formats and
// element templates a test switches; a project-loader stand-in that reads the template elements
// of the model's kinds; and a datapack printer.
#pragma once

#include <tests/OrmModel/modeldatabase.h>

#include <Logic/elementTemplates/ielementobjectloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectConfiguration/repositorytemplate.h>
#include <OrmModel/projectConfiguration/template.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ModelServiceTest
{

typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::ProjectModel PM;
using Quenta::Orm::COrmObjectSingleContainer;
template <class T> using TSingle = OrmModel::TSingle<T>;

const std::int32_t kNoId = 0x7ffffffe;

inline std::string N(const WString& text)
{
    return text.IsNull() ? std::string("(NULL)") : String::ConvertToStdString(text);
}

inline WString W(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

inline const WString& Null()
{
    static const WString text(static_cast<const wchar_t*>(nullptr));
    return text;
}

// The framework exception's message, or "no failure".
inline std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return N(e.GetErrorMessage());
    }
    return "no failure";
}

// The columns of the datapack, then one line a top-level row: "name=current" for each set
// cell, "name=original>current" for an edited one; null reads "(NULL)".
inline std::string DatapackText(Quenta::Services::CDatapack& datapack)
{
    std::string text = "columns:";
    const Quenta::Services::CDatapackHeader& header = datapack.GetHeader();
    for (unsigned long i = 0; i < header.GetColumnsCount(false); ++i)
        text += " " + N(header.GetColumnDefinition(i).Name);
    text += "\n";
    for (unsigned long r = 0; r < datapack.GetRowsCount(); ++r) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(r);
        std::string line;
        for (unsigned long i = 0; i < header.GetColumnsCount(false); ++i) {
            const WString name = header.GetColumnDefinition(i).Name;
            if (!row->HasValue(name))
                continue;
            const std::string current = N(row->GetValue(name, false));
            const std::string original = N(row->GetValue(name, true));
            line += (line.empty() ? "" : " ") + N(name) + "=" +
                    (original == current ? current : original + ">" + current);
        }
        text += line + "\n";
    }
    return text;
}

// "column: text" of each item of a validation; "valid" for an empty result.
inline std::string Findings(const Quenta::Services::CValidatorResultHolder& result)
{
    if (result.IsEmpty())
        return "valid";
    std::string text;
    for (const Quenta::Services::stValidatorMessage& message : result->GetMessages())
        text += (text.empty() ? "" : "\n") + std::to_string(message.type) + " " +
                N(message.field) + ": " + N(message.message);
    return text;
}

// The translations of the tests: every text translates to itself, or to what a test put in
// the catalogue; dynamic words are filled in as the program's translator does.
inline std::map<std::string, std::string>& Catalogue()
{
    static std::map<std::string, std::string> catalogue;
    return catalogue;
}
inline String::CSmartString<char> CatalogueTranslate(const char* text, const char*, void*)
{
    const auto found = Catalogue().find(text);
    return String::CSmartString<char>(found == Catalogue().end() ? text : found->second.c_str());
}

// What the stand-in loader was handed.
struct stLoads {
    std::vector<std::string> xml;
    // When set, every element answers this object (an integrity fault of a loader).
    COrmObjectSingleContainer impostor;
};
inline stLoads& Loads()
{
    static stLoads loads;
    return loads;
}

// Reads the elements that the model's element templates hold as the project loader would for
// these kinds: "entity", "comment", "region" and "module" with a "uid" update the object of that
// uid, otherwise a new object is made under the parent (a module, a region, or for modules the
// project, for indexes the entity); "association" elements join the entities that "from" and "to" name in the module's
// project, "field" elements go into the parent entity; "name", "caption", "description", the
// aliases and a field's "type" are taken over.
class CModelLoaderStandIn : public Logic::IElementObjectLoader
{
public:
    explicit CModelLoaderStandIn(Quenta::Orm::IOrmEntityManager& manager) : m_manager(manager) {}
    static std::unique_ptr<Logic::IElementObjectLoader> Make(Quenta::Orm::IOrmEntityManager& manager,
                                                             bool)
    {
        return std::make_unique<CModelLoaderStandIn>(manager);
    }

    COrmObjectSingleContainer LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                                               COrmObjectSingleContainer parent,
                                               bool bFlush) override
    {
        Loads().xml.push_back(N(element->DumpToString(true)));
        if (!Loads().impostor.IsEmpty())
            return Loads().impostor;
        const std::string kind = N(element->GetName());
        COrmObjectSingleContainer result;
        if (kind == "entity")
            result = Read<OrmModel::CEntity, PM::Entity>(*element, parent);
        else if (kind == "comment")
            result = Read<OrmModel::CComment, PM::Comment>(*element, parent);
        else if (kind == "region")
            result = Read<OrmModel::CRegion, PM::Region>(*element, parent);
        else if (kind == "module")
            result = Read<OrmModel::CModule, PM::Module>(*element, parent);
        else if (kind == "association")
            result = Read<OrmModel::CAssociation, PM::Association>(*element, parent);
        else if (kind == "field")
            result = Read<OrmModel::CField, PM::Field>(*element, parent);
        else if (kind == "index")
            result = Read<OrmModel::CIndex, PM::Index>(*element, parent);
        if (bFlush)
            m_manager.Flush();
        return result;
    }

private:
    static void Place(OrmModel::CEntity& entity, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CRegion> region;
        region.Attach(dynamic_cast<OrmModel::CRegion*>(parent.Get()));
        TSingle<OrmModel::CModule> module;
        module.Attach(dynamic_cast<OrmModel::CModule*>(parent.Get()));
        if (region)
            module = region->GetModule(false);
        entity.SetModule(module);
        if (region)
            entity.SetRegion(region);
    }
    static void Place(OrmModel::CComment& comment, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CRegion> region;
        region.Attach(dynamic_cast<OrmModel::CRegion*>(parent.Get()));
        TSingle<OrmModel::CModule> module;
        module.Attach(dynamic_cast<OrmModel::CModule*>(parent.Get()));
        if (region)
            module = region->GetModule(false);
        comment.SetModule(module);
        if (region)
            comment.SetRegion(region);
    }
    static void Place(OrmModel::CRegion& created, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CRegion> region;
        region.Attach(dynamic_cast<OrmModel::CRegion*>(parent.Get()));
        TSingle<OrmModel::CModule> module;
        module.Attach(dynamic_cast<OrmModel::CModule*>(parent.Get()));
        if (region)
            module = region->GetModule(false);
        created.SetModule(module);
        if (region)
            created.SetOwnerRegion(region);
    }
    static TSingle<OrmModel::CEntity> EntityNamed(TSingle<OrmModel::CProject> project,
                                                  const WString& name)
    {
        OrmModel::TCollection<OrmModel::CEntity> entities = project->GetEntities(false);
        for (unsigned int i = 0; i < entities.GetCount(); ++i) {
            if (entities.Get(i)->GetName() == name)
                return entities.Get(i);
        }
        return {};
    }
    static void Place(OrmModel::CAssociation& association, COrmObjectSingleContainer parent,
                      Quenta::CXmlElement& element)
    {
        TSingle<OrmModel::CModule> module;
        module.Attach(dynamic_cast<OrmModel::CModule*>(parent.Get()));
        association.SetFromEntity(EntityNamed(module->GetOwnerProject(false),
                                              element.GetAttribute(L"from")));
        association.SetToEntity(EntityNamed(module->GetOwnerProject(false),
                                            element.GetAttribute(L"to")));
    }
    static void Place(OrmModel::CIndex& index, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CEntity> entity;
        entity.Attach(dynamic_cast<OrmModel::CEntity*>(parent.Get()));
        index.SetEntity(entity);
    }
    static void Place(OrmModel::CField& field, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CEntity> entity;
        entity.Attach(dynamic_cast<OrmModel::CEntity*>(parent.Get()));
        field.SetEntity(entity);
    }
    template <class T>
    static void Place(T& object, COrmObjectSingleContainer parent, Quenta::CXmlElement&)
    {
        Place(object, parent);
    }
    static void Place(OrmModel::CModule& module, COrmObjectSingleContainer parent)
    {
        TSingle<OrmModel::CProject> project;
        project.Attach(dynamic_cast<OrmModel::CProject*>(parent.Get()));
        module.SetProject(project);
    }
    template <class T> static void Take(T& object, Quenta::CXmlElement& element)
    {
        if constexpr (std::is_same_v<T, OrmModel::CAssociation>) {
            if (element.HasAttribute(L"ownerAlias"))
                object.SetOwnerAlias(element.GetAttribute(L"ownerAlias"));
            if (element.HasAttribute(L"inverseAlias"))
                object.SetInverseAlias(element.GetAttribute(L"inverseAlias"));
        }
        if constexpr (std::is_same_v<T, OrmModel::CField>) {
            if (element.HasAttribute(L"type"))
                object.SetType(element.GetAttribute(L"type"));
        }
        if constexpr (std::is_same_v<T, OrmModel::CEntity> || std::is_same_v<T, OrmModel::CModule> ||
                      std::is_same_v<T, OrmModel::CField> || std::is_same_v<T, OrmModel::CIndex>) {
            if (element.HasAttribute(L"name"))
                object.SetName(element.GetAttribute(L"name"));
        } else {
            if (element.HasAttribute(L"caption"))
                object.SetCaption(element.GetAttribute(L"caption"));
        }
        if (element.HasAttribute(L"description"))
            object.SetDescription(element.GetAttribute(L"description"));
    }
    template <class T, class Tag>
    COrmObjectSingleContainer Read(Quenta::CXmlElement& element, COrmObjectSingleContainer parent)
    {
        TSingle<T> object;
        const WString uid = element.GetAttribute(L"uid");
        if (!uid.IsNull()) {
            object.Attach(OrmModel::FetchRepository<OrmModel::CProjectRepository>(m_manager)
                              .GetObjectByUid(Quenta::Orm::StaticTypeOf<Tag>(),
                                              std::stoi(N(uid)))
                              .Get());
        } else {
            object.CreateIfEmpty();
            Place(*object, parent, element);
        }
        Take(*object, element);
        m_manager.Attach(object.Get());
        return COrmObjectSingleContainer(object);
    }

    Quenta::Orm::IOrmEntityManager& m_manager;
};

// The model: project 1 "Shop" (file /shop/shop.tbla, configuration 1) with the modules
// "Sales" and "Stock"; in Sales the region "Front" with the child region "Inner"; the entities
// Customer (in Front), Order, Item (in Inner), Person, Employee and CustomerItem, each with a key
// field "id"; Customer "name", Order "customer_id"; the association Order -> Customer over
// customer_id -> id ("customer" / "orders"); the index "ixName" on Customer.name; Employee
// inheriting from Person; the many-to-many association Customer - Item through CustomerItem;
// the comments "Note" (Sales) and "Front note" (Front). Project 2 "Other" with module "Misc"
// and an entity "Customer" of its own. The configuration has the data types "integer" and
// "string", the export formats "sql" (a file) and "yaml" (a folder), and no templates until a
// test sets them.
struct stModelServiceDb : OrmModelTest::stModelDatabase {
    stModelServiceDb()
    {
        Logic::IElementObjectLoader::SetFactory(&CModelLoaderStandIn::Make);
        Loads() = stLoads();
        Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
        Catalogue().clear();
        translations.SetTranslateFunction(&CatalogueTranslate, nullptr);
        m_dynamicWordsMode = translations.GetDynamicWordsMode();
        translations.SetDynamicWordsMode(Quenta::CTranslations::DYNAMIC_WORDS_IN_TRANSLATE);
        translations.AddDynamicWord(WString(L"module"), WString(L"module"));
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Exec("INSERT INTO DataType (id, name, projectCfg_id) VALUES (1, 'integer', 1), "
             "(2, 'string', 1)");
        Exec("INSERT INTO ImportExportFormat (id, name, isFile, caption, projectCfg_id) VALUES "
             "(1, 'sql', 1, 'SQL file', 1), (2, 'yaml', 0, 'YAML folder', 1)");
        Exec("INSERT INTO Project (id, name, description, fullFileName, uid, uuid, tmpDirtyFlag, "
             "tmpModifiedFlag, projectCfg_id) VALUES (1, 'Shop', NULL, '/shop/shop.tbla', "
             "900001, 'p-1', 0, 0, 1), (2, 'Other', NULL, '/other/other.tbla', 900002, 'p-2', 0, "
             "0, 1)");
        shop = Load<OrmModel::CProject, PM::Project>(1);
        other = Load<OrmModel::CProject, PM::Project>(2);

        sales = NewModule(shop, "Sales");
        stock = NewModule(shop, "Stock");
        misc = NewModule(other, "Misc");
        front.CreateIfEmpty();
        front->SetCaption(WString(L"Front"));
        front->SetModule(sales);
        Attach(front);
        inner.CreateIfEmpty();
        inner->SetCaption(WString(L"Inner"));
        inner->SetModule(sales);
        inner->SetOwnerRegion(front);
        Attach(inner);

        customer = NewEntity(sales, "Customer", front);
        order = NewEntity(sales, "Order");
        item = NewEntity(sales, "Item", inner);
        person = NewEntity(stock, "Person");
        employee = NewEntity(stock, "Employee");
        customerItem = NewEntity(sales, "CustomerItem");
        otherCustomer = NewEntity(misc, "Customer");
        customerName = NewField(customer, "name", "string", false, 1);
        orderCustomerId = NewField(order, "customer_id", "integer", false, 1);

        association.CreateIfEmpty();
        association->SetFromEntity(order);
        association->SetToEntity(customer);
        association->SetOwnerAlias(WString(L"orders"));
        association->SetInverseAlias(WString(L"customer"));
        Attach(association);
        associationField.CreateIfEmpty();
        associationField->SetAssociation(association);
        associationField->SetFromField(orderCustomerId);
        associationField->SetToField(Key(customer));
        Attach(associationField);

        index.CreateIfEmpty();
        index->SetName(WString(L"ixName"));
        index->SetEntity(customer);
        Attach(index);
        indexField.CreateIfEmpty();
        indexField->SetIndex(index);
        indexField->SetField(customerName);
        Attach(indexField);

        inheritanceParent.CreateIfEmpty();
        inheritanceParent->SetBaseEntity(person);
        Attach(inheritanceParent);
        inheritanceChild.CreateIfEmpty();
        inheritanceChild->SetInheritanceParent(inheritanceParent);
        inheritanceChild->SetChildEntity(employee);
        inheritanceChild->SetDiscriminatorValue(WString(L"employee"));
        Attach(inheritanceChild);

        manyToMany.CreateIfEmpty();
        manyToMany->SetManyToManyEntity(customerItem);
        Attach(manyToMany);
        for (auto side : {std::make_pair(customer, "customers"), std::make_pair(item, "items")}) {
            TSingle<OrmModel::CManyToManyAssociationEntity> end;
            end.CreateIfEmpty();
            end->SetManyToManyAssociation(manyToMany);
            end->SetDestinationEntity(side.first);
            end->SetAlias(W(side.second));
            end->SetIsOwningSide(manyToManySides.empty() ? 1 : 0);
            Attach(end);
            manyToManySides.push_back(end);
        }

        note = NewComment(sales, "Note");
        frontNote = NewComment(sales, "Front note", front);
        manager.Flush();
        configuration.log.clear();
    }
    ~stModelServiceDb()
    {
        Logic::IElementObjectLoader::SetFactory(nullptr);
        Loads() = stLoads();
        Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
        translations.SetTranslateFunction(nullptr, nullptr);
        translations.SetDynamicWordsMode(m_dynamicWordsMode);
        Catalogue().clear();
    }
    stModelServiceDb(const stModelServiceDb&) = delete;
    stModelServiceDb& operator=(const stModelServiceDb&) = delete;

    // Sets (or with the null text clears) the configuration's template of the key.
    void SetTemplate(const wchar_t* element, const wchar_t* useCase, const wchar_t* selector,
                     const WString& content)
    {
        TSingle<OrmModel::CProjectCfg> projectCfg = shop->GetProjectCfg(false);
        TSingle<OrmModel::CTemplate> found =
            Repository<OrmModel::CTemplateRepository>().GetOrCreate(
                projectCfg, WString(element), WString(useCase), WString(selector));
        found->SetContent(content);
        manager.Attach(found.Get());
        manager.Flush();
    }
    void SetTemplate(const wchar_t* element, const wchar_t* useCase, const WString& content)
    {
        SetTemplate(element, useCase, L"none", content);
    }

    template <class T> void Attach(TSingle<T>& object) { manager.Attach(object.Get()); }

    TSingle<OrmModel::CModule> NewModule(TSingle<OrmModel::CProject> project, const char* name)
    {
        TSingle<OrmModel::CModule> module;
        module.CreateIfEmpty();
        module->SetName(W(name));
        module->SetProject(project);
        Attach(module);
        return module;
    }
    TSingle<OrmModel::CEntity> NewEntity(TSingle<OrmModel::CModule> module, const char* name,
                                         TSingle<OrmModel::CRegion> region = {})
    {
        TSingle<OrmModel::CEntity> entity;
        entity.CreateIfEmpty();
        entity->SetName(W(name));
        entity->SetModule(module);
        if (region)
            entity->SetRegion(region);
        Attach(entity);
        NewField(entity, "id", "integer", true, 0);
        return entity;
    }
    TSingle<OrmModel::CField> NewField(TSingle<OrmModel::CEntity> entity, const char* name,
                                       const char* type, bool bKey, int sortOrder)
    {
        TSingle<OrmModel::CField> field;
        field.CreateIfEmpty();
        field->SetName(W(name));
        field->SetType(W(type));
        field->SetPrimaryKey(bKey);
        field->SetRequired(bKey);
        field->SetUnique(bKey);
        field->SetSortOrder(sortOrder);
        field->SetEntity(entity);
        Attach(field);
        return field;
    }
    TSingle<OrmModel::CComment> NewComment(TSingle<OrmModel::CModule> module, const char* caption,
                                           TSingle<OrmModel::CRegion> region = {})
    {
        TSingle<OrmModel::CComment> comment;
        comment.CreateIfEmpty();
        comment->SetCaption(W(caption));
        comment->SetModule(module);
        if (region)
            comment->SetRegion(region);
        Attach(comment);
        return comment;
    }
    // The entity's key field.
    TSingle<OrmModel::CField> Key(TSingle<OrmModel::CEntity> entity)
    {
        OrmModel::TCollection<OrmModel::CField> fields = entity->GetFields(false);
        for (unsigned int i = 0; i < fields.GetCount(); ++i) {
            if (fields.Get(i)->IsPrimaryKey())
                return fields.Get(i);
        }
        return {};
    }
    // The count of rows of a table that the query's condition selects.
    int Count(const std::string& table, const std::string& condition = "1")
    {
        return std::stoi(Rows("SELECT count(*) FROM " + table + " WHERE " + condition));
    }

    TSingle<OrmModel::CProject> shop, other;
    TSingle<OrmModel::CModule> sales, stock, misc;
    TSingle<OrmModel::CRegion> front, inner;
    TSingle<OrmModel::CEntity> customer, order, item, person, employee, customerItem,
        otherCustomer;
    TSingle<OrmModel::CField> customerName, orderCustomerId;
    TSingle<OrmModel::CAssociation> association;
    TSingle<OrmModel::CAssociationField> associationField;
    TSingle<OrmModel::CIndex> index;
    TSingle<OrmModel::CIndexField> indexField;
    TSingle<OrmModel::CInheritanceParent> inheritanceParent;
    TSingle<OrmModel::CInheritanceChild> inheritanceChild;
    TSingle<OrmModel::CManyToManyAssociation> manyToMany;
    std::vector<TSingle<OrmModel::CManyToManyAssociationEntity>> manyToManySides;
    TSingle<OrmModel::CComment> note, frontNote;

private:
    int m_dynamicWordsMode = 0;
};

// Each test builds the model afresh.
class CModelServiceTest : public ::testing::Test
{
protected:
    stModelServiceDb db;
};

} // namespace ModelServiceTest
