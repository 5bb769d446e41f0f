#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>

namespace XmlSerialization
{

CGfsConfigurationLocator::CGfsConfigurationLocator(Quenta::CGfsLoader& loader) : m_pLoader(&loader)
{
}

bool CGfsConfigurationLocator::GetConfigurationFiles(TConfigurationFileList& files)
{
    for (const Quenta::CFilePath& entry :
         m_pLoader->FindFiles(String::CSmartString<wchar_t>(ConfigurationFileMask)))
        files.push_back(Quenta::CGfsFile::Create(entry.c_str(), *m_pLoader));
    return true;
}

TLocatedFile CGfsConfigurationLocator::LocateFile(const String::CSmartString<wchar_t>& name)
{
    if (name.IsNullOrEmpty() || !m_pLoader->FileExists(name.c_str()))
        return TLocatedFile();
    return Quenta::CGfsFile::Create(name.c_str(), *m_pLoader);
}

void CGfsConfigurationLocator::SetProjectPath(const Quenta::CFilePath&) {}

boost::shared_ptr<IConfigurationLocator> CGfsConfigurationLocator::Clone() const
{
    return boost::shared_ptr<IConfigurationLocator>(new CGfsConfigurationLocator(*m_pLoader));
}

} // namespace XmlSerialization
