/*
 * Checks the tree that holds tasks: how elements register, get their ids, are found again and are
 * walked by visitors. Constructing a suite on a storage adds it under the current element and
 * makes it current, so declaration order together with LeaveLevels decides the shape of each tree.
 * Most tests use a storage of their own with elements as local variables declared after it, which
 * are thus destroyed before it.
 */
#include <qnCore/qnUnitTask/storage/storage.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/storage/filetasksuite.h>
#include <qnCore/qnUnitTask/storage/unittaskcountervisitor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::UnitTask;

namespace {

class CNoopTask : public CUnitTask
{
public:
    CNoopTask(CStorage& storage, const char* name) : CUnitTask(storage, name, "f.cpp", 1) {}
    void Run(stUnitTaskSessionContext*) override {}
};

// Records enter/visit/leave with the activity seen at that moment.
struct stRecordingVisitor : public stUnitTaskVisitor
{
    explicit stRecordingVisitor(const std::set<unsigned>* selection) : stUnitTaskVisitor(selection)
    {
    }
    bool onUnitTaskSuiteEnter(CUnitTaskSuite& s) override { return Note("+", s); }
    bool onUnitTaskSuiteLeave(CUnitTaskSuite& s) override { return Note("-", s); }
    bool onUnitTaskEnter(CUnitTask& t) override { return Note("+", t); }
    bool onUnitTaskVisit(CUnitTask& t) override { return Note("*", t); }
    bool onUnitTaskLeave(CUnitTask& t) override { return Note("-", t); }
    bool Note(const char* what, CElement& e)
    {
        // The entry is written before the answer is given, so a refused enter still appears in the
        // log. An exclamation mark means the visitor was active at that moment.
        log.push_back(std::string(what) + e.GetName().c_str() + (IsActive() ? "!" : ""));
        return std::string(e.GetName().c_str()) != refuse;
    }
    std::vector<std::string> log;
    // No element in these trees has this name, so by default nothing is refused.
    std::string refuse = "?";
};

} // namespace

TEST(CStorage, ProcessWideRootHasKnownIdAndNoTasks)
{
    CElement* root = CStorage::Instance().GetRoot();
    EXPECT_EQ(root, GetRootSuite());
    EXPECT_STREQ("", root->GetName().c_str());
    // The id formula in SignedBytesInNames gives this value when both the parent id and the name
    // hash are 0.
    EXPECT_EQ(0x9E3779B9u, root->GetId());
    // Other tests in the process may have registered tasks, so the count is checked only on an
    // empty tree.
    if (root->GetChildren().empty()) {
        stUnitTaskCounterVisitor counter(nullptr);
        CStorage::Instance().Visit(counter);
        EXPECT_EQ(0, counter.GetTaskCount());
    }
}

TEST(CStorage, IdsFullNamesAndPathLookup)
{
    CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    CUnitTaskSuite a(storage, "a", "f.cpp", 1);
    CNoopTask b(storage, "b");
    // An id mixes the parent's id with the hash of the name. For "a" the hash is 0x61 + 0x9E3779B9
    // = 0x9E377A1A; combined with the root id 0x9E3779B9 this gives 0x6FEC3938.
    EXPECT_EQ(0x6FEC3938u, a.GetId());
    EXPECT_EQ(0x3C94691Au, b.GetId());
    EXPECT_STREQ("/a/b", b.GetFullName().c_str());
    EXPECT_EQ(&b, storage.FindById(0x3C94691Au));
    EXPECT_EQ(nullptr, storage.FindById(1));

    CElement* root = storage.GetRoot();
    // Paths with no name in them, and the text "(NULL)", lead back to the element the search began
    // at.
    for (const char* path : {"", "/", "//", "(NULL)"})
        EXPECT_EQ(root, root->FindElement(path)) << path;
    EXPECT_EQ(root, root->FindElement(String::CSmartString<char>(nullptr)));
    // Leading, doubled and trailing slashes make no difference.
    for (const char* path : {"a/b", "/a/b", "a//b/"})
        EXPECT_EQ(&b, root->FindElement(path)) << path;
    EXPECT_EQ(nullptr, root->FindElement("a/c"));
    EXPECT_EQ(&a, b.GetParentSuite());
}

TEST(CStorage, SignedBytesInNames)
{
    CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    CUnitTaskSuite s(storage, "\xc3\xa9", nullptr, 0);
    // Bytes above 0x7f enter the hash as negative numbers.
    std::uint32_t h = 0;
    // The casts fix the sign whatever the platform's plain char does: 0xc3 enters as -61 and 0xa9
    // as -87. Treated as 195 and 169 they would give another id.
    for (int b : {int(static_cast<signed char>(0xc3)), int(static_cast<signed char>(0xa9))})
        h ^= (h << 6) + (h >> 2) + std::uint32_t(b) + 0x9E3779B9u;
    const std::uint32_t p = 0x9E3779B9u;
    EXPECT_EQ(p ^ (h + 0x9E3779B9u + (p << 6) + (p >> 2)), s.GetId());
}

TEST(CStorage, DuplicateNamesAndLevels)
{
    CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    CUnitTaskSuite first(storage, "s", nullptr, 0);
    // Without leaving the first suite, the second would become its child instead of its sibling.
    storage.LeaveLevels(1);
    CUnitTaskSuite second(storage, "s", nullptr, 0);
    storage.LeaveLevels(1);
    EXPECT_EQ(storage.GetRoot(), &storage.GetCurrentElement());
    // Equal names under one parent give equal ids. Both suites stay in the tree, but the search by
    // name returns the first and the search by id the latest.
    EXPECT_EQ(&first, storage.GetRoot()->FindChild("s"));
    EXPECT_EQ(&second, storage.FindById(first.GetId()));
    EXPECT_EQ(2u, storage.GetRoot()->GetChildren().size());
}

TEST(CStorage, ErrorsAndStates)
{
    CStorage storage;
    EXPECT_STREQ("root", storage.GetRoot()->GetName().c_str());
    // This leaves the root itself, after which there is no current element to return.
    storage.LeaveLevels(1);
    EXPECT_THROW(storage.GetCurrentElement(), Quenta::exception);
    // State 2 is used up by one level, state 3 still comes out as a stop, and 4 is refused.
    EXPECT_EQ(CStorage::VisitStateNone, storage.DecreaseOneLevel(CStorage::TenmVisitStates(2)));
    EXPECT_EQ(CStorage::VisitStateStop, storage.DecreaseOneLevel(CStorage::TenmVisitStates(3)));
    EXPECT_THROW(storage.DecreaseOneLevel(CStorage::TenmVisitStates(4)), Quenta::exception);
}

TEST(CStorage, WalkSelectionAndRefusals)
{
    CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    CUnitTaskSuite s(storage, "s", nullptr, 0);
    CNoopTask t1(storage, "t1");
    CNoopTask t2(storage, "t2");
    storage.LeaveLevels(1);
    CNoopTask u(storage, "u");

    std::set<unsigned> selection{t1.GetId()};
    stRecordingVisitor byTask(&selection);
    storage.Visit(byTask);
    // Unselected elements are walked too; the selection only switches activity. It ends before the
    // leave call of the selected element, hence "-t1" without a mark.
    EXPECT_EQ((std::vector<std::string>{"+", "+s", "+t1!", "*t1!", "-t1", "+t2", "*t2", "-t2",
                                        "-s", "+u", "*u", "-u", "-"}),
              byTask.log);

    selection = {s.GetId()};
    stRecordingVisitor bySuite(&selection);
    storage.Visit(bySuite);
    // Tasks below a selected suite stay active through their own leave call, and only the suite's
    // leave is unmarked.
    EXPECT_EQ((std::vector<std::string>{"+", "+s!", "+t1!", "*t1!", "-t1!", "+t2!", "*t2!",
                                        "-t2!", "-s", "+u", "*u", "-u", "-"}),
              bySuite.log);

    // With a null selection everything is active, the root's leave included.
    stRecordingVisitor refusing(nullptr);
    refusing.refuse = "t1";
    storage.Visit(refusing);
    // A refused enter skips the element whole; its siblings still run.
    EXPECT_EQ((std::vector<std::string>{"+!", "+s!", "+t1!", "+t2!", "*t2!", "-t2!", "-s!", "+u!",
                                        "*u!", "-u!", "-!"}),
              refusing.log);

    stUnitTaskCounterVisitor counter(&selection);
    storage.Visit(counter);
    // The selection still holds the suite, so t1 and t2 are counted and u is not.
    EXPECT_EQ(2, counter.GetTaskCount());
}

TEST(CFileTaskSuite, ReusesSuitesOfTheSameFile)
{
    CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    CElement* root = storage.GetRoot();
    {
        CFileTaskSuite first(&storage, "x/y/z.cpp", 3);
        // Each part of the path becomes one nested suite: x, y and z.cpp.
        EXPECT_EQ(3, first.GetLevels());
        EXPECT_EQ(3u, first.GetCreated().size());
        EXPECT_STREQ("/x/y/z.cpp", storage.GetCurrentElement().GetFullName().c_str());
        storage.LeaveLevels(first.GetLevels());
        EXPECT_EQ(root, &storage.GetCurrentElement());

        CFileTaskSuite second(&storage, "x/y/z.cpp", 4);
        // The levels entered are counted even when no suite was created. LeaveLevels needs this
        // number, not the size of GetCreated, to get back to the root.
        EXPECT_EQ(3, second.GetLevels());
        EXPECT_TRUE(second.GetCreated().empty());
        EXPECT_EQ(root->FindElement("x/y/z.cpp"), &storage.GetCurrentElement());
        storage.LeaveLevels(second.GetLevels());
    }
}
