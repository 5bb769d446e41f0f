#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astunknowncommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercodecleaner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

CAstCommand& Command(CAstHierachyElement& parent, const wchar_t* content)
{
    auto& node = parent.AddNewChild<CAstCommand>();
    node.SetContent(Text(content));
    return node;
}

std::vector<std::wstring> Contents(const CAstHierachyElement& parent)
{
    std::vector<std::wstring> contents;
    for (const CAstElement* pChild : parent.GetChilds())
        contents.push_back(W(pChild->GetContent()));
    return contents;
}

// A pass whose rule and leave hook are given per node content; logs every call.
class CScriptedUpdater : public CAstUpdaterBase
{
public:
    std::function<int(CAstHierachyElement&, CAstElement&, TPosition)> rule;
    std::map<std::wstring, int> leave;
    std::vector<std::wstring> visited;
    std::vector<std::wstring> left;
    using CAstUpdaterBase::RemoveChild;

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override
    {
        visited.push_back(W(element.GetContent()));
        return rule ? rule(parent, element, position) : 1;
    }
    int OnLeaveHierarchyElement(CAstHierachyElement& parent, CAstElement& element,
                                TPosition position) override
    {
        left.push_back(W(element.GetContent()));
        auto it = leave.find(W(element.GetContent()));
        return it != leave.end() ? it->second : CAstUpdaterBase::OnLeaveHierarchyElement(
                                                    parent, element, position);
    }
};

TEST(CAstUpdaterBase, RootWithoutChildren)
{
    CAst ast;
    EXPECT_TRUE(RemoveAllWhitespaces(ast));
    EXPECT_TRUE(RemoveAllGenerableContent(ast));
    EXPECT_EQ(0, ast.GetRoot().GetChildCount());
}

TEST(CAstUpdaterBase, WalksDepthFirstAndSkipsTheRoot)
{
    CAstRoot root;
    root.SetContent(Text(L"root"));
    Command(root, L"a");
    auto& block = root.AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L"b"));
    Command(block, L"b1");
    Command(root, L"c");
    CScriptedUpdater updater;
    EXPECT_TRUE(updater.ProceedHierarchyElementChilds(root));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"b1", L"c"}), updater.visited);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b1", L"b", L"c"}), updater.left);
}

struct ResultCase
{
    int rule;
    int leave;
    bool bInsertedVisited;
    bool bLeft;
};

// For node "b" the rule inserts "x" in front of it: only a re-read visits "x".
TEST(CAstUpdaterBase, ResultsAndLeaveHook)
{
    const ResultCase cases[] = {{1, 1, false, true},
                                {1, 3, true, true},
                                {1, 2, true, true},
                                {3, 2, true, true},
                                {3, 1, true, true},
                                {2, 1, true, false}};
    for (const ResultCase& c : cases) {
        CAstRoot root;
        Command(root, L"a");
        Command(root, L"b");
        Command(root, L"c");
        CScriptedUpdater updater;
        updater.leave[L"b"] = c.leave;
        updater.rule = [&](CAstHierachyElement& parent, CAstElement& element,
                           CAstUpdaterBase::TPosition position) {
            if (element.GetContent() == L"b") {
                CAstCommand inserted;
                inserted.SetContent(Text(L"x"));
                parent.InsertChild(position, inserted);
                return c.rule;
            }
            return 1;
        };
        updater.ProceedHierarchyElementChilds(root);
        const std::vector<std::wstring> expected =
            c.bInsertedVisited ? std::vector<std::wstring>{L"a", L"b", L"x", L"c"}
                               : std::vector<std::wstring>{L"a", L"b", L"c"};
        EXPECT_EQ(expected, updater.visited) << c.rule << "/" << c.leave;
        const bool bLeft = std::find(updater.left.begin(), updater.left.end(), L"b") !=
                           updater.left.end();
        EXPECT_EQ(c.bLeft, bLeft) << c.rule << "/" << c.leave;
    }
}

TEST(CAstUpdaterBase, UnknownResultsFail)
{
    for (int rule : {0, 4, -1}) {
        CAstRoot root;
        Command(root, L"a");
        Command(root, L"b");
        CScriptedUpdater updater;
        updater.rule = [&](CAstHierachyElement&, CAstElement&, CAstUpdaterBase::TPosition) {
            return rule;
        };
        EXPECT_EQ(L"Unknown enmResult value",
                  ErrorMessageOf([&] { updater.ProceedHierarchyElementChilds(root); }));
        EXPECT_EQ((std::vector<std::wstring>{L"a"}), updater.visited);
    }
    CAstRoot root;
    Command(root, L"a");
    CScriptedUpdater updater;
    updater.leave[L"a"] = 7;
    EXPECT_EQ(L"Unknown enmResult value",
              ErrorMessageOf([&] { updater.ProceedHierarchyElementChilds(root); }));
}

// Nodes created after a removal in the same run are new to the walk, never taken for the
// removed ones.
TEST(CAstUpdaterBase, DeleteThenInsertInTheSameRun)
{
    CAstRoot root;
    for (const wchar_t* content : {L"del1", L"del2", L"ins", L"end"})
        Command(root, content);
    CScriptedUpdater updater;
    updater.rule = [&](CAstHierachyElement& parent, CAstElement& element,
                       CAstUpdaterBase::TPosition position) {
        if (W(element.GetContent()).rfind(L"del", 0) == 0) {
            updater.RemoveChild(parent, position);
            return 2;
        }
        if (element.GetContent() == L"ins") {
            for (const wchar_t* content : {L"new1", L"new2"}) {
                CAstCommand created;
                created.SetContent(Text(content));
                parent.InsertChild(position, created);
            }
            return 2;
        }
        return 1;
    };
    updater.ProceedHierarchyElementChilds(root);
    EXPECT_EQ((std::vector<std::wstring>{L"del1", L"del2", L"ins", L"new1", L"new2", L"end"}),
              updater.visited);
    EXPECT_EQ((std::vector<std::wstring>{L"new1", L"new2", L"ins", L"end"}), Contents(root));
}

TEST(CAstUpdaterCodeCleaner, LayoutNodesGoInOneRun)
{
    CAstRoot root;
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    Command(root, L"a;");
    root.AddNewChild<CAstWhitespace>(Text(L" "));
    root.AddNewChild<CAstNewLine>(Text(L"\r\n"));
    root.AddNewChild<CAstIndent>(Text(L"  "));
    auto& block = root.AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L"if"));
    block.AddNewChild<CAstIndent>(Text(L"\t"));
    root.AddNewChild<CAstNewLine>(Text(L"\n"));
    EXPECT_TRUE(RemoveAllWhitespaces(root));
    EXPECT_EQ((std::vector<std::wstring>{L"a;", L"if"}), Contents(root));
    EXPECT_EQ(0, block.GetChildCount());
}

TEST(CAstUpdaterCodeCleaner, ModeZeroTrimsTexts)
{
    CAstRoot root;
    root.SetContent(Text(L"  root  "));
    auto& block = root.AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L" \tif ($a && $b) \n"));
    block.SetContentAfter(Text(L"\r\n "));
    block.SetGroupBegin(Text(L" { "));
    block.SetGroupEnd(String::CNullString<wchar_t>::Instance());
    auto& comment = block.AddNewChild<CAstComment>();
    comment.SetContent(Text(L"  a  comment  "));
    EXPECT_TRUE(RemoveAllWhitespaces(root));
    EXPECT_EQ(L"if ($a && $b)", W(block.GetContent()));
    EXPECT_EQ(L"", W(block.GetContentAfter()));
    EXPECT_EQ(L"{", W(block.GetGroupBegin()));
    EXPECT_TRUE(block.GetGroupEnd().IsNull());
    EXPECT_EQ(L"a  comment", W(comment.GetContent()));
    EXPECT_EQ(L"  root  ", W(root.GetContent()));
}

TEST(CAstUpdaterCodeCleaner, ModeOneEmptiesGenerableTexts)
{
    CAstRoot root;
    root.SetContent(Text(L"root"));
    auto& block = root.AddNewChild<CAstBlockCommand>();
    block.SetContent(Text(L"if"));
    block.SetGroupBegin(String::CNullString<wchar_t>::Instance());
    block.SetGroupEnd(Text(L"}"));
    auto& comment = block.AddNewChild<CAstComment>();
    comment.SetContent(Text(L"note"));
    comment.SetCommentStart(Text(L"//"));
    auto& unknown = root.AddNewChild<CAstUnknownCommand>();
    unknown.SetContent(Text(L"echo 1;"));
    unknown.SetContentAfter(Text(L";"));
    EXPECT_TRUE(RemoveAllGenerableContent(root));
    EXPECT_EQ(L"", W(block.GetContent()));
    EXPECT_EQ(L"", W(block.GetGroupBegin()));
    EXPECT_EQ(L"", W(block.GetGroupEnd()));
    EXPECT_EQ(L"", W(comment.GetContent()));
    EXPECT_EQ(L"//", W(comment.GetCommentStart()));
    EXPECT_EQ(L"", W(unknown.GetContent()));
    EXPECT_EQ(L"", W(unknown.GetContentAfter()));
    EXPECT_EQ(L"root", W(root.GetContent()));
}

} // namespace
