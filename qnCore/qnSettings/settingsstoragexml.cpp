/*
 * Keeps settings in an XML document where each key segment is an element: /a/b is the element b
 * inside a, below the root, and the value is the element's own text. The constructor loads the
 * file or creates it; after that, reads and writes work on the document in memory. Lookups by key
 * go through KeySegments and FindElement. Changes set m_bModified, and Flush then writes them to
 * the file.
 */
#include <qnCore/qnSettings/settingsstoragexml.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/stringtokenizer.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace Quenta {

namespace {

// The non-empty segments of a key; a segment that is no XML name would make a file that
// cannot be loaded again, so it is refused.
std::vector<String::CSmartString<wchar_t>> KeySegments(const String::CSmartString<wchar_t>& key)
{
    std::vector<String::CSmartString<wchar_t>> segments;
    if (key.IsNullOrEmpty())
        return segments;
    std::wstring text = key.c_str();
    std::wstring::size_type start = 0;
    // Example: /a//b splits into an empty part, a, another empty part and b; only a and b stay. At
    // the last part end is text.size(), so start passes it and the loop ends.
    while (start <= text.size()) {
        std::wstring::size_type end = text.find(L'/', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring segment = text.substr(start, end - start);
        if (!segment.empty() && segment != L"(NULL)") {
            const std::string utf8 = String::ConvertToStdString(segment.c_str());
            // xmlValidateName answers 0 for a valid name and lets a colon through, which XML
            // namespaces read as the end of a prefix; hence the second test.
            if (xmlValidateName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) != 0 ||
                segment.find(L':') != std::wstring::npos) {
                Quenta::exception e(true);
                e << Quenta::MakeErrorMessage(L"Invalid settings key [%ts]: [%ts] is not a valid element name",
                                              key.c_str(), segment.c_str());
                QN_THROW(e);
            }
            segments.push_back(String::CSmartString<wchar_t>(segment.c_str()));
        }
        start = end + 1;
    }
    return segments;
}

// The element's own text: its text children, not the text of the keys below it.
std::string OwnText(xmlNode* node)
{
    std::string text;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            text += reinterpret_cast<const char*>(child->content);
    }
    return text;
}

// Replaces only the element's own text; the child keys of a group stay.
void SetOwnText(xmlNode* node, const std::string& text)
{
    for (xmlNode* child = node->children; child != nullptr;) {
        // Taken first, because child may be freed below.
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    if (text.empty())
        return;
    // Takes the text as it is; an ampersand in it is escaped when the document is saved.
    xmlNode* added = xmlNewDocTextLen(node->doc, reinterpret_cast<const xmlChar*>(text.data()),
                                      static_cast<int>(text.size()));
    if (node->children != nullptr)
        xmlAddPrevSibling(node->children, added);
    else
        xmlAddChild(node, added);
}

} // namespace

CSettingsStorageXml::CSettingsStorageXml(String::CSmartString<wchar_t> path,
                                         String::CSmartString<wchar_t> rootName)
    : m_rootName(rootName), m_filePath(path)
{
    if (CFileHelper::FileExists(m_filePath)) {
        try {
            m_document.LoadFromFile(m_filePath.c_str());
        } catch (Quenta::exception& e) {
            e << Quenta::errinfo_message_caller(String::CSmartString<wchar_t>(L"Error loading XML configuration"));
            throw Quenta::exception(e);
        }
    } else {
        CDirectoryHelper::CreateDirectories(m_filePath.GetParentPath());
        // The root name counts for a new document; a loaded one keeps its own root.
        m_document.CreateNewDocument(m_rootName.c_str());
        m_document.SaveToFile(m_filePath.c_str());
    }
}

// Saves nothing: changes since the last Flush are gone unless the owner flushes before, as the
// CSettings destructor does for entries that are not read-only.
CSettingsStorageXml::~CSettingsStorageXml() {}

boost::shared_ptr<CXmlElement> CSettingsStorageXml::FindElement(const TString& key, bool bCreate)
{
    // Example: with only a in the document, /a/b answers null, or with bCreate keeps a and adds b
    // to it. A key without segments gives the root.
    const std::vector<String::CSmartString<wchar_t>> segments = KeySegments(key);
    boost::shared_ptr<CXmlElement> current = m_document.GetRootElement();
    for (const String::CSmartString<wchar_t>& segment : segments) {
        if (!current)
            return current;
        boost::shared_ptr<CXmlElement> child = current->GetFirstChildElement(segment.c_str(), true);
        if (!child) {
            if (!bCreate)
                return child;
            child = current->AddChildElement(segment.c_str(), String::CSmartString<wchar_t>());
            // A new key is a change even when its value is the empty text it starts with.
            m_bModified = true;
        }
        current = child;
    }
    return current;
}

void CSettingsStorageXml::Clear()
{
    boost::shared_ptr<CXmlElement> root = m_document.GetRootElement();
    if (root)
        root->RemoveAllChildren();
    m_bModified = true;
}

bool CSettingsStorageXml::HasValue(const TString& key)
{
    // An element that only groups other keys counts as well: with /a/b set, /a has a value.
    return static_cast<bool>(FindElement(key, false));
}

ISettingsStorage::TString CSettingsStorageXml::GetValue(const TString& key, bool& found)
{
    boost::shared_ptr<CXmlElement> element = FindElement(key, false);
    found = static_cast<bool>(element);
    if (!element)
        return TString(static_cast<const wchar_t*>(nullptr));
    return element->GetText();
}

void CSettingsStorageXml::SetValue(const TString& key, const TString& value)
{
    boost::shared_ptr<CXmlElement> element = FindElement(key, true);
    if (!element)
        return;
    const std::string text = value.IsNull() ? std::string() : String::ConvertToStdString(value);
    // An equal text leaves the flag alone, so Flush need not write the file.
    if (OwnText(element->GetXmlNode()) != text) {
        SetOwnText(element->GetXmlNode(), text);
        m_bModified = true;
    }
}

void CSettingsStorageXml::RemoveValue(const TString& key)
{
    // A key such as / has no segments and would name the root, which later keys need as their
    // starting point.
    if (KeySegments(key).empty()) {
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Can't remove the root element of the XML settings [%ts]",
                                      m_filePath.c_str());
        QN_THROW(e);
    }
    boost::shared_ptr<CXmlElement> element = FindElement(key, false);
    if (!element)
        return;
    element->Remove();
    m_bModified = true;
}

void CSettingsStorageXml::Flush()
{
    if (!m_bModified)
        return;
    m_document.SaveToFile(m_filePath.c_str());
    // Cleared only after the save, so that a save that throws is tried again by the next Flush.
    m_bModified = false;
}

void CSettingsStorageXml::ListKeys(TKeySet& keys)
{
    // Selects elements without child elements, so a group is not listed, even if it has a text of
    // its own.
    boost::shared_ptr<CXmlManipulator::NodeList> nodes = m_document.SelectNodes(L"//*[count(child::*) = 0]");
    for (CXmlManipulator::NodeList::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        boost::shared_ptr<CXmlElement> element = (*it)->MakeElement();
        String::CSmartString<wchar_t> path = GetElementPath(element);
        // CSettings puts these keys in one set with the absolute ones it records, so the leading
        // slash must be there.
        if (path.IsEmpty() || path.c_str()[0] != L'/') {
            String::CSmartString<wchar_t> absolute(L"/");
            absolute.Append(path.c_str());
            path = absolute;
        }
        keys.insert(path);
    }
}

} // namespace Quenta
