// A wrapper over a text node.
#pragma once

#include <qnCore/qnXmlManipulator/xmlnode.h>

namespace Quenta {

class CXmlText : public CXmlNode
{
public:
    CXmlText(CXmlManipulator* manipulator, xmlNode* node) : CXmlNode(manipulator, node) {}
    ~CXmlText() override {}
};

} // namespace Quenta
