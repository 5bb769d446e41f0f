#include "appdatapaths.h"

// Only this unit sees the two paths, so the compiler cache serves the others in any checkout.
namespace AppDataTest
{

std::string DataFolder()
{
    return TOLVI_DATA_DIR;
}

std::string ArchivePath()
{
    return TOLVI_GFS_ARCHIVE;
}

} // namespace AppDataTest
