// One rule of a code generator's grammar: an element name, its handler and the element names
// allowed directly below it.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
namespace CodeGenerator {

struct stElementContext;

typedef void (*TElementHandler)(stElementContext& context);

class CElementRule
{
public:
    typedef std::map<String::CSmartString<wchar_t>, CElementRule*> ChildMap;

    // A null name gives "(NULL)"; a null handler does nothing.
    CElementRule(const wchar_t* name, TElementHandler handler);

    // Enters the rules under their names, stopping at the first null rule (or null pointer);
    // a name already present is replaced.
    void AddChildRules(CElementRule* rule1, CElementRule* rule2 = nullptr,
                       CElementRule* rule3 = nullptr, CElementRule* rule4 = nullptr,
                       CElementRule* rule5 = nullptr, CElementRule* rule6 = nullptr);
    // The rule for a child element of that name, or null when the name is not allowed.
    CElementRule* FindChildRule(const String::CSmartString<wchar_t>& name) const;
    void CallHandler(stElementContext& context) const;

    const String::CSmartString<wchar_t>& GetName() const { return m_strName; }
    TElementHandler GetHandler() const { return m_pfnHandler; }
    const ChildMap& GetChildren() const { return m_children; }

    // The end mark of AddChildRules.
    static CElementRule* GetNullRule();

private:
    String::CSmartString<wchar_t> m_strName;
    TElementHandler m_pfnHandler;
    ChildMap m_children;
};

} // namespace CodeGenerator
} // namespace Quenta
