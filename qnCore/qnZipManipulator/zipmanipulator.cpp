/*
 * Extracts ZIP archives into a folder and creates them from a set of files. Extraction first adds
 * up the sizes that the entries declare, then decompresses each file entry into a temporary file
 * beside its final place, and renames them into place only when all have succeeded. One object
 * records the temporary files and new folders, and its destructor undoes the work unless the
 * commit went through, so an error can simply throw. Creation writes into a partial file that is
 * committed as the archive at the end.
 */
#include <qnCore/qnZipManipulator/zipmanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace {

const size_t kChunkSize = 16384;
// Far above any project or report archive, far below what fills a disk.
const unsigned long long kDefaultMaxExpandedSize = 4ULL << 30;
// Bit 11 of an entry's general purpose flags says that the name is UTF-8. It is tested when
// reading and set on each entry written.
const unsigned long kUtf8NameFlag = 1ul << 11;

// Code page 437, the ZIP format's name encoding when the UTF-8 flag is clear: bytes 0x80-0xFF.
const unsigned short kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes below 0x80 pass unchanged; the others go through the table and are encoded by size. Code
// point 0xE9 becomes the two bytes C3 A9, and 0x2592 the three bytes E2 96 92. The table holds
// 16-bit values, so four-byte forms are not needed.
std::string Cp437ToUtf8(const std::string& name)
{
    std::string result;
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const unsigned cp = byte < 0x80 ? byte : kCp437High[byte - 0x80];
        if (cp < 0x80) {
            result.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return result;
}

// Resolves links and dots with realpath, which needs an existing path. An empty result means
// failure, so callers must test for it.
std::string CanonicalFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return std::string();
    return resolved;
}

// Compares text only, so both paths must already be canonical. The added slash keeps /a/bc from
// counting as inside /a/b; the root folder already ends in one.
bool IsInside(const std::string& folder, const std::string& path)
{
    if (path == folder)
        return true;
    const std::string prefix = folder == "/" ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

[[noreturn]] void ThrowZipError(const wchar_t* archive, const std::string& entry, const char* why)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Can't extract entry [%ts] of zip file [%ts]: %ts",
                 String::ConvertToWide(entry.c_str(), static_cast<int>(entry.size()), "UTF-8").c_str(),
                 archive, String::ConvertToWide(why, -1, "UTF-8").c_str()));
}

// The entry's path elements below the target; false for names that are absolute, carry a drive
// or climb above the target.
bool SplitEntryName(const std::string& name, std::vector<std::string>& elements)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::string element;
    // The loop runs one step past the end, where a made-up slash closes the last element. For
    // a/./b/../c.txt it collects a and b, drops b at the .. and ends with a and c.txt; a/../../b
    // fails at the second .., when nothing is left to drop.
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            element.push_back(c);
            continue;
        }
        if (element == "..") {
            if (elements.empty())
                return false;
            elements.pop_back();
        } else if (!element.empty() && element != ".") {
            elements.push_back(element);
        }
        element.clear();
    }
    return true;
}

// Whether one element of the name is "..", wherever it stands.
bool HasParentElement(const std::string& name)
{
    // SplitEntryName accepts a/../b because it stays below the target; this finds the .. there as
    // well. Only a whole element counts, so a/..b does not match.
    std::string element;
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            element.push_back(c);
            continue;
        }
        if (element == "..")
            return true;
        element.clear();
    }
    return false;
}

// Creates the folders below root one by one, refusing any element that is not a plain folder.
bool MakeFolders(const std::string& root, const std::vector<std::string>& elements, size_t count,
                 std::vector<std::string>& created)
{
    std::string path = root;
    for (size_t i = 0; i < count; ++i) {
        path += "/" + elements[i];
        struct stat info;
        // lstat does not follow links, so a link to a folder is refused instead of leading the
        // extraction elsewhere.
        if (lstat(path.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        if (mkdir(path.c_str(), 0755) != 0)
            return false;
        // Only folders made here are recorded, parents before children, so a rollback leaves those
        // that stood before alone.
        created.push_back(path);
    }
    return true;
}

// The expanded size an entry declares. A 32-bit size of all ones means that the ZIP64 field of
// the entry's extra data holds it; minizip compares that marker with a 64-bit all-ones value on
// this platform and so reports the marker itself, which would let any declared size pass.
unsigned long long DeclaredExpandedSize(const unz_file_info64& info, const std::vector<char>& extra)
{
    unsigned long long size = info.uncompressed_size;
    if ((size & 0xFFFFFFFFull) != 0xFFFFFFFFull)
        return size;
    // The buffer is shared by all entries, so bytes behind this entry's own length may be left
    // from an earlier one and must not be read.
    const size_t length = std::min<size_t>(extra.size(), info.size_file_extra);
    auto byte = [&extra](size_t at) { return static_cast<unsigned char>(extra[at]); };
    // Each block is a two-byte id and a two-byte length, low byte first, followed by its data. The
    // bytes 01 00 08 00 00 00 00 00 01 00 00 00 are block 1 with eight data bytes, which read from
    // last to first give 0x100000000, or 4 GiB.
    for (size_t at = 0; at + 4 <= length;) {
        const unsigned id = byte(at) | (byte(at + 1) << 8);
        const size_t blockLength = byte(at + 2) | (byte(at + 3) << 8);
        if (id == 0x0001 && blockLength >= 8 && at + 4 + 8 <= length) {
            unsigned long long value = 0;
            for (int i = 7; i >= 0; --i)
                value = (value << 8) | byte(at + 4 + static_cast<size_t>(i));
            // The larger value wins, so a field with a small number cannot pull the size below the
            // marker.
            return std::max(size, value);
        }
        at += 4 + blockLength;
    }
    return size;
}

// One extracted file on its way into place. While placed is false its data is at the temporary
// name, afterwards at the final one.
struct stStagedFile
{
    std::string temporary;
    std::string final;
    // The file that stood at the final name, moved aside while the extraction commits.
    std::string backup;
    bool placed = false;
};

// Owns what an extraction has put on disk until Commit has succeeded.
class CExtraction
{
public:
    std::vector<stStagedFile> staged;
    std::vector<std::string> createdFolders;
    bool committed = false;

    // Moves every staged file into place; on a failure, what was put in place is removed and
    // what stood there before comes back. Returns the file that failed, or null.
    const stStagedFile* Commit()
    {
        for (stStagedFile& file : staged) {
            struct stat info;
            if (lstat(file.final.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
                // The old file is renamed rather than deleted, so that it can come back. mkostemp
                // reserves an unused name in the same folder, and the rename replaces that empty
                // placeholder.
                std::string backup = file.final + ".zip-old-XXXXXX";
                const int fd = mkostemp(&backup[0], O_CLOEXEC);
                if (fd < 0)
                    return &file;
                close(fd);
                if (std::rename(file.final.c_str(), backup.c_str()) != 0) {
                    unlink(backup.c_str());
                    return &file;
                }
                // Recorded only once the old file has really moved, because a rollback renames
                // each recorded backup over the final name.
                file.backup = backup;
            }
            // rename() replaces a link at the final name instead of writing through it.
            if (std::rename(file.temporary.c_str(), file.final.c_str()) != 0)
                return &file;
            file.placed = true;
        }
        // The backups go only after the last file is in place; until then a later failure still
        // needs them.
        for (const stStagedFile& file : staged) {
            if (!file.backup.empty())
                unlink(file.backup.c_str());
        }
        committed = true;
        return nullptr;
    }

    ~CExtraction()
    {
        if (committed)
            return;
        // The reverse order matters when two entries share a name. The second one's backup is then
        // the first one's file: it comes back first, is removed in its turn, and the file that
        // stood there originally returns last.
        for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
            if (it->placed)
                unlink(it->final.c_str());
            else
                unlink(it->temporary.c_str());
            if (!it->backup.empty())
                std::rename(it->backup.c_str(), it->final.c_str());
        }
        // Children go before their parents. rmdir removes only empty folders, so one that has
        // meanwhile got other content stays.
        for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it)
            rmdir(it->c_str());
    }
};

// Decompresses the current entry into a new file beside its final place; budget is what the
// extraction may still write and shrinks by what was written.
const char* ExtractCurrent(unzFile zip, const std::string& final, std::string& temporary,
                           unsigned long long& budget, mode_t mode)
{
    // Returns null on success, otherwise the reason. If temporary is not empty on return, a file
    // was created under that name, even after a failure, and the caller must take charge of it.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return "cannot open the entry";
    // In the same folder the file can later be renamed into place without copying. mkostemp
    // replaces the X characters in the string itself, so temporary then holds the real name.
    temporary = final + ".zip-XXXXXX";
    const int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        temporary.clear();
        unzCloseCurrentFile(zip);
        return "cannot create the output file";
    }
    std::vector<char> buffer(kChunkSize);
    const char* failure = nullptr;
    for (;;) {
        const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            failure = "damaged data";
            break;
        }
        if (read == 0)
            break;
        // Declared sizes can be false, so the bytes that really come out are counted too. The test
        // stands before the write: with 10000 bytes left, a full chunk of 16384 fails and none of
        // it is written.
        if (static_cast<unsigned long long>(read) > budget) {
            failure = "the archive expands beyond the size limit";
            break;
        }
        budget -= static_cast<unsigned long long>(read);
        ssize_t done = 0;
        // write may take only part of the chunk or be interrupted by a signal; both cases go on at
        // the first unwritten byte.
        while (done < read) {
            const ssize_t n = write(fd, buffer.data() + done, static_cast<size_t>(read - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure = "write error";
                break;
            }
            done += n;
        }
        if (failure)
            break;
    }
    // mkostemp gives access to the owner only, so the wanted mode is set here; fchmod is not
    // subject to the umask.
    if (fchmod(fd, mode) != 0 && !failure)
        failure = "write error";
    if (close(fd) != 0 && !failure)
        failure = "write error";
    // minizip reports a wrong CRC at this call, once the entry was read to its end. An earlier
    // failure keeps its own message.
    const int closed = unzCloseCurrentFile(zip);
    if (!failure && closed == UNZ_CRCERROR)
        failure = "CRC error";
    else if (!failure && closed != UNZ_OK)
        failure = "damaged data";
    return failure;
}

} // namespace

const wchar_t* CZipManipulator::GetMaxExpandedSizeSettingName()
{
    return L"cfg/zip/max-expanded-size";
}

unsigned long long CZipManipulator::GetDefaultMaxExpandedSize()
{
    return kDefaultMaxExpandedSize;
}

unsigned long long CZipManipulator::GetMaxExpandedSize(CSettings* settings)
{
    CSettings* source = settings ? settings : CSettings::Instance();
    // Before the program has set up its settings (tools, tests) the default holds.
    if (!source->HasStorages())
        return kDefaultMaxExpandedSize;
    const String::CSmartString<wchar_t> value = source->GetValue(
        String::CSmartString<wchar_t>(GetMaxExpandedSizeSettingName()),
        String::CSmartString<wchar_t>(std::to_wstring(kDefaultMaxExpandedSize).c_str()));
    if (value.IsNullOrEmpty())
        return kDefaultMaxExpandedSize;
    // errno is cleared first, since wcstoull sets it on overflow but does not reset it. Text such
    // as 10MB leaves end at the M and falls back to the default. The minus is tested because
    // wcstoull would turn -1 into the largest value.
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long long limit = std::wcstoull(value.c_str(), &end, 10);
    // A value that is no plain positive number falls back to the default.
    if (errno != 0 || end == value.c_str() || *end != 0 || value.c_str()[0] == L'-' || limit == 0)
        return kDefaultMaxExpandedSize;
    return limit;
}

bool CZipManipulator::ExtractZipArchive(CFilePath archive, CFilePath target,
                                        std::list<CFilePath>* extracted, bool bListFolders)
{
    return ExtractZipArchive(archive, target, extracted, bListFolders, GetMaxExpandedSize());
}

bool CZipManipulator::ExtractZipArchive(CFilePath archive, CFilePath target,
                                        std::list<CFilePath>* extracted, bool bListFolders,
                                        unsigned long long maxExpandedSize)
{
    return ExtractZipArchive(archive, target, extracted, bListFolders, maxExpandedSize, false);
}

// Answers true or throws. Strict entries refuse names with .. and symbolic links, and take over
// stored permissions; otherwise files get mode 0644. The extracted list may be null, and is
// appended to, not cleared.
bool CZipManipulator::ExtractZipArchive(CFilePath archive, CFilePath target,
                                        std::list<CFilePath>* extracted, bool bListFolders,
                                        unsigned long long maxExpandedSize, bool bStrictEntries)
{
    const std::string archiveName = archive.GetNativePath(false);
    unzFile zip = unzOpen64(archiveName.c_str());
    if (!zip)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't open zip file [%ts]", archive.c_str()));

    // Closes the archive on every way out, throws included.
    struct stCloser
    {
        unzFile zip;
        ~stCloser() { unzClose(zip); }
    } closer { zip };

    // The folder must exist before its path can be resolved. Entry paths are built on the resolved
    // form, so that IsInside later compares two canonical paths.
    CDirectoryHelper::CreateDirectories(target);
    const std::string root = CanonicalFolder(target.GetNativePath(false));
    if (root.empty())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't extract zip file [%ts] into [%ts]", archive.c_str(), target.c_str()));

    // The declared sizes first, so an archive too large is refused before anything is written.
    unsigned long long declared = 0;
    // An entry's extra field has a 16-bit length, so this holds the longest one.
    std::vector<char> extra(65535);
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, extra.data(),
                                    static_cast<uLong>(extra.size()), nullptr, 0)
            != UNZ_OK)
            ThrowZipError(archive.c_str(), std::string(), "damaged directory");
        const unsigned long long size = DeclaredExpandedSize(info, extra);
        // The sum is checked only once the size alone is within the limit, so it cannot wrap.
        if (size > maxExpandedSize || declared + size > maxExpandedSize)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Can't extract zip file [%ts]: its entries expand beyond the limit of %ts bytes",
                         archive.c_str(), std::to_wstring(maxExpandedSize).c_str()));
        declared += size;
    }

    // From here on a throw rolls back the files and folders recorded in this object.
    CExtraction extraction;
    std::vector<CFilePath> results;
    unsigned long long budget = maxExpandedSize;
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        std::vector<char> nameBuffer(65536 + 1, 0);
        if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(),
                                    static_cast<uLong>(nameBuffer.size() - 1), nullptr, 0, nullptr,
                                    0)
            != UNZ_OK)
            ThrowZipError(archive.c_str(), std::string(), "damaged directory");
        std::string name(nameBuffer.data());
        if (!(info.flag & kUtf8NameFlag))
            name = Cp437ToUtf8(name);
        std::vector<std::string> elements;
        if (!SplitEntryName(name, elements))
            ThrowZipError(archive.c_str(), name, "the name leaves the target folder");
        // The upper 16 bits of the external attributes hold the Unix mode when one was stored.
        const unsigned long unixMode = (info.external_fa >> 16) & 0xFFFFul;
        mode_t fileMode = 0644;
        if (bStrictEntries) {
            if (HasParentElement(name))
                ThrowZipError(archive.c_str(), name, "the name climbs with \"..\"");
            if ((unixMode & S_IFMT) == S_IFLNK)
                ThrowZipError(archive.c_str(), name, "symbolic links are not extracted");
            // Write access for group and others is dropped: a stored 0777 becomes 0755 and 0666
            // becomes 0644. A mode without any permission bits leaves the default 0644.
            if ((unixMode & 0777) != 0)
                fileMode = static_cast<mode_t>(unixMode & 0755);
        }
        // back() is valid here because SplitEntryName refuses an empty name.
        const bool isFolder = name.back() == '/' || name.back() == '\\';
        std::string final = root;
        for (const std::string& element : elements)
            final += "/" + element;
        CFilePath output(String::ConvertToWide(final.c_str(), static_cast<int>(final.size()),
                                               "UTF-8"));
        // Names such as ./ or a/.. leave no elements and mean the target itself; nothing is
        // created or listed for them.
        if (isFolder || elements.empty()) {
            QN_TRACEW(0, L"ZIP directory: %ts\n", (output.GetPath() + L"/").c_str());
            if (!elements.empty()) {
                if (!MakeFolders(root, elements, elements.size(), extraction.createdFolders))
                    ThrowZipError(archive.c_str(), name, "a link or file stands on the way");
                if (bListFolders)
                    results.push_back(output);
            }
            status = unzGoToNextFile(zip);
            continue;
        }
        // The last element is the file itself, so only those before it become folders.
        if (!MakeFolders(root, elements, elements.size() - 1, extraction.createdFolders))
            ThrowZipError(archive.c_str(), name, "a link or file stands on the way");
        // The check of the name cannot see links on disk, so the real parent folder is resolved
        // and compared before data is written.
        const std::string parent = CanonicalFolder(final.substr(0, final.rfind('/')));
        if (parent.empty() || !IsInside(root, parent))
            ThrowZipError(archive.c_str(), name, "the name leaves the target folder");
        std::string temporary;
        const char* failure = ExtractCurrent(zip, final, temporary, budget, fileMode);
        // Recorded before the failure is raised, so that the rollback also deletes a half-written
        // file.
        if (!temporary.empty())
            extraction.staged.push_back({ temporary, final });
        if (failure)
            ThrowZipError(archive.c_str(), name, failure);
        results.push_back(output);
        status = unzGoToNextFile(zip);
    }
    // The loop also ends when the directory can't be read further; a partial set of files must not
    // be committed then.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        ThrowZipError(archive.c_str(), std::string(), "damaged directory");

    if (const stStagedFile* failed = extraction.Commit())
        ThrowZipError(archive.c_str(), failed->final, "cannot move the file into place");
    // Filled only after the commit, so a failed extraction leaves the caller's list unchanged.
    if (extracted)
        extracted->insert(extracted->end(), results.begin(), results.end());
    return true;
}

// The path C:\data\a.txt becomes C/data/a.txt, and /home/a.txt becomes home/a.txt. A path of
// nothing but slashes and colons gives an empty name.
String::CSmartString<char> CZipManipulator::GetEntryName(const CFilePath& file)
{
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(file.GetPath(), "UTF-8");
    std::string name;
    for (int i = 0; i < utf8.GetLength(); ++i) {
        const char c = utf8.c_str()[i];
        if (c == ':')
            continue;
        name.push_back(c == '\\' ? '/' : c);
    }
    // A leading "/" would make the entry absolute.
    const size_t start = name.find_first_not_of('/');
    name = start == std::string::npos ? std::string() : name.substr(start);
    return String::CSmartString<char>(name.c_str(), static_cast<int>(name.size()));
}

bool CZipManipulator::CreateZipArchive(CFilePath archive, const std::set<CFilePath>& files)
{
    CDirectoryHelper::CreateDirectories(archive.GetParentPath());
    // The archive library writes by name: into the replacing file's sealed partial file.
    const mode_t mode = 0644;
    CReplacingFile file(archive);
    if (!file.Open(&mode) || !file.Seal())
        return false;
    zipFile zip = zipOpen64(file.GetPartialPath().c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    std::vector<char> buffer(kChunkSize);
    for (const CFilePath& file : files) {
        const std::string source = file.GetNativePath(false);
        FILE* in = std::fopen(source.c_str(), "rb");
        if (!in) {
            ok = false;
            break;
        }
        zip_fileinfo info {};
        struct stat status;
        if (fstat(fileno(in), &status) != 0) {
            std::fclose(in);
            ok = false;
            break;
        }
        {
            std::tm local {};
            localtime_r(&status.st_mtime, &local);
            info.tmz_date.tm_sec = local.tm_sec;
            info.tmz_date.tm_min = local.tm_min;
            info.tmz_date.tm_hour = local.tm_hour;
            info.tmz_date.tm_mday = local.tm_mday;
            info.tmz_date.tm_mon = local.tm_mon;
            // tm counts years from 1900, so 100 is passed on as 2000.
            info.tmz_date.tm_year = local.tm_year + 1900;
        }
        const String::CSmartString<char> name = GetEntryName(file);
        // A size of 0xFFFFFFFF is itself the ZIP64 marker in the 32-bit field, so from that size
        // on the entry must be opened as ZIP64.
        const int zip64 = (status.st_size >= 0xFFFFFFFFLL) ? 1 : 0;
        // The negative window size selects raw deflate data without a zlib header, as ZIP entries
        // need it.
        if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8NameFlag, zip64)
            != ZIP_OK) {
            std::fclose(in);
            ok = false;
            break;
        }
        size_t n = 0;
        while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
            if (zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK)
                ok = false;
        }
        // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
        if (std::ferror(in))
            ok = false;
        std::fclose(in);
        if (zipCloseFileInZip(zip) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    // Called after a failure too, since it releases the handle. It also writes the archive's
    // central directory, so its result counts and it must come before the commit.
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    if (!ok || !file.Commit())
        return false;
    return true;
}

} // namespace Quenta
