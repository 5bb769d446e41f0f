// A file written beside its target that takes the target's place only once it is complete.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace Quenta {

// The target is named by its bytes on disk (the path encoding), so any folder name works. A
// reader never sees half a file, and a failed or abandoned write leaves the old content. A link
// at the target is written through to the file it names.
class CReplacingFile
{
public:
    explicit CReplacingFile(const CFilePath& target);
    explicit CReplacingFile(std::string nativeTarget);
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;
    // Discards what was not committed.
    ~CReplacingFile();

    // Creates the new file; with mode the file gets it, else the target's mode or the default.
    bool Open(const mode_t* mode = nullptr);
    bool Write(const char* data, std::size_t size);
    // Synced and renamed over the target.
    bool Commit();
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    int GetDescriptor() const { return m_fd; }
    // The errno of the first failure, 0 without one.
    int GetError() const { return m_error; }
    const std::string& GetNativeTarget() const { return m_target; }

private:
    bool Fail(int error);

    std::string m_target;
    std::string m_real;
    std::string m_partial;
    mode_t m_mode = 0;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace Quenta
