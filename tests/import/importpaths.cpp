#include "importfixture.h"

// Only this unit sees the two paths, so the compiler cache serves the others in any checkout.
namespace ImportTest
{

std::string ArchivePath()
{
    return TOLVI_GFS_ARCHIVE;
}

std::string ArchiveFilesFolder()
{
    return TOLVI_ARCHIVE_FILES_DIR;
}

std::string BenchmarkGenerator()
{
    return TOLVI_BENCHGEN;
}

} // namespace ImportTest
