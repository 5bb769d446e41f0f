// Writes one project of the model database as a project file and module files of format 2: every
// document is built in memory first, then all files are replaced together.
#pragma once

#include <Logic/xmlSerialization/visualSerializer/tblavisualserializer.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontainer.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <utility>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
namespace Orm
{
class IOrmEntityManager;
class IOrmObject;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CAssociation;
class CComment;
class CEntity;
class CIndex;
class CManyToManyAssociation;
class CManyToManyAssociationEntity;
class CModule;
class CProject;
class CRegion;
} // namespace OrmModel

namespace XmlSerialization
{

class CProjectSaver
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;
    // One pair a file: the path text (empty for the project file, the module's stored external
    // storage path for a module file) and the document's text; module files first.
    typedef std::list<std::pair<WString, WString>> TFileList;

    // The mode's bits.
    enum TenmSaveMode {
        SaveWithoutVisualData = 1,
        SaveAsOneFile = 2,
        SaveWithExportTags = 4,
        // Not read here: the serializer service clears the modified flag after the save.
        SaveClearModifiedFlag = 8
    };

    // The root "format-version" of every file written: the updater runs no migration on it.
    static const int FormatVersion = 650;

    CProjectSaver(Quenta::Orm::IOrmEntityManager& entityManager,
                  OrmModel::TSingle<OrmModel::CProject> project, int mode);
    ~CProjectSaver();
    CProjectSaver(const CProjectSaver&) = delete;
    CProjectSaver& operator=(const CProjectSaver&) = delete;

    // The project file at the path and its module files; nothing is replaced unless every file
    // could be written.
    void SaveTblaProject(const Quenta::CFilePath& path);
    // The whole project inline in the given document.
    void SaveTblaProjectToDocument(Quenta::CXmlManipulator& document);
    // The texts of every file, nothing written.
    void SaveTblaProjectToFileList(TFileList& files);
    void SaveTblaProjectInternal(Quenta::CXmlManipulator& document, TFileList& files);

    // The application's version text written as the root "version".
    static WString GetApplicationVersionText();

private:
    typedef OrmModel::TSingle<OrmModel::CModule> TModule;
    typedef OrmModel::TSingle<OrmModel::CRegion> TRegion;
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;

    void CreateRootElement(Quenta::CXmlManipulator& document);
    void SaveProject(const TElement& root);
    void SetFrameworkNames(const TElement& root);
    void SaveModules(TFileList& files, const TElement& root, bool bAllInline);
    void SaveModule(const TElement& parent, TModule module, bool bInline);
    void SaveEntities(const TElement& parent, TModule module);
    void SaveFields(const TElement& parent, TEntity entity);
    void SaveIndexes(const TElement& parent, TEntity entity);
    void SaveIndexFields(const TElement& parent, OrmModel::TSingle<OrmModel::CIndex> index);
    void SaveAssociations(const TElement& parent, TEntity entity);
    void SaveAssociationFields(const TElement& parent,
                               OrmModel::TSingle<OrmModel::CAssociation> association);
    void SaveManyToManyAssociations(const TElement& parent, TEntity entity);
    void SaveManyToManyEntities(const TElement& parent,
                                OrmModel::TSingle<OrmModel::CManyToManyAssociation> association);
    void SaveManyToManyFields(const TElement& parent,
                              OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> side);
    void SaveInheritanceParent(const TElement& parent, TEntity entity);
    void SaveInheritanceChild(const TElement& parent, TEntity entity);
    void SaveComments(const TElement& parent, TModule module, TRegion region);
    void SaveRegions(const TElement& parent, TModule module);
    void SaveRegionList(const TElement& parent, OrmModel::TCollection<OrmModel::CRegion> regions,
                        TRegion owner);
    void SaveEntityRefs(const TElement& parent, TRegion region);
    void TryToSaveAttributes(const TElement& element, Quenta::Orm::IOrmObject* pObject);
    void SaveUuid(const TElement& element, Quenta::Orm::IOrmObject* pObject);

    // The text written for a stored absolute path: relative, with "/".
    WString GetCorrectRelativePath(TModule module, const WString& path, bool bFilePath,
                                   bool bModuleFile);
    void PreSaveOptimizations();
    void AddXmlFileToList(TFileList& files, Quenta::CXmlManipulator& document, const WString& path);
    // Stages every file beside its target, then renames them all over their targets.
    void WriteFiles(const TFileList& files, const Quenta::CFilePath& projectPath);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::TSingle<OrmModel::CProject> m_project;
    std::unique_ptr<Quenta::SmartObject3::CNonUniformHeapContainer<
        Quenta::SmartObject3::CMemoryManagerGraphImpl>>
        m_attributeCache;
    int m_mode;
    CTblaVisualSerializer m_visualSerializer;
};

} // namespace XmlSerialization
