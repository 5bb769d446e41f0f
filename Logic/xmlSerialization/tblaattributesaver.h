// Writes the ORM-attribute tree of a model object as an "orm-attributes" element, in the form
// the attribute loader reads back.
#pragma once

#include <OrmModel/ormAttribute/attribute.h>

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

class CTblaAttributeSaver
{
public:
    typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    // bSort reads the children from the store, ordered by key or id, instead of from memory;
    // bTypeInfo writes each type's class, type, kinds, export tag and section too.
    CTblaAttributeSaver(Quenta::Orm::IOrmEntityManager& entityManager, bool bSort, bool bTypeInfo);

    // An "orm-attributes" child of the element with the root's children; none when the root
    // has no children.
    void SaveAttributes(TElement element, TAttribute rootAttribute);
    // One "attribute" element per child of the attribute, recursively.
    void SaveAttributesChilds(const TElement& element, TAttribute attribute);
    // The XML attributes and the text of one attribute's element.
    void SaveAttributeHelper(const TElement& element, TAttribute attribute);

private:
    Quenta::Orm::IOrmEntityManager& m_entityManager;
    bool m_bSort;
    bool m_bTypeInfo;
};

} // namespace XmlSerialization
