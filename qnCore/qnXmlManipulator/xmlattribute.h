// A wrapper over an attribute node.
#pragma once

#include <qnCore/qnXmlManipulator/xmlnode.h>

namespace Quenta {

class CXmlAttribute : public CXmlNode
{
public:
    CXmlAttribute(CXmlManipulator* manipulator, xmlNode* node) : CXmlNode(manipulator, node) {}
    ~CXmlAttribute() override {}

    String::CSmartString<wchar_t> GetValue() const { return GetText(); }
};

} // namespace Quenta
