/*
 * Checks how CRepositoryMap files repositories under entity tags, finds them again and disposes of
 * them. Tags come from StaticTypeOf both when adding and when looking up, because the map compares
 * their addresses. The tests cover lookup by tag and by repository class, the two failures these
 * report, and ownership, which is followed through an int that the test repositories count up when
 * destroyed.
 */
#include <qnOrm/repository/repositorymap.h>

#include <tests/qnOrm/ormtestmodel.h>
#include <tests/qnOrm/ormtestrepositories.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
using OrmTestRepositories::CTestRepository;
using Quenta::Orm::CRepositoryMap;
using Quenta::Orm::StaticTypeOf;

typedef CTestRepository<OrmTestModel::Parent> CParentRepository;
typedef CTestRepository<OrmTestModel::Child> CChildRepository;

TEST(CRepositoryMap, FindsTheRepositoryByTheEntityTagAddress)
{
    CRepositoryMap map;
    auto* pParents = new CParentRepository();
    auto* pChildren = new CChildRepository();
    map.AddRepository(StaticTypeOf<OrmTestModel::Parent>(), pParents);
    map.AddRepository(StaticTypeOf<OrmTestModel::Child>(), pChildren);
    // Both lookups go through a const reference to the interface, so they must stay const and
    // callable without the concrete class.
    const Quenta::Orm::IOrmObjectRepositoryMap& interface = map;
    EXPECT_EQ(pParents, &interface.GetRepositoryInterface(StaticTypeOf<OrmTestModel::Parent>()));
    // No tag is passed here, so the lookup has to derive it from the repository class.
    EXPECT_EQ(pChildren, &interface.GetRepository<CChildRepository>());

    // The same text at another address names no repository.
    const char* tag = StaticTypeOf<OrmTestModel::Parent>();
    std::unique_ptr<char[]> copy(new char[std::strlen(tag) + 1]);
    std::strcpy(copy.get(), tag);
    Failure failure = CatchFailure([&] { interface.GetRepositoryInterface(copy.get()); });
    EXPECT_EQ("Missing repository for entity", failure.title);
    EXPECT_EQ("Repository for object [" + std::string(tag) + "] doesn't exist", failure.detail);
}

TEST(CRepositoryMap, MissingOrMistypedRepositoryFails)
{
    CRepositoryMap map;
    Failure missing =
        CatchFailure([&] { map.GetRepositoryInterface(StaticTypeOf<OrmTestModel::Node>()); });
    EXPECT_EQ("Missing repository for entity", missing.title);

    // A Child repository filed under the Parent tag is not a CParentRepository.
    map.AddRepository(StaticTypeOf<OrmTestModel::Parent>(), new CChildRepository());
    // An entry exists under the tag, so this fails on the type check and reports another title
    // than the missing entry above.
    Failure mistyped = CatchFailure([&] { map.GetRepository<CParentRepository>(); });
    EXPECT_EQ("Repository is NULL", mistyped.title);
    EXPECT_NE(std::string::npos, mistyped.detail.find("Missing or invalid repository type ["));
    EXPECT_NE(std::string::npos, mistyped.detail.find(StaticTypeOf<OrmTestModel::Parent>()));
}

TEST(CRepositoryMap, OwnsItsRepositoriesAndReplacesTwiceRegisteredOnes)
{
    int destroyed = 0;
    {
        CRepositoryMap map;
        auto* pFirst = new CParentRepository(&destroyed);
        map.AddRepository(StaticTypeOf<OrmTestModel::Parent>(), pFirst);
        // Adding the pointer already stored must change nothing. If the old entry were destroyed
        // first, the map would keep a dangling pointer.
        map.AddRepository(StaticTypeOf<OrmTestModel::Parent>(), pFirst);
        EXPECT_EQ(0, destroyed);
        auto* pSecond = new CParentRepository(&destroyed);
        map.AddRepository(StaticTypeOf<OrmTestModel::Parent>(), pSecond);
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(1u, map.GetCount());
        EXPECT_EQ(pSecond, &map.GetRepositoryInterface(StaticTypeOf<OrmTestModel::Parent>()));
        map.AddRepository(StaticTypeOf<OrmTestModel::Child>(), new CChildRepository(&destroyed));
    }
    // The first repository died when it was replaced, the second and the Child one with the map at
    // the closing brace: 1 + 2 = 3.
    EXPECT_EQ(3, destroyed);
}
