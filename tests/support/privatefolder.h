// A folder of the test's own below TMPDIR, made by mkdtemp and removed with everything in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace TolviTest
{

class CPrivateFolder
{
public:
    explicit CPrivateFolder(const std::string& prefix = "tolvi-test")
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back(0);
        if (error || ::mkdtemp(buffer.data()) == nullptr) {
            ADD_FAILURE() << "no private folder below " << base;
            return;
        }
        m_path = buffer.data();
    }
    ~CPrivateFolder()
    {
        if (m_path.empty())
            return;
        std::error_code ignored;
        // Folders a test locked come back first; links are never followed.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 m_path, std::filesystem::directory_options::skip_permission_denied, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                ::chmod(it->path().c_str(), 0700);
        }
        std::filesystem::remove_all(m_path, ignored);
    }
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace TolviTest
