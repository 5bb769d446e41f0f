#pragma once

namespace ProgramParser2 {

// Where the merge inserts a node that exists only in the source tree.
class IMergeElement
{
public:
    // 1 after the preceding sibling's counterpart, 2 beside the same kind first, 3 at the end,
    // 4 at the start.
    virtual int GetMergePolicy() const = 0;

protected:
    ~IMergeElement() = default;
};

} // namespace ProgramParser2
