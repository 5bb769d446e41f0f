// The one path type of the system: a trimmed text with "/" separators, or a URL-form text.
#pragma once

#include <qnCore/qnString/smartstring.h>

class QString;

namespace boost {
namespace filesystem {
class path;
}
} // namespace boost

namespace Quenta {

class CFilePath
{
public:
    enum TenmRelativePathType
    {
        RELATIVE_DIR_TO_DIR = 0,
        RELATIVE_DIR_TO_FILE = 1,
        RELATIVE_FILE_TO_DIR = 2,
        RELATIVE_FILE_TO_FILE = 3
    };

    CFilePath();
    CFilePath(const String::CSmartString<wchar_t>& text);
    CFilePath(const wchar_t* text);
    CFilePath(const QString& text);
    CFilePath(const wchar_t* base, const wchar_t* part);
    CFilePath(const wchar_t* base, const wchar_t* part1, const wchar_t* part2);
    // Takes a path handed back by the file system; its bytes are UTF-8.
    CFilePath(const boost::filesystem::path& path);

    CFilePath& operator=(const String::CSmartString<wchar_t>& text);
    CFilePath& operator=(const wchar_t* text);

    // Trims white space at both ends; "\" becomes "/" unless the text contains "://".
    void SetPath(const wchar_t* text, bool bConvertSlashes = true);

    const wchar_t* c_str() const;
    String::CSmartString<wchar_t> GetPath() const;
    bool IsEmpty() const;
    bool IsAbsolute() const;
    bool IsUrl() const;
    bool StartsWith(const wchar_t* prefix) const;
    bool EndsWithSeparator() const;
    String::CSmartString<wchar_t> GetProtocol() const;
    QString ToQString() const;
    CFilePath GetPathWithForwardSlashes() const;
    // The path for file-system calls; prepared means normalised first.
    boost::filesystem::path GetFileSystemPath(bool bPrepare = true) const;
    // The UTF-8 bytes handed to POSIX and C library calls.
    std::string GetNativePath(bool bPrepare = true) const;

    CFilePath& Append(const wchar_t* part, bool bConvertSlashes = true);
    CFilePath& AppendText(const wchar_t* text);
    CFilePath& AppendChar(wchar_t ch);

    CFilePath GetFileName() const;
    CFilePath GetParentPath() const;
    String::CSmartString<wchar_t> GetExtension(bool bWithDot = true) const;
    String::CSmartString<wchar_t> GetFileNameWithoutExtension() const;
    CFilePath GetPathWithoutExtension() const;
    void RemoveExtension();
    void ChangeExtension(const wchar_t* text);
    CFilePath GetPathWithExtension(const wchar_t* text) const;

    void NormalizePath();
    void RemoveTrailingSeparator();
    bool RemoveProtocol();
    void ConvertSlashes();
    void MakeAbsolute();
    void MakeCanonicalPath();

    CFilePath GetRelativePath(CFilePath other, TenmRelativePathType type,
                              bool bDotForSame = false) const;
    CFilePath GetRelativePathHelper(CFilePath other, bool bDotForSame = false) const;
    CFilePath GetRelativePathDirToFile(CFilePath file) const;
    CFilePath GetRelativePathFileToDir(CFilePath dir, bool bDotForSame = false) const;
    CFilePath GetRelativePathFileToFile(CFilePath file) const;

    // Ordinal, letter case counting (the file system's identity); "\" and "/" alike.
    static int Compare(const CFilePath& a, const CFilePath& b);
    static int Compare(const boost::filesystem::path& a, const boost::filesystem::path& b);

    bool operator==(const CFilePath& other) const { return Compare(*this, other) == 0; }
    bool operator!=(const CFilePath& other) const { return Compare(*this, other) != 0; }
    bool operator==(const wchar_t* other) const { return Compare(*this, CFilePath(other)) == 0; }
    bool operator!=(const wchar_t* other) const { return Compare(*this, CFilePath(other)) != 0; }
    bool operator<(const CFilePath& other) const { return Compare(*this, other) < 0; }
    bool operator>(const CFilePath& other) const { return Compare(*this, other) > 0; }

private:
    friend CFilePath CombinePathWithEntryName(const CFilePath& directory, const CFilePath& name);

    void SetText(const std::wstring& text);
    std::wstring Text() const;

    String::CSmartString<wchar_t> m_strPath;
};

CFilePath CombinePaths(const CFilePath& a, const CFilePath& b);
CFilePath CombinePathWithName(const CFilePath& a, const wchar_t* text);
// Joins a name read from the file system as one literal segment: no separator conversion, no
// trimming, no normalisation across it ("\" is an ordinary character here). A name that is no
// single entry ("", ".", "..", or one holding "/") is never joined: the result is empty.
CFilePath CombinePathWithEntryName(const CFilePath& directory, const CFilePath& name);

} // namespace Quenta
