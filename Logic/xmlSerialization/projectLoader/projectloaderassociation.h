// Reads one "association" element of a module into an association with its field pairs.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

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
class CAssociation;
class CModule;
} // namespace OrmModel

namespace XmlSerialization
{

class CProjectLoader;

class CProjectLoaderAssociation
{
public:
    explicit CProjectLoaderAssociation(CProjectLoader& loader);

    // Nothing to prepare in the document.
    void PreLoadProcessing(Quenta::CXmlManipulator& document);
    // Nothing to complete after the load.
    void PostLoadProcessing(OrmModel::TSingle<OrmModel::CAssociation> association);
    // Found by uid and updated, else got or made between its from and to entities; the result
    // is attached.
    OrmModel::TSingle<OrmModel::CAssociation>
    LoadAssociation(const boost::shared_ptr<Quenta::CXmlElement>& element,
                    OrmModel::TSingle<OrmModel::CModule> module);

private:
    CProjectLoader* m_pLoader;
    Quenta::Orm::IOrmEntityManager* m_pEntityManager;
};

} // namespace XmlSerialization
