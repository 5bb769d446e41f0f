#include <qnCore/qnGfs/gfsloader.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/fileEnumerator/matchwildcard.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/igfsencoderdecoder.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstring>
#include <cwctype>
#include <memory>
#include <vector>

namespace Quenta {

namespace {

const wchar_t kGfsPrefix[] = L"gfs://";
const int kGfsPrefixLength = 6;
const unsigned int kRecordFixedSize = 12;
// Deflate expands at most about 1032 to 1; no transformation of ours grows data further. The cap
// keeps a forged header from making the loader reserve gigabytes before it notices the damage.
const unsigned long long kMaxExpansion = 1032;
const unsigned long long kExpansionSlack = 64;
const unsigned long long kMaxDecodedSize = 1ULL << 30;

bool IsSaneDecodedSize(unsigned int storedSize, unsigned int decodedSize)
{
    const unsigned long long decoded = decodedSize;
    return decoded <= kMaxDecodedSize
        && decoded <= static_cast<unsigned long long>(storedSize) * kMaxExpansion + kExpansionSlack;
}

unsigned int Utf16Rank(wchar_t c)
{
    const unsigned int u = static_cast<unsigned int>(c);
    return (u >= 0xE000u && u <= 0xFFFFu) ? u + 0x110000u : u;
}

[[noreturn]] void ThrowDamaged(const char* detail)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Damaged gfs archive: %s", detail));
}

} // namespace

bool CGfsLoader::stUtf16Less::operator()(const std::wstring& a, const std::wstring& b) const
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned int ra = Utf16Rank(a[i]);
        const unsigned int rb = Utf16Rank(b[i]);
        if (ra != rb)
            return ra < rb;
    }
    return a.size() < b.size();
}

CGfsLoader::CGfsLoader(IGfsEncoderDecoder* transformation)
    : m_pTransformation(transformation), m_nMode(GFS_MODE_NONE)
{
}

bool CGfsLoader::LoadFromGfs(const wchar_t* archivePath)
{
    const CFilePath path(archivePath);
    if (!CFileHelper::FileExists(path))
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find GFS file [%ts]", path.c_str()));
    m_nMode = GFS_MODE_ARCHIVE;
    m_basePath = path;
    {
        const std::lock_guard<std::mutex> lock(m_decodedMutex);
        m_decoded.clear();
    }
    // An empty file cannot be mapped; it is too small for a header anyway.
    const long fileSize = CFileHelper::GetFileSize(path);
    if (fileSize < static_cast<long>(stGfsHeader::kSize))
        return LoadGfsHeader("", static_cast<unsigned int>(fileSize));
    CMemoryMappedFile mapping;
    mapping.Open(path.c_str(), CAbstractFile::FILE_MODE_READ, 0);
    const char* data = mapping.GetCurrentData();
    const unsigned int size = mapping.GetSize();
    LoadGfsHeader(data, size);
    LoadGfsDirectory(data, size);
    mapping.Close();
    return true;
}

bool CGfsLoader::LoadGfsHeader(const char* data, unsigned int size)
{
    if (size < stGfsHeader::kSize)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Data too small for load whole GFS header"));
    m_header.Decode(data);
    if (m_header.words[stGfsHeader::WORD_MAGIC] != stGfsHeader::kMagic)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Unknown gfs header"));
    if (m_header.words[stGfsHeader::WORD_VERSION] != stGfsHeader::kVersion)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Unknown gfs version"));
    if (m_header.words[stGfsHeader::WORD_HEADER_SIZE]
        != m_header.words[stGfsHeader::WORD_HEADER_SIZE_COPY])
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Invalid gfs header size"));
    return true;
}

bool CGfsLoader::LoadGfsDirectory(const char* data, unsigned int size)
{
    const unsigned int storedSize = m_header.words[stGfsHeader::WORD_DIRECTORY_STORED];
    const unsigned int decodedSize = m_header.words[stGfsHeader::WORD_DIRECTORY_DECODED];
    const unsigned int recordCount = m_header.words[stGfsHeader::WORD_RECORD_COUNT];
    if (size < stGfsHeader::kSize || storedSize > size - stGfsHeader::kSize)
        ThrowDamaged("directory block larger than the archive");
    if (!m_pTransformation)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("GFS transformation not set"));

    if (!IsSaneDecodedSize(storedSize, decodedSize))
        ThrowDamaged("directory decoded size out of bounds");

    std::vector<char> buffer(static_cast<size_t>(decodedSize) + 1u, 0);
    IGfsDecoderDescriptor* descriptor =
        m_pTransformation->CreateDescriptor(data + (size - storedSize), storedSize, decodedSize);
    unsigned int decoded = 0;
    try {
        decoded = m_pTransformation->DecryptData(descriptor, buffer.data(), decodedSize);
    } catch (...) {
        m_pTransformation->ReleaseDescriptor(descriptor);
        throw;
    }
    m_pTransformation->ReleaseDescriptor(descriptor);
    if (decoded != decodedSize)
        ThrowDamaged("directory block shorter than its decoded size");

    // Read everything first so that a damaged directory leaves the table as it was.
    std::vector<stGfsEntry> records;
    unsigned int position = 0;
    for (unsigned int i = 0; i < recordCount; ++i) {
        if (decodedSize - position < kRecordFixedSize + 1u)
            ThrowDamaged("directory record past the end of the directory");
        const char* record = buffer.data() + position;
        if (!std::memchr(record + kRecordFixedSize, 0, decodedSize - position - kRecordFixedSize))
            ThrowDamaged("directory record name past the end of the directory");
        stGfsEntry entry;
        position += ReadEntryRecord(record, entry);
        if (static_cast<unsigned long long>(entry.offset) + entry.storedSize > size)
            ThrowDamaged("entry data past the end of the archive");
        if (!IsSaneDecodedSize(entry.storedSize, entry.decodedSize))
            ThrowDamaged("entry decoded size out of bounds");
        records.push_back(entry);
    }
    for (const stGfsEntry& entry : records)
        SetEntry(entry);
    return true;
}

unsigned int CGfsLoader::ReadEntryRecord(const char* record, stGfsEntry& entry)
{
    entry.decodedSize = stGfsHeader::ReadWord(record);
    entry.storedSize = stGfsHeader::ReadWord(record + 4);
    entry.offset = stGfsHeader::ReadWord(record + 8);
    const char* name = record + kRecordFixedSize;
    const size_t length = std::strlen(name);
    entry.name = String::ConvertToWide(name, static_cast<int>(length), "UTF-8");
    entry.sourcePath = String::CSmartString<wchar_t>(L"");
    return static_cast<unsigned int>(kRecordFixedSize + length + 1);
}

void CGfsLoader::SetEntry(const stGfsEntry& entry)
{
    m_entries[std::wstring(entry.name.c_str(), entry.name.GetLength())] = entry;
    const std::lock_guard<std::mutex> lock(m_decodedMutex);
    m_decoded.clear();
}

String::CSmartString<char> CGfsLoader::ReadEntry(const wchar_t* path)
{
    const bool bArchive = m_nMode == GFS_MODE_ARCHIVE;
    const std::wstring key = path != nullptr ? std::wstring(path) : std::wstring();
    if (bArchive) {
        const std::lock_guard<std::mutex> lock(m_decodedMutex);
        const auto it = m_decoded.find(key);
        if (it != m_decoded.end())
            return it->second;
    }
    CGfsFile file;
    file.Open(path, *this);
    const String::CSmartString<char> bytes = file.ReadAll();
    file.Close();
    if (bArchive) {
        const std::lock_guard<std::mutex> lock(m_decodedMutex);
        m_decoded.emplace(key, bytes);
    }
    return bytes;
}

bool CGfsLoader::IsGfsPath(const wchar_t* path)
{
    if (!path)
        return false;
    for (int i = 0; i < kGfsPrefixLength; ++i) {
        if (path[i] == 0 || static_cast<wchar_t>(std::towlower(path[i])) != kGfsPrefix[i])
            return false;
    }
    return true;
}

String::CSmartString<wchar_t> CGfsLoader::GetEntryName(const wchar_t* path)
{
    if (!IsGfsPath(path))
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return String::CSmartString<wchar_t>(path + kGfsPrefixLength);
}

const stGfsEntry* CGfsLoader::FindEntry(const wchar_t* path) const
{
    if (!IsGfsPath(path))
        return nullptr;
    const auto found = m_entries.find(std::wstring(path + kGfsPrefixLength));
    return found == m_entries.end() ? nullptr : &found->second;
}

bool CGfsLoader::FileExists(const wchar_t* path)
{
    const stGfsEntry* entry = FindEntry(path);
    if (!entry)
        return false;
    if (m_nMode == GFS_MODE_DESCRIPTOR)
        return CFileHelper::FileExists(GetDescriptorFilePath(path));
    return true;
}

bool CGfsLoader::GetGfsFileInfo(const wchar_t* path, long& decodedSize, long& storedSize,
                                long& offset, String::CSmartString<wchar_t>& file)
{
    if (m_nMode == GFS_MODE_ARCHIVE) {
        const stGfsEntry* entry = FindEntry(path);
        if (!entry)
            return false;
        decodedSize = static_cast<long>(entry->decodedSize);
        storedSize = static_cast<long>(entry->storedSize);
        offset = static_cast<long>(entry->offset);
        file = m_basePath.GetPath();
        return true;
    }
    if (m_nMode == GFS_MODE_DESCRIPTOR) {
        if (!FindEntry(path))
            return false;
        const CFilePath plain = GetDescriptorFilePath(path);
        if (!CFileHelper::FileExists(plain))
            return false;
        // 32-bit sizes, as in the archive directory.
        const long size = static_cast<long>(static_cast<unsigned int>(CFileHelper::GetFileSize(plain)));
        decodedSize = size;
        storedSize = size;
        offset = 0;
        file = plain.GetPath();
        return true;
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("GFS mode not set"));
}

CFilePath CGfsLoader::GetDescriptorFilePath(const wchar_t* path)
{
    if (m_nMode != GFS_MODE_DESCRIPTOR)
        return CFilePath();
    CFilePath result(m_basePath);
    const String::CSmartString<wchar_t> name = GetEntryName(path);
    if (!name.IsNull())
        result.Append(name.c_str());
    return result;
}

CFilePath CGfsLoader::GetArchivePath() const
{
    return m_basePath;
}

std::list<CFilePath> CGfsLoader::FindFiles(String::CSmartString<wchar_t> mask)
{
    std::list<CFilePath> result;
    for (const auto& item : m_entries) {
        const CFilePath path((std::wstring(kGfsPrefix) + item.first).c_str());
        if (MatchWildcard(mask.c_str(), path.GetFileName().c_str()))
            result.push_back(path);
    }
    return result;
}

String::CSmartString<wchar_t> CGfsLoader::GetEntryListing()
{
    String::CSmartString<wchar_t> listing(L"");
    for (const auto& item : m_entries) {
        listing += item.first.c_str();
        listing += String::FormatString(L" (%dB)\n", static_cast<int>(item.second.decodedSize));
    }
    return listing;
}

} // namespace Quenta
