// Reads the XML descriptor of the packed file store and writes archives from it.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnGfs/gfsentry.h>
#include <qnCore/qnGfs/gfsheader.h>

#include <iosfwd>
#include <vector>

namespace Quenta {

class IGfsEncoderDecoder;

class CGfsDescriptor
{
public:
    explicit CGfsDescriptor(IGfsEncoderDecoder* transformation);

    bool LoadDescriptor(const wchar_t* descriptorFile);
    bool AddFile(const wchar_t* sourcePath, const wchar_t* name);
    CFilePath GetRootPath() const;
    void SetRootPath(const wchar_t* path);

    // Writes under a temporary name beside the target and renames it over the target once
    // every byte is written; a failed write throws and leaves any older archive in place.
    bool WriteArchive(const wchar_t* archivePath);
    void WriteEntries(std::ostream& out);
    void WriteDirectory(std::ostream& out);
    void WriteHeader(std::ostream& out);

    unsigned int GetDirectorySize() const;
    static unsigned int WriteEntryRecord(const stGfsEntry& entry, char* target);

    const std::vector<stGfsEntry>& GetEntries() const { return m_entries; }
    const stGfsHeader& GetHeader() const { return m_header; }

private:
    stGfsHeader m_header;
    std::vector<stGfsEntry> m_entries;
    CFilePath m_rootPath;
    IGfsEncoderDecoder* m_pTransformation;
};

} // namespace Quenta
