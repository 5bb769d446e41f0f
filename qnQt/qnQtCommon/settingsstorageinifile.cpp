#include <qnQt/qnQtCommon/settingsstorageinifile.h>

#include <qnQt/qnQtCommon/settingsstorageqt.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cerrno>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {
namespace QtExt {

namespace {

// The exclusive lock of the file's writers, released when the descriptor closes.
class CWriteLock
{
public:
    explicit CWriteLock(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~CWriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CWriteLock(const CWriteLock&) = delete;
    CWriteLock& operator=(const CWriteLock&) = delete;
    bool IsLocked() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Empty for anything but a regular file: no settings there.
std::string ReadBytes(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

const wchar_t* const kNotIniText = L"the file is not ini text, so it is left as it is";

// The Qt settings read a section's lines only when its keys are asked for, and only then know
// whether the text is ini text.
bool ReadsAsIni(QSettings& settings)
{
    settings.allKeys();
    return settings.status() != QSettings::FormatError;
}

[[noreturn]] void ThrowSaveFailure(const CFilePath& path, const std::wstring& reason)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Can't save settings [%ls]: %ls", path.c_str(),
                 reason.empty() ? L"the file can't be written" : reason.c_str()));
}

// True when the settings already have every change: each value, of its type (a QVariant
// comparison converts), and no removed key.
bool HoldsAll(const QSettings& settings, const std::map<QString, QVariant>& changes)
{
    for (const auto& change : changes) {
        if (!change.second.isValid()) {
            if (settings.contains(change.first))
                return false;
            continue;
        }
        const QVariant held = settings.value(change.first);
        if (held.userType() != change.second.userType() || held != change.second)
            return false;
    }
    return true;
}

} // namespace

struct CSettingsStorageIniFile::stPrivate
{
    explicit stPrivate(const CFilePath& file)
        : path(file), native(file.GetNativePath()), lock(native + ".flock"),
          copies(String::CSmartString<wchar_t>(L"tolvi-settings"))
    {
    }

    // The Qt settings read the ini format from a private copy of the file, which only this
    // storage ever opens by its name: nothing cached for the file itself can be stale. Each
    // copy has a folder of its own, so that Forget can leave the copy nowhere to be written.
    std::unique_ptr<QSettings> Copy()
    {
        const std::string folder =
            copies.GetDirectoryPath().GetNativePath() + "/" + std::to_string(++copyCount);
        const std::string name = folder + "/settings.ini";
        errno = 0;
        if (::mkdir(folder.c_str(), 0700) != 0 || !WriteBytes(name, ReadBytes(native))) {
            copyError = errno != 0 ? errno : EIO;
            ::unlink(name.c_str());
            ::rmdir(folder.c_str());
            return nullptr;
        }
        auto settings = std::make_unique<QSettings>(QString::fromLocal8Bit(name.c_str()),
                                                    QSettings::IniFormat);
        return settings;
    }

    // A copy is only read: the values it holds that were never synced are dropped with it. The
    // Qt settings write them when destroyed, with two disk syncs, unless their folder cannot
    // be made; a file in the folder's place sees to that.
    void Forget(std::unique_ptr<QSettings>& settings)
    {
        if (!settings)
            return;
        const std::string name = settings->fileName().toLocal8Bit().toStdString();
        const std::string folder = name.substr(0, name.rfind('/'));
        ::unlink(name.c_str());
        ::unlink((name + ".lock").c_str());
        const bool bBlocked = ::rmdir(folder.c_str()) == 0 &&
                              WriteBytes(folder, std::string());
        settings.reset();
        if (bBlocked)
            ::unlink(folder.c_str());
        // Whatever a failed block let through.
        ::unlink(name.c_str());
        ::unlink((name + ".lock").c_str());
        ::rmdir(folder.c_str());
    }

    CFilePath path;
    std::string native;
    std::string lock;
    bool bWritable = false;
    bool bIniText = true;
    CTemporaryDirectory copies;
    int copyCount = 0;
    // Why the last copy could not be made.
    int copyError = 0;
    std::unique_ptr<QSettings> view;
    // The changes since the last flush: a value, or removed (no value).
    std::map<QString, QVariant> changes;
    bool bCleared = false;
};

CSettingsStorageIniFile::CSettingsStorageIniFile(const CFilePath& path)
    : m_p(new stPrivate(path))
{
    try {
        CDirectoryHelper::CreateDirectories(path.GetParentPath());
    } catch (const std::exception&) {
        // Tested below: without a lock file the storage is read-only.
    }
    const int fd = ::open(m_p->lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        m_p->bWritable = CReplacingFile::CanReplace(m_p->native);
    }
    m_p->view = m_p->Copy();
    if (!m_p->view)
        m_p->view = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    // Another program's file, or a damaged one: replacing it would lose what it holds.
    if (!ReadsAsIni(*m_p->view)) {
        m_p->bIniText = false;
        m_p->bWritable = false;
    }
}

CSettingsStorageIniFile::~CSettingsStorageIniFile() { m_p->Forget(m_p->view); }

bool CSettingsStorageIniFile::IsWritable() const { return m_p->bWritable; }

bool CSettingsStorageIniFile::IsIniText() const { return m_p->bIniText; }

const CFilePath& CSettingsStorageIniFile::GetPath() const { return m_p->path; }

void CSettingsStorageIniFile::Clear()
{
    m_p->view->clear();
    m_p->changes.clear();
    m_p->bCleared = true;
}

bool CSettingsStorageIniFile::HasValue(const TString& key)
{
    return m_p->view->contains(String::ToQString(key));
}

CSettingsStorageIniFile::TString CSettingsStorageIniFile::GetValue(const TString& key, bool& found)
{
    const QString qkey = String::ToQString(key);
    found = m_p->view->contains(qkey);
    if (!found)
        return TString(static_cast<const wchar_t*>(nullptr));
    return CSettingsStorageQt::TextOf(m_p->view->value(qkey).toString());
}

void CSettingsStorageIniFile::SetValue(const TString& key, const TString& value)
{
    const QString qkey = String::ToQString(key);
    const QVariant variant(String::ToQString(value));
    m_p->view->setValue(qkey, variant);
    m_p->changes[qkey] = variant;
}

void CSettingsStorageIniFile::RemoveValue(const TString& key)
{
    const QString qkey = String::ToQString(key);
    m_p->view->remove(qkey);
    m_p->changes[qkey] = QVariant();
}

void CSettingsStorageIniFile::Flush()
{
    if (!m_p->bWritable || (m_p->changes.empty() && !m_p->bCleared))
        return;
    const CWriteLock lock(m_p->lock);
    if (!lock.IsLocked())
        ThrowSaveFailure(m_p->path, std::wstring());
    // The file as the other runs left it, with this storage's changes on top.
    std::unique_ptr<QSettings> merged = m_p->Copy();
    if (!merged) {
        CopyFailed(m_p->copyError);
        return;
    }
    WriteMerged(std::move(merged));
}

CSettingsStorageIniFile::TString CSettingsStorageIniFile::UpdateValue(const TString& key,
                                                                      const TUpdate& update)
{
    const QString qkey = String::ToQString(key);
    std::unique_ptr<CWriteLock> lock;
    std::unique_ptr<QSettings> merged;
    if (m_p->bWritable) {
        lock = std::make_unique<CWriteLock>(m_p->lock);
        if (lock->IsLocked())
            merged = m_p->Copy();
    }
    // Without the file the value this storage holds is updated, to be written by a later flush.
    // This storage's own change not yet written comes on top of the file.
    const QSettings& current = merged ? *merged : *m_p->view;
    const auto pending = m_p->changes.find(qkey);
    bool found = false;
    QVariant stored;
    if (pending != m_p->changes.end()) {
        found = pending->second.isValid();
        stored = pending->second;
    } else if (!m_p->bCleared && current.contains(qkey)) {
        found = true;
        stored = current.value(qkey);
    }
    const TString value = update(found ? CSettingsStorageQt::TextOf(stored.toString())
                                       : TString(static_cast<const wchar_t*>(nullptr)),
                                 found);
    SetValue(key, value);
    if (merged) {
        try {
            WriteMerged(std::move(merged));
        } catch (const std::exception&) {
            // Kept among the changes: the next flush tries again and reports it.
        }
    }
    return value;
}

void CSettingsStorageIniFile::CopyFailed(int error)
{
    // The copies live in the run's temporary folder: their failure is that folder's, which is
    // said once for the whole run.
    if (!CRunTemporaryFolder::Holds(m_p->copies.GetDirectoryPath().GetNativePath()))
        ThrowSaveFailure(m_p->path, FileSystemFailure::ErrnoText(error));
    const std::wstring failure = CRunTemporaryFolder::ReportFailure(error);
    if (!failure.empty())
        ThrowSaveFailure(m_p->path, failure);
}

void CSettingsStorageIniFile::WriteMerged(std::unique_ptr<QSettings> merged)
{
    if (m_p->bCleared)
        merged->clear();
    // A run that only sets the values the file already holds (every run after the first sets
    // the installed version again) leaves the file alone: a durable replace costs several disk
    // syncs.
    if (!m_p->bCleared && HoldsAll(*merged, m_p->changes)) {
        m_p->Forget(m_p->view);
        m_p->view = std::move(merged);
        m_p->changes.clear();
        return;
    }
    for (const auto& change : m_p->changes) {
        if (change.second.isValid())
            merged->setValue(change.first, change.second);
        else
            merged->remove(change.first);
    }
    // What another run left there since the load may be no ini text either.
    if (!ReadsAsIni(*merged)) {
        m_p->Forget(merged);
        ThrowSaveFailure(m_p->path, kNotIniText);
    }
    errno = 0;
    merged->sync();
    if (merged->status() == QSettings::AccessError) {
        // The Qt settings keep no reason; the failed write's is still at hand.
        const int error = errno != 0 ? errno : EIO;
        m_p->Forget(merged);
        CopyFailed(error);
        return;
    }
    CReplacingFile file(m_p->native);
    const std::string bytes = ReadBytes(merged->fileName().toLocal8Bit().toStdString());
    if (merged->status() != QSettings::NoError || !file.Open() ||
        !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        m_p->Forget(merged);
        ThrowSaveFailure(m_p->path, file.GetReason());
    }
    m_p->Forget(m_p->view);
    m_p->view = std::move(merged);
    m_p->changes.clear();
    m_p->bCleared = false;
}

void CSettingsStorageIniFile::ListKeys(TKeySet& keys)
{
    CSettingsStorageQt::ListKeysOf(*m_p->view, keys);
}

} // namespace QtExt
} // namespace Quenta
