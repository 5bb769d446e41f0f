#pragma once

namespace ProgramParser2 {

// How the comparison of two trees treats a node and the children it holds.
class ICompareElement
{
public:
    virtual bool IsComparable() const = 0;
    // 0: children matched by hash; 1: by position.
    virtual int GetChildsCompareMethod() const = 0;
    // Actions: 1 reports the child, 0 drops it.
    virtual int GetDefaultOnDifferentAction() const = 0;
    virtual int GetOnMissingAction() const = 0;
    virtual int GetOnExcessAction() const = 0;
    virtual int GetOnDifferentAction() const = 0;

protected:
    ~ICompareElement() = default;
};

} // namespace ProgramParser2
