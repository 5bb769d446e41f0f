// Helpers shared by all test executables.
#pragma once

#include <string>

namespace TolviTest {

// The private HOME folder made for this test process.
const std::string& TempHome();

// The folder of small fixtures that the tests ship.
inline std::string DataDir() { return TOLVI_TEST_DATA_DIR; }

} // namespace TolviTest
