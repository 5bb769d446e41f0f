// The visitor of the YAML node walk; every default does nothing and answers true.
#pragma once

namespace YAML {
class Node;
}

namespace Quenta {

class qnYamlTreeVisitor
{
public:
    virtual ~qnYamlTreeVisitor() {}
    virtual bool VisitDocument(bool bStart) { return true; }
    virtual bool VisitMap(const YAML::Node& node, bool bStart) { return true; }
    virtual bool VisitMapEntry(const YAML::Node& key, const char* keyText, bool bStart) { return true; }
    virtual bool VisitSequence(const YAML::Node& node, bool bStart) { return true; }
    virtual bool VisitSequenceItem(const YAML::Node& sequence, bool bStart) { return true; }
    virtual bool VisitScalar(const YAML::Node& node, const char* value) { return true; }
    virtual bool VisitNull(const YAML::Node& node) { return true; }

    int depth = 0;
};

} // namespace Quenta
