/*
 * Extends the search of the application's and user's configuration folders to those of one
 * project. Listing and locating both run the base class first, then the "Tabula" folder with its
 * subfolders, then the project directory alone. Both derive the project's folders from
 * m_projectPath, so it has to be set, directly or through a project file, before they are called.
 */
#include <Logic/xmlSerialization/configurationLocators/projectconfigurationlocator.h>

namespace XmlSerialization
{

const wchar_t* const CProjectConfigurationLocator::ProjectFolderName = L"Tabula";

Quenta::CFilePath CProjectConfigurationLocator::GetProjectConfigurationDirectory(bool bRoot) const
{
    if (bRoot)
        return m_projectPath;
    return Quenta::CombinePathWithName(m_projectPath, ProjectFolderName);
}

bool CProjectConfigurationLocator::GetConfigurationFiles(TConfigurationFileList& files)
{
    CTblaConfigurationLocator::GetConfigurationFiles(files);
    FindConfigurationFilesInDirectory(GetProjectConfigurationDirectory(false), files, true);
    // Not recursive: the root contains the "Tabula" folder, whose files the step before has
    // already listed.
    FindConfigurationFilesInDirectory(GetProjectConfigurationDirectory(true), files, false);
    return true;
}

TLocatedFile CProjectConfigurationLocator::LocateFile(const String::CSmartString<wchar_t>& name)
{
    TLocatedFile file = CTblaConfigurationLocator::LocateFile(name);
    // A hit in an earlier place hides files of the same name in later ones.
    if (!file)
        file = FindFileInDirectory(GetProjectConfigurationDirectory(false), name, true);
    if (!file)
        file = FindFileInDirectory(GetProjectConfigurationDirectory(true), name, false);
    return file;
}

void CProjectConfigurationLocator::SetProjectPath(const Quenta::CFilePath& directory)
{
    m_projectPath = directory;
}

void CProjectConfigurationLocator::SetProjectFile(const Quenta::CFilePath& projectFile)
{
    SetProjectPath(projectFile.GetParentPath());
}

boost::shared_ptr<IConfigurationLocator> CProjectConfigurationLocator::Clone() const
{
    boost::shared_ptr<CProjectConfigurationLocator> copy(new CProjectConfigurationLocator);
    copy->SetProjectPath(m_projectPath);
    return copy;
}

} // namespace XmlSerialization
