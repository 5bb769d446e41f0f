/*
 * Walks a YAML node tree and its XML form depth first, reports what it meets to a visitor, and
 * chains both walks to rewrite a YAML file. Maps and sequences are reported before and after their
 * children; a visitor that answers false stops the walk, and containers still open then get no
 * closing call. The rewrite turns the parsed YAML into an XML document, normalizes that, and has a
 * second visitor collect the YAML text that is written out.
 */
#include <qnCore/qnYamlManipulator/yamlwalker.h>

#include <qnCore/qnYamlManipulator/yamlelement.h>
#include <qnCore/qnYamlManipulator/yamlinxmltoyamlwrittervisitor.h>
#include <qnCore/qnYamlManipulator/yamlmanipulator.h>
#include <qnCore/qnYamlManipulator/yamltoxmltreevisitor.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <yaml-cpp/yaml.h>

#include <string>

namespace Quenta {

namespace {

// Calls itself for every nested node, so stack use grows with the document's depth. An undefined
// node is reported as null.
bool WalkNode(qnYamlTreeVisitor& visitor, const YAML::Node& node)
{
    if (!node.IsDefined() || node.IsNull())
        return visitor.VisitNull(node);
    if (node.IsScalar())
        return visitor.VisitScalar(node, node.Scalar().c_str());
    if (node.IsSequence()) {
        if (!visitor.VisitSequence(node, true))
            return false;
        for (YAML::const_iterator it = node.begin(); it != node.end(); ++it) {
            if (!visitor.VisitSequenceItem(node, true))
                return false;
            // The depth is raised only around the child's own walk and lowered before the result
            // is tested, so it has its old value again even when the walk stops.
            ++visitor.depth;
            const bool bOk = WalkNode(visitor, *it);
            --visitor.depth;
            if (!bOk || !visitor.VisitSequenceItem(node, false))
                return false;
        }
        return visitor.VisitSequence(node, false);
    }
    if (node.IsMap()) {
        if (!visitor.VisitMap(node, true))
            return false;
        for (YAML::const_iterator it = node.begin(); it != node.end(); ++it) {
            const YAML::Node key = it->first;
            const YAML::Node value = it->second;
            if (!key.IsDefined() || !value.IsDefined())
                return false;
            // A key that is no scalar is reported with an empty text, though the visitor still
            // gets its node. The string must live until the closing call, which receives the same
            // pointer.
            const std::string keyText = key.IsScalar() ? key.Scalar() : std::string();
            if (!visitor.VisitMapEntry(key, keyText.c_str(), true))
                return false;
            ++visitor.depth;
            const bool bOk = WalkNode(visitor, value);
            --visitor.depth;
            if (!bOk || !visitor.VisitMapEntry(key, keyText.c_str(), false))
                return false;
        }
        return visitor.VisitMap(node, false);
    }
    return visitor.VisitNull(node);
}

std::wstring LocalName(const boost::shared_ptr<CXmlElement>& element)
{
    return element->GetName().c_str();
}

bool WalkElement(qnYamlInXmlTreeVisitor& visitor, const boost::shared_ptr<CXmlElement>& element)
{
    const std::wstring name = LocalName(element);
    // Taken before the visit, so the opening and closing calls agree on whether this is a map
    // element even if the visitor changes the tree.
    const bool bHasChildren = element->HasChildElements();
    bool bOk = false;
    if (name == L"YAML")
        bOk = visitor.VisitDocument(element, true);
    else if (name == L"element" && bHasChildren)
        bOk = visitor.VisitMapElement(element, true);
    else if (name == L"element")
        bOk = visitor.VisitValueElement(element);
    else if (name == L"sequence")
        bOk = visitor.VisitSequence(element, true);
    else if (name == L"item")
        bOk = visitor.VisitItem(element, true);
    // An element with any other name leaves bOk false and so stops the walk.
    if (!bOk)
        return false;
    unsigned int position = 0;
    for (boost::shared_ptr<CXmlElement> child = element->GetFirstChildElement(); child;
         child = child->GetNextSiblingElement(), ++position) {
        // Set anew before each child, since the walk of the previous child may have overwritten it
        // with the positions of its own children.
        visitor.index = position;
        ++visitor.level;
        const bool bChild = WalkElement(visitor, child);
        --visitor.level;
        if (!bChild)
            return false;
    }
    if (name == L"YAML")
        return visitor.VisitDocument(element, false);
    if (name == L"element")
        return bHasChildren ? visitor.VisitMapElement(element, false) : true;
    if (name == L"sequence")
        return visitor.VisitSequence(element, false);
    return visitor.VisitItem(element, false);
}

} // namespace

bool WalkYamlDocument(qnYamlTreeVisitor& visitor, CYamlManipulator& manipulator)
{
    boost::shared_ptr<CYamlElement> root = manipulator.GetRootElement();
    visitor.VisitDocument(true);
    const bool bOk = WalkNode(visitor, *root->GetYamlNode());
    // The visitor gets this closing call even after a stopped walk; the result is that of the node
    // walk alone.
    visitor.VisitDocument(false);
    return bOk;
}

bool WalkYamlInXmlDocument(qnYamlInXmlTreeVisitor& visitor, CXmlManipulator& document)
{
    boost::shared_ptr<CXmlElement> root = document.GetRootElement();
    if (!root)
        return false;
    return WalkElement(visitor, root);
}

bool NormalizeYamlFile(const wchar_t* yamlPath, const wchar_t* outputPath)
{
    CYamlManipulator yaml;
    yaml.LoadFromFile(yamlPath);
    CXmlManipulator xml;
    qnYamlToXmlTreeVisitor builder(xml, true);
    WalkYamlDocument(builder, yaml);
    CXmlManipulator::NormalizeTree(&xml, true);
    qnYamlInXmlToYamlWritterVisitor writer;
    WalkYamlInXmlDocument(writer, xml);
    // Written whole through a temporary file: a failed write leaves the old file and raises.
    const CFilePath target(outputPath);
    CDirectoryHelper::CreateDirectories(target.GetParentPath());
    return CFileHelper::WriteBufferToFile(target, String::ConvertToNarrow(writer.GetYamlText(), "UTF-8"));
}

} // namespace Quenta
