// The configuration files in the application's and in the user's "Configurations" folders.
#pragma once

#include <Logic/xmlSerialization/configurationLocators/baseconfigurationlocator.h>

namespace XmlSerialization
{

class CTblaConfigurationLocator : public CBaseConfigurationLocator
{
public:
    static const wchar_t* const ConfigurationFolderName;

    // The application folder's files, then the user folder's, both with their subfolders.
    bool GetConfigurationFiles(TConfigurationFileList& files) override;
    // An absolute path of an existing file, else the application folder, else the user folder
    // (created when missing).
    TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) override;
    void SetProjectPath(const Quenta::CFilePath& directory) override;
    boost::shared_ptr<IConfigurationLocator> Clone() const override;

    // "Configurations" beside the executable.
    static Quenta::CFilePath GetApplicationConfigurationDirectory();
    // "Configurations" in the per-user data folder of the application.
    static Quenta::CFilePath GetUserConfigurationDirectory();
};

} // namespace XmlSerialization
