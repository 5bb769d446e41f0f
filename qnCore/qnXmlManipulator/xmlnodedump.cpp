#include <qnCore/qnXmlManipulator/xmlnodedump.h>

#include <libxml/tree.h>

namespace Quenta
{

namespace
{

void AppendNodes(const xmlNode* node, std::string& out)
{
    for (; node != nullptr; node = node->next) {
        out += std::to_string(node->type) + ":";
        if (node->name != nullptr)
            out += reinterpret_cast<const char*>(node->name);
        out += "@" + std::to_string(node->line);
        if (node->ns != nullptr || node->nsDef != nullptr)
            out += " ns";
        if (node->type == XML_TEXT_NODE && node->content != nullptr)
            out += std::string(" '") + reinterpret_cast<const char*>(node->content) + "'";
        for (const xmlAttr* attribute = node->properties; attribute != nullptr;
             attribute = attribute->next) {
            out += std::string(" ") + reinterpret_cast<const char*>(attribute->name) + "=";
            xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
            out += std::string("'") + (value != nullptr ? reinterpret_cast<char*>(value) : "") +
                   "'" + std::to_string(attribute->children != nullptr);
            xmlFree(value);
        }
        out += "(";
        AppendNodes(node->children, out);
        out += ")";
    }
}

} // namespace

std::string DumpXmlNodes(const _xmlNode* first)
{
    std::string out;
    AppendNodes(first, out);
    return out;
}

} // namespace Quenta
