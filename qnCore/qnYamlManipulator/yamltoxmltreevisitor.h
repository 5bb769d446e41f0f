// Builds the XML form of a YAML document.
#pragma once

#include <qnCore/qnYamlManipulator/yamltreevisitor.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlManipulator;
class CXmlElement;
class CXmlNamespace;

// The namespace of the XML form's elements.
extern const wchar_t* const kYamlNamespaceUri;

// A walk must begin with VisitDocument(true): until then there is no current element, and calls
// that add to the tree answer false. Each call that opens an element needs its closing call, or
// later nodes land too deep.
class qnYamlToXmlTreeVisitor : public qnYamlTreeVisitor
{
public:
    qnYamlToXmlTreeVisitor(CXmlManipulator& target, bool bColonAsValue);
    ~qnYamlToXmlTreeVisitor() override;

    bool VisitDocument(bool bStart) override;
    bool VisitMap(const YAML::Node& node, bool bStart) override;
    bool VisitMapEntry(const YAML::Node& key, const char* keyText, bool bStart) override;
    bool VisitSequence(const YAML::Node& node, bool bStart) override;
    bool VisitSequenceItem(const YAML::Node& sequence, bool bStart) override;
    bool VisitScalar(const YAML::Node& node, const char* value) override;
    bool VisitNull(const YAML::Node& node) override;

private:
    bool Enter(const wchar_t* name);
    bool Leave();

    // Held by reference, so the target must outlive the visitor.
    CXmlManipulator& m_target;
    boost::shared_ptr<CXmlElement> m_current;
    boost::shared_ptr<CXmlNamespace> m_namespace;
    // Whether a key is split at its first colon into name and text.
    bool m_bColonAsValue;
};

} // namespace Quenta
