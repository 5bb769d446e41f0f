/*
 * Walks a directory tree depth first and sorts what it meets into found files, found directories,
 * left-out directories and refused entries. Enumerate checks the root and starts
 * EnumerateDirectory, which hands each entry to VisitEntry; from there files go to TestFile and
 * directories to TestDirectory, and directories worth entering lead back into EnumerateDirectory.
 * Four rule lists, for names and for full paths of files and of directories, are evaluated by
 * TestRules in the order the rules were added. Rules and the readable-only mode must be set before
 * Enumerate, since the walk consults them for each entry.
 */
#include <qnCore/qnFileSystem/fileEnumerator/fileenumerator.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/regex.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/filesystem.hpp>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace fs = boost::filesystem;

namespace {

// A null text becomes an empty string, so a null mask or expression acts like an empty one.
std::wstring TextOf(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? std::wstring() : std::wstring(text.c_str());
}

// The system's words for the error ("Permission denied").
String::CSmartString<wchar_t> ErrorText(const boost::system::error_code& error)
{
    return String::ConvertToWideLenient(String::CSmartString<char>(error.message().c_str()));
}

} // namespace

CFileEnumerator::stFileEnumeratorRuleMask::stFileEnumeratorRuleMask(
    String::CSmartString<wchar_t> mask, bool include)
    : stFileEnumeratorRule(include), strMask(mask)
{
}

bool CFileEnumerator::stFileEnumeratorRuleMask::OnTest(CFilePath text)
{
    bool bMatch = MatchWildcard(TextOf(strMask).c_str(), text.IsEmpty() ? L"" : text.c_str());
    // An exclude rule turns the match around, so that true means "may stay" for both kinds;
    // TestRules depends on this.
    return bInclude ? bMatch : !bMatch;
}

CFileEnumerator::stFileEnumeratorRuleRegEx::stFileEnumeratorRuleRegEx(
    String::CSmartString<wchar_t> expression, bool include)
    : stFileEnumeratorRule(include)
{
    // The locale first: classes such as \w must know non-ASCII letters.
    regex.imbue(String::RegExPatternLocale());
    regex.assign(TextOf(expression));
}

bool CFileEnumerator::stFileEnumeratorRuleRegEx::OnTest(CFilePath text)
{
    std::wstring subject = text.IsEmpty() ? std::wstring()
                                          : std::wstring(text.GetPathWithForwardSlashes().c_str());
    // regex_match wants the whole text to fit: the expression "src" doesn't match "src/a", while
    // "src/.*" does.
    bool bMatch = boost::regex_match(subject, regex);
    return bInclude ? bMatch : !bMatch;
}

// Passing false makes a size rule act as an exclude rule in TestRules: a file outside the limit is
// dropped even when an include rule matched it.
CFileEnumerator::stFileSizeRule::stFileSizeRule(int limit, TenmFileSizeRuleType type)
    : stFileEnumeratorRule(false), nLimit(limit), enmType(type)
{
}

bool CFileEnumerator::stFileSizeRule::OnTest(CFilePath text)
{
    int size = static_cast<int>(CFileHelper::GetFileSize(text));
    // Limits are inclusive: with nLimit 100, a file of 100 bytes passes all three types, and one
    // of 99 bytes passes just the maximum.
    switch (enmType) {
    case FILESIZE_MINIMUM:
        return size >= nLimit;
    case FILESIZE_MAXIMUM:
        return size <= nLimit;
    case FILESIZE_EXACT:
        return size == nLimit;
    default:
        break;
    }
    // An unknown type is noticed when the first file is tested, not when the rule is added.
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unknown file size rule type"));
}

CFileEnumerator::CFileEnumerator() : m_pNotifier(nullptr), m_bRecursive(true) {}

CFileEnumerator::~CFileEnumerator()
{
    ResetAllRules();
}

void CFileEnumerator::ClearRules(TRuleList& list)
{
    // The lists own their rules, which the Add methods create with new. Clearing afterwards drops
    // the dead pointers, so the list can be filled again.
    for (stFileEnumeratorRule* rule : list)
        delete rule;
    list.clear();
}

void CFileEnumerator::ResetAllRules()
{
    ClearRules(m_dirRules);
    ClearRules(m_fileRules);
    ClearRules(m_fullFileRules);
    ClearRules(m_fullDirRules);
}

void CFileEnumerator::AddDirMask(String::CSmartString<wchar_t> mask, bool bInclude)
{
    m_dirRules.push_back(new stFileEnumeratorRuleMask(mask, bInclude));
}

void CFileEnumerator::AddFileMask(String::CSmartString<wchar_t> mask, bool bInclude)
{
    m_fileRules.push_back(new stFileEnumeratorRuleMask(mask, bInclude));
}

void CFileEnumerator::AddFullFilePathMask(String::CSmartString<wchar_t> mask, bool bInclude)
{
    m_fullFileRules.push_back(new stFileEnumeratorRuleMask(mask, bInclude));
}

void CFileEnumerator::AddFullDirPathMask(String::CSmartString<wchar_t> mask, bool bInclude)
{
    m_fullDirRules.push_back(new stFileEnumeratorRuleMask(mask, bInclude));
}

void CFileEnumerator::AddDirRegEx(String::CSmartString<wchar_t> expression, bool bInclude)
{
    // The expression is compiled here, so an invalid one throws before the list has changed.
    stFileEnumeratorRule* rule = new stFileEnumeratorRuleRegEx(expression, bInclude);
    m_dirRules.push_back(rule);
}

void CFileEnumerator::AddFileRegEx(String::CSmartString<wchar_t> expression, bool bInclude)
{
    stFileEnumeratorRule* rule = new stFileEnumeratorRuleRegEx(expression, bInclude);
    m_fileRules.push_back(rule);
}

void CFileEnumerator::AddFullFilePathRegEx(String::CSmartString<wchar_t> expression, bool bInclude)
{
    stFileEnumeratorRule* rule = new stFileEnumeratorRuleRegEx(expression, bInclude);
    m_fullFileRules.push_back(rule);
}

void CFileEnumerator::AddFullDirPathRegEx(String::CSmartString<wchar_t> expression, bool bInclude)
{
    stFileEnumeratorRule* rule = new stFileEnumeratorRuleRegEx(expression, bInclude);
    m_fullDirRules.push_back(rule);
}

void CFileEnumerator::AddFileSizeRule(int limit, TenmFileSizeRuleType type)
{
    // Size rules join the full-path list because OnTest looks the file up on disk, which a bare
    // name would not allow.
    m_fullFileRules.push_back(new stFileSizeRule(limit, type));
}

// Include rules are joined by "or", while an exclude rule that hits ends the test with false. An
// empty list lets everything pass with decision 2.
bool CFileEnumerator::TestRules(TRuleList& list, CFilePath text, int* decision)
{
    if (decision != nullptr)
        *decision = 2;
    bool bResult = true;
    bool bFirst = true;
    for (stFileEnumeratorRule* rule : list) {
        bool bPasses = rule->OnTest(text);
        if (rule->IsInclude()) {
            // The first rule sets the starting result. For include A, include B, exclude C, a text
            // that fits B alone gives false, true, true and passes; one that fits B and C is
            // rejected. After a leading exclude that let the text through, the result is already
            // true and a later include can't lower it.
            bResult = bFirst ? bPasses : (bResult || bPasses);
            if (bPasses && decision != nullptr)
                *decision = 0;
        } else {
            bResult = bFirst ? bPasses : (bResult && bPasses);
            if (!bPasses) {
                // This overwrites a 0 from an earlier include match, so the caller sees that the
                // exclusion won.
                if (decision != nullptr)
                    *decision = 1;
                return false;
            }
        }
        bFirst = false;
    }
    return bResult;
}

void CFileEnumerator::SetReadableFilesOnly(unsigned long long maximumSize)
{
    // The mode stays on for later walks; ResetAllRules doesn't touch it.
    m_bReadableFilesOnly = true;
    m_nMaximumFileSize = maximumSize;
}

void CFileEnumerator::Refuse(const CFilePath& path, const String::CSmartString<wchar_t>& reason)
{
    m_refused.push_back(stRefusedEntry{path, reason});
}

String::CSmartString<wchar_t> CFileEnumerator::UnreadableReason(const fs::path& native,
                                                                fs::file_type type) const
{
    // The type is tested before anything is opened, since opening a device or FIFO can have
    // effects of its own. VisitEntry took it from fs::status, so it describes a link's target.
    switch (type) {
    case fs::regular_file:
        break;
    case fs::fifo_file:
        return String::CSmartString<wchar_t>(L"it is a FIFO, not a regular file");
    case fs::character_file:
    case fs::block_file:
        return String::CSmartString<wchar_t>(L"it is a device, not a regular file");
    case fs::socket_file:
        return String::CSmartString<wchar_t>(L"it is a socket, not a regular file");
    default:
        return String::CSmartString<wchar_t>(L"it is not a regular file");
    }
    boost::system::error_code error;
    const boost::uintmax_t size = fs::file_size(native, error);
    if (error)
        return String::CSmartString<wchar_t>(L"it can't be read: ") + ErrorText(error);
    // The limit is inclusive: a file of exactly m_nMaximumFileSize bytes is accepted.
    if (size > m_nMaximumFileSize)
        return String::FormatString(L"it holds %llu bytes, more than the limit of %llu",
                                    static_cast<unsigned long long>(size), m_nMaximumFileSize);
    // Opened and closed at once: whoever reads it later must not meet a refusal first. Never
    // blocks, whatever took the file's place meanwhile.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return String::CSmartString<wchar_t>(L"it can't be read: ") +
               ErrorText(boost::system::error_code(errno, boost::system::system_category()));
    ::close(fd);
    return String::CSmartString<wchar_t>();
}

void CFileEnumerator::TestFile(const CFilePath& fullPath, const CFilePath& name,
                               const fs::path& native, fs::file_type type)
{
    // Names come first: they need no disk access, and a file they drop is not reported as refused.
    if (!TestRules(m_fileRules, name))
        return;
    // This precedes the full-path rules, so a size rule there meets only files that passed the
    // check. It also means that a file the full-path rules would drop can still be listed as
    // refused.
    if (m_bReadableFilesOnly) {
        const String::CSmartString<wchar_t> reason = UnreadableReason(native, type);
        if (!reason.IsNullOrEmpty()) {
            Refuse(fullPath, reason);
            return;
        }
    }
    if (!TestRules(m_fullFileRules, fullPath))
        return;
    m_foundFiles.push_back(fullPath);
}

bool CFileEnumerator::TestDirectory(const CFilePath& fullPath, const CFilePath& name)
{
    if (!TestRules(m_dirRules, name)) {
        m_leftOutDirectories.push_back(fullPath);
        return false;
    }
    // A directory that merely misses the full-path include rules (decision 2) is not listed but
    // still entered, because something deeper may fit: with an include for "/a/b" alone, "/a" has
    // to be walked to reach it. An exclude hit (decision 1) closes the whole branch.
    int decision = 2;
    if (TestRules(m_fullDirRules, fullPath, &decision)) {
        m_foundDirectories.push_back(fullPath);
        return true;
    }
    return decision != 1;
}

void CFileEnumerator::VisitEntry(const fs::path& entry)
{
    CFilePath fullPath(entry);
    // The name as the file system holds it: no trimming, "\" is no separator here.
    CFilePath name = fullPath.GetFileName();
    boost::system::error_code error;
    // fs::status follows links, so a link to a directory is treated as a directory.
    fs::file_status status = fs::status(entry, error);
    // A dangling link names nothing that could be read.
    if (status.type() == fs::file_not_found)
        return;
    if (status.type() == fs::status_error && m_bReadableFilesOnly) {
        // Folder or file, nothing can be read through it (a path past the system's limit, a
        // folder that can be listed but not entered).
        if (TestRules(m_fileRules, name) || TestRules(m_dirRules, name))
            Refuse(fullPath, String::CSmartString<wchar_t>(L"it can't be read: ") +
                                 ErrorText(error));
        return;
    }
    if (status.type() == fs::directory_file) {
        // The test comes before the m_bRecursive check because it also records the directory;
        // without recursion, the subdirectories of the root are still listed but not entered.
        if (TestDirectory(fullPath, name) && m_bRecursive)
            EnumerateDirectory(fullPath);
    } else {
        TestFile(fullPath, name, entry, status.type());
    }
}

bool CFileEnumerator::EnumerateDirectory(const CFilePath& directory)
{
    struct stat st;
    // stat follows links, so a link to a parent yields the parent's pair and the insert fails.
    // That counts as success, as the directory has been handled. If stat itself fails, the walk
    // goes on and the iterator below meets the error.
    if (::stat(directory.GetNativePath().c_str(), &st) == 0 &&
        !m_visited.insert(std::make_pair(static_cast<unsigned long long>(st.st_dev),
                                         static_cast<unsigned long long>(st.st_ino)))
             .second)
        return true;
    if (m_pNotifier != nullptr)
        m_pNotifier->OnDirectory(directory);
    // In this mode the iterator throws for a folder it can't open, and that ends the whole walk.
    if (!m_bReadableFilesOnly) {
        for (fs::directory_iterator it(directory.GetFileSystemPath()), end; it != end; ++it)
            VisitEntry(it->path());
        return true;
    }
    // A folder that can't be walked is refused; the walk goes on beside it.
    boost::system::error_code error;
    fs::directory_iterator it(directory.GetFileSystemPath(), error);
    // error is tested before the iterator is used, both after construction and after each
    // increment. Entries visited before a failure keep their place in the result lists.
    for (fs::directory_iterator end; !error && it != end; it.increment(error))
        VisitEntry(it->path());
    if (error)
        Refuse(directory, String::CSmartString<wchar_t>(L"the folder can't be read: ") +
                              ErrorText(error));
    return true;
}

bool CFileEnumerator::Enumerate(bool bClear)
{
    // With bClear false, results of several walks add up in the same lists.
    if (bClear) {
        m_foundFiles.clear();
        m_foundDirectories.clear();
        m_leftOutDirectories.clear();
        m_refused.clear();
    }
    // Cleared whatever bClear says; otherwise a second walk of the same root would return at once
    // without finding anything.
    m_visited.clear();
    if (!CDirectoryHelper::DirectoryExists(m_directory))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Directory %ts for enumeration doesn't exists.", m_directory.c_str()));
    // The root goes straight to the walk, so no rule is applied to it and it isn't added to the
    // found directories here.
    return EnumerateDirectory(m_directory);
}

bool CFileEnumerator::Enumerate(CFilePath directory, bool bClear)
{
    // The directory is kept, so a later call of the other overload walks it again.
    m_directory = directory;
    return Enumerate(bClear);
}

} // namespace Quenta
