#include <Logic/xmlSerialization/configurationLocators/baseconfigurationlocator.h>

#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/fileEnumerator/fileenumerator.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <algorithm>
#include <vector>

namespace XmlSerialization
{

namespace
{

// The file system hands entries out in no fixed order; sorted, the files merge in the same
// order on every machine.
std::vector<Quenta::CFilePath> FindSorted(const Quenta::CFilePath& directory,
                                          const String::CSmartString<wchar_t>& mask,
                                          bool bRecursive)
{
    Quenta::CFileEnumerator enumerator;
    enumerator.AddFileMask(mask, true);
    enumerator.m_bRecursive = bRecursive;
    enumerator.Enumerate(directory);
    std::vector<Quenta::CFilePath> found = enumerator.GetFoundFiles();
    std::stable_sort(found.begin(), found.end());
    return found;
}

} // namespace

const wchar_t* const CBaseConfigurationLocator::ConfigurationFileMask = L"*.tbla2.cfg.xml";

TLocatedFile CBaseConfigurationLocator::OpenDiskFile(const Quenta::CFilePath& path)
{
    return Quenta::CMemoryMappedFile::Create(path.c_str());
}

TLocatedFile CBaseConfigurationLocator::LocateFile(const String::CSmartString<wchar_t>& name)
{
    if (name.IsNull() || name.IsEmpty())
        return TLocatedFile();
    const Quenta::CFilePath path(name);
    if (path.IsAbsolute() && Quenta::CFileHelper::FileExists(path))
        return OpenDiskFile(path);
    return TLocatedFile();
}

bool CBaseConfigurationLocator::FindConfigurationFilesInDirectory(Quenta::CFilePath directory,
                                                                  TConfigurationFileList& files,
                                                                  bool bRecursive)
{
    if (!Quenta::CDirectoryHelper::DirectoryExists(directory))
        return false;
    for (const Quenta::CFilePath& path :
         FindSorted(directory, String::CSmartString<wchar_t>(ConfigurationFileMask), bRecursive))
        files.push_back(OpenDiskFile(path));
    return true;
}

TLocatedFile CBaseConfigurationLocator::FindFileInDirectory(
    const Quenta::CFilePath& directory, const String::CSmartString<wchar_t>& name, bool bRecursive)
{
    if (name.IsNull() || name.IsEmpty() || !Quenta::CDirectoryHelper::DirectoryExists(directory))
        return TLocatedFile();
    const std::vector<Quenta::CFilePath> found = FindSorted(directory, name, bRecursive);
    if (found.empty())
        return TLocatedFile();
    return OpenDiskFile(found.front());
}

} // namespace XmlSerialization
