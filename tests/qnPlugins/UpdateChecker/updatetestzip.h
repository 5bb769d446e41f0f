// Small update archives and folders for the self-updater and update-flow tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

namespace UpdateTest {

// One member of an archive written by WriteZip. The name is the path inside the archive, and
// content is stored compressed.
struct stZipEntry
{
    std::string name;
    std::string content;
    // Unix mode stored in the entry (0: none, as archivers on other systems write).
    unsigned int mode;
};

// Returns void because the ASSERT macros need it. A failed one leaves just this function, so a
// caller that depends on the archive has to check for a fatal failure itself.
inline void WriteZip(const std::string& path, const std::vector<stZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(nullptr, zip);
    for (const stZipEntry& entry : entries) {
        zip_fileinfo info{};
        // The upper 16 bits of the external attributes hold the Unix mode: 0644 is 0x1A4 and
        // becomes 0x01A40000.
        info.external_fa = static_cast<uLong>(entry.mode) << 16;
        // The 3 in the high byte of the "made by" value marks a Unix host, which tells readers to
        // take the mode from the attributes. Bit 11 of the flags declares the name as UTF-8, and
        // negative window bits give the raw deflate data a zip needs.
        ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0,
                                                  nullptr, 0, nullptr, Z_DEFLATED,
                                                  Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                                  DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                                  (3 << 8) | 20, 1 << 11, 0));
        ASSERT_EQ(ZIP_OK, zipWriteInFileInZip(zip, entry.content.data(),
                                              static_cast<unsigned>(entry.content.size())));
        ASSERT_EQ(ZIP_OK, zipCloseFileInZip(zip));
    }
    // Writes the central directory, without which the file can't be read as an archive.
    ASSERT_EQ(ZIP_OK, zipClose(zip, nullptr));
}

// A file that can't be opened gives an empty string, the same as an empty file, so test for
// existence separately where that matters.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content,
                      unsigned int mode = 0644)
{
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the content is written
    // before chmod sets the exact mode, free of the umask.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    ::chmod(path.c_str(), mode);
}

inline unsigned int ModeOf(const std::filesystem::path& path)
{
    struct stat info;
    // Drops the file type bits and keeps the permission, setuid, setgid and sticky bits: 0100644
    // becomes 0644. A failed stat also gives 0.
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every file below the folder as "relative=content", sorted.
inline std::vector<std::string> Listing(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    // The directory iterator would throw on a missing folder; here that counts as empty.
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Directories are passed over, so an empty subfolder doesn't show in the result.
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).string() + "="
                            + ReadFile(entry.path()));
    }
    // The iteration order is unspecified, and comparing with a fixed list needs a stable one.
    std::sort(files.begin(), files.end());
    return files;
}

// A fresh folder removed with its contents at the end.
class CTempFolder
{
public:
    CTempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvi-update-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, hence the writable string. On failure
        // m_path stays empty.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        // A test may have taken away write permission on the folder, which would stop the removal
        // of its entries. The error_code overloads keep a failure here from throwing out of the
        // destructor.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace UpdateTest
