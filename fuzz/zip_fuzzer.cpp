// ZIP extraction into a temporary folder; nothing may appear outside it, nor point out of it.
#include "fuzzsupport.h"

#include <qnCore/qnZipManipulator/zipmanipulator.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private folder holding the archive and the extraction target side by side.
const fs::path& Root()
{
    // Made once per process and shared by all inputs. mkdtemp replaces the X characters in place,
    // so it needs the writable string, which afterwards holds the real name.
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "tolvi-fuzz-zip-XXXXXX").string();
        if (!mkdtemp(&pattern[0]))
            TolviFuzz::Fail("no temporary folder");
        return fs::path(pattern);
    }();
    return root;
}

// Only path is resolved here, so folder must already be canonical. The comparison goes by whole
// components: /t/out2/a is not inside /t/out, though the text begins the same, while /t/out itself
// counts as inside.
bool Inside(const fs::path& path, const fs::path& folder)
{
    const fs::path resolved = fs::weakly_canonical(path);
    const auto mismatch = std::mismatch(folder.begin(), folder.end(), resolved.begin(),
                                        resolved.end());
    return mismatch.first == folder.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path archive = Root() / "input.zip";
    const fs::path target = Root() / "out";
    {
        // The inner block closes the stream, so the archive is completely written before the
        // extraction opens it.
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fs::create_directory(target);
    std::list<Quenta::CFilePath> extracted;
    try {
        Quenta::CZipManipulator::ExtractZipArchive(Quenta::CFilePath(archive.wstring().c_str()),
                                                   Quenta::CFilePath(target.wstring().c_str()),
                                                   &extracted);
    } catch (const std::exception&) {
    }
    // The checks also run after an exception, since a refused archive may have left some entries
    // behind. Only the archive and the target belong in this folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(Root())) {
        if (entry.path() != archive && entry.path() != target)
            TolviFuzz::Fail("extraction wrote beside its target folder");
    }
    const fs::path canonicalTarget = fs::canonical(target);
    // The iterator does not follow links to directories by default, so a link is examined as an
    // entry and its target is not walked.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target)) {
        if (entry.is_symlink() && !Inside(entry.path(), canonicalTarget))
            TolviFuzz::Fail("extraction made a link that leaves its target folder");
    }
    for (const Quenta::CFilePath& file : extracted) {
        if (!Inside(fs::path(file.GetNativePath(false)), canonicalTarget))
            TolviFuzz::Fail("an extracted file outside the target folder");
    }
    // The next input must start with an empty target, or leftovers would be checked as its own.
    fs::remove_all(target);
    return 0;
}
