// Extracts ZIP archives into a folder and packs files into new ZIP archives.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <list>
#include <set>

namespace Quenta {

class CZipManipulator
{
public:
    // Extracts every entry below the target folder and appends each extracted file to the list
    // (when given), and with bListFolders each folder entry in its archive place too. Entries are
    // written under temporary names and moved into place only when the whole archive decoded
    // cleanly; an absolute name, a name that leaves the target, a link on the way, a read or CRC
    // error throws and leaves no partial output behind. Names without the UTF-8 flag are CP437.
    static bool ExtractZipArchive(CFilePath archive, CFilePath target,
                                  std::list<CFilePath>* extracted, bool bListFolders = false);
    // Packs the files under their full paths (UTF-8 names, no leading "/"); false when the
    // archive or any entry could not be written, in which case an older archive stays.
    static bool CreateZipArchive(CFilePath archive, const std::set<CFilePath>& files);
    // The entry name under which CreateZipArchive stores a file.
    static String::CSmartString<char> GetEntryName(const CFilePath& file);
};

} // namespace Quenta
