/*
 * Checks how CResultSetMapper turns the rows of a SELECT into linked objects. The fixture fills a
 * small database, a query builder supplies both the SELECT and the mapping, and the mapper matches
 * mapping slots to input columns before it makes objects or takes them from the manager's identity
 * map. Some tests run the whole path through GetResultCollection or GetSingleResult, others drive
 * a mapper directly to see its column order or to use it twice. Counters in the test factory and
 * repositories show how many objects were made and whether a repository was asked.
 */
#include <qnOrm/resultSetMapper/resultsetmapper.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using Quenta::Orm::ResultSetMapper::CResultSetMapper;

namespace
{

// The largest unsigned value marks a slot that reads no input column. It also serves below as a
// search start far beyond the header.
const unsigned int kNoInput = ~0u;

// Parents 1 (two children) and 2 (none); owner 1 without pets whose favourite pet 10 belongs to
// owner 2; links (1,1) and (1,2).
struct stMapperFixture : stCommitFixture {
    stMapperFixture()
    {
        Rows(L"INSERT INTO Parent (id, name, flag) VALUES (1, 'ann', 1), (2, 'bob', 0)");
        Rows(L"INSERT INTO Child (id, name, parent_id) VALUES (1, 'c1', 1), (2, 'c2', 1)");
        Rows(L"INSERT INTO Owner (id, name) VALUES (1, 'ann'), (2, 'bob')");
        Rows(L"INSERT INTO Pet (id, name, owner_id) VALUES (10, 'rex', 2)");
        // The favourite is set in a separate step, after the pet it names has been inserted.
        Rows(L"UPDATE Owner SET favourite_id = 10 WHERE id = 1");
        Rows(L"INSERT INTO Link (parent_id, child_id, weight) VALUES (1, 1, 0.5), (1, 2, 2)");
        TakeLog();
    }

    // Parents under "p" with their children under "c", by parent and child id.
    Orm::CQueryBuilder ParentsWithChildren()
    {
        Orm::CQueryBuilder builder(manager);
        builder.SelectEntity(L"p");
        builder.SelectEntity(L"c");
        builder.From<TM::Parent>(L"p");
        builder.Join<TM::Parent::Children>(L"c", L"p");
        // Callers address parents and children by position, so both sort orders are needed to make
        // those positions predictable.
        builder.OrderBy<TM::Parent::Id>(L"p", 1, Orm::DataTypes::TenmColumnDataType(0));
        builder.OrderBy<TM::Child::Id>(L"c", 1, Orm::DataTypes::TenmColumnDataType(0));
        return builder;
    }
    Orm::CQueryBuilder Entity(const char* tag, const wchar_t* alias)
    {
        Orm::CQueryBuilder builder(manager);
        builder.SelectEntity(alias);
        builder.FromEntity(tag, alias);
        return builder;
    }
    // Runs the builder's SELECT and maps it with a mapper of the test's own.
    Orm::COrmObjectCollectionContainer Map(CResultSetMapper& mapper, Orm::CQueryBuilder& builder)
    {
        boost::shared_ptr<Quenta::Database::CDataResult> result =
            builder.CreateQuery().ExecuteQuery();
        return mapper.MapResultCollection(*result->GetDataHeader(), result->GetDataRowsIterator(),
                                          builder.GetResultSetMapping());
    }
    // The mapper shares the identity map of the fixture's manager, so objects loaded by earlier
    // queries of that manager are visible to it.
    CResultSetMapper NewMapper()
    {
        return CResultSetMapper(manager.GetIdentityMap(), &factory, &manager);
    }
};

// Gives null when the object at the index has another type, which is why callers assert on the
// pointer before using it.
template <class T> T* As(Orm::COrmObjectCollectionContainer& list, unsigned int index)
{
    return dynamic_cast<T*>(list.Get(index).Get());
}

TEST(ResultSetMapperTest, NoRowsGiveAnEmptyCollectionMadeByTheFactory)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder = f.ParentsWithChildren();
    // Only parents 1 and 2 exist, so id 99 selects no rows.
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"p",
                                              Quenta::CVariantValue(99), 0, 0);
    Orm::COrmObjectCollectionContainer result = builder.CreateQuery().GetResultCollection();
    EXPECT_EQ(0u, result.GetCount());
    // The array is requested for the root entity, Parent, even though there is no row to put in
    // it.
    EXPECT_EQ(1, f.factory.arraysMade);
    EXPECT_EQ(StaticTypeOf<TM::Parent>(), f.factory.lastArrayType);
    // Both sides are cast to the common base so that the addresses can be compared. Equality shows
    // that the result holds the very array the factory made, not a copy.
    EXPECT_EQ(static_cast<Orm::COrmObjectInnerContainer*>(f.factory.pLastArray),
              static_cast<Orm::COrmObjectInnerContainer*>(result));
    EXPECT_EQ(0, f.factory.objectsMade);

    // The same empty query now has to throw, since there is no array to return, and the message
    // names the root entity.
    f.factory.bRefuseArrays = true;
    Failure failure = CatchFailure([&] { builder.CreateQuery().GetResultCollection(); });
    EXPECT_EQ("Invalid XOrmBaseArray container creation", failure.title);
    EXPECT_EQ("Dynamic factory returns invalid inner Array object for entity [Parent]",
              failure.detail);
}

TEST(ResultSetMapperTest, RowsOfOneRootGiveOneObjectLinkedWithEveryJoinedObject)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder = f.ParentsWithChildren();
    Orm::COrmObjectCollectionContainer result = builder.CreateQuery().GetResultCollection();
    // Parent 1 twice (two children), parent 2 once with a NULL child.
    ASSERT_EQ(2u, result.GetCount());
    CGParent* pAnn = As<CGParent>(result, 0);
    CGParent* pBob = As<CGParent>(result, 1);
    ASSERT_NE(nullptr, pAnn);
    ASSERT_NE(nullptr, pBob);
    EXPECT_EQ(1, pAnn->H().key.GetKeyProperty().Get(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(2, pBob->H().key.GetKeyProperty().Get(Orm::enmSerializationModeCurrent));
    // Three rows give two parents and two children. The second row of parent 1 reuses the object
    // from the first, otherwise the count would be 5.
    EXPECT_EQ(4, f.factory.objectsMade);

    ASSERT_EQ(2u, pAnn->H().children.Get(false).GetCount());
    EXPECT_EQ(0u, pBob->H().children.Get(false).GetCount());
    for (unsigned int i = 0; i < 2; ++i) {
        CGChild* pChild = pAnn->H().children.Get(false).Get(i).Get();
        // The children were sorted by id, so position 0 holds child 1 and position 1 holds child
        // 2.
        EXPECT_EQ(static_cast<int>(i + 1),
                  pChild->H().key.GetKeyProperty().Get(Orm::enmSerializationModeCurrent));
        EXPECT_EQ(pAnn, pChild->H().toParent.Get(false).Get());
        // The link is accepted: the holder follows the parent and is not modified.
        EXPECT_EQ(L"1", pChild->H().toParent.GetKey(Orm::enmSerializationModeCurrent)
                            .GetKeyProperties()[0]
                            ->GetValueAsString(Orm::enmSerializationModeCurrent));
        EXPECT_FALSE(pChild->IsModified(3));
    }
    EXPECT_FALSE(pAnn->IsModified(3));
    // No repository was asked: everything came from the rows.
    EXPECT_EQ(0, f.parents->primaryKeyCalls);
}

TEST(ResultSetMapperTest, AJoinedSlotReadsAsNullAndTheNextMappingReadsItsOwnCells)
{
    stMapperFixture f;
    // Owner 1 has no pet (all-NULL block) but a favourite, read after that block.
    Orm::CQueryBuilder builder(f.manager);
    builder.SelectEntity(L"o");
    builder.SelectEntity(L"p");
    builder.SelectEntity(L"f");
    builder.From<Owner>(L"o");
    builder.Join<Owner::Pets>(L"p", L"o");
    builder.Join<Owner::Favourite>(L"f", L"o");
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Owner::Id>(), L"o",
                                              Quenta::CVariantValue(1), 0, 0);
    CResultSetMapper mapper = f.NewMapper();
    Orm::COrmObjectCollectionContainer result = f.Map(mapper, builder);
    ASSERT_EQ(1u, result.GetCount());
    CGOwner* pOwner = As<CGOwner>(result, 0);
    // Owner: id, name, "@joined" favourite (read as NULL); Pet p: id, name, owner (its own
    // mark was named by the join's columns); Pet f.
    const std::vector<unsigned int> order{0, 1, kNoInput, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(order, mapper.GetColumnOrder());

    // The block of p is NULL throughout, so it must produce neither a pet nor a link.
    EXPECT_FALSE(pOwner->H().pets.HasAnyAssociatedObject());
    CGPet* pFavourite = pOwner->H().favourite.Get(false).Get();
    ASSERT_NE(nullptr, pFavourite);
    EXPECT_EQ(L"rex", pFavourite->H().name.Get(Orm::enmSerializationModeCurrent));
    // The favourite slot of the owner's row was read as NULL, so this 10 comes from the pet linked
    // to the holder.
    EXPECT_EQ(L"10", pOwner->H().favourite.GetKey(Orm::enmSerializationModeCurrent)
                         .GetKeyProperties()[0]
                         ->GetValueAsString(Orm::enmSerializationModeCurrent));
    EXPECT_FALSE(pOwner->IsModified(3));
    // The pet's own key to its owner came from its row, unresolved.
    EXPECT_TRUE(pFavourite->H().toOwner.IsLoaded());
    // One owner and one favourite; the empty block of p made nothing.
    EXPECT_EQ(2, f.factory.objectsMade);
}

TEST(ResultSetMapperTest, AThirdJoinLinksToTheSecondWhenTheFirstFindsNothing)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder(f.manager);
    for (const wchar_t* alias : {L"o", L"p", L"f", L"fo"})
        builder.SelectEntity(alias);
    builder.From<Owner>(L"o");
    builder.Join<Owner::Pets>(L"p", L"o");
    builder.Join<Owner::Favourite>(L"f", L"o");
    // The join starts from f, the second join, while p, the first, finds nothing for owner 1. The
    // source must be found by its place in the mapping, because counting only the objects found in
    // the row would pick the wrong one.
    builder.Join<Pet::ToOwner>(L"fo", L"f");
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Owner::Id>(), L"o",
                                              Quenta::CVariantValue(1), 0, 0);
    Orm::COrmObjectCollectionContainer result = builder.CreateQuery().GetResultCollection();
    ASSERT_EQ(1u, result.GetCount());
    CGOwner* pAnn = As<CGOwner>(result, 0);
    CGPet* pRex = pAnn->H().favourite.Get(false).Get();
    ASSERT_NE(nullptr, pRex);
    // In the test above the holder had just a key from its row and IsLoaded was true. Here the
    // join has supplied the owner object itself, and it is false.
    EXPECT_FALSE(pRex->H().toOwner.IsLoaded());
    CGOwner* pBob = pRex->H().toOwner.Get(false).Get();
    ASSERT_NE(nullptr, pBob);
    EXPECT_EQ(L"bob", pBob->H().name.Get(Orm::enmSerializationModeCurrent));
    // Linking works on both sides: giving rex its owner also puts rex among bob's pets. Ann has
    // rex as favourite only, so her pets stay empty.
    EXPECT_TRUE(pBob->H().pets.HasAssociatedObject(pRex));
    EXPECT_FALSE(pAnn->H().pets.HasAnyAssociatedObject());
    EXPECT_FALSE(pRex->IsModified(3));
    EXPECT_EQ(0, f.owners->primaryKeyCalls);
}

TEST(ResultSetMapperTest, AnObjectInTheIdentityMapKeepsItsValuesAndIsStillLinked)
{
    stMapperFixture f;
    Orm::CQueryBuilder single = f.Entity(StaticTypeOf<TM::Parent>(), L"e");
    single.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"e",
                                             Quenta::CVariantValue(1), 0, 0);
    Orm::COrmObjectSingleContainer held = single.CreateQuery().GetSingleResult();
    CGParent* pAnn = dynamic_cast<CGParent*>(held.Get());
    ASSERT_NE(nullptr, pAnn);
    // The value now differs from the 'ann' in the database, so the joined query below would reveal
    // it if the mapper wrote row values over an object already in memory.
    pAnn->H().name.Set(L"changed in memory");
    // Taken after the first load, so that only objects made by the joined query count below.
    const int made = f.factory.objectsMade;

    Orm::CQueryBuilder builder = f.ParentsWithChildren();
    Orm::COrmObjectCollectionContainer result = builder.CreateQuery().GetResultCollection();
    EXPECT_EQ(pAnn, As<CGParent>(result, 0));
    EXPECT_EQ(L"changed in memory", pAnn->H().name.Get(Orm::enmSerializationModeCurrent));
    // The change is still pending, so mapping the row again has not marked the object as
    // unmodified.
    EXPECT_TRUE(pAnn->IsModified(1));
    EXPECT_EQ(2u, pAnn->H().children.Get(false).GetCount());
    // Two children and parent 2, not parent 1 again.
    EXPECT_EQ(made + 3, f.factory.objectsMade);
}

TEST(ResultSetMapperTest, AFreshObjectIsFilledUnmodifiedAndFiledUnderItsOriginalKey)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder = f.Entity(StaticTypeOf<TM::Parent>(), L"e");
    builder.OrderBy<TM::Parent::Id>(L"e", 1, Orm::DataTypes::TenmColumnDataType(0));
    Orm::COrmObjectCollectionContainer result = builder.CreateQuery().GetResultCollection();
    ASSERT_EQ(2u, result.GetCount());
    CGParent* pAnn = As<CGParent>(result, 0);
    EXPECT_EQ(L"ann", pAnn->H().name.Get(Orm::enmSerializationModeCurrent));
    EXPECT_TRUE(pAnn->H().flag.Get(Orm::enmSerializationModeCurrent));
    // Parent 2 was stored with flag 0, which reads as false, next to the 1 of parent 1, which
    // reads as true.
    EXPECT_FALSE(As<CGParent>(result, 1)->H().flag.Get(Orm::enmSerializationModeCurrent));
    EXPECT_FALSE(pAnn->IsModified(3));
    EXPECT_EQ(&f.manager, pAnn->GetOwnerEntityManager());

    Orm::IOrmIdentityMap& map = *f.manager.GetIdentityMap();
    // The map is keyed by entity tag and key text, so id 1 is looked up as "1".
    EXPECT_TRUE(map.HasObject(StaticTypeOf<TM::Parent>(), L"1", Orm::IdentityMapOriginal));
    EXPECT_EQ(pAnn, map.GetObject(StaticTypeOf<TM::Parent>(), L"1", Orm::IdentityMapOriginal,
                                  false));
}

TEST(ResultSetMapperTest, AKeyColumnMissingFromTheHeaderFails)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder = f.Entity(StaticTypeOf<TM::Parent>(), L"p");
    // The header is built by hand, so column names can be chosen freely and no query is run. The
    // mapping expects the alias, an underscore and the field name, as in p_id.
    Quenta::Database::Drivers::data_header header;
    header.SetColumnCount(3);
    header.SetColumn(0, L"p_name", 0, 0);
    header.SetColumn(1, L"p_flag", 0, 0);
    // Names match exactly: another case is another column.
    header.SetColumn(2, L"P_ID", 0, 0);
    // No row is added, so the failure has to come from matching the header, before data is read.
    Quenta::Database::Drivers::data_rows rows(3);
    CResultSetMapper mapper = f.NewMapper();
    Failure failure = CatchFailure(
        [&] { mapper.MapResultCollection(header, rows, builder.GetResultSetMapping()); });
    EXPECT_EQ("Can't find specified column", failure.title);
    EXPECT_EQ("Required column [p_id] wasn't found in the input data", failure.detail);

    header.SetColumn(2, L"p_id", 0, 0);
    // The last argument is the position where the search starts, here directly at the match.
    EXPECT_EQ(2u, CResultSetMapper::FindInputColumn(header, L"p_id", 0));
    // Starting at column 2, the search finds nothing there and wraps around to column 0.
    EXPECT_EQ(0u, CResultSetMapper::FindInputColumn(header, L"p_name", 2));
    // A start beyond the three columns, here and with 7 below, is accepted and still finds column
    // 1.
    EXPECT_EQ(1u, CResultSetMapper::FindInputColumn(header, L"p_flag", kNoInput));
    EXPECT_EQ(1u, CResultSetMapper::FindInputColumn(header, L"p_flag", 7));
}

TEST(ResultSetMapperTest, AKeyThatIsAlsoAForeignKeyFeedsBothSlots)
{
    stMapperFixture f;
    Orm::CQueryBuilder builder = f.Entity(StaticTypeOf<TM::Link>(), L"l");
    builder.OrderBy<TM::Link::ChildId>(L"l", 1, Orm::DataTypes::TenmColumnDataType(0));
    CResultSetMapper mapper = f.NewMapper();
    Orm::COrmObjectCollectionContainer result = f.Map(mapper, builder);
    // Key columns, weight, then the two foreign keys found again by wrapping around.
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2, 0, 1}), mapper.GetColumnOrder());
    // Sorted by child id, index 1 is the link (1,2) with weight 2.
    ASSERT_EQ(2u, result.GetCount());
    CGLink* pSecond = As<CGLink>(result, 1);
    EXPECT_EQ(2, pSecond->H().key.GetSecond().Get(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(2.0, pSecond->H().weight.Get(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(L"1", pSecond->H().toParent.GetKey(Orm::enmSerializationModeCurrent)
                        .GetKeyProperties()[0]
                        ->GetValueAsString(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(L"2", pSecond->H().toChild.GetKey(Orm::enmSerializationModeCurrent)
                        .GetKeyProperties()[0]
                        ->GetValueAsString(Orm::enmSerializationModeCurrent));
    EXPECT_FALSE(pSecond->IsModified(3));
    // The text of a key with two parts joins them with "#", the parent id first.
    EXPECT_TRUE(f.manager.GetIdentityMap()->HasObject(StaticTypeOf<TM::Link>(), L"1#2",
                                                      Orm::IdentityMapOriginal));
}

TEST(ResultSetMapperTest, ASecondRunsDeepPassSeesOnlyItsOwnObjects)
{
    stMapperFixture f;
    // This parent is made by hand and not by the mapper. The test repository hands it out only
    // once pByPrimaryKey is set further down.
    CGParent* pAnn = new CGParent();
    Orm::COrmObjectSingleContainer held;
    held.Attach(pAnn);
    pAnn->H().key.GetKeyProperty().Set(1);

    CResultSetMapper mapper = f.NewMapper();
    // The mapper is captured by reference, so both calls use the same one and anything left over
    // from the first run would show in the second. FetchAssociation makes the mapper ask the
    // repository for the parent, since the parent is not joined.
    auto ChildWithParent = [&](int id) {
        Orm::CQueryBuilder builder = f.Entity(StaticTypeOf<TM::Child>(), L"c");
        builder.FetchAssociation<TM::Child::ToParent>(L"c");
        builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Child::Id>(), L"c",
                                                  Quenta::CVariantValue(id), 0, 0);
        return f.Map(mapper, builder);
    };
    // The first child's parent is not found: it stays pending in its holder.
    Orm::COrmObjectCollectionContainer first = ChildWithParent(1);
    ASSERT_EQ(1u, first.GetCount());
    EXPECT_EQ(1, f.parents->primaryKeyCalls);
    // The lookup is limited to the identity map, so a parent that is not in memory is not loaded
    // from the database.
    EXPECT_TRUE(f.parents->lastOnlyIdentityMap);

    // From here on the repository answers with the parent. If the second run went over the first
    // child again, there would be three calls in all and that child would be linked too.
    f.parents->pByPrimaryKey = pAnn;
    f.parents->bInIdentityMap = true;
    Orm::COrmObjectCollectionContainer second = ChildWithParent(2);
    ASSERT_EQ(1u, second.GetCount());
    // Only the second child asked for its parent.
    EXPECT_EQ(2, f.parents->primaryKeyCalls);
    EXPECT_TRUE(pAnn->H().children.HasAssociatedObject(second.Get(0).Get()));
    EXPECT_FALSE(pAnn->H().children.HasAssociatedObject(first.Get(0).Get()));
}

TEST(ResultSetMapperTest, TextWithAFourByteCharacterIsMappedIntact)
{
    stMapperFixture f;
    f.Rows(L"INSERT INTO Parent (id, name, flag) VALUES (3, 'a\U0001F600b', NULL)");
    Orm::CQueryBuilder builder = f.Entity(StaticTypeOf<TM::Parent>(), L"e");
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"e",
                                              Quenta::CVariantValue(3), 0, 0);
    Orm::COrmObjectSingleContainer found = builder.CreateQuery().GetSingleResult();
    CGParent* pParent = dynamic_cast<CGParent*>(found.Get());
    ASSERT_NE(nullptr, pParent);
    const WString name = pParent->H().name.Get(Orm::enmSerializationModeCurrent);
    // The three units are a, the four-byte character and b. This holds where wchar_t has 32 bits,
    // as on Linux; with 16-bit units the character would take two and the length would be 4.
    EXPECT_EQ(3u, name.GetLength());
    EXPECT_EQ(L"a\U0001F600b", name);
    // A NULL cell reaches the holder as the null text.
    EXPECT_TRUE(pParent->H().flag.IsNull());
}

} // namespace
