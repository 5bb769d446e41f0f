// The folder locator's files and a project's own: its "Tabula" folder and its root.
#pragma once

#include <Logic/xmlSerialization/configurationLocators/tblaconfigurationlocator.h>

namespace XmlSerialization
{

class CProjectConfigurationLocator : public CTblaConfigurationLocator
{
public:
    static const wchar_t* const ProjectFolderName;

    // The folder locator's files, then the project folder's (with subfolders), then the files
    // lying directly in the project directory.
    bool GetConfigurationFiles(TConfigurationFileList& files) override;
    TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) override;
    void SetProjectPath(const Quenta::CFilePath& directory) override;
    boost::shared_ptr<IConfigurationLocator> Clone() const override;

    // The project directory becomes the file's folder.
    void SetProjectFile(const Quenta::CFilePath& projectFile);
    const Quenta::CFilePath& GetProjectPath() const { return m_projectPath; }
    // The "Tabula" folder, or with bRoot the project directory itself.
    Quenta::CFilePath GetProjectConfigurationDirectory(bool bRoot) const;

private:
    Quenta::CFilePath m_projectPath;
};

} // namespace XmlSerialization
