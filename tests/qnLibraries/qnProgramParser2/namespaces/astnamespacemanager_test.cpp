/*
 * Checks how annotation names turn into full names through three settings: namespace aliases,
 * default namespaces for single annotations, and the current namespace. The settings are made on a
 * manager, then names are resolved and compared as wide strings. Order matters within a test,
 * since a later registration changes what the same name resolves to.
 */
#include "../asttestsupport.h"

#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

#include <gtest/gtest.h>

using ProgramParser2::CAstNamespaceManager;
using AstTest::W;

namespace {

typedef String::CSmartString<wchar_t> Text;

std::wstring Resolve(const CAstNamespaceManager& manager, const wchar_t* name)
{
    return W(manager.ResolveFullName(Text(name)));
}

TEST(CAstNamespaceManager, AliasesResolveTheWholePrefix)
{
    CAstNamespaceManager manager;
    // Blanks around both arguments are trimmed, so the stored key is "ORM" and "ORM\Column"
    // becomes "Doctrine\ORM\Mapping\Column".
    manager.AddNamespaceAlias(Text(L" Doctrine\\ORM\\Mapping "), Text(L" ORM "));
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Column", Resolve(manager, L"ORM\\Column"));
    EXPECT_EQ(L"B\\X", Resolve(manager, L"B\\X"));
    // Alias keys are case-sensitive too: "orm" finds nothing and comes back unchanged.
    EXPECT_EQ(L"orm", W(manager.ResolveAlias(Text(L"orm"))));
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping", W(manager.ResolveAlias(Text(L"ORM"))));

    // A later alias of the same name replaces the earlier one; a list registers each item.
    manager.AddNamespaceAliases(Text(L"Other"), Text(L"ORM, Second ,"), Text(L","));
    EXPECT_EQ(L"Other\\Column", Resolve(manager, L"ORM\\Column"));
    EXPECT_EQ(L"Other\\Column", Resolve(manager, L"Second\\Column"));
    manager.AddNamespaceAliases(Text(L"Ignored"), Text(L""), Text(L","));
    EXPECT_EQ(L"Ignored", W(manager.ResolveAlias(Text(L"Ignored"))));
}

TEST(CAstNamespaceManager, DefaultAndCurrentNamespaces)
{
    CAstNamespaceManager manager;
    manager.RegisterDefaultNamespaceForAnnotations(Text(L" N "), Text(L"Entity, Table"),
                                                   Text(L","));
    EXPECT_EQ(L"N\\Entity", Resolve(manager, L"Entity"));
    EXPECT_EQ(L"N\\Table", Resolve(manager, L"Table"));
    EXPECT_EQ(L"Column", Resolve(manager, L"Column"));
    // Keys are case-sensitive.
    EXPECT_EQ(L"entity", Resolve(manager, L"entity"));
    // An annotation without a default gives a null string, which is how "Column" above stays
    // unqualified.
    EXPECT_TRUE(manager.GetDefaultNamespaceForAnnotation(Text(L"Column")).IsNull());

    manager.SetCurrentNamespace(Text(L"App\\Model"));
    // The current namespace is the fallback: "Column" has no default and gets it, while "Entity"
    // keeps its registered "N".
    EXPECT_EQ(L"App\\Model\\Column", Resolve(manager, L"Column"));
    EXPECT_EQ(L"N\\Entity", Resolve(manager, L"Entity"));
    // A lone leading backslash is dropped, a longer prefix keeps it.
    EXPECT_EQ(L"App\\Model\\Column", Resolve(manager, L"\\Column"));
    EXPECT_EQ(L"\\Vendor\\Column", Resolve(manager, L"\\Vendor\\Column"));

    // The default namespace is itself looked up as an alias.
    manager.AddNamespaceAlias(Text(L"Doctrine\\ORM\\Mapping"), Text(L"N"));
    // "Entity" first gets its default "N", and "N" is then replaced by its alias target, so no "N"
    // is left in the result.
    EXPECT_EQ(L"Doctrine\\ORM\\Mapping\\Entity", Resolve(manager, L"Entity"));
}

TEST(CAstNamespaceManager, ClearForgetsEverything)
{
    CAstNamespaceManager manager;
    manager.SetCurrentNamespace(Text(L"C"));
    manager.AddNamespaceAlias(Text(L"N"), Text(L"A"));
    manager.RegisterDefaultNamespaceForAnnotations(Text(L"D"), Text(L"X"), Text(L","));
    manager.Clear();
    // Any leftover setting would show here: "D\X" from the default, "C\X" from the current
    // namespace, or "N\Y" from the alias.
    EXPECT_EQ(L"X", Resolve(manager, L"X"));
    EXPECT_EQ(L"A\\Y", Resolve(manager, L"A\\Y"));
    EXPECT_EQ(L"", W(manager.GetCurrentNamespace()));
    // Without a current namespace the lone leading backslash stays, unlike "\Column" in the test
    // before.
    EXPECT_EQ(L"\\X", Resolve(manager, L"\\X"));
}

TEST(CAstNamespaceManager, CopyFromReplacesEverything)
{
    CAstNamespaceManager source;
    source.SetCurrentNamespace(Text(L"C"));
    source.AddNamespaceAlias(Text(L"N"), Text(L"A"));
    source.RegisterDefaultNamespaceForAnnotations(Text(L"D"), Text(L"X"), Text(L","));
    CAstNamespaceManager copy;
    copy.AddNamespaceAlias(Text(L"Old"), Text(L"B"));
    copy.CopyFrom(source);
    EXPECT_EQ(L"N\\Y", Resolve(copy, L"A\\Y"));
    // "B" was known to the target before the copy. A merge instead of a replacement would give
    // "Old\Y".
    EXPECT_EQ(L"B\\Y", Resolve(copy, L"B\\Y"));
    EXPECT_EQ(L"D\\X", Resolve(copy, L"X"));
    EXPECT_EQ(L"C\\Z", Resolve(copy, L"Z"));
    // The two stay independent afterwards.
    copy.SetCurrentNamespace(Text(L"Other"));
    EXPECT_EQ(L"C", W(source.GetCurrentNamespace()));
    // Copying onto itself must keep the content; clearing the target first would wipe the source
    // as well.
    copy.CopyFrom(copy);
    EXPECT_EQ(L"Other", W(copy.GetCurrentNamespace()));
}

} // namespace
