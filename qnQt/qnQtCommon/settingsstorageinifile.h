// Settings in an ini file that several runs of the program may write at the same time.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnSettings/isettingsstorage.h>

#include <memory>

class QSettings;

namespace Quenta {
namespace QtExt {

// The ini format of the Qt settings. A flush writes only the keys this storage changed, merged
// into the file as it is at that moment under an exclusive lock of "<file>.flock", and replaces
// the file whole; so runs that write other keys meanwhile lose nothing, and a reader never sees
// half a file. Reads are answered from the file as it was loaded plus this storage's changes.
// When the file cannot be written (its folder cannot be made, the lock file cannot be opened),
// or holds no ini text (a flush would replace what it holds), the storage keeps its changes in
// memory and a flush writes nothing.
class CSettingsStorageIniFile : public Quenta::ISettingsStorage
{
public:
    explicit CSettingsStorageIniFile(const CFilePath& path);
    ~CSettingsStorageIniFile() override;

    bool IsWritable() const;
    // False when the file holds something the ini format can't read: it is left as it is.
    bool IsIniText() const;
    const CFilePath& GetPath() const;

    void Clear() override;
    bool HasValue(const TString& key) override;
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;
    // Merges and writes the changes; a file that cannot be replaced is reported by an exception.
    void Flush() override;
    void ListKeys(TKeySet& keys) override;
    // Read from the file and written back under its lock, with the other changes; a file that
    // cannot be written keeps the new value in memory for the next flush.
    TString UpdateValue(const TString& key, const TUpdate& update) override;

private:
    // Merges the changes into the file as merged holds it and replaces the file; the lock held.
    void WriteMerged(std::unique_ptr<QSettings> merged);
    // The private copy of the file could not be made or written: raises the failure unless
    // the run said it already.
    void CopyFailed(int error);

    struct stPrivate;
    std::unique_ptr<stPrivate> m_p;
};

} // namespace QtExt
} // namespace Quenta
