// The element form of a YAML node, as the walk starts from it.
#pragma once

#include <qnCore/qnYamlManipulator/yamlnode.h>

namespace Quenta {

class CYamlElement : public CYamlNode
{
public:
    CYamlElement(const YAML::Node* node, CYamlManipulator* manipulator) : CYamlNode(node, manipulator) {}
    ~CYamlElement() override {}
};

} // namespace Quenta
