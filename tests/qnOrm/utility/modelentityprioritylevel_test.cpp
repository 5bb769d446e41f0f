/*
 * Checks the priority levels that CModelEntityPriorityLevel computes from the associations of a
 * model map. Small models are described by letters and links, built by CSmallModel and printed by
 * Levels as one line of text for comparison. An entity lies 1000 above the highest entity it must
 * refer to, and optional links between entities of the same thousand add single steps. The levels
 * are computed in the constructor, so links that form no tree fail there, while an entity that got
 * no level fails on lookup.
 */
#include <qnOrm/utility/modelentityprioritylevel.h>

#include <tests/qnOrm/ormtestmodel.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace OrmTestModel;
using MM::CModelEntityPriorityLevel;

namespace
{

// Each N is a type of its own, which gives StaticTypeOf a separate tag to return.
template <int N> struct EntityTag {
};

// CSmallModel takes the tag at the entity's index, so a model can have at most six entities.
const char* const kTags[] = {
    StaticTypeOf<EntityTag<0>>(), StaticTypeOf<EntityTag<1>>(), StaticTypeOf<EntityTag<2>>(),
    StaticTypeOf<EntityTag<3>>(), StaticTypeOf<EntityTag<4>>(), StaticTypeOf<EntityTag<5>>(),
};

// {'B', 'A', 0} means that B must refer to A, which puts B above A. With 1 as the last value the
// link is optional.
struct Ref {
    char owner;
    char inverse;
    int optional;
};

// Entities "A", "B", ... and their associations, registered in the order given.
class CSmallModel
{
public:
    CSmallModel(int entityCount, const std::vector<Ref>& links)
    {
        MM::CModuleMap& module = map.AddModule(L"M", StaticTypeOf<Module>());
        for (int i = 0; i < entityCount; ++i) {
            const wchar_t name[2] = {static_cast<wchar_t>(L'A' + i), 0};
            entities.push_back(&module.AddEntity(name, kTags[i]));
        }
        // Runs after all entities exist, since an association needs both ends. The order of the
        // links is kept because one case depends on it.
        for (const Ref& link : links)
            Entity(link.owner).AddAssociation(&Entity(link.inverse), L"", link.optional);
    }
    // The name must be a letter of an entity already created: with three entities 'A' to 'C',
    // where 'C' gives index 2.
    MM::CEntityMap& Entity(char name) { return *entities[static_cast<size_t>(name - 'A')]; }

    MM::CModelMap map;
    // Points at the entries inside map, in letter order, and doesn't own them.
    std::vector<MM::CEntityMap*> entities;
};

// Writes a blank after every entity, the last one included, so the expected texts end with a blank
// too.
std::string Levels(const CSmallModel& model, const CModelEntityPriorityLevel& levels)
{
    std::string text;
    for (const MM::CEntityMap* pEntity : model.entities) {
        text += String::ConvertToStdString(pEntity->GetName()) + "=" +
                std::to_string(levels.GetPrioritLevel(*pEntity)) + " ";
    }
    return text;
}

} // namespace

// The longest mandatory chain counts: D refers to A (level 0) and to C (2000) and gets 3000, not
// 1000. Optional links count inside a level, so with B, C and D at 1000, C to B gives 1001 and D
// to C gives 1002. Self-references and optional links across levels change nothing.
TEST(CModelEntityPriorityLevel, LevelsFollowMandatoryChainsAndOptionalLinksInsideALevel)
{
    struct Case {
        const char* name;
        int entityCount;
        std::vector<Ref> links;
        std::string expected;
    } cases[] = {
        {"chain", 3, {{'B', 'A', 0}, {'C', 'B', 0}}, "A=0 B=1000 C=2000 "},
        {"longer chain wins",
         4,
         {{'B', 'A', 0}, {'C', 'B', 0}, {'D', 'A', 0}, {'D', 'C', 0}},
         "A=0 B=1000 C=2000 D=3000 "},
        {"self-references and optional links between levels",
         2,
         {{'B', 'A', 0}, {'B', 'B', 0}, {'A', 'A', 1}, {'A', 'B', 1}},
         "A=0 B=1000 "},
        {"optional links inside a level",
         4,
         {{'B', 'A', 0}, {'C', 'A', 0}, {'D', 'A', 0}, {'C', 'B', 1}, {'D', 'C', 1}},
         "A=0 B=1000 C=1001 D=1002 "},
        // The optional links registered first: the name map then holds the mandatory one.
        {"optional links registered first",
         4,
         {{'C', 'B', 1}, {'D', 'C', 1}, {'B', 'A', 0}, {'C', 'A', 0}, {'D', 'A', 0}},
         "A=0 B=1000 C=1001 D=1002 "},
        {"optional links among start entities", 3, {{'B', 'A', 1}, {'C', 'B', 1}}, "A=0 B=1 C=2 "},
        {"unrelated entities share a level", 3, {{'C', 'A', 0}}, "A=0 B=0 C=1000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmallModel model(c.entityCount, c.links);
        const CModelEntityPriorityLevel levels(&model.map);
        EXPECT_EQ(c.expected, Levels(model, levels));
    }
}

// Mandatory links may reach an entity by two ways, but optional links inside a level may not: D
// leads to B directly and through C, which fails just like a circle.
TEST(CModelEntityPriorityLevel, LinksThatFormNoTreeFail)
{
    struct Case {
        const char* name;
        int entityCount;
        std::vector<Ref> links;
    } cases[] = {
        {"two optional paths inside a level",
         4,
         {{'B', 'A', 0},
          {'C', 'A', 0},
          {'D', 'A', 0},
          {'C', 'B', 1},
          {'D', 'C', 1},
          {'D', 'B', 1}}},
        {"optional circle inside a level", 2, {{'A', 'B', 1}, {'B', 'A', 1}}},
        // Would raise the levels for ever.
        {"mandatory circle below a start entity", 3, {{'B', 'A', 0}, {'C', 'B', 0}, {'B', 'C', 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSmallModel model(c.entityCount, c.links);
        const Failure failure = CatchFailure([&] { CModelEntityPriorityLevel levels(&model.map); });
        // Stops the test here, because the detail text means nothing if no exception came.
        ASSERT_TRUE(failure.bThrown);
        EXPECT_EQ("Recursive entitites, can't build a tree", failure.detail);
    }
}

TEST(CModelEntityPriorityLevel, TagWithoutLevelFails)
{
    // A has no links and is the start entity. B and C need each other, so neither can start, yet
    // the constructor succeeds.
    CSmallModel model(3, {{'B', 'C', 0}, {'C', 'B', 0}});
    const CModelEntityPriorityLevel levels(&model.map);
    EXPECT_EQ(0, levels.GetPrioritLevel(kTags[0]));
    // A mandatory circle that no start entity reaches gets no level.
    const Failure circle = CatchFailure([&] { levels.GetPrioritLevel(kTags[1]); });
    ASSERT_TRUE(circle.bThrown);
    EXPECT_EQ("Unknown entity type", circle.title);
    EXPECT_EQ("Entity static type [" + std::string(kTags[1]) + "] isn't in priority map",
              circle.detail);
    // A copy of an entity's tag text is another tag.
    const std::string copy(kTags[0]);
    // The characters equal those of kTags[0], which was found above; the address alone differs.
    // Lookup therefore goes by pointer, not by text.
    EXPECT_TRUE(CatchFailure([&] { levels.GetPrioritLevel(copy.c_str()); }).bThrown);
}

TEST(CModelEntityPriorityLevel, FixtureModelLevels)
{
    CTestModel model;
    const CModelEntityPriorityLevel levels(&model.map);
    EXPECT_EQ(0, levels.GetPrioritLevel(StaticTypeOf<Parent>()));
    EXPECT_EQ(1000, levels.GetPrioritLevel(StaticTypeOf<Child>()));
    EXPECT_EQ(0, levels.GetPrioritLevel(StaticTypeOf<Node>()));
    // Looked up by its map entry instead of its tag; 2000 means two mandatory steps above a start
    // entity.
    EXPECT_EQ(2000, levels.GetPrioritLevel(*model.pLink));
    EXPECT_EQ(&model.map, levels.GetModelMap());
}
