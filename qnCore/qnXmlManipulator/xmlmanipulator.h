// One XML document: loading, saving, building, validation, XPath and normalization.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmlabstractlist.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quenta {

class CAbstractFile;
class CXmlElement;
class CXmlNode;
class CXmlNamespace;
class CXmlNamespaceList2;
struct exception;

class CXmlManipulator
{
public:
    typedef CXmlAbstractList<boost::shared_ptr<CXmlNode>> NodeList;
    typedef CXmlAbstractList<boost::shared_ptr<CXmlElement>> ElementList;

    CXmlManipulator();
    // Adopts a library document.
    explicit CXmlManipulator(xmlDoc* document);
    ~CXmlManipulator();

    CXmlManipulator(const CXmlManipulator&) = delete;
    CXmlManipulator& operator=(const CXmlManipulator&) = delete;

    xmlDoc* GetDocument() const { return m_pDocument; }
    // Forgets the document without freeing it; lent roots go back first.
    xmlDoc* DetachDocument();
    bool HasDocument() const { return m_pDocument != nullptr; }
    void FreeDocument();
    // Frees this document and takes source's in its place, with the name of its last load;
    // source is left empty.
    void TakeDocumentFrom(CXmlManipulator& source);
    // The runtime version of the XML library, such as "2.9.14".
    static String::CSmartString<char> GetLibraryVersion();

    // One parser context for many loads in a row on one thread: each load is spared setting up
    // a context and its name dictionary. The documents share that dictionary, so they belong to
    // the loading thread until it has done loading with the context.
    class CParserContext
    {
    public:
        CParserContext();
        ~CParserContext();
        CParserContext(const CParserContext&) = delete;
        CParserContext& operator=(const CParserContext&) = delete;

    private:
        friend class CXmlManipulator;
        xmlParserCtxt* m_pContext;
    };

    // Loading: true when a document was built; the old document is freed first.
    bool LoadFromFile(const wchar_t* path);
    bool LoadFromFile(const wchar_t* path, CParserContext& parser);
    bool LoadFromFile(CAbstractFile& file, const wchar_t* name = nullptr);
    bool LoadFromAbstractFile(boost::shared_ptr<CAbstractFile> file, const wchar_t* name = nullptr);
    bool LoadFromBuffer(const String::CSmartString<char>& text, const wchar_t* name = nullptr);
    bool LoadFromString(const String::CSmartString<wchar_t>& text, const wchar_t* name = nullptr);
    bool LoadFromMemory(const char* bytes, int size, const wchar_t* name);

    // Saving: the null text without a document.
    String::CSmartString<char> SaveToBuffer(bool bNoFormatting = false);
    String::CSmartString<wchar_t> SaveToString(bool bNoFormatting = false);
    bool SaveToFile(const wchar_t* path);
    // The same, handing back the bytes written.
    bool SaveToFile(const wchar_t* path, String::CSmartString<char>& written);
    // Names the document as a load of path would: the URL and the stored name.
    void SetFileName(const wchar_t* path);
    // Makes this document the one a load of its saved text from path would give, where that
    // needs no text: elements with attributes alone, names without prefixes, values of characters
    // a read accepts, within the depth a load reads. Then the elements get the lines a read gives
    // them, the document path's name. False leaves it unchanged.
    bool MakeAsReadFrom(const wchar_t* path);

    // Building.
    bool CreateNewDocument(const wchar_t* rootName,
                           boost::shared_ptr<CXmlNamespace> ns = boost::shared_ptr<CXmlNamespace>());
    bool CreateFromElement(CXmlManipulator& source, boost::shared_ptr<CXmlElement> element);
    boost::shared_ptr<CXmlElement> AppendElementCopy(boost::shared_ptr<CXmlElement> parent,
                                                     boost::shared_ptr<CXmlElement> source,
                                                     bool bChildrenOnly);
    // Moves the root element of source to the end of parent's children, sparing the copy. Only
    // between documents that share one parser context's names (this one built empty or read
    // through the same context) and only when the root needs nothing that stays with source
    // (its DTD, its ID table, its record of the xml namespace); false leaves both unchanged.
    bool MoveRootElementFrom(boost::shared_ptr<CXmlElement> parent, CXmlManipulator& source);
    // Lends the root element of source to the end of parent's children, neither copied nor moved
    // for good, so that its names may stay in source's dictionary: source is kept, without its
    // root, until this document is freed, detached or replaced, when the root goes back to it.
    // Only while nothing frees nodes of this document but that (no stripping of blanks), and for
    // a root that needs nothing that stays with source (as for MoveRootElementFrom).
    bool BorrowRootElementFrom(boost::shared_ptr<CXmlElement> parent,
                               boost::shared_ptr<CXmlManipulator> source);
    // Lends the roots of the sources in their order, as BorrowRootElementFrom lends each, up to
    // the first that can't be lent: how many were lent.
    size_t BorrowRootElementsFrom(boost::shared_ptr<CXmlElement> parent,
                                  const std::vector<boost::shared_ptr<CXmlManipulator>>& sources);
    // Moves the children of source's root to the end of this document's root, in their order,
    // their names taken into this document's dictionary; source keeps its root, now empty. Only
    // for a source whose nodes need nothing that stays with it (as for MoveRootElementFrom) and
    // that lends nothing; false when that or a root is missing, with both unchanged. A namespace
    // map that can't be had raises once every child has moved.
    bool AppendRootChildrenFrom(CXmlManipulator& source);
    boost::shared_ptr<CXmlElement> GetRootElement();
    // The deepest nesting of elements, the root counting 1; 0 without a root.
    int GetElementDepth() const;
    // Numbers the elements in document order as XPath's ordering does (which making a
    // stylesheet context does anew on its thread each time), a large document's subtrees below
    // the root counted and numbered side by side.
    void OrderElements();
    // The deepest nesting of elements that a load reads.
    static int GetMaximumParseDepth();
    // With bStored the name given to the last load, else the document's URL.
    String::CSmartString<wchar_t> GetFileName(bool bStored = true) const;

    // Validation and HTML.
    bool ValidateWithSchema(CXmlManipulator& schema);
    bool ValidateWithSchemaFile(const wchar_t* xsdPath);
    static boost::shared_ptr<CXmlManipulator> LoadHtmlFile(const wchar_t* path);
    static boost::shared_ptr<CXmlManipulator> LoadHtmlBuffer(const String::CSmartString<char>& text);

    // XPath over the whole document.
    boost::shared_ptr<NodeList> SelectNodes(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>());
    boost::shared_ptr<ElementList> SelectElements(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>());
    boost::shared_ptr<CXmlNode> SelectSingleNode(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>());
    boost::shared_ptr<CXmlElement> SelectSingleElement(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>());
    // "(NULL)" when nothing is selected.
    String::CSmartString<wchar_t> GetValueByXPath(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>());

    // Canonical form: merged duplicate siblings, sorted attributes and children.
    static bool NormalizeTree(CXmlManipulator* manipulator, bool bMergeAndSort);
    static bool NormalizeFile(const wchar_t* inputPath, const wchar_t* outputPath, bool bMergeAndSort);
    static void NormalizeElement(CXmlManipulator* manipulator, boost::shared_ptr<CXmlElement> element,
                                 int depth, bool bMergeAndSort);
    static void MergeDuplicateChildElements(boost::shared_ptr<CXmlElement> element);
    static void SortAttributes(boost::shared_ptr<CXmlElement> element);
    static void SortChildElements(boost::shared_ptr<CXmlElement> element);

    // Error machinery shared with the XSLT layer.
    [[noreturn]] static void ThrowXmlErrorException(const wchar_t* title, const wchar_t* text,
                                                    const xmlError* record);
    static Quenta::exception CreateXmlErrorException(const wchar_t* title, const wchar_t* text,
                                                     const xmlError* record);
    static void SetPendingXmlError(const wchar_t* title, const wchar_t* text, const xmlError* record);
    static void RaisePendingXmlError();
    static bool HasPendingXmlError();

private:
    bool CheckDiskFile(const wchar_t* path);
    bool Parse(const char* bytes, int size, const wchar_t* name, xmlParserCtxt* reused);

    void ReturnBorrowedRoots();

    struct stBorrowed
    {
        boost::shared_ptr<CXmlManipulator> source;
        xmlNode* root;
    };

    xmlDoc* m_pDocument = nullptr;
    String::CSmartString<wchar_t> m_fileName;
    std::vector<stBorrowed> m_borrowed;
};

} // namespace Quenta
