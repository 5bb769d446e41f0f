#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Containers2 {

class CHierarchyContainer;

// A named place for child nodes of a hierarchy container.
class ChildHolder
{
public:
    virtual ~ChildHolder() = default;
    virtual String::CSmartString<wchar_t> GetName() const { return m_name; }
    virtual void SetName(const String::CSmartString<wchar_t>& name) { m_name = name; }
    virtual CHierarchyContainer& GetObjectW(long index) = 0;
    virtual long GetCount() const = 0;

private:
    String::CSmartString<wchar_t> m_name;
};

} // namespace Containers2
} // namespace Quenta
