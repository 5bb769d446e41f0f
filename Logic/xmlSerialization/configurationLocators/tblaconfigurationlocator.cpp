/*
 * Finds configuration files in two "Configurations" folders, one of the application and one of the
 * user. Listing gathers from both, while locating stops at the first hit. An empty user path
 * stands for a user without such a folder, and both searches then skip it.
 */
#include <Logic/xmlSerialization/configurationLocators/tblaconfigurationlocator.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnFileSystem/helpers/directoryhelper.h>

namespace XmlSerialization
{

const wchar_t* const CTblaConfigurationLocator::ConfigurationFolderName = L"Configurations";

Quenta::CFilePath CTblaConfigurationLocator::GetApplicationConfigurationDirectory()
{
    return Quenta::CombinePathWithName(Quenta::CApplication::Instance().GetApplicationPath(false),
                                       ConfigurationFolderName);
}

Quenta::CFilePath CTblaConfigurationLocator::GetUserConfigurationDirectory()
{
    // Without a home the user has no configurations of their own.
    const Quenta::CFilePath data = Quenta::CApplication::Instance().GetDataPath(true);
    if (data.IsEmpty())
        return Quenta::CFilePath();
    return Quenta::CombinePathWithName(data, ConfigurationFolderName);
}

bool CTblaConfigurationLocator::GetConfigurationFiles(TConfigurationFileList& files)
{
    FindConfigurationFilesInDirectory(GetApplicationConfigurationDirectory(), files, true);
    const Quenta::CFilePath user = GetUserConfigurationDirectory();
    if (!user.IsEmpty())
        FindConfigurationFilesInDirectory(user, files, true);
    // True even when nothing was found, so the result does not tell whether the list holds
    // anything.
    return true;
}

TLocatedFile CTblaConfigurationLocator::LocateFile(const String::CSmartString<wchar_t>& name)
{
    TLocatedFile file = CBaseConfigurationLocator::LocateFile(name);
    if (!file)
        file = FindFileInDirectory(GetApplicationConfigurationDirectory(), name, true);
    const Quenta::CFilePath userDirectory = GetUserConfigurationDirectory();
    if (!file && !userDirectory.IsEmpty()) {
        // Runs only when the earlier places had no hit, so a lookup answered by them creates no
        // folder here.
        if (!Quenta::CDirectoryHelper::DirectoryExists(userDirectory))
            Quenta::CDirectoryHelper::CreateDirectories(userDirectory);
        file = FindFileInDirectory(userDirectory, name, true);
    }
    return file;
}

// Neither folder depends on a project, so the path is dropped; the project locator overrides this
// to keep it.
void CTblaConfigurationLocator::SetProjectPath(const Quenta::CFilePath&) {}

boost::shared_ptr<IConfigurationLocator> CTblaConfigurationLocator::Clone() const
{
    // The folders are worked out at each call, so there is nothing to copy.
    return boost::shared_ptr<IConfigurationLocator>(new CTblaConfigurationLocator);
}

} // namespace XmlSerialization
