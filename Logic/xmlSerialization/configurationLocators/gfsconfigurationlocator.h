// The configuration files inside the application data archive ("gfs://" entries).
#pragma once

#include <Logic/xmlSerialization/configurationLocators/baseconfigurationlocator.h>

namespace Quenta
{
class CGfsLoader;
} // namespace Quenta

namespace XmlSerialization
{

class CGfsConfigurationLocator : public CBaseConfigurationLocator
{
public:
    // The loader is not owned and must outlive the locator.
    explicit CGfsConfigurationLocator(Quenta::CGfsLoader& loader);

    // The archive's configuration entries in the loader's order.
    bool GetConfigurationFiles(TConfigurationFileList& files) override;
    // Only an entry of exactly that "gfs://" name; no folder on disk is consulted.
    TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) override;
    void SetProjectPath(const Quenta::CFilePath& directory) override;
    boost::shared_ptr<IConfigurationLocator> Clone() const override;

    Quenta::CGfsLoader& GetLoader() const { return *m_pLoader; }

private:
    Quenta::CGfsLoader* m_pLoader;
};

} // namespace XmlSerialization
