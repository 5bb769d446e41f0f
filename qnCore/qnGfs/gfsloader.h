// The process-wide index of the packed file store: where each "gfs://" entry lies.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnGfs/gfsentry.h>
#include <qnCore/qnGfs/gfsheader.h>
#include <qnCore/qnString/smartstring.h>

#include <list>
#include <map>
#include <mutex>
#include <string>

namespace Quenta {

class IGfsEncoderDecoder;

class CGfsLoader
{
public:
    enum TenmGfsMode
    {
        GFS_MODE_NONE = 0,
        GFS_MODE_ARCHIVE = 1,
        GFS_MODE_DESCRIPTOR = 2
    };

    explicit CGfsLoader(IGfsEncoderDecoder* transformation);
    CGfsLoader(const CGfsLoader&) = delete;
    CGfsLoader& operator=(const CGfsLoader&) = delete;

    bool LoadFromGfs(const wchar_t* archivePath);
    bool LoadGfsHeader(const char* data, unsigned int size);
    bool LoadGfsDirectory(const char* data, unsigned int size);
    // Fills the sizes and the name from one directory record; answers its length (13 + n).
    static unsigned int ReadEntryRecord(const char* record, stGfsEntry& entry);
    bool LoadFromDescriptor(const wchar_t* descriptorFile);

    static bool IsGfsPath(const wchar_t* path);
    // The entry name of a "gfs://" path; the null text for any other path.
    static String::CSmartString<wchar_t> GetEntryName(const wchar_t* path);

    bool FileExists(const wchar_t* path);
    bool GetGfsFileInfo(const wchar_t* path, long& decodedSize, long& storedSize, long& offset,
                        String::CSmartString<wchar_t>& file);
    CFilePath GetDescriptorFilePath(const wchar_t* path);
    CFilePath GetArchivePath() const;
    std::list<CFilePath> FindFiles(String::CSmartString<wchar_t> mask);
    String::CSmartString<wchar_t> GetEntryListing();

    // Replaces or adds the table entry of its name (used by the descriptor mode).
    void SetEntry(const stGfsEntry& entry);

    // The decoded bytes of the entry. An archive is not rewritten while a program runs from it
    // (its table was read once too), so its entries are decoded once and kept by this loader;
    // a descriptor's entries are files on disk and are read on every call.
    String::CSmartString<char> ReadEntry(const wchar_t* path);

    int GetMode() const { return m_nMode; }
    IGfsEncoderDecoder* GetTransformation() const { return m_pTransformation; }
    const stGfsHeader& GetHeader() const { return m_header; }

private:
    // Orders wide names as UTF-16 code units would be ordered.
    struct stUtf16Less
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };

    const stGfsEntry* FindEntry(const wchar_t* path) const;

    stGfsHeader m_header;
    std::map<std::wstring, stGfsEntry, stUtf16Less> m_entries;
    IGfsEncoderDecoder* m_pTransformation;
    CFilePath m_basePath;
    int m_nMode;
    // Worker threads read entries too.
    std::mutex m_decodedMutex;
    std::map<std::wstring, String::CSmartString<char>> m_decoded;
};

} // namespace Quenta
