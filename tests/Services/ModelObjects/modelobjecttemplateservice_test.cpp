#include <Services/ModelObjects/modelobjecttemplateservice.h>

#include "modelobjectservicesdb.h"

#include <OrmModel/schema/fieldtags.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

using namespace ModelObjectsTest;
using Services::CModelObjectTemplateService;

namespace
{

const WString kNull(static_cast<const wchar_t*>(nullptr));

std::string FieldNames(stServicesDb& db)
{
    return db.Rows("SELECT group_concat(name, ',') FROM (SELECT name FROM Field ORDER BY id)");
}

} // namespace

TEST(CModelObjectTemplateService, FindsTheConfigurationAboveTheParent)
{
    stServicesDb db;
    CModelObjectTemplateService byId(db.manager, Quenta::Orm::StaticTypeOf<PM::Entity>(), 1);
    EXPECT_EQ(
        "<field name=\"Name\" type=\"string\"/>",
        N(byId.GetTemplateXml(WString(L"field"), WString(L"create"), WString(L"named"), false)));
    EXPECT_EQ("",
              N(byId.GetTemplateXml(WString(L"field"), WString(L"create"), WString(L"x"), false)));
    EXPECT_EQ("<field/>",
              N(byId.GetTemplateXml(WString(L"field"), WString(L"create"), WString(L"x"), true)));
    EXPECT_EQ("Error, can't find ObjectCfg from passed parent", MessageOf([&] {
                  CModelObjectTemplateService(db.manager, Quenta::Orm::StaticTypeOf<PM::Entity>(),
                                              77);
              }));
    EXPECT_EQ("Error, can't find ObjectCfg from passed parent", MessageOf([&] {
                  CModelObjectTemplateService(COrmObjectSingleContainer(), db.manager);
              }));
}

TEST(CModelObjectTemplateService, CreationFlagsOfEachForm)
{
    stServicesDb db;
    CModelObjectTemplateService service(COrmObjectSingleContainer(db.Entity(1)), db.manager);
    const WString field(L"field");
    const WString create(L"create");
    // A template with a name: kept, unless forced.
    service.CreateObjectByTemplate(field, create, WString(L"named"), WString(L"code"));
    EXPECT_EQ("<field name=\"Name\" type=\"string\"/>", Loads().xml.back());
    service.CreateObjectByTemplateForceName(field, create, WString(L"named"), WString(L"code"));
    EXPECT_EQ("<field name=\"code\" type=\"string\"/>", Loads().xml.back());
    service.CreateObjectByTemplate(field, create, WString(L"anonymous"), WString(L"given"));
    EXPECT_EQ("<field type=\"integer\" name=\"given\"/>", Loads().xml.back());
    // Both create new objects and flush.
    EXPECT_EQ((std::vector<bool>{true, true, true}), Loads().flush);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Loads().createNew);
    EXPECT_EQ("Name,Name9,Name,code,given\n", FieldNames(db));

    // Without a template: the bare element for 13 and 29, nothing for 22.
    service.CreateObjectByTemplate(field, create, WString(L"missing"), WString(L"a"));
    EXPECT_EQ("<field name=\"a\"/>", Loads().xml.back());
    service.CreateObjectByTemplateForceName(field, create, WString(L"missing"), WString(L"b"));
    EXPECT_EQ("<field name=\"b\"/>", Loads().xml.back());
    const std::size_t loads = Loads().xml.size();
    EXPECT_TRUE(
        service.CreateObjectByTemplateIfExists(field, create, WString(L"missing"), WString(L"c"))
            .IsEmpty());
    EXPECT_EQ(loads, Loads().xml.size());
    // With one, 22 forces the name and loads without create-new mode.
    service.CreateObjectByTemplateIfExists(field, create, WString(L"named"), WString(L"c"));
    EXPECT_EQ("<field name=\"c\" type=\"string\"/>", Loads().xml.back());
    EXPECT_FALSE(Loads().createNew.back());
    EXPECT_TRUE(Loads().flush.back());

    const CModelObjectTemplateService::TParams attributes = {{WString(L"type"), WString(L"text")},
                                                             {WString(L"size"), WString(L"5")}};
    service.CreateObjectByTemplateWithParams(field, create, WString(L"named"), attributes);
    EXPECT_EQ("<field name=\"Name\" type=\"text\" size=\"5\"/>", Loads().xml.back());
}

TEST(CModelObjectTemplateService, MarksReachTheTemplateText)
{
    stServicesDb db;
    CModelObjectTemplateService service(COrmObjectSingleContainer(db.Project(1)), db.manager);
    const CModelObjectTemplateService::TParams marks = {{WString(L"project"), WString(L"P & Co")}};
    service.SetTemplateParams(&marks);
    // Mark values are data: escaped for the XML they are put into.
    EXPECT_EQ("<project description=\"about P &amp; Co\"/>",
              N(service.GetTemplateXml(WString(L"project"), WString(L"update"), WString(L"none"),
                                       false)));
    service.SetTemplateParams(nullptr);
    EXPECT_EQ("<project description=\"about {project}\"/>",
              N(service.GetTemplateXml(WString(L"project"), WString(L"update"), WString(L"none"),
                                       false)));
}

TEST(CModelObjectTemplateService, UpdatesTheObjectOfItsUid)
{
    stServicesDb db;
    OrmModel::TSingle<OrmModel::CProject> project = db.Project(1);
    CModelObjectTemplateService service(COrmObjectSingleContainer(project), db.manager);
    const CModelObjectTemplateService::TParams marks = {{WString(L"project"), WString(L"P")}};
    service.SetTemplateParams(&marks);
    const COrmObjectSingleContainer updated =
        service.UpdateObjectByTemplate(WString(L"project"), WString(L"update"), WString(L"none"),
                                       COrmObjectSingleContainer(project));
    EXPECT_EQ(project.Get(), updated.Get());
    EXPECT_EQ("<project description=\"about P\" uid=\"1\"/>", Loads().xml.back());
    EXPECT_TRUE(Loads().flush.back());
    EXPECT_FALSE(Loads().createNew.back());
    EXPECT_EQ("about P\n", db.Rows("SELECT description FROM Project WHERE id = 1"));
    // No template: nothing happens.
    EXPECT_TRUE(service
                    .UpdateObjectByTemplate(WString(L"project"), WString(L"update"),
                                            WString(L"other"), COrmObjectSingleContainer(project))
                    .IsEmpty());
    // The element form writes the uid into the caller's element.
    Quenta::CXmlManipulator document;
    document.LoadFromBuffer(String::CSmartString<char>("<project description='x'/>"));
    boost::shared_ptr<Quenta::CXmlElement> element = document.GetRootElement();
    EXPECT_EQ(project.Get(),
              service.UpdateObjectByTemplate(element, COrmObjectSingleContainer(project)).Get());
    EXPECT_EQ("1", N(element->GetAttribute(L"uid")));
    EXPECT_TRUE(Loads().createNew.back());
    EXPECT_EQ("Object doesn't support IModelDiagramObject", MessageOf([&] {
                  service.UpdateObjectByTemplate(WString(L"project"), WString(L"update"),
                                                 WString(L"none"), COrmObjectSingleContainer());
              }));
}

TEST(CModelObjectTemplateService, ProposesFieldNamesFreeInTheEntity)
{
    stServicesDb db;
    CModelObjectTemplateService service(COrmObjectSingleContainer(db.Entity(1)), db.manager);
    EXPECT_EQ("Name2", N(service.GenerateNewFieldName(WString(L"named"))));
    EXPECT_EQ("Name10", N(service.GenerateNewFieldName(WString(L"nine"))));
    EXPECT_EQ("Unnamed", N(service.GenerateNewFieldName(WString(L"missing"))));
    db.Exec("INSERT INTO Field (id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
            "ownerProject_id) VALUES (3, 'Name2', 2, 22, 'f-3', 0, 1, 1)");
    EXPECT_EQ("Name3", N(service.GenerateNewFieldName(WString(L"named"))));
    // An entity never stored answers at once.
    OrmModel::TSingle<OrmModel::CEntity> fresh;
    fresh.CreateIfEmpty();
    service.SetParentObject(COrmObjectSingleContainer(fresh));
    db.Sent();
    EXPECT_EQ("Name", N(service.GenerateNewFieldName(WString(L"named"))));
    for (const std::string& sent : db.Sent())
        EXPECT_EQ(std::string::npos, sent.find("Field")) << sent;
    service.SetParentObject(COrmObjectSingleContainer(db.Project(1)));
    EXPECT_THROW(service.GenerateNewFieldName(WString(L"named")), Quenta::exception);
}
