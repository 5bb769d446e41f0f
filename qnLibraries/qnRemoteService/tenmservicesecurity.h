// Security setting of a service or a command.
#pragma once

#include <cstdint>

namespace Quenta {
namespace RemoteService {

enum TenmServiceSecurity : std::int32_t
{
    // A command takes its service's setting; a service with it has none.
    NotSet = 1,
    Public = 2,
    Protected = 3
};

} // namespace RemoteService
} // namespace Quenta
