// A node of a parsed YAML document, valid while its manipulator keeps the document.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace YAML {
class Node;
}

namespace Quenta {

class CYamlManipulator;

class CYamlNode
{
public:
    CYamlNode(const YAML::Node* node, CYamlManipulator* manipulator) : m_pNode(node), m_pManipulator(manipulator) {}
    virtual ~CYamlNode() {}

    const YAML::Node* GetYamlNode() const { return m_pNode; }
    CYamlManipulator* GetManipulator() const { return m_pManipulator; }
    // A scalar's text; "(NULL)" without a node; a node that is no scalar raises the parser's error.
    String::CSmartString<wchar_t> GetText() const;

protected:
    const YAML::Node* m_pNode;
    CYamlManipulator* m_pManipulator;
};

} // namespace Quenta
