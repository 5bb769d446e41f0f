// The nodes that give names their meaning: namespace statements, import aliases, trait uses.
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

} // namespace

// CAstNamespaceCurrent

CAstNamespaceCurrent::CAstNamespaceCurrent(const Text& ns) : CAstElement(Text())
{
    m_namespace.Set(ns);
}

Text CAstNamespaceCurrent::GetElementType() const { return Text(AstNames::kNamespaceCurrent); }

CAstElementBase* CAstNamespaceCurrent::Clone() const { return new CAstNamespaceCurrent(*this); }

void CAstNamespaceCurrent::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_namespace, AstNames::kPropNamespace);
}

int CAstNamespaceCurrent::GetHashCalculateMethod() const { return 3; }

Text CAstNamespaceCurrent::GetHashKey() const { return L"namespace " + m_namespace.Get(); }

// CAstNamespaceAlias

CAstNamespaceAlias::CAstNamespaceAlias(const Text& ns, const Text& alias) : CAstElement(Text())
{
    m_namespace.Set(ns);
    m_alias.Set(alias);
}

Text CAstNamespaceAlias::GetElementType() const { return Text(AstNames::kNamespaceAlias); }

CAstElementBase* CAstNamespaceAlias::Clone() const { return new CAstNamespaceAlias(*this); }

void CAstNamespaceAlias::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_namespace, AstNames::kPropNamespace);
    builder.Add(m_alias, AstNames::kPropAlias);
}

int CAstNamespaceAlias::GetHashCalculateMethod() const { return 3; }

Text CAstNamespaceAlias::GetHashKey() const { return m_namespace.Get() + L"#" + m_alias.Get(); }

// A new import goes beside the other imports.
int CAstNamespaceAlias::GetMergePolicy() const { return 2; }

// CAstTrait

CAstTrait::CAstTrait(const Text& text) : CAstElement(Text()) { m_traitText.Set(text); }

Text CAstTrait::GetElementType() const { return Text(AstNames::kTraits); }

CAstElementBase* CAstTrait::Clone() const { return new CAstTrait(*this); }

void CAstTrait::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_traitText, AstNames::kPropName);
}

} // namespace ProgramParser2
