#include "../attributexmlsupport.h"

#include <Logic/xmlSerialization/visualSerializer/tblavisualserializer.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AttributeXmlTest;
using XmlSerialization::CTblaVisualSerializer;

namespace
{

typedef String::CSmartString<wchar_t> WString;

template <class T> OrmModel::TSingle<T> Make(const wchar_t* uuid)
{
    OrmModel::TSingle<T> object;
    object.CreateIfEmpty()->SetUuid(WString(uuid));
    return object;
}

// What the serializer writes into a fresh root element, as text.
std::string Written(const std::function<void(TElement)>& write)
{
    stDocument document("<tabula/>");
    write(document.Root());
    std::string text = document.Text();
    text = text.substr(text.find("<tabula"));
    return text.substr(0, text.find_last_not_of('\n') + 1);
}

std::string Failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return Message(e);
    }
    return "no failure";
}

} // namespace

TEST(CTblaVisualSerializer, DerivesXmlNamesFromPropertyNames)
{
    const struct {
        const wchar_t* name;
        const char* xml;
    } cases[] = {
        {L"visPositionX", "position-x"},
        {L"visPositionY", "position-y"},
        {L"visSizeX", "size-x"},
        {L"visSizeX2", "size-x2"},
        {L"visSizeY", "size-y"},
        {L"visSizeY2", "size-y2"},
        {L"visBkColor", "bk-color"},
        {L"visTxtColor", "txt-color"},
        {L"visCaption1PositionX", "caption1-position-x"},
        {L"visCaption1PositionY", "caption1-position-y"},
        {L"visCaption2PositionX", "caption2-position-x"},
        {L"visCaption2PositionY", "caption2-position-y"},
        {L"visCenterPositionX", "center-position-x"},
        {L"visCenterPositionY", "center-position-y"},
        {L"visSplitted", "splitted"},
        {L"visXY", "xy"},
        {L"Project", "project"},
        {L"InheritanceChild", "inheritance-child"},
        {L"ManyToManyAssociationEntity", "many-to-many-association-entity"},
        {L"Vis Size  X", "vis-size-x"},
        {L"vis-Size", "-size"},
        {L"VisSize", "vis-size"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.xml, Show(CTblaVisualSerializer::GetXmlAttributeName(WString(c.name))))
            << Show(WString(c.name));
}

TEST(CTblaVisualSerializer, WritesMergedRecordsByUuidAndFiltersModuleFiles)
{
    stAttributeModel model;
    CTblaVisualSerializer serializer(model.manager);
    auto entity = Make<OrmModel::CEntity>(L"e-2");
    entity->SetVisPositionX(10);
    entity->SetVisSizeX2(-5);
    serializer.SerializeVisualAttributes(entity.Get());
    // A second call merges: a changed value replaces, a null one leaves the recorded value.
    entity->SetVisPositionX(12);
    entity->SetVisPositionY(7);
    entity->SetVisSizeX2(2147483646);
    serializer.SerializeVisualAttributes(entity.Get());
    auto association = Make<OrmModel::CAssociation>(L"a-1");
    association->SetVisCaption1PositionX(3);
    association->SetVisSplitted(true);
    serializer.SerializeVisualAttributes(association.Get());
    auto child = Make<OrmModel::CInheritanceChild>(L"i-1");
    child->SetVisCenterPositionY(4);
    serializer.SerializeVisualAttributes(child.Get());
    auto link = Make<OrmModel::CManyToManyAssociation>(L"m-1");
    serializer.SerializeVisualAttributes(link.Get());
    auto linkEntity = Make<OrmModel::CManyToManyAssociationEntity>(L"m-2");
    linkEntity->SetVisCaption2PositionY(8);
    serializer.SerializeVisualAttributes(linkEntity.Get());
    auto comment = Make<OrmModel::CComment>(L"c-1");
    comment->SetVisBkColor(L"");
    comment->SetVisTxtColor(L"#ff0000");
    serializer.SerializeVisualAttributes(comment.Get());
    // Values all null or empty: a record without attributes is never written.
    auto blank = Make<OrmModel::CModule>(L"b-0");
    blank->SetVisBkColor(L"");
    serializer.SerializeVisualAttributes(blank.Get());

    EXPECT_EQ("<tabula><visual-data>"
              "<association uuid=\"a-1\" caption1-position-x=\"3\" splitted=\"1\"/>"
              "<comment uuid=\"c-1\" txt-color=\"#ff0000\"/>"
              "<entity uuid=\"e-2\" position-x=\"12\" position-y=\"7\" size-x2=\"-5\"/>"
              "<inheritance-child uuid=\"i-1\" center-position-y=\"4\"/>"
              "<many-to-many-association-entity uuid=\"m-2\" caption2-position-y=\"8\"/>"
              "</visual-data></tabula>",
              Written([&](TElement root) { serializer.SaveProjectVisualData(root); }));
    EXPECT_EQ("<tabula><visual-data>"
              "<comment uuid=\"c-1\" txt-color=\"#ff0000\"/>"
              "<entity uuid=\"e-2\" position-x=\"12\" position-y=\"7\" size-x2=\"-5\"/>"
              "<many-to-many-association-entity uuid=\"m-2\" caption2-position-y=\"8\"/>"
              "</visual-data></tabula>",
              Written([&](TElement root) { serializer.SaveModuleVisualData(root); }));

    // A new module file: an object recorded before stays out of it, a new one is in it.
    serializer.ClearModuleVisualData();
    EXPECT_EQ("<tabula/>", Written([&](TElement root) { serializer.SaveModuleVisualData(root); }));
    serializer.SerializeVisualAttributes(entity.Get());
    auto module = Make<OrmModel::CModule>(L"d-1");
    module->SetVisSizeY(1);
    serializer.SerializeVisualAttributes(module.Get());
    EXPECT_EQ("<tabula><visual-data><module uuid=\"d-1\" size-y=\"1\"/></visual-data></tabula>",
              Written([&](TElement root) { serializer.SaveModuleVisualData(root); }));
}

TEST(CTblaVisualSerializer, LeavesOutEmptyVisualData)
{
    stAttributeModel model;
    CTblaVisualSerializer serializer(model.manager);
    EXPECT_EQ("<tabula/>", Written([&](TElement root) { serializer.SaveProjectVisualData(root); }));
    serializer.SerializeVisualAttributes(Make<OrmModel::CProject>(L"p-1").Get());
    serializer.SerializeVisualAttributes(Make<OrmModel::CManyToManyAssociation>(L"m-1").Get());
    EXPECT_EQ("<tabula/>", Written([&](TElement root) { serializer.SaveProjectVisualData(root); }));
    EXPECT_EQ("<tabula/>", Written([&](TElement root) { serializer.SaveModuleVisualData(root); }));
}

TEST(CTblaVisualSerializer, AppliesPreloadedRecordsWithTheElementAsFallback)
{
    stAttributeModel model;
    stDocument document("<tabula>"
                        "<visual-data>"
                        "<entity uuid='e-1' position-x='5' size-x='' splitted='1'/>"
                        "<region uuid='e-1' position-y='6' position-x='15'/>"
                        "<comment position-x='99'/>"
                        "</visual-data>"
                        "<visual-data><entity uuid='e-2' position-x='7'/></visual-data>"
                        "<entity name='User' size-x='30' size-y='40' position-x='1'/>"
                        "</tabula>");
    CTblaVisualSerializer serializer(model.manager);
    TElement root = document.Root();
    serializer.LoadVisualData(root);

    // Two children of one uuid merge, the later winning; an empty value falls back to the
    // object's own element, as do values the record lacks.
    auto entity = Make<OrmModel::CEntity>(L"e-1");
    entity->SetVisSizeY2(3);
    TElement own = root->GetFirstChildElement(L"entity");
    serializer.DeserializeVisualAttributes(entity.Get(), own);
    EXPECT_EQ(15, entity->GetVisPositionX());
    EXPECT_EQ(6, entity->GetVisPositionY());
    EXPECT_EQ(30, entity->GetVisSizeX());
    EXPECT_EQ(40, entity->GetVisSizeY());
    EXPECT_EQ(2147483646, entity->GetVisSizeX2());
    EXPECT_EQ(3, entity->GetVisSizeY2());

    // Only the first "visual-data" is read: e-2 takes nothing from the second one.
    auto other = Make<OrmModel::CEntity>(L"e-2");
    TElement none;
    serializer.DeserializeVisualAttributes(other.Get(), none);
    EXPECT_EQ(2147483646, other->GetVisPositionX());

    // What the load read is written again by the same serializer, the merged record once;
    // neither the child without uuid nor the empty value.
    EXPECT_EQ("<tabula><visual-data>"
              "<region uuid=\"e-1\" position-x=\"15\" position-y=\"6\" splitted=\"1\"/>"
              "</visual-data></tabula>",
              Written([&](TElement target) { serializer.SaveProjectVisualData(target); }));
}

TEST(CTblaVisualSerializer, RefusesObjectsWithoutUuid)
{
    stAttributeModel model;
    CTblaVisualSerializer serializer(model.manager);
    TAttribute attribute;
    attribute.CreateIfEmpty();
    EXPECT_EQ("Error, trying to serialize visual attributes for object without UUIDable behavior",
              Failure([&] { serializer.SerializeVisualAttributes(attribute.Get()); }));
    auto entity = Make<OrmModel::CEntity>(L"");
    TElement none;
    EXPECT_EQ("Error, trying to serialize visual attributes to object wihtout UUID",
              Failure([&] { serializer.DeserializeVisualAttributes(entity.Get(), none); }));
    entity->SetUuid(WString(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ("Error, trying to serialize visual attributes to object wihtout UUID",
              Failure([&] { serializer.SerializeVisualAttributes(entity.Get()); }));
    EXPECT_EQ("<tabula/>", Written([&](TElement root) { serializer.SaveProjectVisualData(root); }));
}

TEST(GetElementPath, NamesEachStepByNameOrAttributes)
{
    stDocument document("<tabula name='Shop'><module name='Main'><entity name='User'>"
                        "<orm-attributes><attribute key='k' value=\"a'b\"/></orm-attributes>"
                        "<x name=''/></entity></module></tabula>");
    TElement root = document.Root();
    TElement entity = root->SelectSingleElement(L"//entity");
    EXPECT_EQ("tabula[name='Shop']/module[name='Main']/entity[name='User']",
              Show(XmlSerialization::GetElementPath(entity)));
    EXPECT_EQ("tabula[name='Shop']", Show(XmlSerialization::GetElementPath(root)));
    EXPECT_EQ("tabula[name='Shop']/module[name='Main']/entity[name='User']/orm-attributes/"
              "attribute[key='k',value='a'b']",
              Show(XmlSerialization::GetElementPath(root->SelectSingleElement(L"//attribute"))));
    EXPECT_EQ("x[name='']",
              Show(XmlSerialization::GetElementPathStep(root->SelectSingleElement(L"//x"))));
    EXPECT_EQ("", Show(XmlSerialization::GetElementPath(TElement())));
}
