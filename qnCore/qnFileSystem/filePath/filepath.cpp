#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnCommon/exception.h>

#include <QtCore/QString>

#include <boost/filesystem.hpp>

#include <cwctype>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace Quenta {

namespace {

const wchar_t kSeparator = L'/';
const wchar_t* const kUrlMark = L"://";

bool IsUrlText(const std::wstring& text)
{
    return text.find(kUrlMark) != std::wstring::npos;
}

// A path taken apart: its root ("", "/" or a URL prefix such as "gfs://"), its names, and
// whether a separator follows the last name.
struct stPathParts
{
    std::wstring root;
    std::vector<std::wstring> names;
    bool bTrailingSeparator = false;
};

stPathParts SplitPath(const std::wstring& text)
{
    stPathParts parts;
    std::size_t pos = 0;
    std::size_t mark = text.find(kUrlMark);
    if (mark != std::wstring::npos)
        pos = mark + 3;
    while (pos < text.size() && text[pos] == kSeparator)
        ++pos;
    parts.root = text.substr(0, pos);
    std::size_t start = pos;
    for (std::size_t i = pos; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == kSeparator) {
            if (i > start)
                parts.names.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.bTrailingSeparator =
        !parts.names.empty() && !text.empty() && text.back() == kSeparator;
    return parts;
}

std::wstring JoinNames(const std::wstring& root, const std::vector<std::wstring>& names,
                       std::size_t count)
{
    std::wstring result = root;
    for (std::size_t i = 0; i < count && i < names.size(); ++i) {
        if (i > 0)
            result += kSeparator;
        result += names[i];
    }
    return result;
}

// Ordinal order in UTF-16 code-unit ranks, so that texts sort as they do on every host.
unsigned long Rank(wchar_t ch)
{
    unsigned long c = static_cast<unsigned long>(ch);
    if (ch == L'\\')
        c = L'/';
    if (c >= 0xE000 && c <= 0xFFFF)
        c += 0x110000;
    return c;
}

bool IsSymbolicLink(const std::wstring& text)
{
    if (text.empty())
        return false;
    struct stat st;
    std::string native = PathEncoding::ToUtf8(text);
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::wstring NormalizeText(const std::wstring& text)
{
    std::wstring protocol;
    std::wstring rest = text;
    std::size_t mark = text.find(kUrlMark);
    if (mark != std::wstring::npos) {
        protocol = text.substr(0, mark);
        rest = text.substr(mark + 3);
    }
    bool bRoot = !rest.empty() && rest[0] == kSeparator;
    std::vector<std::wstring> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i != rest.size() && rest[i] != kSeparator)
            continue;
        std::wstring name = rest.substr(start, i - start);
        start = i + 1;
        if (name.empty() || name == L".")
            continue;
        if (name == L"..") {
            if (names.empty()) {
                // "/.." is "/" on this file system.
                if (!bRoot)
                    names.push_back(name);
            } else if (names.back() == L".." ||
                       (mark == std::wstring::npos &&
                        IsSymbolicLink(JoinNames(bRoot ? L"/" : L"", names, names.size())))) {
                names.push_back(name);
            } else {
                names.pop_back();
            }
            continue;
        }
        names.push_back(name);
    }
    std::wstring result = JoinNames(bRoot ? L"/" : L"", names, names.size());
    if (mark != std::wstring::npos && !protocol.empty())
        return protocol + kUrlMark + result;
    return result;
}

} // namespace

CFilePath::CFilePath() {}

CFilePath::CFilePath(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull())
        SetPath(nullptr);
    else
        SetPath(text.c_str());
}

CFilePath::CFilePath(const wchar_t* text)
{
    SetPath(text);
}

CFilePath::CFilePath(const QString& text)
{
    std::wstring wide = text.toStdWString();
    SetPath(wide.c_str());
}

CFilePath::CFilePath(const wchar_t* base, const wchar_t* part)
{
    SetPath(base);
    Append(part);
}

CFilePath::CFilePath(const wchar_t* base, const wchar_t* part1, const wchar_t* part2)
{
    SetPath(base);
    Append(part1);
    Append(part2);
}

CFilePath::CFilePath(const boost::filesystem::path& path)
{
    SetText(PathEncoding::FromUtf8(path.native()));
}

CFilePath& CFilePath::operator=(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNull())
        SetPath(nullptr);
    else
        SetPath(text.c_str());
    return *this;
}

CFilePath& CFilePath::operator=(const wchar_t* text)
{
    SetPath(text);
    return *this;
}

void CFilePath::SetText(const std::wstring& text)
{
    m_strPath = String::CSmartString<wchar_t>(text.c_str(), static_cast<int>(text.size()));
}

std::wstring CFilePath::Text() const
{
    if (m_strPath.IsNull())
        return std::wstring();
    return std::wstring(m_strPath.c_str(), static_cast<std::size_t>(m_strPath.GetLength()));
}

void CFilePath::SetPath(const wchar_t* text, bool bConvertSlashes)
{
    if (text == nullptr) {
        m_strPath.SetNull();
        return;
    }
    std::wstring value(text);
    std::size_t end = value.size();
    while (end > 0 && std::iswspace(static_cast<wint_t>(value[end - 1])))
        --end;
    std::size_t begin = 0;
    while (begin < end && std::iswspace(static_cast<wint_t>(value[begin])))
        ++begin;
    value = value.substr(begin, end - begin);
    if (bConvertSlashes && !IsUrlText(value)) {
        for (wchar_t& ch : value)
            if (ch == L'\\')
                ch = kSeparator;
    }
    SetText(value);
}

const wchar_t* CFilePath::c_str() const
{
    return m_strPath.c_str();
}

String::CSmartString<wchar_t> CFilePath::GetPath() const
{
    return m_strPath;
}

bool CFilePath::IsEmpty() const
{
    return m_strPath.GetLength() == 0 || m_strPath.IsNull();
}

bool CFilePath::IsAbsolute() const
{
    std::wstring text = Text();
    return !text.empty() && text[0] == kSeparator && !IsUrlText(text);
}

bool CFilePath::IsUrl() const
{
    return IsUrlText(Text());
}

bool CFilePath::StartsWith(const wchar_t* prefix) const
{
    if (prefix == nullptr)
        return false;
    std::wstring text = Text();
    std::wstring head(prefix);
    if (head.empty())
        return text.empty();
    return text.compare(0, head.size(), head) == 0;
}

bool CFilePath::EndsWithSeparator() const
{
    std::wstring text = Text();
    return !text.empty() && (text.back() == L'/' || text.back() == L'\\');
}

String::CSmartString<wchar_t> CFilePath::GetProtocol() const
{
    std::wstring text = Text();
    std::size_t mark = text.find(kUrlMark);
    String::CSmartString<wchar_t> result;
    if (mark == std::wstring::npos)
        result.SetNull();
    else
        result = String::CSmartString<wchar_t>(text.c_str(), static_cast<int>(mark));
    return result;
}

QString CFilePath::ToQString() const
{
    return QString::fromWCharArray(m_strPath.c_str(), m_strPath.GetLength());
}

CFilePath CFilePath::GetPathWithForwardSlashes() const
{
    std::wstring text = Text();
    for (wchar_t& ch : text)
        if (ch == L'\\')
            ch = L'/';
    CFilePath result;
    result.SetText(text);
    return result;
}

boost::filesystem::path CFilePath::GetFileSystemPath(bool bPrepare) const
{
    return boost::filesystem::path(GetNativePath(bPrepare));
}

std::string CFilePath::GetNativePath(bool bPrepare) const
{
    std::wstring text = Text();
    if (bPrepare)
        text = NormalizeText(text);
    return PathEncoding::ToUtf8(text);
}

CFilePath& CFilePath::Append(const wchar_t* part, bool bConvertSlashes)
{
    if (part == nullptr || *part == 0)
        return *this;
    std::wstring tail(part);
    if (bConvertSlashes && !IsUrlText(tail)) {
        for (wchar_t& ch : tail)
            if (ch == L'\\')
                ch = kSeparator;
    }
    std::wstring text = Text();
    if (text.empty()) {
        SetText(tail);
        return *this;
    }
    bool bEnds = text.back() == L'/' || text.back() == L'\\';
    bool bBegins = tail[0] == L'/' || tail[0] == L'\\';
    if (!bEnds && !bBegins)
        text += kSeparator;
    else if (bEnds && bBegins)
        text.pop_back();
    SetText(text + tail);
    return *this;
}

CFilePath& CFilePath::AppendText(const wchar_t* text)
{
    if (text != nullptr && *text != 0)
        SetText(Text() + text);
    return *this;
}

CFilePath& CFilePath::AppendChar(wchar_t ch)
{
    SetText(Text() + ch);
    return *this;
}

CFilePath CFilePath::GetFileName() const
{
    stPathParts parts = SplitPath(Text());
    CFilePath result;
    if (parts.names.empty())
        result.SetText(parts.root.empty() ? std::wstring() : std::wstring(1, kSeparator));
    else if (parts.bTrailingSeparator)
        result.SetText(L".");
    else
        result.SetText(parts.names.back());
    return result;
}

CFilePath CFilePath::GetParentPath() const
{
    stPathParts parts = SplitPath(Text());
    CFilePath result;
    if (parts.names.empty())
        return result;
    std::size_t keep = parts.bTrailingSeparator ? parts.names.size() : parts.names.size() - 1;
    result.SetText(JoinNames(parts.root, parts.names, keep));
    return result;
}

String::CSmartString<wchar_t> CFilePath::GetExtension(bool bWithDot) const
{
    std::wstring name = GetFileName().Text();
    std::wstring ext;
    std::size_t dot = name.rfind(L'.');
    if (name != L"." && name != L".." && dot != std::wstring::npos)
        ext = name.substr(bWithDot ? dot : dot + 1);
    return String::CSmartString<wchar_t>(ext.c_str(), static_cast<int>(ext.size()));
}

String::CSmartString<wchar_t> CFilePath::GetFileNameWithoutExtension() const
{
    std::wstring name = GetFileName().Text();
    if (name != L"." && name != L"..") {
        std::size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos)
            name.erase(dot);
    }
    return String::CSmartString<wchar_t>(name.c_str(), static_cast<int>(name.size()));
}

CFilePath CFilePath::GetPathWithoutExtension() const
{
    std::wstring text = Text();
    std::size_t extLength = static_cast<std::size_t>(GetExtension(true).GetLength());
    CFilePath result;
    std::wstring head = text.substr(0, text.size() - extLength);
    result.SetPath(head.c_str());
    return result;
}

void CFilePath::RemoveExtension()
{
    std::wstring text = Text();
    std::size_t extLength = static_cast<std::size_t>(GetExtension(true).GetLength());
    if (extLength > 0)
        SetText(text.substr(0, text.size() - extLength));
}

void CFilePath::ChangeExtension(const wchar_t* text)
{
    *this = GetPathWithoutExtension();
    AppendText(text);
}

CFilePath CFilePath::GetPathWithExtension(const wchar_t* text) const
{
    CFilePath result(*this);
    result.ChangeExtension(text);
    return result;
}

void CFilePath::NormalizePath()
{
    SetText(NormalizeText(Text()));
}

void CFilePath::RemoveTrailingSeparator()
{
    std::wstring text = Text();
    // "/" is the root and stays, as "gfs:/" keeps its colon-ended prefix.
    if (text.size() < 2)
        return;
    wchar_t last = text.back();
    if ((last == L'/' || last == L'\\') && text[text.size() - 2] != L':') {
        text.pop_back();
        SetText(text);
    }
}

bool CFilePath::RemoveProtocol()
{
    std::wstring text = Text();
    std::size_t mark = text.find(kUrlMark);
    if (mark != std::wstring::npos) {
        text.erase(0, mark + 3);
        std::size_t lead = 0;
        while (lead < text.size() && text[lead] == L'/')
            ++lead;
        SetText(text.substr(lead));
    }
    return true;
}

void CFilePath::ConvertSlashes()
{
    std::wstring text = Text();
    if (IsUrlText(text))
        return;
    for (wchar_t& ch : text)
        if (ch == L'\\')
            ch = kSeparator;
    SetText(text);
}

void CFilePath::MakeAbsolute()
{
    // URL-form paths name no place on disk: the working directory is not theirs.
    if (IsAbsolute() || IsUrl())
        return;
    std::wstring old = Text();
    CFilePath result(boost::filesystem::current_path());
    result.Append(old.c_str());
    *this = result;
}

void CFilePath::MakeCanonicalPath()
{
    if (!IsAbsolute())
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't call MakeCanonicalPath on relative paths!"));
    boost::system::error_code error;
    boost::filesystem::path canonical =
        boost::filesystem::canonical(GetFileSystemPath(false), error);
    if (error)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Canonicalization of path [%ts] failed", c_str()));
    std::wstring text = PathEncoding::FromUtf8(canonical.native());
    SetText(text);
    ConvertSlashes();
}

CFilePath CFilePath::GetRelativePath(CFilePath other, TenmRelativePathType type,
                                     bool bDotForSame) const
{
    switch (static_cast<int>(type)) {
    case RELATIVE_DIR_TO_DIR:
        return GetRelativePathHelper(other, bDotForSame);
    case RELATIVE_DIR_TO_FILE:
        return GetRelativePathDirToFile(other);
    case RELATIVE_FILE_TO_DIR:
        return GetRelativePathFileToDir(other, bDotForSame);
    case RELATIVE_FILE_TO_FILE:
        return GetRelativePathFileToFile(other);
    default:
        break;
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unknown relative type"));
}

CFilePath CFilePath::GetRelativePathHelper(CFilePath other, bool bDotForSame) const
{
    CFilePath base(*this);
    base.NormalizePath();
    base.RemoveTrailingSeparator();
    other.NormalizePath();
    other.RemoveTrailingSeparator();
    if (other.IsEmpty())
        return base;
    stPathParts from = SplitPath(base.Text());
    stPathParts to = SplitPath(other.Text());
    // Different roots (absolute against relative, other protocols): no relative way exists.
    if (from.root != to.root)
        return other;
    std::size_t common = 0;
    while (common < from.names.size() && common < to.names.size() &&
           from.names[common] == to.names[common])
        ++common;
    std::vector<std::wstring> result;
    for (std::size_t i = common; i < from.names.size(); ++i) {
        const std::wstring& name = from.names[i];
        if (name == L".")
            continue;
        if (name == L"..") {
            if (result.empty())
                result.push_back(L"..");
            else
                result.pop_back();
        } else {
            result.push_back(L"..");
        }
    }
    for (std::size_t i = common; i < to.names.size(); ++i) {
        const std::wstring& name = to.names[i];
        if (name == L".")
            continue;
        if (name == L"..") {
            if (result.empty() || result.back() == L"..")
                result.push_back(name);
            else
                result.pop_back();
        } else {
            result.push_back(name);
        }
    }
    CFilePath relative;
    for (const std::wstring& name : result)
        relative.Append(name.c_str());
    if (bDotForSame && relative.IsEmpty())
        relative.SetText(L".");
    return relative;
}

CFilePath CFilePath::GetRelativePathDirToFile(CFilePath file) const
{
    return CombinePaths(GetRelativePathHelper(file.GetParentPath(), false), file.GetFileName());
}

CFilePath CFilePath::GetRelativePathFileToDir(CFilePath dir, bool bDotForSame) const
{
    return GetParentPath().GetRelativePathHelper(dir, bDotForSame);
}

CFilePath CFilePath::GetRelativePathFileToFile(CFilePath file) const
{
    return CombinePaths(GetParentPath().GetRelativePathHelper(file.GetParentPath(), false),
                        file.GetFileName());
}

int CFilePath::Compare(const CFilePath& a, const CFilePath& b)
{
    std::wstring left = a.Text();
    std::wstring right = b.Text();
    std::size_t count = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        unsigned long x = Rank(left[i]);
        unsigned long y = Rank(right[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

int CFilePath::Compare(const boost::filesystem::path& a, const boost::filesystem::path& b)
{
    return Compare(CFilePath(a), CFilePath(b));
}

CFilePath CombinePaths(const CFilePath& a, const CFilePath& b)
{
    // An empty or null side adds nothing (never the marker text "(NULL)").
    return CFilePath(a.IsEmpty() ? L"" : a.c_str(), b.IsEmpty() ? nullptr : b.c_str());
}

CFilePath CombinePathWithName(const CFilePath& a, const wchar_t* text)
{
    return CFilePath(a.IsEmpty() ? L"" : a.c_str(), text);
}

CFilePath CombinePathWithEntryName(const CFilePath& directory, const CFilePath& name)
{
    CFilePath result;
    const std::wstring entry = name.Text();
    if (entry.empty() || entry == L"." || entry == L".." ||
        entry.find(kSeparator) != std::wstring::npos)
        return result;
    std::wstring text = directory.Text();
    if (!text.empty() && text.back() != kSeparator)
        text += kSeparator;
    result.SetText(text + entry);
    return result;
}

} // namespace Quenta
