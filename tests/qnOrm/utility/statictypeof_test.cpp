#include <qnOrm/utility/statictypeof.h>

#include <tests/qnOrm/ormtestmodel.h>
#include <tests/qnOrm/ormtesttags.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
struct LocalTag {
};
} // namespace

TEST(StaticTypeOf, GivesOneReadableTextPerTagType)
{
    using Quenta::Orm::StaticTypeOf;
    EXPECT_STREQ("OrmTestModel::Parent", StaticTypeOf<OrmTestModel::Parent>());
    EXPECT_STREQ("OrmTestModel::Child::ToParent", StaticTypeOf<OrmTestModel::Child::ToParent>());
    EXPECT_EQ(StaticTypeOf<OrmTestModel::Parent>(), StaticTypeOf<OrmTestModel::Parent>());
    EXPECT_EQ(StaticTypeOf<OrmTestModel::Parent>(),
              Quenta::Orm::InternStaticType(typeid(OrmTestModel::Parent)));
    EXPECT_NE(StaticTypeOf<OrmTestModel::Parent>(), StaticTypeOf<OrmTestModel::Child>());
    // Tags of equal text are told apart by their types: the text is only for reading.
    EXPECT_NE(StaticTypeOf<OrmTestModel::Parent::Id>(), StaticTypeOf<OrmTestModel::Child::Id>());
    EXPECT_NE(std::string::npos, std::string(StaticTypeOf<LocalTag>()).find("LocalTag"));
}

TEST(StaticTypeOf, OneTagIsOnePointerInEveryLibrary)
{
    const char* here = Quenta::Orm::StaticTypeOf<OrmTestModel::Parent>();
    EXPECT_EQ(here, OrmTestTags::ParentTagFromOtherLibrary());
    EXPECT_EQ(here, OrmTestTags::ParentTagInternedInOtherLibrary());
    // A copy of the text is another tag.
    const std::string copy(here);
    EXPECT_NE(here, copy.c_str());
}

TEST(StaticTypeOf, ThreadsInterningAtOnceGetOnePointer)
{
    struct RaceTag {
    };
    std::vector<const char*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(
            [&seen, i] { seen[i] = Quenta::Orm::InternStaticType(typeid(RaceTag)); });
    for (std::thread& thread : threads)
        thread.join();
    for (const char* pText : seen)
        EXPECT_EQ(seen[0], pText);
}
