/*
 * Expands short names to full ones from two maps and a current namespace. The registering methods
 * fill this state and ResolveFullName draws on all of it, so an alias or default namespace has to
 * be registered before a name that depends on it is resolved. Map keys are stored trimmed, while
 * the lookups take their argument as given, so a caller passes names without outer blanks.
 */
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>

#include <qnCore/qnString/stringtokenizer.h>

#include <map>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

Text Trimmed(const Text& text)
{
    Text result(text);
    result.Trim();
    return result;
}

// Each item of the list; an empty list gives none.
template <class Function>
void ForEachListItem(const Text& list, const Text& separators, Function function)
{
    if (list.IsNullOrEmpty())
        return;
    String::CStringTokenizer tokenizer(list.c_str(), separators.c_str());
    for (int i = 0; i < tokenizer.GetTokenCount(); ++i)
        function(tokenizer.GetToken(i));
}

} // namespace

struct CAstNamespaceManager::stPrivate
{
    std::map<Text, Text> aliases;
    std::map<Text, Text> defaultNamespaces;
    Text currentNamespace;
};

CAstNamespaceManager::CAstNamespaceManager() : m_pPrivate(new stPrivate) {}

// Defined here because unique_ptr needs the complete stPrivate to delete it, and the header only
// declares that type.
CAstNamespaceManager::~CAstNamespaceManager() = default;

void CAstNamespaceManager::Clear()
{
    m_pPrivate->aliases.clear();
    m_pPrivate->defaultNamespaces.clear();
    m_pPrivate->currentNamespace = Text();
}

void CAstNamespaceManager::CopyFrom(const CAstNamespaceManager& other)
{
    if (&other != this)
        *m_pPrivate = *other.m_pPrivate;
}

void CAstNamespaceManager::SetCurrentNamespace(const Text& ns) { m_pPrivate->currentNamespace = ns; }

Text CAstNamespaceManager::GetCurrentNamespace() const { return m_pPrivate->currentNamespace; }

void CAstNamespaceManager::AddNamespaceAlias(const Text& ns, const Text& alias)
{
    // Assigning through operator[] is what lets a later alias replace an earlier one; insert would
    // keep the first.
    m_pPrivate->aliases[Trimmed(alias)] = Trimmed(ns);
}

void CAstNamespaceManager::AddNamespaceAliases(const Text& ns, const Text& aliases,
                                               const Text& separators)
{
    ForEachListItem(aliases, separators, [&](const Text& alias) { AddNamespaceAlias(ns, alias); });
}

void CAstNamespaceManager::RegisterDefaultNamespaceForAnnotations(const Text& ns,
                                                                  const Text& annotations,
                                                                  const Text& separators)
{
    ForEachListItem(annotations, separators, [&](const Text& annotation) {
        m_pPrivate->defaultNamespaces[Trimmed(annotation)] = Trimmed(ns);
    });
}

Text CAstNamespaceManager::ResolveAlias(const Text& alias) const
{
    auto it = m_pPrivate->aliases.find(alias);
    return it != m_pPrivate->aliases.end() ? it->second : alias;
}

Text CAstNamespaceManager::GetDefaultNamespaceForAnnotation(const Text& annotation) const
{
    auto it = m_pPrivate->defaultNamespaces.find(annotation);
    return it != m_pPrivate->defaultNamespaces.end() ? it->second
                                                     : Text(String::CNullString<wchar_t>::Instance());
}

Text CAstNamespaceManager::ResolveFullName(const Text& name) const
{
    // The part before the last separator is looked up as one alias, not segment by segment. With
    // alias "M" for "App\Models", "M\User" gives "App\Models\User", but "M\Sub\User" looks up
    // "M\Sub" and keeps it when no such alias exists.
    Text prefix = name.LeftOfLast(L"\\");
    const Text lastPart = name.RightOfLast(L"\\", true);
    if (prefix.IsNullOrEmpty()) {
        // A name without a prefix takes the namespace registered for that very annotation first
        // and the current namespace second; with neither, it is returned unchanged.
        prefix = GetDefaultNamespaceForAnnotation(lastPart);
        if (prefix.IsNullOrEmpty())
            prefix = m_pPrivate->currentNamespace;
        if (prefix.IsNullOrEmpty())
            return name;
    }
    return ResolveAlias(prefix) + L"\\" + lastPart;
}

} // namespace ProgramParser2
