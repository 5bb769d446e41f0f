#pragma once

#include <qnCore/qnString/smartstring.h>

#include <memory>

namespace ProgramParser2 {

// What gives short class and annotation names of one source file their meaning: the current
// namespace, the import aliases and the default namespaces scripts declare for annotations.
// Keys are exact and case-sensitive; "\" separates namespaces.
class CAstNamespaceManager
{
public:
    CAstNamespaceManager();
    CAstNamespaceManager(const CAstNamespaceManager&) = delete;
    CAstNamespaceManager& operator=(const CAstNamespaceManager&) = delete;
    ~CAstNamespaceManager();

    void Clear();
    // Replaces everything this one knows with what the other knows.
    void CopyFrom(const CAstNamespaceManager& other);

    void SetCurrentNamespace(const String::CSmartString<wchar_t>& ns);
    String::CSmartString<wchar_t> GetCurrentNamespace() const;

    // Both texts trimmed; a later alias of the same name replaces the earlier one.
    void AddNamespaceAlias(const String::CSmartString<wchar_t>& ns,
                           const String::CSmartString<wchar_t>& alias);
    // Each alias of the list split at the separators.
    void AddNamespaceAliases(const String::CSmartString<wchar_t>& ns,
                             const String::CSmartString<wchar_t>& aliases,
                             const String::CSmartString<wchar_t>& separators);
    void RegisterDefaultNamespaceForAnnotations(const String::CSmartString<wchar_t>& ns,
                                                const String::CSmartString<wchar_t>& annotations,
                                                const String::CSmartString<wchar_t>& separators);

    // The aliased namespace, else the text itself.
    String::CSmartString<wchar_t> ResolveAlias(const String::CSmartString<wchar_t>& alias) const;
    // The null text when none is registered.
    String::CSmartString<wchar_t> GetDefaultNamespaceForAnnotation(
        const String::CSmartString<wchar_t>& annotation) const;
    String::CSmartString<wchar_t> ResolveFullName(const String::CSmartString<wchar_t>& name) const;

private:
    struct stPrivate;
    std::unique_ptr<stPrivate> m_pPrivate;
};

} // namespace ProgramParser2
