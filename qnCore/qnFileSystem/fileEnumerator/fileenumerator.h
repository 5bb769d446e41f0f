// Walks a directory tree and collects the files and directories that pass its rules.
#pragma once

#include <qnCore/qnFileSystem/fileEnumerator/ifileenumeratornotifier.h>
#include <qnCore/qnFileSystem/fileEnumerator/matchwildcard.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/filesystem/file_status.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/regex.hpp>

#include <set>
#include <utility>
#include <vector>

namespace Quenta {

class CFileEnumerator
{
public:
    // A fixed underlying type: a caller's number outside the list is refused, not undefined.
    enum TenmFileSizeRuleType : int
    {
        FILESIZE_MINIMUM = 1,
        FILESIZE_MAXIMUM = 2,
        FILESIZE_EXACT = 3
    };

    struct stFileEnumeratorRule
    {
        explicit stFileEnumeratorRule(bool include) : bInclude(include) {}
        // Whether the entry may stay, from this rule's point of view.
        virtual bool OnTest(CFilePath text) = 0;
        virtual bool IsInclude() { return bInclude; }
        virtual ~stFileEnumeratorRule() {}

        bool bInclude;
    };

    struct stFileEnumeratorRuleMask : stFileEnumeratorRule
    {
        stFileEnumeratorRuleMask(String::CSmartString<wchar_t> mask, bool include);
        bool OnTest(CFilePath text) override;

        String::CSmartString<wchar_t> strMask;
    };

    struct stFileEnumeratorRuleRegEx : stFileEnumeratorRule
    {
        // Throws the regular-expression library's exception for an invalid expression.
        stFileEnumeratorRuleRegEx(String::CSmartString<wchar_t> expression, bool include);
        bool OnTest(CFilePath text) override;

        boost::wregex regex;
    };

    struct stFileSizeRule : stFileEnumeratorRule
    {
        stFileSizeRule(int limit, TenmFileSizeRuleType type);
        bool OnTest(CFilePath text) override;

        int nLimit;
        TenmFileSizeRuleType enmType;
    };

    typedef std::vector<stFileEnumeratorRule*> TRuleList;

    // An entry the walk found but does not offer, and why.
    struct stRefusedEntry
    {
        CFilePath path;
        String::CSmartString<wchar_t> reason;
    };

    CFileEnumerator();
    CFileEnumerator(const CFileEnumerator&) = delete;
    CFileEnumerator& operator=(const CFileEnumerator&) = delete;
    ~CFileEnumerator();

    void AddDirMask(String::CSmartString<wchar_t> mask, bool bInclude);
    void AddFileMask(String::CSmartString<wchar_t> mask, bool bInclude);
    void AddFullFilePathMask(String::CSmartString<wchar_t> mask, bool bInclude);
    void AddFullDirPathMask(String::CSmartString<wchar_t> mask, bool bInclude);
    void AddDirRegEx(String::CSmartString<wchar_t> expression, bool bInclude);
    void AddFileRegEx(String::CSmartString<wchar_t> expression, bool bInclude);
    void AddFullFilePathRegEx(String::CSmartString<wchar_t> expression, bool bInclude);
    void AddFullDirPathRegEx(String::CSmartString<wchar_t> expression, bool bInclude);
    void AddFileSizeRule(int limit, TenmFileSizeRuleType type);
    void ResetAllRules();

    // From now on only files that can be read whole are found: regular files (a link followed
    // to its end) of at most maximumSize bytes that open for reading. Any other entry whose name
    // passes the file rules, and every folder that can't be walked, is refused with its reason
    // instead of failing the walk.
    void SetReadableFilesOnly(unsigned long long maximumSize);
    bool IsReadableFilesOnly() const { return m_bReadableFilesOnly; }

    bool Enumerate(bool bClear = true);
    bool Enumerate(CFilePath directory, bool bClear = true);

    const std::vector<CFilePath>& GetFoundFiles() const { return m_foundFiles; }
    const std::vector<CFilePath>& GetFoundDirs() const { return m_foundDirectories; }
    // The folders below the walked one that the folder rules left out, not walked into; in
    // the order the walk met them, cleared with the found lists.
    const std::vector<CFilePath>& GetLeftOutDirs() const { return m_leftOutDirectories; }
    // In the order the walk met them; cleared with the found lists.
    const std::vector<stRefusedEntry>& GetRefusedEntries() const { return m_refused; }

    // Not owned; told of each directory as the walk enters it.
    IFileEnumeratorNotifier* m_pNotifier;
    bool m_bRecursive;

private:
    static void ClearRules(TRuleList& list);
    // decision: 0 an include rule matched, 1 an exclude rule hit, 2 no rule decided.
    static bool TestRules(TRuleList& list, CFilePath text, int* decision = nullptr);
    void TestFile(const CFilePath& fullPath, const CFilePath& name,
                  const boost::filesystem::path& native, boost::filesystem::file_type type);
    bool TestDirectory(const CFilePath& fullPath, const CFilePath& name);
    bool EnumerateDirectory(const CFilePath& directory);
    void VisitEntry(const boost::filesystem::path& entry);
    // Why the file the rules chose can't be read whole, or the empty text.
    String::CSmartString<wchar_t> UnreadableReason(const boost::filesystem::path& native,
                                                   boost::filesystem::file_type type) const;
    void Refuse(const CFilePath& path, const String::CSmartString<wchar_t>& reason);

    TRuleList m_dirRules;
    TRuleList m_fileRules;
    TRuleList m_fullFileRules;
    TRuleList m_fullDirRules;
    CFilePath m_directory;
    std::vector<CFilePath> m_foundFiles;
    std::vector<CFilePath> m_foundDirectories;
    std::vector<CFilePath> m_leftOutDirectories;
    std::vector<stRefusedEntry> m_refused;
    bool m_bReadableFilesOnly = false;
    unsigned long long m_nMaximumFileSize = 0;
    // (device, inode) of the directories walked, so links back up the tree end the descent.
    std::set<std::pair<unsigned long long, unsigned long long>> m_visited;
};

} // namespace Quenta
