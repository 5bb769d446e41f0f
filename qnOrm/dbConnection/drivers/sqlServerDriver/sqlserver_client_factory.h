#pragma once

#include <functional>
#include <memory>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

class ISqlServerClient;

// Where the driver gets a client for each data source it opens: FreeTDS's by default; tests
// install a factory of their own.
class sqlserver_client_factory
{
public:
    typedef std::function<std::unique_ptr<ISqlServerClient>()> TFactory;

    // Replaces the process-wide factory and returns the previous one; an empty factory restores
    // the default.
    static TFactory Install(TFactory factory);
    // A new client; never null.
    static std::unique_ptr<ISqlServerClient> CreateClient();
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
