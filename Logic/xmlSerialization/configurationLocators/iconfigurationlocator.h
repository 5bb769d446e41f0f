// Where the configuration files ("*.tbla2.cfg.xml") are: the list of them, and the file of a
// given name, both handed out as opened read-only files.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace Quenta
{
class CAbstractFile;
} // namespace Quenta

namespace XmlSerialization
{

typedef boost::shared_ptr<Quenta::CAbstractFile> TLocatedFile;
typedef std::list<TLocatedFile> TConfigurationFileList;

class IConfigurationLocator
{
public:
    virtual ~IConfigurationLocator() = default;

    // Appends every configuration file the locator sees, in its order; never clears the list.
    virtual bool GetConfigurationFiles(TConfigurationFileList& files) = 0;
    // The file of that name, or null.
    virtual TLocatedFile LocateFile(const String::CSmartString<wchar_t>& name) = 0;
    virtual void SetProjectPath(const Quenta::CFilePath& directory) = 0;
    // A new locator of the same class and state.
    virtual boost::shared_ptr<IConfigurationLocator> Clone() const = 0;
};

} // namespace XmlSerialization
