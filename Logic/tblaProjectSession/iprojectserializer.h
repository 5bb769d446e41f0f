// What the project script object needs of the project serializer: loading a project file into
// a session and saving a session's project. The serializer lives above this library and is
// handed to the script session by the service that creates it; without one both operations
// fail.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlManipulator;
} // namespace Quenta

namespace Logic
{

class CTblaProjectSession;

class IProjectSerializer
{
public:
    IProjectSerializer() = default;
    IProjectSerializer(const IProjectSerializer&) = delete;
    IProjectSerializer& operator=(const IProjectSerializer&) = delete;
    virtual ~IProjectSerializer();

    // Loads the project file into the session's project; fails with "Not available in this
    // build" unless overridden.
    virtual bool LoadProjectFromFile(const boost::shared_ptr<CTblaProjectSession>& pSession,
                                     const Quenta::CFilePath& file, bool bUpdate);
    // The same for a project file whose text is already read into read (the document a load of
    // the file gives), which may be taken; reads the file unless overridden.
    virtual bool LoadReadProject(const boost::shared_ptr<CTblaProjectSession>& pSession,
                                 const Quenta::CFilePath& file, Quenta::CXmlManipulator& read,
                                 bool bUpdate);
    // Saves the session's project to the file; bMarkSaved clears its modified flag after
    // writing. Fails with "Not available in this build" unless overridden.
    virtual bool SaveProject(const boost::shared_ptr<CTblaProjectSession>& pSession,
                             const Quenta::CFilePath& file, bool bWithAttributeTypeDetails,
                             bool bKeepStoragePaths, bool bSaveVisualData, bool bMarkSaved);
};

} // namespace Logic
