/*
 * Pins down the behaviour of the syntax tree nodes that other code builds on: which properties and
 * child holders each kind registers and in what order, and what cloning, assigning, inserting and
 * replacing do to ownership. A table of factories drives one parameterised test over the node
 * kinds, and separate tests cover names, debug texts, the modified flag, annotation blocks and the
 * reset of a whole tree. Two rules return throughout: a parent stores clones of what it is handed,
 * and property lists are null-terminated arrays of live slots.
 */
#include "../../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ProgramParser2;
using AstTest::ErrorMessageOf;
using AstTest::NamesOf;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;
typedef std::vector<std::wstring> Names;

// The properties shared by the plain elements, in registration order. The tests compare whole
// lists, so the order is part of the expectation. This constant must stand above the tables built
// from it, since globals of one source file are initialised from top to bottom.
const Names kElementProperties = {L"content-after", L"content", L"name", L"full-name",
                                  L"member-access-modifier"};

// Takes the first list by value, so the shared constant is not changed. Names are appended without
// removing duplicates, which the trait case needs.
Names With(Names names, const Names& more)
{
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Holds a factory instead of a node, so every test run builds a fresh object and the table can be
// copied freely.
struct RegistrationCase
{
    const char* name;
    std::function<std::unique_ptr<CAstElementBase>()> build;
    Names properties;
    Names childHolders;
};

// Found by GoogleTest through the argument type. Without it a failing case would be printed as raw
// bytes.
void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.name; }

// The arguments are captured by copy, so the factory stays usable after this call has returned and
// can run more than once. Inside the lambda the copies are const, so T's constructor must accept
// them by value or const reference.
template <class T, class... Args>
std::function<std::unique_ptr<CAstElementBase>()> Make(Args... args)
{
    return [=] { return std::unique_ptr<CAstElementBase>(new T(args...)); };
}

class AstRegistration : public ::testing::TestWithParam<RegistrationCase>
{
};

TEST_P(AstRegistration, ListsPropertiesAndChildHoldersInOrder)
{
    // Built from the factory here, so nothing carries over from another case.
    std::unique_ptr<CAstElementBase> node = GetParam().build();
    EXPECT_EQ(GetParam().properties, NamesOf(node->GetProperties()));
    EXPECT_EQ(GetParam().childHolders, NamesOf(node->GetChildHolders()));
    // A copy registers its own holders: the same names, none of the source's objects.
    std::unique_ptr<CAstElementBase> copy(node->Clone());
    EXPECT_EQ(GetParam().properties, NamesOf(copy->GetProperties()));
    // A slot shared with the source would let a write through the copy's list change the source,
    // hence the comparison by address. The list ends with a null pointer.
    for (int i = 0; copy->GetProperties()[i] != nullptr; ++i)
        EXPECT_NE(node->GetProperties()[i], copy->GetProperties()[i]);
}

// What elements with children list: the five common names followed by the two group marks.
const Names kHierarchyProperties = With(kElementProperties, {L"group-begin", L"group-end"});
const Text kEmpty;

// Each row gives the kind, its factory, the expected properties and the expected child holders.
// Where both holders exist, Templates comes before Elements. The trait registers name a second
// time, so its list has six entries with name at both the third and the last place. The two
// template rows do not start from the common list and name just their own properties.
const RegistrationCase kRegistrationCases[] = {
    {"Command", Make<CAstCommand>(), kElementProperties, {}},
    {"Root", Make<CAstRoot>(), kHierarchyProperties, {L"Elements"}},
    {"Comment", Make<CAstComment>(), With(kElementProperties, {L"comment-start", L"comment-end"}),
     {}},
    {"Class", Make<CAstClass>(kEmpty, Text(L"class")),
     With(kHierarchyProperties, {L"extends", L"implements", L"type"}), {L"Elements"}},
    {"Variable", Make<CAstVariable>(kEmpty), With(kHierarchyProperties, {L"variable-end"}),
     {L"Templates", L"Elements"}},
    {"Function", Make<CAstFunction>(kEmpty, false),
     With(kHierarchyProperties, {L"parameters", L"interface"}), {L"Templates", L"Elements"}},
    {"BlockCommand", Make<CAstBlockCommand>(), kHierarchyProperties, {L"Elements"}},
    {"Modifiers", Make<CAstAccessModifier>(), kElementProperties, {}},
    {"Annotations", Make<CAstAnnotations>(1), With(kHierarchyProperties, {L"annotations-index"}),
     {L"Elements"}},
    {"OriginalLocation", Make<CAstAnnotationsOriginalLocation>(),
     With(kElementProperties, {L"annotations-index"}), {}},
    {"Annotation", Make<CAstAnnotation>(kEmpty), With(kHierarchyProperties, {L"original-content"}),
     {L"Elements"}},
    {"AnnotationValue", Make<CAstAnnotationValue>(kEmpty),
     With(kElementProperties, {L"value", L"encapsuler"}), {}},
    {"AnnotationKeyValue", Make<CAstAnnotationKeyValue>(kEmpty, Text(L"=")),
     With(kHierarchyProperties, {L"encapsuler", L"divider"}), {L"Elements"}},
    {"NamespaceCurrent", Make<CAstNamespaceCurrent>(kEmpty),
     With(kElementProperties, {L"namespace"}), {}},
    {"NamespaceAlias", Make<CAstNamespaceAlias>(kEmpty, kEmpty),
     With(kElementProperties, {L"namespace", L"alias"}), {}},
    {"TraitNameTwice", Make<CAstTrait>(kEmpty), With(kElementProperties, {L"name"}), {}},
    {"TemplateUse", Make<CAstTemplateUse>(Text(L"content")), {L"name", L"content", L"type"},
     {L"Params"}},
    {"TemplateParam", Make<CAstTemplateParam>(), {L"name", L"value"}, {}},
};

// The row's name becomes the end of the test name, so it must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, AstRegistration, ::testing::ValuesIn(kRegistrationCases),
                         [](const ::testing::TestParamInfo<RegistrationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CAstElement, ConstructorSetsNameAndFullName)
{
    // The constructor fills both the name and the full name from the one argument.
    CAstFunction function(Text(L"foo"), false);
    EXPECT_EQ(L"foo", W(function.GetName()));
    EXPECT_EQ(L"foo", W(function.GetFullName()));
    EXPECT_EQ(L"", W(function.GetContent()));
    EXPECT_FALSE(function.IsModified());
    EXPECT_FALSE(function.IsElementInLongLineMode());

    // Here the argument sets the name alone and the full name stays empty, in contrast to the
    // function above.
    CAstAnnotationKeyValue key(Text(L"type"), Text(L"=>"));
    EXPECT_EQ(L"type", W(key.GetName()));
    EXPECT_EQ(L"", W(key.GetFullName()));
    EXPECT_EQ(L"=>", W(key.GetDivider()));
    // The type can be asked for with wide or narrow text, and the comparison respects case.
    EXPECT_TRUE(key.IsElementType(L"annotation-key-value"));
    EXPECT_TRUE(key.IsElementType("annotation-key-value"));
    EXPECT_FALSE(key.IsElementType("Annotation-key-value"));
}

TEST(CAstElement, ContentEditsAndNamespace)
{
    CAstClass node(Text(L"C"), Text(L"class"));
    // Set first, then extended on both sides: "b" becomes "ab" and then "abc".
    node.SetContent(Text(L"b"));
    node.PrependContent(Text(L"a"));
    node.AppendContent(Text(L"c"));
    EXPECT_EQ(L"abc", W(node.GetContent()));

    // The namespace is everything before the last backslash, so A\B\C gives A\B.
    node.SetFullName(Text(L"A\\B\\C"));
    EXPECT_EQ(L"A\\B", W(node.GetNamespace()));
    node.SetFullName(Text(L"C"));
    EXPECT_EQ(L"", W(node.GetNamespace()));
    // A name without a backslash gives an empty namespace that is not null. A null full name is
    // tolerated too and yields an empty text.
    EXPECT_FALSE(node.GetNamespace().IsNull());
    node.SetFullName(String::CNullString<wchar_t>::Instance());
    EXPECT_EQ(L"", W(node.GetNamespace()));
}

TEST(CAstElement, DebugTexts)
{
    CAstClass node(Text(L"Foo"), Text(L""));
    // With false, properties with an empty value are left out, including the type that was passed
    // as an empty text here.
    EXPECT_EQ(L"`class` [name='Foo',full-name='Foo']", W(node.ToDebugString(false)));

    CAstCommand empty;
    EXPECT_EQ(L"", W(empty.DebugPropertiesToString(false)));
    // With true, all properties are written, in registration order, even when they are empty.
    EXPECT_EQ(L"content-after='',content='',name='',full-name='',member-access-modifier=''",
              W(empty.DebugPropertiesToString(true)));
    empty.SetContent(Text(L"return;"));
    EXPECT_EQ(L"`command` [content='return;']", W(empty.ToDebugString(false)));
}

TEST(CAstElement, ClassAndFunctionTypeDefaults)
{
    CAstClass node(Text(L"Foo"), Text(L"class"));
    // Walks the null-terminated list and returns the slot itself, not a copy of its value, or null
    // if the name is missing.
    auto findProperty = [](CAstElementBase& element, const wchar_t* name) {
        for (auto* const* pSlot = element.GetProperties(); *pSlot != nullptr; ++pSlot) {
            if ((*pSlot)->GetName() == name)
                return *pSlot;
        }
        // All returns of a lambda without a declared type must agree, so the null pointer is cast
        // to the type of a slot.
        return static_cast<Quenta::Containers2::PropertyHolder*>(nullptr);
    };
    auto* pType = findProperty(node, L"type");
    ASSERT_NE(nullptr, pType);
    // Registration made "class" the default, so only interfaces write their type.
    EXPECT_TRUE(pType->IsDefault());
    EXPECT_EQ(L"class", W(pType->GetValue()));
    node.SetType(Text(L"interface"));
    // The slot fetched before SetType already shows the change, because it refers to the node's
    // own member.
    EXPECT_FALSE(pType->IsDefault());

    // The second argument alone decides whether the interface property leaves its default. When
    // true it reads as the text "true".
    CAstFunction plain(Text(L"f"), false);
    CAstFunction abstract(Text(L"g"), true);
    EXPECT_TRUE(findProperty(plain, L"interface")->IsDefault());
    auto* pInterface = findProperty(abstract, L"interface");
    EXPECT_FALSE(pInterface->IsDefault());
    EXPECT_EQ(L"true", W(pInterface->GetValue()));
}

TEST(CAstElement, SetModifiedMarksSubtreeOrLeaf)
{
    // The tree is root, class, function, command, with a second command directly below root as the
    // control that must stay untouched.
    CAstRoot root;
    auto& cls = root.AddNewChild<CAstClass>(Text(L"A"), Text(L"class"));
    auto& function = cls.AddNewChild<CAstFunction>(Text(L"f"), false);
    auto& command = function.AddNewChild<CAstCommand>();
    auto& sibling = root.AddNewChild<CAstCommand>();

    // Marking a leaf does not travel up to its parents.
    command.SetModified(true);
    EXPECT_TRUE(command.IsModified());
    EXPECT_FALSE(function.IsModified());
    EXPECT_FALSE(sibling.IsModified());

    // On a node with children the flag goes down through the subtree, but neither up to the root
    // nor across to the sibling.
    cls.SetModified(true);
    EXPECT_TRUE(cls.IsModified());
    EXPECT_TRUE(function.IsModified());
    EXPECT_FALSE(root.IsModified());
    EXPECT_FALSE(sibling.IsModified());

    // Clearing works downwards in the same way, so one call on the root resets the whole tree.
    root.SetModified(false);
    EXPECT_FALSE(command.IsModified());
    EXPECT_FALSE(cls.IsModified());
}

TEST(CAstHierachyElement, InsertingStoresIndependentClones)
{
    CAstBlockCommand parent;
    CAstCommand command;
    command.SetContent(Text(L"one"));
    // The returned reference is the stored clone, not the argument. To change a node after adding
    // it, callers must use this reference.
    CAstElement& first = parent.AppendChild(command);
    // The same source may be inserted twice, as each call makes its own clone. This one goes in
    // front, so the order is second, first.
    CAstElement& second = parent.InsertChild(parent.ChildsBegin(), command);
    // Comes after both insertions to show that the stored clones no longer follow their source.
    command.SetContent(Text(L"changed"));

    EXPECT_EQ(2, parent.GetChildCount());
    EXPECT_NE(&first, &second);
    EXPECT_NE(&command, &first);
    EXPECT_EQ(L"one", W(first.GetContent()));
    EXPECT_EQ(L"one", W(second.GetContent()));
    EXPECT_EQ(&second, *parent.ChildsBegin());
}

TEST(CAstHierachyElement, CloneIsIndependentOfItsSource)
{
    auto source = std::make_unique<CAstFunction>(Text(L"f"), false);
    source->AddTemplateUse(Text(L"content")).SetContent(Text(L"t1"));
    source->AddTemplateUse(Text(L"xml")).SetContent(Text(L"t2"));
    for (const wchar_t* text : {L"a", L"b", L"c"})
        source->AddNewChild<CAstCommand>().SetContent(Text(text));
    // The property list exists before the copy is made.
    source->GetProperties();

    // Clone returns a base pointer that the caller owns. The cast fits because the source is a
    // CAstFunction.
    std::unique_ptr<CAstFunction> clone(static_cast<CAstFunction*>(source->Clone()));
    // Content, first child and first template are all changed after the copy, so any part still
    // shared would show up in the checks below.
    source->SetContent(Text(L"source"));
    (*source->ChildsBegin())->SetContent(Text(L"changed"));
    source->GetTemplates().begin().operator*()->SetContent(Text(L"changed"));

    // Writing through the clone's list must reach the clone's own content. Had the list been
    // copied along with its pointers, the write would land in the source.
    for (auto* const* pSlot = clone->GetProperties(); *pSlot != nullptr; ++pSlot) {
        if ((*pSlot)->GetName() == L"content")
            (*pSlot)->SetValue(Text(L"through the list"));
    }
    EXPECT_EQ(L"through the list", W(clone->GetContent()));
    EXPECT_EQ(L"source", W(source->GetContent()));

    // The source is destroyed before the children are read, so the clone must own them. The order
    // of children and templates has to survive as well.
    source.reset();
    ASSERT_EQ(3, clone->GetChildCount());
    ASSERT_EQ(2u, clone->GetTemplates().GetCount());
    EXPECT_EQ(L"a", W((*clone->ChildsBegin())->GetContent()));
    EXPECT_EQ(L"t1", W(clone->GetTemplates().GetByPosition(0).GetContent()));
    EXPECT_EQ(L"t2", W(clone->GetTemplates().GetByPosition(1).GetContent()));
}

TEST(CAstHierachyElement, AssignmentAppendsClonesAfterExistingChildren)
{
    CAstBlockCommand target;
    target.AddNewChild<CAstCommand>().SetContent(Text(L"old"));
    CAstBlockCommand source;
    source.SetGroupBegin(Text(L"{"));
    source.SetModified(true);
    source.AddNewChild<CAstCommand>().SetContent(Text(L"new"));

    // Assignment copies the properties and the modified flag but does not clear the target's
    // children: it holds "old" before and "old", "new" after. To get an exact copy, start from an
    // empty node.
    target = source;
    ASSERT_EQ(2, target.GetChildCount());
    EXPECT_EQ(L"old", W(target.GetChilds().GetByPosition(0).GetContent()));
    EXPECT_EQ(L"new", W(target.GetChilds().GetByPosition(1).GetContent()));
    // Different addresses show that the new child is a clone and that the source keeps its own.
    EXPECT_NE(&source.GetChilds().GetByPosition(0), &target.GetChilds().GetByPosition(1));
    EXPECT_EQ(L"{", W(target.GetGroupBegin()));
    EXPECT_TRUE(target.IsModified());
}

TEST(CAstHierachyElement, GetIteratorForChildFindsIdentityOnly)
{
    CAstBlockCommand parent;
    parent.SetContent(Text(L"for"));
    auto& child = parent.AddNewChild<CAstCommand>();
    child.SetContent(Text(L"x"));
    EXPECT_EQ(parent.ChildsBegin(), parent.GetIteratorForChild(child));

    // A copy with the same content is still another object, so the search fails. The message
    // carries the debug texts of both element and parent, which ties this test to the format of
    // ToDebugString.
    CAstCommand equal(child);
    EXPECT_EQ(L"Can't find passed element[`command` [content='x']] in parent element "
              L"[`block-command` [content='for']]",
              ErrorMessageOf([&] { parent.GetIteratorForChild(equal); }));
}

TEST(CAstHierachyElement, ReplaceAndEraseChildren)
{
    CAstClass parent(Text(L"A"), Text(L"class"));
    parent.AddNewChild<CAstCommand>().SetContent(Text(L"a"));
    auto& b = parent.AddNewChild<CAstCommand>();
    b.SetContent(Text(L"b"));

    CAstAnnotations block(CAstAnnotations::AnnotationsAttached);
    // The position is looked up by identity, so b must be the stored child, as returned by
    // AddNewChild. The replacement is again stored as a clone.
    EXPECT_TRUE(parent.ReplaceChild(parent.GetIteratorForChild(b), block));
    ASSERT_EQ(2, parent.GetChildCount());
    auto& replaced = parent.GetChilds().GetByPosition(1);
    // The stored clone is flagged as modified although the block was passed in unflagged.
    EXPECT_TRUE(replaced.IsModified());
    EXPECT_EQ(L"annotations", W(replaced.GetElementType()));
    // The replacement was announced: the class caches the block without a search.
    EXPECT_TRUE(parent.HasAnnotations());
    EXPECT_EQ(std::next(parent.ChildsBegin()), parent.GetAnnotationsPosition());

    // Removes the command "a", which leaves the replaced block as the sole child.
    EXPECT_TRUE(parent.EraseChild(parent.ChildsBegin()));
    ASSERT_EQ(1, parent.GetChildCount());
    CAstCommand inserted;
    // Inserting before the end appends. The flag is set on the stored clone and not on the element
    // passed in.
    auto& modified = parent.InsertModifiedChild(parent.ChildsEnd(), inserted);
    EXPECT_TRUE(modified.IsModified());
    EXPECT_FALSE(inserted.IsModified());
    EXPECT_EQ(2, parent.GetChildCount());
}

TEST(CAstHierachyElement, ChildIndexBeyondCountFails)
{
    CAstRoot root;
    root.AddNewChild<CAstCommand>();
    // A holder gives access to the children by index. With one child the valid range is 0 alone,
    // so index 1 must fail.
    Quenta::Containers2::ChildHolder* pHolder = root.GetChildHolders()[0];
    EXPECT_EQ(1, pHolder->GetCount());
    // ErrorMessageOf gives a fixed text when nothing is thrown. This check therefore accepts any
    // error, whatever its wording.
    EXPECT_NE(L"<no exception>", ErrorMessageOf([&] { pHolder->GetObjectW(1); }));
    EXPECT_EQ(L"<no exception>", ErrorMessageOf([&] { pHolder->GetObjectW(0); }));
}

TEST(CAstAnnotations, KindFollowsType)
{
    // The element type is not fixed by the C++ class: it is worked out from the current
    // annotations type on each call, so it follows every change.
    CAstAnnotations block(CAstAnnotations::AnnotationsRaw);
    EXPECT_EQ(L"annotations-raw", W(block.GetElementType()));
    block.SetAnnotationsType(CAstAnnotations::AnnotationsAttached);
    EXPECT_EQ(L"annotations", W(block.GetElementType()));
    block.SetAnnotationsType(CAstAnnotations::AnnotationsStandalone);
    EXPECT_EQ(L"annotations-standalone", W(block.GetElementType()));
    // An unknown number is accepted by the setter, and the error appears only when the element
    // type is asked for.
    block.SetAnnotationsType(3);
    EXPECT_EQ(L"Unknown annotations type", ErrorMessageOf([&] { block.GetElementType(); }));

    Text begin(L"/**"), end(L"*/");
    // The arguments are changed in place. The opening mark stays as it is, while the closing mark
    // gains one leading space, so its star lines up below the first star of the opening mark.
    block.AdjustIndent(begin, end);
    EXPECT_EQ(L"/**", W(begin));
    EXPECT_EQ(L" */", W(end));
}

TEST(CAstAnnotations, EventWithoutObjectFails)
{
    CAstClass node(Text(L"A"), Text(L"class"));
    // Event 1 needs an object and reports its absence, whereas event 2 passes without one. The
    // pair shows that the check depends on the event number.
    EXPECT_EQ(L"Can't get object1 from event struct, object1 is null",
              ErrorMessageOf([&] { node.RaiseEvent(1, nullptr); }));
    EXPECT_EQ(L"<no exception>", ErrorMessageOf([&] { node.RaiseEvent(2, nullptr); }));
}

TEST(CAst, ResetReturnsToAFreshTree)
{
    CAst ast;
    // Root content, flag, children and current namespace are all moved away from their starting
    // values first, otherwise the checks after Reset would prove nothing.
    ast.GetRoot().SetContent(Text(L"x"));
    ast.GetRoot().SetModified(true);
    ast.GetRoot().AddNewChild<CAstCommand>();
    ast.GetNamespaceManager().SetCurrentNamespace(Text(L"Foo"));

    ast.Reset();
    // The root is fetched again after Reset instead of through a reference kept from before, so
    // the test does not rely on the same root object surviving.
    EXPECT_EQ(0, ast.GetRoot().GetChildCount());
    EXPECT_EQ(L"", W(ast.GetRoot().GetContent()));
    EXPECT_FALSE(ast.GetRoot().IsModified());
    EXPECT_EQ(L"", W(ast.GetNamespaceManager().GetCurrentNamespace()));
    EXPECT_TRUE(ast.GetHashMap().IsEmpty());
    // The namespace Foo set earlier must no longer play a part in resolving, so the short name
    // comes back unchanged.
    EXPECT_EQ(L"Bar", W(ast.GetNamespaceManager().ResolveFullName(Text(L"Bar"))));
}

} // namespace
