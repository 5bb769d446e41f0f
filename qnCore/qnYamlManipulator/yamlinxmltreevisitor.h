// The visitor of the walk over the XML form of YAML; every default answers true.
#pragma once

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlElement;

class qnYamlInXmlTreeVisitor
{
public:
    virtual ~qnYamlInXmlTreeVisitor() {}
    virtual bool VisitDocument(boost::shared_ptr<CXmlElement> root, bool bStart) { return true; }
    virtual bool VisitSequence(boost::shared_ptr<CXmlElement> sequence, bool bStart) { return true; }
    virtual bool VisitItem(boost::shared_ptr<CXmlElement> item, bool bStart) { return true; }
    virtual bool VisitMapElement(boost::shared_ptr<CXmlElement> entry, bool bStart) { return true; }
    virtual bool VisitValueElement(boost::shared_ptr<CXmlElement> entry) { return true; }

    int level = 0;
    unsigned int index = 0;
};

} // namespace Quenta
