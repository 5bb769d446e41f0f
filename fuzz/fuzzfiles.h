// Shared by the fuzz targets that hand their input over as files: one private folder for the
// process below the temporary folder, removed at exit, with a fresh subfolder for each input.
#pragma once

#include "fuzzsupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace TolviFuzz {

// A folder of this process's own below the temporary folder, removed at exit. Never freed, so
// that it outlives the exit handler that removes it.
inline const std::string& PrivateFolder()
{
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvi-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            Fail("no private temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(PrivateFolder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

// Writes the bytes to the path below the folder, making the folders on the way.
inline void WriteFileBelow(const std::string& folder, const std::string& relative,
                           const uint8_t* data, size_t size)
{
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));
}

// Copies the regular files below fixture to the same places below folder, all but those that
// stand where the input goes: the same path up to the extension, so that an input takes the
// place of the fixture's file of that name in any of its formats.
inline void CopyFixtureBelow(const std::string& fixture, const std::string& folder,
                             const std::string& inputRelative)
{
    namespace fs = std::filesystem;
    const fs::path input = fs::path(inputRelative).replace_extension();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fixture)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), fixture);
        if (fs::path(relative).replace_extension() == input)
            continue;
        fs::create_directories((fs::path(folder) / relative).parent_path());
        fs::copy_file(entry.path(), fs::path(folder) / relative);
    }
}

// An empty folder for one input.
inline std::string FreshFolder(const char* name)
{
    const std::string folder = PrivateFolder() + "/" + name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace TolviFuzz
