// The directory searches shared by the locators that look on disk.
#pragma once

#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

namespace XmlSerialization
{

class CBaseConfigurationLocator : public IConfigurationLocator
{
public:
    // The name of every configuration file, on disk and in the archive.
    static const wchar_t* const ConfigurationFileMask;

    // An absolute path of an existing regular file, opened; null for any other name.
    TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) override;

    // False, adding nothing, when the directory does not exist.
    virtual bool FindConfigurationFilesInDirectory(Quenta::CFilePath directory,
                                                   TConfigurationFileList& files, bool bRecursive);
    // The name is the walker's file mask, so it may hold wildcards; the first match wins.
    virtual TLocatedFile FindFileInDirectory(const Quenta::CFilePath& directory,
                                             const String::CSmartString<wchar_t>& name,
                                             bool bRecursive);

protected:
    static TLocatedFile OpenDiskFile(const Quenta::CFilePath& path);
};

} // namespace XmlSerialization
