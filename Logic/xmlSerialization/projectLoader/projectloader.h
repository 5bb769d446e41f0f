// The second stage of opening a project: reads the merged project document into model objects
// held by the entity manager, or one element under a given parent (the element templates).
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontainer.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>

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
class CAttributeType;
class CComment;
class CEntity;
class CField;
class CIndex;
class CIndexField;
class CInheritanceChild;
class CInheritanceParent;
class CManyToManyAssociation;
class CManyToManyAssociationEntity;
class CModule;
class CProject;
class CProjectCfg;
class CRegion;
} // namespace OrmModel

namespace XmlSerialization
{

class CProjectLoaderAssociation;
class CProjectLoaderManyToMany;
class CProjectPreloader;
class CTblaVisualSerializer;

class CProjectLoader
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;
    typedef Quenta::Orm::COrmObjectSingleContainer TObject;
    typedef OrmModel::TSingle<OrmModel::CProject> TProject;
    typedef OrmModel::TSingle<OrmModel::CModule> TModule;
    typedef OrmModel::TSingle<OrmModel::CRegion> TRegion;
    typedef OrmModel::TSingle<OrmModel::CComment> TComment;
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
    typedef OrmModel::TSingle<OrmModel::CField> TField;
    typedef OrmModel::TSingle<OrmModel::CIndex> TIndex;
    typedef OrmModel::TSingle<OrmModel::CIndexField> TIndexField;
    typedef OrmModel::TSingle<OrmModel::CInheritanceParent> TInheritanceParent;
    typedef OrmModel::TSingle<OrmModel::CInheritanceChild> TInheritanceChild;
    typedef OrmModel::TSingle<OrmModel::CAssociation> TAssociation;
    typedef OrmModel::TSingle<OrmModel::CManyToManyAssociation> TManyToMany;
    typedef OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> TManyToManyEntity;

    // Phase of the module reader: the module's own objects, the inheritance between entities,
    // the associations, or all three. Associations come after every module's inheritance: the
    // key a single-table child's association names is its root's, which may be in another module.
    enum TenmLoadModulePhase {
        enmLoadModuleFirstStage = 0,
        enmLoadModuleSecondStage = 1,
        enmLoadModuleBothStages = 2,
        enmLoadModuleThirdStage = 3
    };

    // createNewObjects 0 finds existing objects by uid, then by name; 1 always creates objects
    // under unique names and reads each module in one pass.
    CProjectLoader(Quenta::Orm::IOrmEntityManager& entityManager, int createNewObjects);
    ~CProjectLoader();
    CProjectLoader(const CProjectLoader&) = delete;
    CProjectLoader& operator=(const CProjectLoader&) = delete;

    // Reads the preloaded document into the project (created in an empty holder), attaches the
    // project and, with bFlush, writes everything to the model database.
    void LoadProject(CProjectPreloader& preloader, TProject& project, bool bFlush);
    TProject CreateAndLoadProject(CProjectPreloader& preloader,
                                  OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, bool bFlush);
    // One element under the parent, the reader chosen by the element's exact name.
    TObject LoadObjectByType(const TElement& element, TObject parent, bool bFlush);

    // The passes around the element readers.
    void PreLoadOptimizations(TProject project);
    void PreLoadProcessing(Quenta::CXmlManipulator& document);
    void PostLoadProcessing(TProject project);
    void RemoveEmptyTmpModule(TProject project);

    // The steps every element reader ends with.
    void LoadUuid(const TElement& element, Quenta::Orm::IOrmObject* pObject);
    void TryToLoadOrmAttributes(const TElement& element, Quenta::Orm::IOrmObject* pObject);
    void ApplyVisualData(const TElement& element, Quenta::Orm::IOrmObject* pObject);
    // A relative path joined to the base, else to the folder of the project's file.
    Quenta::CFilePath EnsureAbsolutePath(TProject project, Quenta::CFilePath path,
                                         Quenta::CFilePath base);
    TModule FindParentModule(TObject parent);
    TRegion FindParentRegion(TObject parent);

    // Project and module elements.
    TProject LoadProject(const TElement& element, TProject project);
    void LoadModules(const TElement& element, TProject project);
    TModule LoadModule(const TElement& element, TProject project, TenmLoadModulePhase phase);
    TModule GetOrCreateModule(TProject project, const WString& name, const WString& uid);

    // Regions, comments and entities.
    void LoadRegions(const TElement& element, TModule module, TRegion region);
    TRegion LoadRegion(const TElement& element, TModule module, TRegion region);
    void LoadRegionRefs(const TElement& element, TModule module, TRegion region);
    void LoadComments(const TElement& element, TModule module, TRegion region);
    TComment LoadComment(const TElement& element, TModule module, TRegion region);
    void LoadEntities(const TElement& element, TModule module);
    TEntity LoadEntity(const TElement& element, TModule module);
    TEntity GetOrCreateEntity(TModule module, const WString& name, const WString& uid);

    // Fields, indexes and inheritance.
    void LoadFields(const TElement& element, TEntity entity);
    TField LoadField(const TElement& element, TEntity entity);
    void LoadIndexes(const TElement& element, TEntity entity);
    TIndex LoadIndex(const TElement& element, TEntity entity);
    void LoadIndexFields(const TElement& element, TIndex index);
    TIndexField LoadIndexField(const TElement& element, TIndex index);
    void LoadEntitiesAndInheritances(const TElement& element, TModule module);
    void LoadInheritances(const TElement& element, TEntity entity);
    TInheritanceParent LoadInheritanceParent(const TElement& element, TEntity entity);
    TInheritanceChild LoadInheritanceChild(const TElement& element, TEntity entity);
    TField GetOrCreateField(TEntity entity, const WString& name, const WString& uid);
    TIndex GetOrCreateIndex(TEntity entity, const WString& name, const WString& uid);

    // Associations and many-to-many associations.
    void LoadAssociations(const TElement& element, TModule module);
    TAssociation LoadAssociation(const TElement& element, TModule module);
    TManyToMany LoadManyToMany(const TElement& element, TModule module);
    TManyToManyEntity LoadManyToManyEntity(const TElement& element, TManyToMany manyToMany);

    // Hands the element templates this loader for reading their elements; done once at start-up.
    static void RegisterElementObjectLoader();

    Quenta::Orm::IOrmEntityManager& GetEntityManager() const { return m_entityManager; }
    int GetCreateNewObjects() const { return m_createNewObjects; }

private:
    // Room in the identity map for the objects the document is about to give.
    void ReserveIdentityMap(const Quenta::CXmlManipulator& document);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    std::unique_ptr<CProjectLoaderAssociation> m_pAssociationLoader;
    std::unique_ptr<CProjectLoaderManyToMany> m_pManyToManyLoader;
    // Keeps the configuration's attribute types loaded for the whole load.
    std::unique_ptr<Quenta::SmartObject3::CNonUniformHeapContainer<
        Quenta::SmartObject3::CMemoryManagerGraphImpl>>
        m_pLoadedObjects;
    // The attribute types the attribute loads met, held for the whole load as well.
    std::map<const OrmModel::CAttributeType*, OrmModel::TSingle<OrmModel::CAttributeType>>
        m_usedAttributeTypes;
    std::unique_ptr<CTblaVisualSerializer> m_pVisualSerializer;
    const int m_createNewObjects;
};

} // namespace XmlSerialization
