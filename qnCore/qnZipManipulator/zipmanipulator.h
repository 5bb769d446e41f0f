// Extracts ZIP archives into a folder and packs files into new ZIP archives.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <list>
#include <set>

namespace Quenta {

class CSettings;

class CZipManipulator
{
public:
    // Extracts every entry below the target folder and appends each extracted file to the list
    // (when given), and with bListFolders each folder entry in its archive place too. Entries are
    // written under temporary names and moved into place only when the whole archive decoded
    // cleanly; an absolute name, a name that leaves the target, a link on the way, a read or CRC
    // error throws and leaves no partial output behind. Names without the UTF-8 flag are CP437.
    // An archive whose entries declare, or expand to, more bytes in all than the limit (of the
    // settings unless given) is refused with nothing written.
    static bool ExtractZipArchive(CFilePath archive, CFilePath target,
                                  std::list<CFilePath>* extracted, bool bListFolders = false);
    static bool ExtractZipArchive(CFilePath archive, CFilePath target,
                                  std::list<CFilePath>* extracted, bool bListFolders,
                                  unsigned long long maxExpandedSize);
    // The same with the rules of an archive that installs programs when bStrictEntries: a name
    // holding a ".." element and a symbolic-link entry are refused, and each file gets the Unix
    // permission bits of its entry masked to 0755 (0644 when the entry carries none).
    static bool ExtractZipArchive(CFilePath archive, CFilePath target,
                                  std::list<CFilePath>* extracted, bool bListFolders,
                                  unsigned long long maxExpandedSize, bool bStrictEntries);
    // The setting holding the limit of an extraction's expanded size in bytes, its default, and
    // its value (from the process-wide settings when none are given).
    static const wchar_t* GetMaxExpandedSizeSettingName();
    static unsigned long long GetDefaultMaxExpandedSize();
    static unsigned long long GetMaxExpandedSize(CSettings* settings = nullptr);
    // Packs the files under their full paths (UTF-8 names, no leading "/"); false when the
    // archive or any entry could not be written, in which case an older archive stays.
    static bool CreateZipArchive(CFilePath archive, const std::set<CFilePath>& files);
    // The entry name under which CreateZipArchive stores a file.
    static String::CSmartString<char> GetEntryName(const CFilePath& file);
};

} // namespace Quenta
