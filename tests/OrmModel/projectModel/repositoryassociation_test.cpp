// The association and comment repositories on SQLite.
#include <OrmModel/projectModel/repositoryassociation.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorycomment.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositorymodule.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;
typedef OrmModel::CAssociationRepository::TFieldPairList TPairs;
typedef OrmModel::CAssociationRepository::TNameList TNames;

struct stAssociations : stProjectFixture {
    stAssociations()
    {
        SeedProject();
        customer = Repository<OrmModel::CEntityRepository>().GetById(1);
        order = Repository<OrmModel::CEntityRepository>().GetById(2);
        product = Repository<OrmModel::CEntityRepository>().GetById(3);
        TakeQueries();
    }
    OrmModel::CAssociationRepository& Associations()
    {
        return Repository<OrmModel::CAssociationRepository>();
    }
    unsigned int Queued() { return manager.GetUnitOfWork()->GetCount(); }

    TSingle<OrmModel::CEntity> customer;
    TSingle<OrmModel::CEntity> order;
    TSingle<OrmModel::CEntity> product;
};

std::vector<std::string> FromFieldNames(TSingle<OrmModel::CAssociation> association)
{
    std::vector<std::string> names;
    OrmModel::TCollection<OrmModel::CAssociationField> fields =
        association->GetAssociationFields(false);
    for (unsigned int i = 0; i < fields.GetCount(); ++i)
        names.push_back(Text(fields.Get(i)->GetFromField(false)->GetName()));
    return names;
}

TEST(CAssociationRepository, CreateWithoutPairsMakesAnAssociationWithoutFields)
{
    stAssociations f;
    TSingle<OrmModel::CAssociation> association =
        f.Associations().CreateAssociation(f.product, f.customer, TPairs(), nullptr);
    EXPECT_EQ(f.product.Get(), association->GetFromEntity(false).Get());
    EXPECT_EQ(f.customer.Get(), association->GetToEntity(false).Get());
    EXPECT_EQ(1, association->GetOwnerProject(false)->GetId());
    EXPECT_EQ(0u, association->GetAssociationFields(false).GetCount());
    EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(association.Get()));
    EXPECT_EQ(1u, f.Queued());
}

TEST(CAssociationRepository, MissingFieldsAreCreatedAndOnlyNewToFieldsReported)
{
    stAssociations f;
    TNames created;
    TSingle<OrmModel::CAssociation> association = f.Associations().CreateAssociation(
        f.product, f.customer, TPairs{{L"customer_id", L"id"}, {L"buyer_code", L"code"}}, &created);
    EXPECT_EQ((TNames{L"code"}), created);
    EXPECT_EQ((std::vector<std::string>{"customer_id", "buyer_code"}), FromFieldNames(association));
    OrmModel::TCollection<OrmModel::CAssociationField> fields =
        association->GetAssociationFields(false);
    EXPECT_EQ(1, fields.Get(0)->GetToField(false)->GetId());
    EXPECT_EQ(f.customer.Get(), fields.Get(1)->GetToField(false)->GetEntity(false).Get());
    EXPECT_EQ(1, fields.Get(1)->GetOwnerProject(false)->GetId());
    // The association, two from-fields, one to-field and two association fields.
    EXPECT_EQ(6u, f.Queued());

    // Without a list nothing is reported, and nothing breaks.
    f.Associations().CreateAssociation(f.product, f.customer, TPairs{{L"owner_id", L"key"}},
                                       nullptr);
    EXPECT_EQ(10u, f.Queued());
}

// A text as the message shows it.
std::string Shown(const WString& text)
{
    return text.IsNull() ? std::string("(NULL)") : Text(text);
}

TEST(CAssociationRepository, ABadPairRefusesTheAssociationBeforeAnythingIsQueued)
{
    for (const std::pair<WString, WString>& bad : {std::make_pair(WString(L""), WString(L"id")),
                                                   std::make_pair(WString(L"x"), NullText())}) {
        stAssociations f;
        const OrmTestModel::Failure failure = OrmTestModel::CatchFailure([&] {
            f.Associations().CreateAssociation(
                f.product, f.customer, TPairs{{L"customer_id", L"id"}, {L"a", L"b"}, bad}, nullptr);
        });
        EXPECT_EQ("Creation association error", failure.title);
        EXPECT_EQ(
            "Can't create association from [Product] to [Customer], because of invalid from[" +
                Shown(bad.first) + "] and to[" + Shown(bad.second) + "] fields",
            failure.detail);
        EXPECT_EQ(0u, f.Queued());
        EXPECT_EQ(0u, f.product->GetFromAssociations(false).GetCount());
    }
}

TEST(CAssociationRepository, APairGivenTwiceMakesTwoFieldsThatFindNeverMatches)
{
    stAssociations f;
    const TPairs twice{{L"customer_id", L"id"}, {L"customer_id", L"id"}};
    TSingle<OrmModel::CAssociation> association =
        f.Associations().CreateAssociation(f.product, f.customer, twice, nullptr);
    EXPECT_EQ(2u, association->GetAssociationFields(false).GetCount());
    EXPECT_FALSE(f.Associations().FindAssociation(f.product, f.customer, twice));
    TSingle<OrmModel::CAssociation> again =
        f.Associations().GetOrCreateAssociation(f.product, f.customer, twice, nullptr);
    EXPECT_NE(association.Get(), again.Get());
}

TEST(CAssociationRepository, FindMatchesTheTargetObjectAndTheFromFieldNamesOnly)
{
    stAssociations f;
    // Another entity object called Customer, in the other project.
    f.Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
          "VALUES (5, 'Customer', 1036, 'e-5', 0, 3, 2)");
    TSingle<OrmModel::CEntity> namesake = f.Repository<OrmModel::CEntityRepository>().GetById(5);
    TSingle<OrmModel::CAssociation> stored = f.Associations().FindAssociation(
        f.order, f.customer, TPairs{{L"customer_id", L"whatever"}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(1, stored->GetId());
    EXPECT_FALSE(
        f.Associations().FindAssociation(f.order, namesake, TPairs{{L"customer_id", L"id"}}));
    EXPECT_FALSE(f.Associations().FindAssociation(f.order, f.customer, TPairs{{L"id", L"id"}}));
    EXPECT_FALSE(f.Associations().FindAssociation(f.order, f.customer,
                                                  TPairs{{L"customer_id", L"id"}, {L"id", L"id"}}));

    TSingle<OrmModel::CAssociation> toNamesake = f.Associations().GetOrCreateAssociation(
        f.order, namesake, TPairs{{L"customer_id", L"id"}}, nullptr);
    EXPECT_NE(stored.Get(), toNamesake.Get());
    EXPECT_EQ(
        toNamesake.Get(),
        f.Associations().FindAssociation(f.order, namesake, TPairs{{L"customer_id", L""}}).Get());
}

TEST(CAssociationRepository, GetOrCreateFindsBeforeItCreates)
{
    stAssociations f;
    TNames created;
    TSingle<OrmModel::CAssociation> found = f.Associations().GetOrCreateAssociation(
        f.order, f.customer, TPairs{{L"customer_id", L"id"}}, &created);
    EXPECT_EQ(1, found->GetId());
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(0u, f.Queued());
}

TEST(CAssociationRepository, AliasIsSearchedAtBothEndsAndTheExcludedOneLeftOut)
{
    stAssociations f;
    auto& associations = f.Associations();
    EXPECT_FALSE(associations.GetByEntityAndAlias(2L, WString(L""), 2147483646L));
    EXPECT_FALSE(associations.GetByEntityAndAlias(2L, NullText(), 2147483646L));
    EXPECT_EQ(0, f.TakeQueries());

    // Association 1 goes from Order9 (inverse alias "orders") to Customer (owner alias
    // "customer").
    EXPECT_EQ(1, associations.GetByEntityAndAlias(2L, L"orders", 2147483646L)->GetId());
    EXPECT_EQ(1, associations.GetByEntityAndAlias(f.customer, L"customer", 2147483646L)->GetId());
    EXPECT_FALSE(associations.GetByEntityAndAlias(2L, L"customer", 2147483646L));
    EXPECT_FALSE(associations.GetByEntityAndAlias(1L, L"orders", 2147483646L));
    EXPECT_FALSE(associations.GetByEntityAndAlias(2L, L"orders", 1L));
    EXPECT_EQ(1, associations.GetByEntityAndAlias(2L, L"orders", 7L)->GetId());
}

TEST(CAssociationRepository, ByEntityNamesAndOwnerProject)
{
    stAssociations f;
    auto& associations = f.Associations();
    EXPECT_EQ(1, associations.GetByEntityNames(L"Customer", L"Order9")->GetId());
    EXPECT_FALSE(associations.GetByEntityNames(L"Order9", L"Customer"));
    EXPECT_EQ(1L, associations.GetOwnerProjectId(1L));
    EXPECT_EQ(2147483646L, associations.GetOwnerProjectId(77L));
}

TEST(CCommentRepository, CreateCommentInTheModule)
{
    stAssociations f;
    TSingle<OrmModel::CModule> module = f.Repository<OrmModel::CModuleRepository>().GetById(2);
    TSingle<OrmModel::CComment> comment =
        f.Repository<OrmModel::CCommentRepository>().CreateComment(module, L"Remember the VAT");
    EXPECT_EQ("Remember the VAT", Text(comment->GetCaption()));
    EXPECT_EQ(module.Get(), comment->GetModule(false).Get());
    EXPECT_EQ(1, comment->GetOwnerProject(false)->GetId());
    EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(comment.Get()));
}

} // namespace
