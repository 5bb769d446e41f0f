// Compares two directory trees by the names of their entries.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <set>
#include <utility>
#include <vector>

namespace Quenta {

class CDirectoryComparer
{
public:
    enum TenmCompareState
    {
        COMPARE_ONLY_SOURCE = 0,
        COMPARE_BOTH = 1,
        COMPARE_ONLY_DESTINATION = 2
    };

    struct stDirectoryComparerItem
    {
        CFilePath pathSource;
        CFilePath pathDestination;
        TenmCompareState enmState;
    };

    typedef std::vector<stDirectoryComparerItem> TItemList;

    CDirectoryComparer();
    ~CDirectoryComparer();

    // Appends to the lists; throws when either root is not an existing directory.
    bool CompareDirectories(CFilePath source, CFilePath destination);

    TItemList m_files;
    TItemList m_directories;

private:
    typedef std::set<CFilePath> TPathSet;
    typedef std::set<std::pair<unsigned long long, unsigned long long>> TVisited;

    // Entries are named relative to the roots: relativeDirectory joined with each entry's name.
    static void CollectDirectoryEntries(const CFilePath& directory,
                                        const CFilePath& relativeDirectory, TPathSet& files,
                                        TPathSet& directories, TVisited& visited);
    static void CompareEntrySets(const TPathSet& first, const TPathSet& second, TItemList& out);
    // An empty directory stands for a side where the level does not exist.
    void CompareDirectoryLevel(const CFilePath& sourceDirectory,
                               const CFilePath& destinationDirectory,
                               const CFilePath& relativeDirectory);

    // Per side, the directories already listed, so a link back up the tree is not walked again.
    TVisited m_visitedSource;
    TVisited m_visitedDestination;
};

} // namespace Quenta
