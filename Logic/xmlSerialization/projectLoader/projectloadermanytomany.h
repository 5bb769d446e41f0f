// Reads the "many-to-many" elements of a project document: merges duplicates before the load,
// builds each association with its two sides and field pairs, and gives every side without
// field pairs one per primary key of its destination after the load.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CManyToManyAssociation;
class CManyToManyAssociationEntity;
class CModule;
} // namespace OrmModel

namespace XmlSerialization
{

class CProjectLoader;

class CProjectLoaderManyToMany
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;
    typedef OrmModel::TSingle<OrmModel::CManyToManyAssociation> TManyToMany;
    typedef OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> TManyToManyEntity;

    explicit CProjectLoaderManyToMany(CProjectLoader& loader);

    // Elements naming the same mn entity become one; those without "mn-entity" stay apart.
    void PreLoadProcessing(Quenta::CXmlManipulator& document);
    TManyToMany LoadManyToMany(const TElement& element,
                               OrmModel::TSingle<OrmModel::CModule> module);
    // A destination declared nowhere is made in the module, by default the join entity's.
    TManyToManyEntity LoadManyToManyEntity(
        const TElement& element, TManyToMany manyToMany,
        OrmModel::TSingle<OrmModel::CModule> module = OrmModel::TSingle<OrmModel::CModule>());
    void PostLoadProcessing(TManyToMany manyToMany);

    void MergeDuplicateManyToMany(const TElement& kept, const TElement& duplicate);
    // The side's destination name and its field key: the sorted distinct "from" texts of its
    // field pairs joined with "#", the null text without pairs.
    void GetManyToManyEntityKey(const TElement& element, WString& name, WString& fieldKey);
    void MergeManyToManyEntityElement(const TElement& target, const TElement& source,
                                      bool bMoveFields);
    // The names of the element's children after their last "\", joined.
    WString GenerateManyToManyEntityName(const TElement& element);
    // The owning side, then the inverse one.
    void LoadManyToManyEntities(
        const TElement& element, TManyToMany manyToMany,
        OrmModel::TSingle<OrmModel::CModule> module = OrmModel::TSingle<OrmModel::CModule>());
    void CompleteManyToManyEntityFields(TManyToManyEntity side);

private:
    CProjectLoader* m_pLoader;
    Quenta::Orm::IOrmEntityManager* m_pEntityManager;
};

} // namespace XmlSerialization
