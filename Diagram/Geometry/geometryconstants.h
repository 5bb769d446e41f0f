#pragma once

namespace Diagram {

// Component value of the undefined geometry constants: half the largest double.
constexpr double kGeometryUndefined = 8.988465674311579e307;
// Component value of the unlimited rectangle: the largest double.
constexpr double kGeometryUnlimited = 1.7976931348623157e308;

} // namespace Diagram
