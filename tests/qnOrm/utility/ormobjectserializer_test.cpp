#include <qnOrm/utility/ormObjectSerializer/ormobjectserializer.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestGraph;
using Orm::Utility::COrmObjectSerializer;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

const auto kCurrent = Orm::enmSerializationModeCurrent;
const auto kOriginal = Orm::enmSerializationModeOriginal;

std::vector<std::string> Texts(const COrmObjectSerializer::TTextList& texts)
{
    std::vector<std::string> result;
    for (const WString& text : texts)
        result.push_back(String::ConvertToStdString(text));
    return result;
}

std::vector<std::string> ListOf(const Orm::ModelMap::CEntityMap& entity, Orm::IOrmObject* pObject,
                                Orm::TenmSerializationMode mode, bool bSkipLoaded = false)
{
    COrmObjectSerializer::TTextList texts;
    EXPECT_TRUE(
        COrmObjectSerializer::SerializeObjectToList(entity, pObject, texts, mode, bSkipLoaded));
    return Texts(texts);
}

} // namespace

TEST(COrmObjectSerializer, ListInColumnOrderWithNullText)
{
    OrmTestModel::CTestModel model;
    Held<CGParent> parent;
    parent->H().key.GetKeyProperty().Set(3);
    parent->H().flag.Set(true);
    EXPECT_EQ((std::vector<std::string>{"3", "(NULL)", "1"}),
              ListOf(*model.pParent, parent.pObject, kCurrent));

    // A flagged property reads as null when loaded properties are skipped.
    parent->H().flag.SetLoadedFlag(true);
    EXPECT_EQ((std::vector<std::string>{"3", "(NULL)", "(NULL)"}),
              ListOf(*model.pParent, parent.pObject, kCurrent, true));
}

TEST(COrmObjectSerializer, ModesGiveTheLoadedOrTheChangedValue)
{
    OrmTestModel::CTestModel model;
    Held<CGChild> child;
    child->H().key.GetKeyProperty().Set(5);
    child->H().name.Set(WString(L"before"));
    child->H().toParent.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"4");
    child->AcceptChanges(3);
    child->H().name.Set(WString(L"after"));
    EXPECT_EQ((std::vector<std::string>{"5", "after", "4"}),
              ListOf(*model.pChild, child.pObject, kCurrent));
    EXPECT_EQ((std::vector<std::string>{"5", "before", "4"}),
              ListOf(*model.pChild, child.pObject, kOriginal));
}

TEST(COrmObjectSerializer, ForeignKeysTakeTheKeyColumnsOfALink)
{
    OrmTestModel::CTestModel model;
    Held<CGParent> parent;
    parent->H().key.GetKeyProperty().Set(3);
    Held<CGChild> child;
    child->H().key.GetKeyProperty().Set(7);
    Held<CGLink> link;
    link->H().weight.Set(0.5);
    link->H().toParent.AttachAssociatedObject(parent.pObject);
    link->H().toChild.AttachAssociatedObject(child.pObject);
    EXPECT_EQ((std::vector<std::string>{"3", "7", "0.5"}),
              ListOf(*model.pLink, link.pObject, kCurrent));

    link->CopyAssociationToAttachedPk();
    EXPECT_EQ("3,7", String::ConvertToStdString(COrmObjectSerializer::SerializePrimaryKeyToString(
                         link.pObject, kCurrent)));
    EXPECT_EQ("(NULL),(NULL)",
              String::ConvertToStdString(
                  COrmObjectSerializer::SerializePrimaryKeyToString(link.pObject, kOriginal)));
}

TEST(COrmObjectSerializer, MapByColumnNameAndItsIntegrityCheck)
{
    OrmTestModel::CTestModel model;
    Held<CGChild> child;
    child->H().key.GetKeyProperty().Set(5);
    child->H().name.Set(WString(L"x"));
    COrmObjectSerializer::TTextMap texts;
    EXPECT_TRUE(
        COrmObjectSerializer::SerializeObjectToMap(*model.pChild, child.pObject, texts, kCurrent));
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("5", String::ConvertToStdString(texts[WString(L"id")]));
    EXPECT_EQ("x", String::ConvertToStdString(texts[WString(L"name")]));
    EXPECT_EQ("(NULL)", String::ConvertToStdString(texts[WString(L"parent_id")]));

    // A model with one column more than the object's holder.
    Orm::ModelMap::CModelMap wider;
    auto& entity = wider.AddModule(L"Test", StaticTypeOf<TM::Module>())
                       .AddEntity(L"Child", StaticTypeOf<TM::Child>());
    entity.AddPrimaryKeyField(L"id", L"integer", -1, false, true, StaticTypeOf<TM::Child::Id>());
    entity.AddField(L"name", L"string", 255, true, OrmTestModel::NullText(),
                    StaticTypeOf<TM::Child::Name>());
    entity.AddField(L"parent_id", L"integer", -1, true, OrmTestModel::NullText(),
                    StaticTypeOf<TM::Child::ParentId>());
    entity.AddField(L"extra", L"integer", -1, true, OrmTestModel::NullText(),
                    StaticTypeOf<TM::Child::NameAndParent>());
    Failure failure = CatchFailure([&] {
        COrmObjectSerializer::SerializeObjectToMap(entity, child.pObject, texts, kCurrent);
    });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("", failure.title);
    EXPECT_EQ("Integrity error, different size of field names and values", failure.detail);
    EXPECT_TRUE(texts.empty());
}

TEST(COrmObjectSerializer, ListRoundTrip)
{
    OrmTestModel::CTestModel model;
    Held<CGChild> source;
    source->H().key.GetKeyProperty().Set(5);
    source->H().name.Set(WString(L"a#b"));
    source->H().toParent.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"4");
    COrmObjectSerializer::TTextList texts;
    COrmObjectSerializer::SerializeObjectToList(*model.pChild, source.pObject, texts, kCurrent,
                                                false);
    texts.push_back(WString(L"surplus"));

    Held<CGChild> copy;
    COrmObjectSerializer::DeserializeObjectFromList(copy.pObject, texts, false);
    EXPECT_EQ((std::vector<std::string>{"5", "a#b", "4"}),
              ListOf(*model.pChild, copy.pObject, kCurrent));
    // The foreign key went in through the holder's own key: key-only and modified.
    EXPECT_TRUE(copy->H().toParent.IsLoaded());
    EXPECT_TRUE(copy->H().toParent.IsModified());

    // Too few texts change nothing.
    Held<CGChild> shortOne;
    COrmObjectSerializer::TTextList two{WString(L"9"), WString(L"n")};
    Failure failure = CatchFailure(
        [&] { COrmObjectSerializer::DeserializeObjectFromList(shortOne.pObject, two, false); });
    EXPECT_EQ("Not enough values", failure.title);
    EXPECT_TRUE(shortOne->GetPrimaryKey().IsNull());

    // A flagged property keeps its value and still uses up its text.
    Held<CGChild> flagged;
    flagged->H().name.Set(WString(L"kept"));
    flagged->H().name.SetLoadedFlag(true);
    COrmObjectSerializer::DeserializeObjectFromList(flagged.pObject, texts, true);
    EXPECT_EQ((std::vector<std::string>{"5", "kept", "4"}),
              ListOf(*model.pChild, flagged.pObject, kCurrent));
}
