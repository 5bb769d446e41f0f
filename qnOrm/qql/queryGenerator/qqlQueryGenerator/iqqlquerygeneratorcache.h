#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Orm {
namespace Qql {

class CommandObject;

// The SQL cache of a query generator, keyed by the command's shape.
class IQqlQueryGeneratorCache
{
public:
    virtual String::CSmartString<wchar_t> MakeKey(const CommandObject& command) const = 0;
    // The stored SQL, or the null text when the key is unknown.
    virtual String::CSmartString<wchar_t> Lookup(String::CSmartString<wchar_t> key) const = 0;
    virtual void Store(String::CSmartString<wchar_t> key, String::CSmartString<wchar_t> sql) = 0;

protected:
    // Caches are members of their configuration, never deleted through this interface.
    ~IQqlQueryGeneratorCache() = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
