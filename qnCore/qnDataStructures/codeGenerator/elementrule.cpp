#include <qnCore/qnDataStructures/codeGenerator/elementrule.h>

namespace Quenta {
namespace CodeGenerator {

CElementRule::CElementRule(const wchar_t* name, TElementHandler handler)
    : m_strName(name), m_pfnHandler(handler)
{
}

void CElementRule::AddChildRules(CElementRule* rule1, CElementRule* rule2, CElementRule* rule3,
                                 CElementRule* rule4, CElementRule* rule5, CElementRule* rule6)
{
    CElementRule* const rules[] = {rule1, rule2, rule3, rule4, rule5, rule6};
    CElementRule* const nullRule = GetNullRule();
    for (CElementRule* rule : rules) {
        if (rule == nullptr || rule == nullRule)
            break;
        m_children[rule->GetName()] = rule;
    }
}

CElementRule* CElementRule::FindChildRule(const String::CSmartString<wchar_t>& name) const
{
    const ChildMap::const_iterator it = m_children.find(name);
    return it != m_children.end() ? it->second : nullptr;
}

void CElementRule::CallHandler(stElementContext& context) const
{
    if (m_pfnHandler != nullptr)
        m_pfnHandler(context);
}

CElementRule* CElementRule::GetNullRule()
{
    static CElementRule nullRule(L"", nullptr);
    return &nullRule;
}

} // namespace CodeGenerator
} // namespace Quenta
