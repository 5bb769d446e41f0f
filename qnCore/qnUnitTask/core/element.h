#pragma once

#include <qnCore/qnString/smartstring.h>

#include <list>

namespace Quenta {
namespace UnitTask {

class CUnitTaskSuite;

// A node of the unit-task tree; the child list does not own the children.
class CElement
{
public:
    CElement(String::CSmartString<char> name, const char* file, int line);
    virtual ~CElement();

    // Stable id derived from the names of the element and its ancestors.
    virtual unsigned GetId();

    String::CSmartString<char> GetName() const { return m_name; }
    String::CSmartString<char> GetFile() const { return m_file; }
    int GetLine() const { return m_line; }
    String::CSmartString<char> GetFullName() const;

    CElement* GetParent() const { return m_pParent; }
    void SetParent(CElement* parent);
    void AddChild(CElement* child);
    const std::list<CElement*>& GetChildren() const { return m_children; }

    CElement* FindChild(const String::CSmartString<char>& name) const;
    CElement* FindElement(String::CSmartString<char> path);
    CUnitTaskSuite* GetParentSuite() const;

    // Takes the next "/"-separated segment off rest; rest becomes null after the last one.
    static String::CSmartString<char> SplitFirstSegment(String::CSmartString<char>& rest);

private:
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    unsigned m_id;
    String::CSmartString<char> m_name;
    String::CSmartString<char> m_file;
    int m_line;
    CElement* m_pParent;
    std::list<CElement*> m_children;
};

} // namespace UnitTask
} // namespace Quenta
