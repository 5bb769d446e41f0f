// A file written beside its target that takes the target's place only once it is complete.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <cstddef>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace Quenta {

// The target is named by its bytes on disk (the path encoding), so any folder name works. A
// reader never sees half a file, and a failed or abandoned write leaves the old content. Only a
// regular file is replaced: a link to one replaces the file it names, in that file's folder;
// anything else (a folder, a FIFO, a socket, a device, a dangling link) and a target whose
// folder does not exist are refused before anything is written. The new content is an unnamed
// file until it is complete where the file system allows it; a partial file that has a name
// (".tolvi-<host>-<process>-XXXXXX") goes with the stop signals, and the next write into that
// folder removes those of this host's runs that are gone.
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
    // Synced, named beside the target and closed, for a commit later: many files can wait for
    // their commit without a descriptor each.
    bool Seal();
    // Sealed (when not yet) and renamed over the target.
    bool Commit();
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    // Only while open; a sealed file has none.
    int GetDescriptor() const { return m_fd; }
    // The errno of the first failure, 0 without one.
    int GetError() const { return m_error; }
    // Why the first failure happened, one line: the refusal ("not a regular file (a FIFO)",
    // "the link's target does not exist") or the system's text of the error; empty without one.
    std::wstring GetReason() const;
    const std::string& GetNativeTarget() const { return m_target; }
    // The sealed file's name beside the target, where a library that writes by name (SQLite)
    // may fill it before the commit; empty before the seal.
    const std::string& GetPartialPath() const { return m_partial; }

    // Whether a write to target would be taken, as the target stands now.
    static bool CanReplace(const std::string& target);
    // Why a write to target would not be taken, as the target stands now; empty when it would.
    static std::wstring RefusalOf(const std::string& target);
    // Removes the partial files in folder of this host's runs that are gone; answers how many.
    static int RemoveAbandoned(const std::string& folder);
    // The name prefix of this process's partial files.
    static std::string PartialPrefix();

private:
    bool Fail(int error);
    bool Refuse(int error, const char* reason);
    // The first refusal of the target as it is now, else true.
    bool CheckTarget(bool& bExists, struct stat& status);
    bool CreateNamed(const std::string& folder);
    bool NameUnnamed();
    void ForgetPartial();

    std::string m_target;
    std::string m_real;
    std::string m_folder;
    std::string m_partial;
    const char* m_refusal = nullptr;
    mode_t m_mode = 0;
    int m_fd = -1;
    int m_error = 0;
    int m_slot = -1;
    bool m_bUnnamed = false;
    bool m_sealed = false;
};

} // namespace Quenta
