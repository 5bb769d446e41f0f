// Helpers shared by all test executables.
#pragma once

#include <string>

namespace TolviTest {

// The private HOME folder made for this test process.
const std::string& TempHome();

// The folder of small fixtures that the tests ship. Defined in the test entry point only, so the
// checkout's path reaches one source file and the compiler cache serves every other in any folder.
std::string DataDir();

} // namespace TolviTest
