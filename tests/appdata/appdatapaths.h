// Where the shipped data lies: the source folder data/ and the archive the build packed from it.
#pragma once

#include <string>

namespace AppDataTest
{

// The checkout's data/ folder.
std::string DataFolder();

// Tolvi.gfs at the root of the build folder.
std::string ArchivePath();

} // namespace AppDataTest
