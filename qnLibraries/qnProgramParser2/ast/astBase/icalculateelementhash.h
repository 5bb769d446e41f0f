#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// How a node is hashed when the children of two nodes are matched.
class ICalculateElementHash
{
public:
    // 0 by names or properties, 1 kind alone, 2 kind and content, 3 own key, 4 kind and name.
    virtual int GetHashCalculateMethod() const = 0;
    virtual String::CSmartString<wchar_t> GetHashKey() const = 0;
    virtual bool IsHashable() const = 0;

protected:
    ~ICalculateElementHash() = default;
};

} // namespace ProgramParser2
