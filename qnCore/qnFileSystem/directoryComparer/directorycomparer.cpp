#include <qnCore/qnFileSystem/directoryComparer/directorycomparer.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnCommon/exception.h>

#include <boost/filesystem.hpp>

#include <sys/stat.h>

namespace Quenta {

namespace fs = boost::filesystem;

CDirectoryComparer::CDirectoryComparer() {}

CDirectoryComparer::~CDirectoryComparer() {}

bool CDirectoryComparer::CompareDirectories(CFilePath source, CFilePath destination)
{
    if (!CDirectoryHelper::DirectoryExists(source))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Source Directory %ts for enumeration doesn't exists.", source.c_str()));
    if (!CDirectoryHelper::DirectoryExists(destination))
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(
                        L"Destination Directory %ts for enumeration doesn't exists.",
                        destination.c_str()));
    m_visitedSource.clear();
    m_visitedDestination.clear();
    CompareDirectoryLevel(source, destination, CFilePath());
    return true;
}

void CDirectoryComparer::CollectDirectoryEntries(const CFilePath& directory,
                                                 const CFilePath& relativeDirectory,
                                                 TPathSet& files, TPathSet& directories,
                                                 TVisited& visited)
{
    if (directory.IsEmpty())
        return;
    struct stat st;
    if (::stat(directory.GetNativePath().c_str(), &st) == 0 &&
        !visited.insert(std::make_pair(static_cast<unsigned long long>(st.st_dev),
                                       static_cast<unsigned long long>(st.st_ino)))
             .second)
        return;
    for (fs::directory_iterator it(directory.GetFileSystemPath()), end; it != end; ++it) {
        // The name read from disk stays one literal segment of the relative path.
        CFilePath relative =
            CombinePathWithEntryName(relativeDirectory, CFilePath(it->path()).GetFileName());
        if (relative.IsEmpty())
            continue;
        boost::system::error_code error;
        if (fs::status(it->path(), error).type() == fs::directory_file)
            directories.insert(relative);
        else
            files.insert(relative);
    }
}

void CDirectoryComparer::CompareEntrySets(const TPathSet& first, const TPathSet& second,
                                          TItemList& out)
{
    TPathSet::const_iterator a = first.begin();
    TPathSet::const_iterator b = second.begin();
    while (a != first.end() && b != second.end()) {
        if (*a == *b) {
            out.push_back({*a, *b, COMPARE_BOTH});
            ++a;
            ++b;
        } else if (*a < *b) {
            out.push_back({*a, CFilePath(), COMPARE_ONLY_SOURCE});
            ++a;
        } else {
            out.push_back({CFilePath(), *b, COMPARE_ONLY_DESTINATION});
            ++b;
        }
    }
    for (; a != first.end(); ++a)
        out.push_back({*a, CFilePath(), COMPARE_ONLY_SOURCE});
    for (; b != second.end(); ++b)
        out.push_back({CFilePath(), *b, COMPARE_ONLY_DESTINATION});
}

void CDirectoryComparer::CompareDirectoryLevel(const CFilePath& sourceDirectory,
                                               const CFilePath& destinationDirectory,
                                               const CFilePath& relativeDirectory)
{
    TPathSet sourceFiles, sourceDirectories, destinationFiles, destinationDirectories;
    CollectDirectoryEntries(sourceDirectory, relativeDirectory, sourceFiles, sourceDirectories,
                            m_visitedSource);
    CollectDirectoryEntries(destinationDirectory, relativeDirectory, destinationFiles,
                            destinationDirectories, m_visitedDestination);
    CompareEntrySets(sourceFiles, destinationFiles, m_files);
    TItemList level;
    CompareEntrySets(sourceDirectories, destinationDirectories, level);
    for (const stDirectoryComparerItem& item : level) {
        m_directories.push_back(item);
        switch (item.enmState) {
        case COMPARE_BOTH:
            CompareDirectoryLevel(
                CombinePathWithEntryName(sourceDirectory, item.pathSource.GetFileName()),
                CombinePathWithEntryName(destinationDirectory, item.pathDestination.GetFileName()),
                item.pathSource);
            break;
        case COMPARE_ONLY_SOURCE:
            CompareDirectoryLevel(
                CombinePathWithEntryName(sourceDirectory, item.pathSource.GetFileName()),
                CFilePath(), item.pathSource);
            break;
        case COMPARE_ONLY_DESTINATION:
            CompareDirectoryLevel(
                CFilePath(),
                CombinePathWithEntryName(destinationDirectory, item.pathDestination.GetFileName()),
                item.pathDestination);
            break;
        }
    }
}

} // namespace Quenta
