#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>
#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// Base of every syntax-tree node and template object: a hierarchy container that knows its
// kind name, describes itself for messages and copies itself.
class CAstElementBase : public Quenta::Containers2::CHierarchyContainer
{
public:
    ~CAstElementBase() override = default;

    virtual String::CSmartString<wchar_t> GetElementType() const = 0;
    // Every registered property as name='value', joined by ","; empty values left out unless
    // asked for.
    virtual String::CSmartString<wchar_t> DebugPropertiesToString(bool bIncludeEmpty) const;
    // A new copy of the node's own class, owned by the caller.
    virtual CAstElementBase* Clone() const = 0;

    // The copy the child lists store (their allocator asks for it by this name).
    CAstElementBase* Duplicate() const { return Clone(); }

    bool IsElementType(const wchar_t* type) const;
    // A UTF-8 kind name.
    bool IsElementType(const char* type) const;

    // `kind` [name='value',...]
    String::CSmartString<wchar_t> ToDebugString(bool bIncludeEmpty) const;
};

} // namespace ProgramParser2
