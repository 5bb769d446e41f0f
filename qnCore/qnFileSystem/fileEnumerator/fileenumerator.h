// Walks a directory tree and collects the files and directories that pass its rules.
#pragma once

#include <qnCore/qnFileSystem/fileEnumerator/ifileenumeratornotifier.h>
#include <qnCore/qnFileSystem/fileEnumerator/matchwildcard.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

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

    bool Enumerate(bool bClear = true);
    bool Enumerate(CFilePath directory, bool bClear = true);

    const std::vector<CFilePath>& GetFoundFiles() const { return m_foundFiles; }
    const std::vector<CFilePath>& GetFoundDirs() const { return m_foundDirectories; }

    // Not owned; told of each directory as the walk enters it.
    IFileEnumeratorNotifier* m_pNotifier;
    bool m_bRecursive;

private:
    static void ClearRules(TRuleList& list);
    // decision: 0 an include rule matched, 1 an exclude rule hit, 2 no rule decided.
    static bool TestRules(TRuleList& list, CFilePath text, int* decision = nullptr);
    void TestFile(const CFilePath& fullPath, const CFilePath& name);
    bool TestDirectory(const CFilePath& fullPath, const CFilePath& name);
    bool EnumerateDirectory(const CFilePath& directory);

    TRuleList m_dirRules;
    TRuleList m_fileRules;
    TRuleList m_fullFileRules;
    TRuleList m_fullDirRules;
    CFilePath m_directory;
    std::vector<CFilePath> m_foundFiles;
    std::vector<CFilePath> m_foundDirectories;
    // (device, inode) of the directories walked, so links back up the tree end the descent.
    std::set<std::pair<unsigned long long, unsigned long long>> m_visited;
};

} // namespace Quenta
