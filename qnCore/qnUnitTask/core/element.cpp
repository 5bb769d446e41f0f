#include <qnCore/qnUnitTask/core/element.h>

#include <qnCore/qnUnitTask/core/unittasksuite.h>

#include <cstdint>

namespace Quenta {
namespace UnitTask {

namespace {

const std::uint32_t kGoldenRatio = 0x9E3779B9u;

// The ids must match those of earlier builds, so the arithmetic is 32-bit with signed bytes.
std::uint32_t HashName(const char* text)
{
    std::uint32_t h = 0;
    for (const char* p = text; p && *p; ++p) {
        const std::uint32_t b = std::uint32_t(std::int32_t(static_cast<signed char>(*p)));
        h ^= (h << 6) + (h >> 2) + b + kGoldenRatio;
    }
    return h;
}

} // namespace

CElement::CElement(String::CSmartString<char> name, const char* file, int line)
    : m_id(0), m_name(name), m_file(file), m_line(line), m_pParent(nullptr)
{
}

CElement::~CElement() {}

unsigned CElement::GetId()
{
    if (m_id != 0)
        return m_id;
    const std::uint32_t p = m_pParent ? std::uint32_t(m_pParent->GetId()) : 0u;
    const std::uint32_t h = HashName(m_name.c_str());
    m_id = p ^ (h + kGoldenRatio + (p << 6) + (p >> 2));
    return m_id;
}

String::CSmartString<char> CElement::GetFullName() const
{
    String::CSmartString<char> result = m_name;
    for (const CElement* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent) {
        if (!result.IsEmpty())
            result = String::CSmartString<char>("/") + result;
        result = ancestor->m_name + result;
    }
    return result;
}

void CElement::SetParent(CElement* parent)
{
    if (parent && parent != this)
        m_pParent = parent;
}

void CElement::AddChild(CElement* child)
{
    m_children.push_back(child);
}

CElement* CElement::FindChild(const String::CSmartString<char>& name) const
{
    for (CElement* child : m_children) {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

String::CSmartString<char> CElement::SplitFirstSegment(String::CSmartString<char>& rest)
{
    const int slash = rest.Find('/');
    if (slash < 0) {
        String::CSmartString<char> segment = rest;
        rest.SetNull();
        return segment;
    }
    String::CSmartString<char> segment = rest.Left(slash);
    rest = rest.Mid(slash + 1);
    return segment;
}

CElement* CElement::FindElement(String::CSmartString<char> path)
{
    CElement* current = this;
    String::CSmartString<char> rest = path;
    while (!rest.IsNull() && !rest.IsEmpty()) {
        const String::CSmartString<char> segment = SplitFirstSegment(rest);
        if (segment.IsEmpty() || segment.IsNull())
            continue;
        current = current->FindChild(segment);
        if (!current)
            return nullptr;
    }
    return current;
}

CUnitTaskSuite* CElement::GetParentSuite() const
{
    return dynamic_cast<CUnitTaskSuite*>(m_pParent);
}

} // namespace UnitTask
} // namespace Quenta
