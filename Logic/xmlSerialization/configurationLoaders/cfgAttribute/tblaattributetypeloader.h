// Reads the attribute types of one configuration section into the tree of attribute types of a
// project configuration; a later section naming the same type adds to it.
#pragma once

#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{

class CTblaAttributeTypeLoader
{
public:
    typedef OrmModel::TSingle<OrmModel::CAttributeType> TAttributeType;

    CTblaAttributeTypeLoader(Quenta::Orm::IOrmEntityManager& entityManager,
                             OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg);

    // Every child element of the section's "attribute-types" elements as a top-level type,
    // then the references of each; answers the top-level types in document order.
    OrmModel::TCollection<OrmModel::CAttributeType>
    LoadAttributeTypes(boost::shared_ptr<Quenta::CXmlElement> root,
                       const String::CSmartString<wchar_t>& sectionPath);
    // One top-level element, then its references.
    TAttributeType LoadAttributeType(boost::shared_ptr<Quenta::CXmlElement> element);

private:
    TAttributeType LoadAttributeTypeElement(const boost::shared_ptr<Quenta::CXmlElement>& element,
                                            TAttributeType parent);
    void LoadInheritedBase(const boost::shared_ptr<Quenta::CXmlElement>& element,
                           TAttributeType& type, const String::CSmartString<wchar_t>& inherit);
    void LoadAttributeTypeSettings(const boost::shared_ptr<Quenta::CXmlElement>& element,
                                   TAttributeType& type);
    void ConsolidateDataType(String::CSmartString<wchar_t>& classText,
                             String::CSmartString<wchar_t>& typeText,
                             const boost::shared_ptr<Quenta::CXmlElement>& element);
    bool ValidateAttributeSettings(TAttributeType& type,
                                   const String::CSmartString<wchar_t>& classText,
                                   const String::CSmartString<wchar_t>& typeText);
    void TestAndFillReferredAttributes(TAttributeType type);
    void TestAndFillReferredAttribute(TAttributeType& type);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::TSingle<OrmModel::CProjectCfg> m_projectCfg;
};

} // namespace XmlSerialization
