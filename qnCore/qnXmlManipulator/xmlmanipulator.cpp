#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/regularfileread.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnParalelExecution/workers.h>

#include <libxml/HTMLparser.h>
#include <libxml/dict.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>


namespace Quenta {

using XmlManipulatorInternals::FromUtf8;
using XmlManipulatorInternals::ToUtf8;

namespace {

typedef boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>> HeaderInfo;
typedef boost::error_info<Quenta::tag_location, String::CSmartString<wchar_t>> LocationInfo;
typedef boost::error_info<Quenta::tag_message_trace, String::CSmartString<wchar_t>> TraceInfo;

// Documents come from outside: no network, no entity substitution, no DTD loading.
const int kParseOptions = XML_PARSE_NONET;

// The longest text node or attribute value a read keeps. The parser refuses a document once it
// looks ahead more than XML_MAX_LOOKUP_LIMIT (10,000,000 bytes) past the last point it let go
// of, and a text of nearly that length fails or passes by what follows it: the same text that
// ends its own file passes, and fails inside the intermediate document of an import. Every read
// refuses it, with room for the markup a later document puts around it; the YAML reader's
// longest scalar is the same.
const size_t kMaximumTextLength = 8 * 1024 * 1024;

// Files up to this size are read, not mapped: unmapping a file interrupts every core that runs
// one of our threads to flush its TLB, which costs more than copying a few megabytes.
const long kMaximumReadSize = 16 * 1024 * 1024;

// The whole file in bytes; false leaves the file to the mapping, which reports what is wrong
// with it.
bool ReadWholeFile(const wchar_t* path, std::string& bytes)
{
    CFilePath name;
    name.SetPath(path, false);
    const long size = CFileHelper::GetFileSize(name);
    return size > 0 && size <= kMaximumReadSize &&
           ReadRegularFile(name.GetNativePath(false), -1, bytes);
}

const wchar_t* OrNull(const wchar_t* text)
{
    return text != nullptr ? text : L"(NULL)";
}

std::string LibraryText(const char* text)
{
    return text != nullptr ? std::string(text) : std::string("(NULL)");
}

const char* LevelName(int level)
{
    switch (level) {
    case XML_ERR_FATAL:
        return "FATAL";
    case XML_ERR_ERROR:
        return "ERROR";
    case XML_ERR_WARNING:
        return "WARNING";
    default:
        return "NONE";
    }
}

std::string NumberText(int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    return buffer;
}

struct stCollectedBytes {
    std::vector<std::string> blocks;
    // A failure to take memory, held until libxml2 has returned: nothing unwinds through it.
    bool bOutOfMemory = false;
};

// xmlSaveToIO's writer: appends to the blocks, each filled before the next starts. The first
// grows as a string does, so that a small document takes no large block.
int CollectBytes(void* context, const char* bytes, int size)
{
    const std::size_t kBlock = 1 << 20;
    auto& collected = *static_cast<stCollectedBytes*>(context);
    std::vector<std::string>& blocks = collected.blocks;
    try {
        for (int done = 0; done < size;) {
            if (blocks.empty()) {
                blocks.emplace_back();
            } else if (blocks.back().size() == kBlock) {
                blocks.emplace_back();
                blocks.back().reserve(kBlock);
            }
            std::string& block = blocks.back();
            const int part = static_cast<int>(std::min<std::size_t>(
                kBlock - block.size(), static_cast<std::size_t>(size - done)));
            block.append(bytes + done, static_cast<std::size_t>(part));
            done += part;
        }
    } catch (const std::bad_alloc&) {
        collected.bOutOfMemory = true;
        return -1;
    }
    return size;
}

bool WriteBytes(const wchar_t* path, const char* bytes, size_t size)
{
    const Quenta::CFilePath file(path);
    // Our own temporary files hold intermediate documents only: no durable replace for them.
    if (Quenta::CTemporaryFile::IsOwnedTemporaryFile(file)) {
        Quenta::CFileHelper::WriteScratchFile(file, bytes, static_cast<unsigned int>(size));
        return true;
    }
    Quenta::CDirectoryHelper::CreateDirectories(file.GetParentPath());
    Quenta::CFileHelper::WriteBufferToFile(file, bytes, static_cast<unsigned int>(size));
    return true;
}

struct stUnreadable {
    const xmlNode* node = nullptr;
    std::string message;
};

// The line of a node, or of the element that holds the attribute it belongs to.
int LineOf(const xmlNode* node)
{
    while (node != nullptr) {
        // An attribute has no line of its own.
        if (node->type == XML_ATTRIBUTE_NODE) {
            node = reinterpret_cast<const xmlAttr*>(node)->parent;
            continue;
        }
        if (node->type == XML_ELEMENT_NODE || node->line != 0)
            return static_cast<int>(node->line);
        node = node->parent;
    }
    return 0;
}

// Whether no later read of a text that holds this node as it is could give it back, and why.
// Nothing but the document's own DTD declares an entity, and no document made of this one
// carries that DTD: the reference would be undefined there.
bool IsUnreadable(const xmlNode* node, bool bLengths, stUnreadable& found)
{
    if (node->type == XML_ENTITY_REF_NODE) {
        found.node = node;
        found.message = "Entity '" + LibraryText(reinterpret_cast<const char*>(node->name)) +
                        "' is not expanded: only the predefined entities and character "
                        "references are read\n";
        return true;
    }
    if (!bLengths || (node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE) ||
        node->content == nullptr)
        return false;
    const size_t length = std::strlen(reinterpret_cast<const char*>(node->content));
    if (length <= kMaximumTextLength)
        return false;
    found.node = node;
    found.message = "A text holds " + std::to_string(length) + " bytes, more than the limit of " +
                    std::to_string(kMaximumTextLength) + "\n";
    return true;
}

// The first node of the document, in document order, that IsUnreadable finds; walked without
// recursion. Entity references exist only below a DTD, and a text in UTF-8 takes at most twice
// the bytes of the input (Latin-1).
bool FindUnreadable(const xmlDoc* document, size_t inputSize, stUnreadable& found)
{
    const bool bEntities = document->intSubset != nullptr || document->extSubset != nullptr;
    const bool bLengths = inputSize > kMaximumTextLength / 2;
    if (!bEntities && !bLengths)
        return false;
    const xmlNode* node = document->children;
    while (node != nullptr) {
        if (IsUnreadable(node, bLengths, found))
            return true;
        if (node->type == XML_ELEMENT_NODE) {
            for (const xmlAttr* attribute = node->properties; attribute != nullptr;
                 attribute = attribute->next) {
                for (const xmlNode* value = attribute->children; value != nullptr;
                     value = value->next) {
                    if (IsUnreadable(value, bLengths, found))
                        return true;
                }
            }
            if (node->children != nullptr) {
                node = node->children;
                continue;
            }
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node != nullptr && node->type != XML_ELEMENT_NODE)
                node = nullptr;
        }
        if (node != nullptr)
            node = node->next;
    }
    return false;
}

// The refusal as the parser reports what it refuses, with the line in the read text; it points
// into found and url.
xmlError UnreadableRecord(const stUnreadable& found, const std::string& url)
{
    xmlError record;
    std::memset(&record, 0, sizeof(record));
    record.domain = XML_FROM_PARSER;
    record.code = XML_ERR_USER_STOP;
    record.level = XML_ERR_FATAL;
    record.message = const_cast<char*>(found.message.c_str());
    record.file = const_cast<char*>(url.c_str());
    record.line = LineOf(found.node);
    return record;
}

} // namespace

CXmlManipulator::CXmlManipulator() : m_fileName(L"")
{
    CXmlEnvironment::Instance();
}

CXmlManipulator::CXmlManipulator(xmlDoc* document) : m_pDocument(document), m_fileName(L"")
{
    CXmlEnvironment::Instance();
}

CXmlManipulator::~CXmlManipulator()
{
    FreeDocument();
}

xmlDoc* CXmlManipulator::DetachDocument()
{
    ReturnBorrowedRoots();
    xmlDoc* document = m_pDocument;
    m_pDocument = nullptr;
    return document;
}

namespace {

// Calls each with 0 .. count - 1, shared out between workers where every worker gets at least
// itemsPerWorker items, else on this thread in order.
// Set on the workers of ForEachShared, so that what they call shares out nothing again.
thread_local bool tbSharing = false;

void ForEachShared(size_t count, size_t itemsPerWorker, const std::function<void(size_t)>& each)
{
    const unsigned workers = tbSharing ? 1u : WorkerCount(0, count / itemsPerWorker);
    if (workers < 2) {
        for (size_t i = 0; i < count; ++i)
            each(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&](unsigned) {
        const bool bWasSharing = tbSharing;
        tbSharing = true;
        for (size_t i = next++; i < count; i = next++)
            each(i);
        tbSharing = bWasSharing;
    };
    try {
        RunWorkers(workers, work, work);
    } catch (const std::bad_alloc&) {
        // No room to start the workers: this thread takes every item.
        work(0);
    }
}

// Roots are shared out one by one: a few lent roots may be whole parts of a document.
constexpr size_t kRootsPerWorker = 1;

// Below this many subtrees below the root each, a document is walked whole on this thread.
constexpr size_t kSubtreesPerWorker = 64;

} // namespace

void CXmlManipulator::ReturnBorrowedRoots()
{
    if (m_borrowed.empty())
        return;
    std::vector<stBorrowed> borrowed;
    borrowed.swap(m_borrowed);
    for (auto it = borrowed.rbegin(); it != borrowed.rend(); ++it)
        xmlUnlinkNode(it->root);
    // Each to the document it came from, which names its nodes again, and which goes with them
    // where nothing else holds it: every source is a document of its own, so they are dealt
    // with side by side.
    ForEachShared(borrowed.size(), kRootsPerWorker, [&](size_t i) {
        xmlDocSetRootElement(borrowed[i].source->m_pDocument, borrowed[i].root);
        borrowed[i].source.reset();
    });
}

namespace {

// Frees the nodes below the root of a large document side by side, each share its own
// subtrees: freeing reads no more of the document than its names' dictionary, unless IDs are
// recorded, which stay on this thread.
void FreeSubtreesInShares(xmlDoc* document)
{
    xmlNode* root = xmlDocGetRootElement(document);
    if (root == nullptr || document->ids != nullptr || document->refs != nullptr)
        return;
    std::vector<xmlNode*> children;
    try {
        for (xmlNode* child = root->children; child != nullptr; child = child->next)
            children.push_back(child);
    } catch (const std::bad_alloc&) {
        // No room for the list: the document goes whole.
        return;
    }
    if (tbSharing || WorkerCount(0, children.size() / kSubtreesPerWorker) < 2)
        return;
    root->children = root->last = nullptr;
    ForEachShared(children.size(), kSubtreesPerWorker,
                  [&](size_t i) { xmlFreeNode(children[i]); });
}

} // namespace

void CXmlManipulator::FreeDocument()
{
    ReturnBorrowedRoots();
    if (m_pDocument != nullptr) {
        FreeSubtreesInShares(m_pDocument);
        xmlFreeDoc(m_pDocument);
        m_pDocument = nullptr;
    }
}

void CXmlManipulator::TakeDocumentFrom(CXmlManipulator& source)
{
    if (&source == this)
        return;
    FreeDocument();
    m_pDocument = source.DetachDocument();
    m_fileName = source.m_fileName;
}

String::CSmartString<char> CXmlManipulator::GetLibraryVersion()
{
    // xmlParserVersion is "20914" for 2.9.14.
    const int version = std::atoi(xmlParserVersion);
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%d.%d", version / 10000, (version / 100) % 100,
                  version % 100);
    return String::CSmartString<char>(text);
}

bool CXmlManipulator::CheckDiskFile(const wchar_t* path)
{
    if (path == nullptr || !Quenta::CFileHelper::FileExists(Quenta::CFilePath(path))) {
        Quenta::exception e(true);
        e << HeaderInfo(String::CSmartString<wchar_t>(L"File not found"));
        e << Quenta::MakeErrorMessage(L"Error loading XML file [%ts], file not found", OrNull(path));
        QN_THROW(e);
    }
    if (Quenta::CFileHelper::GetFileSize(Quenta::CFilePath(path)) == 0) {
        Quenta::exception e(true);
        e << HeaderInfo(String::CSmartString<wchar_t>(L"File is empty"));
        e << Quenta::MakeErrorMessage(L"Error loading XML file [%ts], file is empty", path);
        QN_THROW(e);
    }
    return true;
}

CXmlManipulator::CParserContext::CParserContext() : m_pContext(nullptr)
{
    CXmlEnvironment::Instance();
}

CXmlManipulator::CParserContext::~CParserContext()
{
    if (m_pContext != nullptr)
        xmlFreeParserCtxt(m_pContext);
}

bool CXmlManipulator::LoadFromFile(const wchar_t* path)
{
    CheckDiskFile(path);
    std::string bytes;
    if (ReadWholeFile(path, bytes))
        return LoadFromMemory(bytes.data(), static_cast<int>(bytes.size()), path);
    Quenta::CMemoryMappedFile mapping(path);
    return LoadFromMemory(mapping.GetCurrentData(), static_cast<int>(mapping.GetSize()), path);
}

bool CXmlManipulator::LoadFromFile(const wchar_t* path, CParserContext& parser)
{
    CheckDiskFile(path);
    std::string bytes;
    std::unique_ptr<Quenta::CMemoryMappedFile> mapping;
    if (!ReadWholeFile(path, bytes))
        mapping.reset(new Quenta::CMemoryMappedFile(path));
    if (parser.m_pContext == nullptr) {
        parser.m_pContext = xmlNewParserCtxt();
        if (parser.m_pContext == nullptr)
            ThrowXmlErrorException(L"XmlManipulator error", L"Failed to allocate parser context\n",
                                   nullptr);
    }
    if (mapping)
        return Parse(mapping->GetCurrentData(), static_cast<int>(mapping->GetSize()), path,
                     parser.m_pContext);
    return Parse(bytes.data(), static_cast<int>(bytes.size()), path, parser.m_pContext);
}

bool CXmlManipulator::LoadFromFile(CAbstractFile& file, const wchar_t* name)
{
    if (!file.IsOpen()) {
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Can't load XmlManipulator from not opened AbstractFile");
        QN_THROW(e);
    }
    const Quenta::CFilePath fileName = file.GetFileName();
    const wchar_t* documentName = (name == nullptr || *name == 0) ? fileName.c_str() : name;
    const char* data = nullptr;
    const unsigned int size = file.ReadDirect(data, file.GetSize());
    return LoadFromMemory(data, static_cast<int>(size), documentName);
}

bool CXmlManipulator::LoadFromAbstractFile(boost::shared_ptr<CAbstractFile> file, const wchar_t* name)
{
    if (!file) {
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Can't load XmlManipulator from not opened AbstractFile");
        QN_THROW(e);
    }
    return LoadFromFile(*file, name);
}

bool CXmlManipulator::LoadFromBuffer(const String::CSmartString<char>& text, const wchar_t* name)
{
    return LoadFromMemory(text.c_str(), text.GetLength(), name);
}

bool CXmlManipulator::LoadFromString(const String::CSmartString<wchar_t>& text, const wchar_t* name)
{
    const std::string bytes = ToUtf8(text);
    return LoadFromMemory(bytes.c_str(), static_cast<int>(bytes.size()), name);
}

bool CXmlManipulator::LoadFromMemory(const char* bytes, int size, const wchar_t* name)
{
    return Parse(bytes, size, name, nullptr);
}

bool CXmlManipulator::Parse(const char* bytes, int size, const wchar_t* name, xmlParserCtxt* reused)
{
    CXmlEnvironment& environment = CXmlEnvironment::Instance();
    const CXmlEnvironment::CErrorScope errors;
    FreeDocument();
    xmlParserCtxt* context = reused != nullptr ? reused : xmlNewParserCtxt();
    if (context == nullptr)
        ThrowXmlErrorException(L"XmlManipulator error", L"Failed to allocate parser context\n", nullptr);
    xmlSetStructuredErrorFunc(context, &CXmlEnvironment::OnStructuredError);
    m_fileName = String::CSmartString<wchar_t>(name);
    const std::string url = name != nullptr ? ToUtf8(name) : std::string("(NULL)");
    // Our own intermediate documents are read whatever their size: a stylesheet may join the
    // texts of many files into one longer than the parser's guard against hostile input.
    const bool bOwnDocument =
        name != nullptr && Quenta::CTemporaryFile::IsOwnedTemporaryFile(Quenta::CFilePath(name));
    // A reused context is reset by the read itself.
    m_pDocument = xmlCtxtReadMemory(context, bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0,
                                    url.c_str(), nullptr,
                                    kParseOptions | (bOwnDocument ? XML_PARSE_HUGE : 0));
    if (reused == nullptr)
        xmlFreeParserCtxt(context);
    environment.ThrowPendingException();
    // What no read of a text saved from the tree would give back is refused now, at the read
    // of the outside file, rather than by the read of a document made of it.
    stUnreadable found;
    if (m_pDocument != nullptr && !bOwnDocument &&
        FindUnreadable(m_pDocument, bytes != nullptr ? static_cast<size_t>(size) : 0, found)) {
        const xmlError record = UnreadableRecord(found, url);
        FreeDocument();
        ThrowXmlErrorException(L"XmlManipulator error", L"Structured error handler", &record);
    }
    return m_pDocument != nullptr;
}

namespace {

std::size_t CollectedSize(const stCollectedBytes& collected)
{
    std::size_t size = 0;
    for (const std::string& block : collected.blocks)
        size += block.size();
    return size;
}

char* CopyCollected(const stCollectedBytes& collected, char* to)
{
    for (const std::string& block : collected.blocks)
        to = std::copy(block.begin(), block.end(), to);
    return to;
}

// The saver's bytes for a child of the root as it writes it inside the document, from its start
// tag to its end tag; false when the saver failed.
bool SaveSubtree(xmlDoc* document, xmlNode* child, const char* encoding,
                 stCollectedBytes& collected)
{
    // What xmlSaveToIO sets up: the encoding's handler on an output of the same writer.
    xmlCharEncodingHandler* handler = nullptr;
    if (encoding != nullptr && (handler = xmlFindCharEncodingHandler(encoding)) == nullptr)
        return false;
    xmlOutputBuffer* output = xmlOutputBufferCreateIO(&CollectBytes, nullptr, &collected, handler);
    if (output == nullptr)
        return false;
    xmlNodeDumpOutput(output, document, child, 1, 1, encoding);
    return xmlOutputBufferClose(output) >= 0 && !collected.bOutOfMemory;
}

// A formatted document of many elements below its root saved in shares side by side: the
// document saved once with a single empty child in their place gives the bytes around them and
// their indentation, each child's bytes go on a line of their own. False, with nothing saved,
// where that can't be had (another kind of node below the root, a saver's failure): the
// document is then saved in one run.
bool SaveInShares(xmlDoc* document, const char* encoding, int options, std::string& frame,
                  std::size_t& at, std::string& indent, std::vector<stCollectedBytes>& shares)
{
    // Nothing beside the root (a DTD, a comment) that could hold the placeholder's text, UTF-8
    // declared and empty elements written empty: without an encoding the saver escapes a
    // document's texts otherwise than a subtree's, and a subtree's saver writes empty elements
    // empty whatever the setting.
    xmlNode* root = xmlDocGetRootElement(document);
    if ((options & XML_SAVE_FORMAT) == 0 || (options & XML_SAVE_NO_EMPTY) != 0 ||
        encoding == nullptr ||
        xmlStrcasecmp(BAD_CAST encoding, BAD_CAST "UTF-8") != 0 || root == nullptr ||
        document->children != root ||
        root->next != nullptr || document->intSubset != nullptr)
        return false;
    std::vector<xmlNode*> children;
    for (xmlNode* child = root->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            return false;
        children.push_back(child);
    }
    if (WorkerCount(0, children.size() / kSubtreesPerWorker) < 2)
        return false;
    xmlNode* placeholder = xmlNewDocNode(document, nullptr, BAD_CAST "p", nullptr);
    if (placeholder == nullptr)
        return false;
    xmlNode* const first = root->children;
    xmlNode* const last = root->last;
    root->children = root->last = placeholder;
    placeholder->parent = root;
    stCollectedBytes around;
    xmlSaveCtxt* saver = xmlSaveToIO(&CollectBytes, nullptr, &around, encoding, options);
    bool bSaved = saver != nullptr;
    if (bSaved) {
        xmlSaveDoc(saver, document);
        bSaved = xmlSaveClose(saver) >= 0 && !around.bOutOfMemory;
    }
    root->children = first;
    root->last = last;
    placeholder->parent = nullptr;
    xmlFreeNode(placeholder);
    if (!bSaved)
        return false;
    frame.resize(CollectedSize(around));
    CopyCollected(around, &frame[0]);
    // No other "<p" can come before it: the declaration and the root's start tag hold none.
    const std::string empty = "<p/>\n";
    const std::size_t found = frame.find(empty);
    const std::size_t line = found == std::string::npos ? found : frame.rfind('\n', found);
    if (line == std::string::npos)
        return false;
    indent = frame.substr(line + 1, found - line - 1);
    frame.erase(line + 1, found + empty.size() - line - 1);
    at = line + 1;
    shares.resize(children.size());
    std::atomic<bool> bFailed{false};
    ForEachShared(children.size(), kSubtreesPerWorker, [&](std::size_t i) {
        if (!bFailed && !SaveSubtree(document, children[i], encoding, shares[i]))
            bFailed = true;
    });
    return !bFailed;
}

} // namespace

String::CSmartString<char> CXmlManipulator::SaveToBuffer(bool bNoFormatting)
{
    const CXmlEnvironment::CErrorScope errors;
    if (m_pDocument == nullptr)
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    // The bytes xmlDocDumpFormatMemory gives (the document's own encoding, written as XML, the
    // global empty-tag setting), collected in blocks: its one growing buffer is copied over and
    // over on a large document, and copied whole once more at the end.
    const int options = (bNoFormatting ? 0 : XML_SAVE_FORMAT) | XML_SAVE_AS_XML |
                        (xmlSaveNoEmptyTags ? XML_SAVE_NO_EMPTY : 0);
    const char* encoding = reinterpret_cast<const char*>(m_pDocument->encoding);
    String::CSmartString<char> result(static_cast<const char*>(nullptr));
    {
        std::string frame;
        std::size_t at = 0;
        std::string indent;
        std::vector<stCollectedBytes> shares;
        if (SaveInShares(m_pDocument, encoding, options, frame, at, indent, shares)) {
            std::size_t size = frame.size();
            for (const stCollectedBytes& share : shares)
                size += indent.size() + CollectedSize(share) + 1;
            char* text = result.GetWriteBuffer(static_cast<int>(size));
            text = std::copy(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(at), text);
            for (const stCollectedBytes& share : shares) {
                text = std::copy(indent.begin(), indent.end(), text);
                text = CopyCollected(share, text);
                *text++ = '\n';
            }
            std::copy(frame.begin() + static_cast<std::ptrdiff_t>(at), frame.end(), text);
            result.SetLength(static_cast<int>(size));
            RaisePendingXmlError();
            return result;
        }
    }
    stCollectedBytes collected;
    xmlSaveCtxt* saver = xmlSaveToIO(&CollectBytes, nullptr, &collected, encoding, options);
    if (saver != nullptr) {
        xmlSaveDoc(saver, m_pDocument);
        const bool bClosed = xmlSaveClose(saver) >= 0;
        if (collected.bOutOfMemory)
            throw std::bad_alloc();
        if (bClosed) {
            char* text = result.GetWriteBuffer(static_cast<int>(CollectedSize(collected)));
            CopyCollected(collected, text);
            result.SetLength(static_cast<int>(CollectedSize(collected)));
        }
    }
    RaisePendingXmlError();
    return result;
}

String::CSmartString<wchar_t> CXmlManipulator::SaveToString(bool bNoFormatting)
{
    String::CSmartString<char> buffer = SaveToBuffer(bNoFormatting);
    if (buffer.IsNull())
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(buffer.c_str());
}

bool CXmlManipulator::SaveToFile(const wchar_t* path)
{
    String::CSmartString<char> written;
    return SaveToFile(path, written);
}

bool CXmlManipulator::SaveToFile(const wchar_t* path, String::CSmartString<char>& written)
{
    if (m_pDocument == nullptr)
        return false;
    written = SaveToBuffer(false);
    WriteBytes(path, written.c_str(), static_cast<size_t>(written.GetLength()));
    return true;
}

void CXmlManipulator::SetFileName(const wchar_t* path)
{
    m_fileName = String::CSmartString<wchar_t>(path);
    if (m_pDocument == nullptr)
        return;
    if (m_pDocument->URL != nullptr)
        xmlFree(const_cast<xmlChar*>(m_pDocument->URL));
    m_pDocument->URL = nullptr;
    // As the parser names what it reads.
    const std::string url = path != nullptr ? ToUtf8(path) : std::string("(NULL)");
    m_pDocument->URL = xmlPathToURI(reinterpret_cast<const xmlChar*>(url.c_str()));
}

namespace {

bool IsPlainName(const xmlChar* name)
{
    const size_t kLongest = 1000;
    // "xmlns" would read back as a namespace declaration.
    return name != nullptr && xmlStrlen(name) < static_cast<int>(kLongest) &&
           xmlValidateNCName(name, 0) == 0 && !xmlStrEqual(name, BAD_CAST "xmlns");
}

// Text a read gives back unchanged: the saver escapes markup and line ends, the reader refuses
// characters outside XML's and over-long values.
bool IsReadableValue(const xmlChar* value)
{
    const int kLongest = 1000000;
    if (value == nullptr)
        return false;
    const xmlChar* at = value;
    while (*at != 0) {
        if (at - value >= kLongest)
            return false;
        if (*at < 0x80) {
            if (*at < 0x20 && *at != 0x09 && *at != 0x0A && *at != 0x0D)
                return false;
            ++at;
            continue;
        }
        int length = 4;
        const int c = xmlGetUTF8Char(at, &length);
        if (c < 0 || length <= 0 || !xmlIsCharQ(c))
            return false;
        at += length;
    }
    return true;
}

// The declaration that a read binds the prefix (nullptr: the default namespace) to at the
// element: the nearest one of that prefix on the element or above it.
const xmlNs* DeclarationInScope(const xmlNode* element, const xmlChar* prefix)
{
    for (const xmlNode* node = element; node != nullptr && node->type == XML_ELEMENT_NODE;
         node = node->parent)
        for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next)
            if (xmlStrEqual(ns->prefix, prefix))
                return ns;
    return nullptr;
}

// A namespace name that a read takes without a word: an absolute URI, none of the reserved ones.
bool IsQuietNamespaceName(const xmlChar* href)
{
    if (href == nullptr || *href == 0 || !IsReadableValue(href) ||
        xmlStrEqual(href, XML_XML_NAMESPACE) ||
        xmlStrEqual(href, BAD_CAST "http://www.w3.org/2000/xmlns/"))
        return false;
    xmlURI* uri = xmlParseURI(reinterpret_cast<const char*>(href));
    const bool bAbsolute = uri != nullptr && uri->scheme != nullptr;
    xmlFreeURI(uri);
    return bAbsolute;
}

// Declarations the saver writes as they are and a read gives back in the same order: each
// prefix once, none of the reserved ones; only the default namespace undeclared (xmlns="").
bool AreReadableDeclarations(const xmlNode* element)
{
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL || ns->href == nullptr)
            return false;
        if (!(ns->prefix == nullptr && *ns->href == 0) && !IsQuietNamespaceName(ns->href))
            return false;
        if (ns->prefix != nullptr &&
            (!IsPlainName(ns->prefix) || xmlStrncasecmp(ns->prefix, BAD_CAST "xml", 3) == 0))
            return false;
        for (const xmlNs* other = ns->next; other != nullptr; other = other->next)
            if (xmlStrEqual(other->prefix, ns->prefix))
                return false;
    }
    return true;
}

// The saver writes a name with its namespace's prefix, and a read binds that prefix again: it
// has to find the same declaration. A name without a namespace stays so only where no default
// namespace is declared.
bool IsBoundAsRead(const xmlNode* element, const xmlNs* ns)
{
    if (ns == nullptr) {
        const xmlNs* declared = DeclarationInScope(element, nullptr);
        return declared == nullptr || *declared->href == 0;
    }
    return ns->href != nullptr && *ns->href != 0 && DeclarationInScope(element, ns->prefix) == ns;
}

bool IsPlainAttribute(const xmlNode* element, const xmlAttr* attribute)
{
    if (!IsPlainName(attribute->name))
        return false;
    // An attribute without a prefix is in no namespace, whatever the default one.
    if (attribute->ns != nullptr &&
        (attribute->ns->prefix == nullptr || !IsBoundAsRead(element, attribute->ns)))
        return false;
    const xmlNode* text = attribute->children;
    if (text == nullptr)
        return true;
    return text->next == nullptr && text->type == XML_TEXT_NODE &&
           IsReadableValue(text->content);
}

// An element's one text, which the saver writes on the line of its start tag and a read gives
// back as it is: not empty, not only blanks (the reader may drop those), on one line, escaped.
bool IsPlainText(const xmlNode* text)
{
    if (text->type != XML_TEXT_NODE || text->name != xmlStringText || text->next != nullptr ||
        text->properties != nullptr || text->content == nullptr || *text->content == 0 ||
        !IsReadableValue(text->content))
        return false;
    bool bBlank = true;
    for (const xmlChar* at = text->content; *at != 0; ++at) {
        if (*at == '\n')
            return false;
        bBlank = bBlank && IS_BLANK_CH(*at);
    }
    return !bBlank;
}

bool IsPlainElement(const xmlNode* element)
{
    if (element->type != XML_ELEMENT_NODE || !IsPlainName(element->name) ||
        !AreReadableDeclarations(element) || !IsBoundAsRead(element, element->ns))
        return false;
    if (element->ns != nullptr && element->ns->prefix != nullptr &&
        !IsPlainName(element->ns->prefix))
        return false;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr;
         attribute = attribute->next)
        if (!IsPlainAttribute(element, attribute))
            return false;
    // Elements only, or one text.
    const xmlNode* first = element->children;
    return first == nullptr || first->type == XML_ELEMENT_NODE || IsPlainText(first);
}

// The first child element, nullptr for an element of one text or none.
xmlNode* FirstElementChild(xmlNode* element)
{
    xmlNode* child = element->children;
    return child != nullptr && child->type == XML_ELEMENT_NODE ? child : nullptr;
}

// Whether every element of the subtree of top, at depth (the root counting 1), is one a read
// gives back as it stands, within the depth a load reads; lines counts the lines the saver
// writes for it. Walked without recursion.
bool IsPlainSubtree(xmlNode* top, int depth, int deepest, unsigned& lines)
{
    lines = 0;
    for (xmlNode* node = top; node != nullptr;) {
        if (!IsPlainElement(node))
            return false;
        ++lines;
        if (FirstElementChild(node) != nullptr) {
            node = node->children;
            if (++depth >= deepest)
                return false;
            continue;
        }
        while (node != top && node->next == nullptr) {
            node = node->parent;
            --depth;
            ++lines;
        }
        node = node == top ? nullptr : node->next;
    }
    return true;
}

// Gives the element the line a read gives it (its text too), and every attribute without a
// value the empty text a read gives it.
void NumberElementAsRead(xmlDoc* document, xmlNode* element, unsigned line)
{
    const unsigned kLastLine = 65535;
    element->line = static_cast<unsigned short>(line < kLastLine ? line : kLastLine);
    if (element->children != nullptr && element->children->type == XML_TEXT_NODE)
        element->children->line = element->line;
    for (xmlAttr* attribute = element->properties; attribute != nullptr;
         attribute = attribute->next) {
        if (attribute->children != nullptr)
            continue;
        xmlNode* text = xmlNewDocText(document, BAD_CAST "");
        if (text == nullptr)
            continue;
        text->parent = reinterpret_cast<xmlNode*>(attribute);
        attribute->children = text;
        attribute->last = text;
    }
}

// The same for each element of the subtree of top, the first at line.
void NumberSubtreeAsRead(xmlDoc* document, xmlNode* top, unsigned line)
{
    // The saver writes the declaration, then each start tag on a line of its own, and the end
    // tag of an element with child elements too; a text stays on its element's line.
    for (xmlNode* node = top; node != nullptr;) {
        NumberElementAsRead(document, node, line++);
        if (FirstElementChild(node) != nullptr) {
            node = node->children;
            continue;
        }
        while (node != top && node->next == nullptr) {
            node = node->parent;
            ++line;
        }
        node = node == top ? nullptr : node->next;
    }
}

} // namespace

bool CXmlManipulator::MakeAsReadFrom(const wchar_t* path)
{
    xmlDoc* document = m_pDocument;
    if (document == nullptr || document->version == nullptr || document->intSubset != nullptr ||
        document->extSubset != nullptr ||
        document->oldNs != nullptr || document->ids != nullptr || document->refs != nullptr)
        return false;
    xmlNode* root = document->children;
    if (root == nullptr || root->next != nullptr || root != xmlDocGetRootElement(document))
        return false;
    const int deepest = GetMaximumParseDepth();
    std::vector<xmlNode*> children;
    if (IsPlainElement(root) && FirstElementChild(root) != nullptr) {
        for (xmlNode* child = root->children; child != nullptr; child = child->next)
            children.push_back(child);
    }
    const unsigned workers = WorkerCount(0, children.size() / kSubtreesPerWorker);
    if (workers < 2 || 2 >= deepest) {
        // Checked in full before anything changes.
        unsigned lines = 0;
        if (!IsPlainSubtree(root, 1, deepest, lines))
            return false;
        NumberSubtreeAsRead(document, root, 2);
        SetFileName(path);
        return true;
    }
    // A large document: the subtrees below the root checked side by side, each counting its
    // lines, then numbered side by side, each from the lines of those before it.
    std::vector<unsigned> lines(children.size() + 1, 0);
    std::atomic<bool> bPlain{true};
    ForEachShared(children.size(), kSubtreesPerWorker, [&](size_t i) {
        if (bPlain && !IsPlainSubtree(children[i], 2, deepest, lines[i + 1]))
            bPlain = false;
    });
    if (!bPlain)
        return false;
    // The root's start tag is on line 2, its first child's on line 3.
    lines[0] = 3;
    for (size_t i = 1; i <= children.size(); ++i)
        lines[i] += lines[i - 1];
    NumberElementAsRead(document, root, 2);
    ForEachShared(children.size(), kSubtreesPerWorker,
                  [&](size_t i) { NumberSubtreeAsRead(document, children[i], lines[i]); });
    SetFileName(path);
    return true;
}

bool CXmlManipulator::CreateNewDocument(const wchar_t* rootName, boost::shared_ptr<CXmlNamespace> ns)
{
    const CXmlEnvironment::CErrorScope errors;
    FreeDocument();
    m_pDocument = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    const std::string name = ToUtf8(rootName);
    xmlNode* root = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(name.c_str()));
    xmlDocSetRootElement(m_pDocument, root);
    if (ns)
        xmlSetNs(root, XmlManipulatorInternals::ResolveNamespaceFor(root, ns));
    RaisePendingXmlError();
    return true;
}

bool CXmlManipulator::CreateFromElement(CXmlManipulator& source, boost::shared_ptr<CXmlElement> element)
{
    if (&source == this)
        return false;
    const CXmlEnvironment::CErrorScope errors;
    FreeDocument();
    m_pDocument = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (element && element->GetXmlNode() != nullptr) {
        xmlNode* copy = xmlCopyNode(element->GetXmlNode(), 1);
        if (copy != nullptr)
            xmlDocSetRootElement(m_pDocument, copy);
    }
    RaisePendingXmlError();
    return true;
}

boost::shared_ptr<CXmlElement> CXmlManipulator::AppendElementCopy(boost::shared_ptr<CXmlElement> parent,
                                                                  boost::shared_ptr<CXmlElement> source,
                                                                  bool bChildrenOnly)
{
    const CXmlEnvironment::CErrorScope errors;
    if (!parent || parent->GetXmlNode() == nullptr || !source || source->GetXmlNode() == nullptr)
        return boost::shared_ptr<CXmlElement>();
    xmlNode* added = nullptr;
    if (!bChildrenOnly) {
        xmlNode* copy = xmlDocCopyNode(source->GetXmlNode(), parent->GetXmlNode()->doc, 1);
        if (copy != nullptr)
            added = xmlAddChild(parent->GetXmlNode(), copy);
    } else if (source->GetXmlNode()->children != nullptr) {
        xmlNode* copies = xmlDocCopyNodeList(parent->GetXmlNode()->doc, source->GetXmlNode()->children);
        if (copies != nullptr)
            added = xmlAddChildList(parent->GetXmlNode(), copies);
    }
    RaisePendingXmlError();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(this, added));
}

namespace {

// The root of from that can go to the end of parent's children in to, with parent's node in
// target: one that needs nothing staying behind in from (entity references, IDs and the xml
// namespace record point into it); null otherwise.
xmlNode* LeavingRoot(xmlDoc* from, xmlDoc* to, const boost::shared_ptr<CXmlElement>& parent,
                     xmlNode*& target)
{
    if (from == nullptr || to == nullptr || from == to || !parent)
        return nullptr;
    target = parent->GetXmlNode();
    xmlNode* root = xmlDocGetRootElement(from);
    if (target == nullptr || target->doc != to || root == nullptr)
        return nullptr;
    if (from->intSubset != nullptr || from->extSubset != nullptr || from->ids != nullptr ||
        from->refs != nullptr || from->oldNs != nullptr)
        return nullptr;
    return root;
}

} // namespace

bool CXmlManipulator::MoveRootElementFrom(boost::shared_ptr<CXmlElement> parent,
                                          CXmlManipulator& source)
{
    xmlDoc* from = source.m_pDocument;
    xmlDoc* to = m_pDocument;
    xmlNode* target = nullptr;
    xmlNode* root = LeavingRoot(from, to, parent, target);
    if (root == nullptr)
        return false;
    // Names of one dictionary are freed by it alone, and the library does not move nodes between
    // dictionaries.
    if (to->dict == nullptr) {
        // A document built empty holds only strings of its own, which it frees itself.
        if (from->dict == nullptr)
            return false;
        to->dict = from->dict;
        xmlDictReference(to->dict);
    } else if (to->dict != from->dict) {
        return false;
    }
    xmlUnlinkNode(root);
    xmlAddChild(target, root);
    return true;
}

bool CXmlManipulator::AppendRootChildrenFrom(CXmlManipulator& source)
{
    xmlDoc* from = source.m_pDocument;
    xmlDoc* to = m_pDocument;
    if (from == nullptr || to == nullptr || from == to || !source.m_borrowed.empty())
        return false;
    xmlNode* root = xmlDocGetRootElement(from);
    xmlNode* target = xmlDocGetRootElement(to);
    if (root == nullptr || target == nullptr || from->intSubset != nullptr ||
        from->extSubset != nullptr || from->ids != nullptr || from->refs != nullptr ||
        from->oldNs != nullptr)
        return false;
    // Only the kinds of node that adopting takes without a failure of its own.
    for (xmlNode* child = root->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE && child->type != XML_TEXT_NODE &&
            child->type != XML_CDATA_SECTION_NODE && child->type != XML_COMMENT_NODE &&
            child->type != XML_PI_NODE)
            return false;
    }
    bool bFailed = false;
    for (xmlNode* child = root->children; child != nullptr;) {
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        // Adopting takes the names into this document's dictionary: source's frees its own.
        bFailed = xmlDOMWrapAdoptNode(nullptr, from, child, to, target, 0) != 0 || bFailed;
        xmlAddChild(target, child);
        child = next;
    }
    // Only a namespace map that can't be had fails a move.
    if (bFailed)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Out of memory while XML nodes moved into another document"));
    return true;
}

bool CXmlManipulator::BorrowRootElementFrom(boost::shared_ptr<CXmlElement> parent,
                                            boost::shared_ptr<CXmlManipulator> source)
{
    if (!source || !source->m_borrowed.empty())
        return false;
    xmlNode* target = nullptr;
    xmlNode* root = LeavingRoot(source->m_pDocument, m_pDocument, parent, target);
    if (root == nullptr)
        return false;
    m_borrowed.reserve(m_borrowed.size() + 1);
    xmlUnlinkNode(root);
    xmlAddChild(target, root);
    m_borrowed.push_back(stBorrowed{std::move(source), root});
    return true;
}

size_t CXmlManipulator::BorrowRootElementsFrom(
    boost::shared_ptr<CXmlElement> parent,
    const std::vector<boost::shared_ptr<CXmlManipulator>>& sources)
{
    xmlNode* target = nullptr;
    std::vector<xmlNode*> roots;
    std::unordered_set<const CXmlManipulator*> seen;
    for (const boost::shared_ptr<CXmlManipulator>& source : sources) {
        // A source listed twice has no root left to lend the second time.
        if (!source || !source->m_borrowed.empty() || !seen.insert(source.get()).second)
            break;
        xmlNode* root = LeavingRoot(source->m_pDocument, m_pDocument, parent, target);
        if (root == nullptr)
            break;
        roots.push_back(root);
    }
    m_borrowed.reserve(m_borrowed.size() + roots.size());
    for (xmlNode* root : roots)
        xmlUnlinkNode(root);
    // Named into this document side by side, so that adding them has nothing left to walk.
    ForEachShared(roots.size(), kRootsPerWorker,
                  [&](size_t i) { xmlSetTreeDoc(roots[i], m_pDocument); });
    for (size_t i = 0; i < roots.size(); ++i) {
        xmlAddChild(target, roots[i]);
        m_borrowed.push_back(stBorrowed{sources[i], roots[i]});
    }
    return roots.size();
}

boost::shared_ptr<CXmlElement> CXmlManipulator::GetRootElement()
{
    if (m_pDocument == nullptr)
        return boost::shared_ptr<CXmlElement>();
    xmlNode* root = xmlDocGetRootElement(m_pDocument);
    if (root == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(this, root));
}

namespace
{

// Calls f with each element of the subtree of top, an element, in the order XPath's ordering of
// a document walks them: depth first, down through elements only.
template <class F> void ForEachOrderedElement(xmlNode* top, F f)
{
    xmlNode* node = top;
    while (node != nullptr) {
        if (node->type == XML_ELEMENT_NODE) {
            f(node);
            if (node->children != nullptr) {
                node = node->children;
                continue;
            }
        }
        if (node == top)
            return;
        if (node->next != nullptr) {
            node = node->next;
            continue;
        }
        do {
            node = node->parent;
            if (node == top)
                return;
        } while (node->next == nullptr);
        node = node->next;
    }
}

} // namespace

namespace
{

// A share of the numbering: an element alone, or one with all of its subtree.
struct stOrderedShare
{
    xmlNode* element;
    bool bWhole;
};

// The elements below the root in document order as shares: the subtrees of the root's child
// elements, or where they are too few to share out, each of those alone followed by the
// subtrees of its own child elements, and so on a few levels down.
std::vector<stOrderedShare> OrderedShares(xmlNode* root, size_t wanted)
{
    std::vector<stOrderedShare> shares;
    for (xmlNode* child = root->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            shares.push_back(stOrderedShare{child, true});
    }
    const int kDeepest = 3;
    for (int level = 0; level < kDeepest && shares.size() < wanted; ++level) {
        std::vector<stOrderedShare> below;
        for (const stOrderedShare& share : shares) {
            if (!share.bWhole) {
                below.push_back(share);
                continue;
            }
            below.push_back(stOrderedShare{share.element, false});
            for (xmlNode* child = share.element->children; child != nullptr; child = child->next) {
                if (child->type == XML_ELEMENT_NODE)
                    below.push_back(stOrderedShare{child, true});
            }
        }
        shares.swap(below);
    }
    return shares;
}

} // namespace

void CXmlManipulator::OrderElements()
{
    if (m_pDocument == nullptr)
        return;
    xmlNode* root = xmlDocGetRootElement(m_pDocument);
    if (root == nullptr)
        return;
    // Below this many, sharing out costs more than the walk.
    constexpr size_t kSharesPerChunk = 64;
    const std::vector<stOrderedShare> shares = OrderedShares(root, 2 * kSharesPerChunk);
    const size_t chunks = shares.size() / kSharesPerChunk;
    const unsigned workers = tbSharing ? 1u : WorkerCount(0, chunks);
    if (workers < 2) {
        xmlXPathOrderDocElems(m_pDocument);
        return;
    }
    // The root is the document's first element (the others at its level are no elements); each
    // chunk of shares numbers on from the elements of the chunks before it. The values are
    // those the library's walk writes: minus the element's place, counted from 1.
    std::vector<ptrdiff_t> counts(chunks + 1, 0);
    auto chunkOf = [&](size_t chunk) {
        const size_t first = chunk * shares.size() / chunks;
        const size_t last = (chunk + 1) * shares.size() / chunks;
        return std::make_pair(first, last);
    };
    auto shareOut = [&](const std::function<void(size_t)>& each) {
        std::atomic<size_t> next{0};
        auto work = [&](unsigned) {
            for (size_t chunk = next++; chunk < chunks; chunk = next++)
                each(chunk);
        };
        RunWorkers(workers, work, work);
    };
    shareOut([&](size_t chunk) {
        ptrdiff_t count = 0;
        const auto [first, last] = chunkOf(chunk);
        for (size_t i = first; i < last; ++i) {
            if (!shares[i].bWhole)
                ++count;
            else
                ForEachOrderedElement(shares[i].element, [&](xmlNode*) { ++count; });
        }
        counts[chunk + 1] = count;
    });
    counts[0] = 1;
    for (size_t chunk = 1; chunk <= chunks; ++chunk)
        counts[chunk] += counts[chunk - 1];
    shareOut([&](size_t chunk) {
        ptrdiff_t place = counts[chunk];
        const auto [first, last] = chunkOf(chunk);
        for (size_t i = first; i < last; ++i) {
            if (!shares[i].bWhole)
                shares[i].element->content = reinterpret_cast<xmlChar*>(-(++place));
            else
                ForEachOrderedElement(shares[i].element, [&](xmlNode* element) {
                    element->content = reinterpret_cast<xmlChar*>(-(++place));
                });
        }
    });
    root->content = reinterpret_cast<xmlChar*>(ptrdiff_t(-1));
}

int CXmlManipulator::GetElementDepth() const
{
    if (m_pDocument == nullptr)
        return 0;
    xmlNode* root = xmlDocGetRootElement(m_pDocument);
    if (root == nullptr)
        return 0;
    int depth = 1;
    int deepest = 1;
    xmlNode* node = root;
    // Walked without recursion: the depth is what is being found out.
    while (node != nullptr) {
        xmlNode* child = node->children;
        while (child != nullptr && child->type != XML_ELEMENT_NODE)
            child = child->next;
        if (child != nullptr) {
            node = child;
            if (++depth > deepest)
                deepest = depth;
            continue;
        }
        while (node != nullptr) {
            if (node == root)
                return deepest;
            xmlNode* next = node->next;
            while (next != nullptr && next->type != XML_ELEMENT_NODE)
                next = next->next;
            if (next != nullptr) {
                node = next;
                break;
            }
            node = node->parent;
            --depth;
        }
    }
    return deepest;
}

int CXmlManipulator::GetMaximumParseDepth()
{
    // Loads never ask for huge documents; the parser refuses anything deeper.
    return static_cast<int>(xmlParserMaxDepth);
}

String::CSmartString<wchar_t> CXmlManipulator::GetFileName(bool bStored) const
{
    if (bStored)
        return m_fileName;
    if (m_pDocument == nullptr || m_pDocument->URL == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(m_pDocument->URL);
}

bool CXmlManipulator::ValidateWithSchema(CXmlManipulator& schemaDocument)
{
    const CXmlEnvironment::CErrorScope errors;
    bool bFailed = false;
    int valid = 0;
    xmlSchemaParserCtxt* parserContext = nullptr;
    xmlSchema* schema = nullptr;
    xmlSchemaValidCtxt* validContext = nullptr;
    if (schemaDocument.GetDocument() == nullptr || m_pDocument == nullptr)
        bFailed = true;
    if (!bFailed) {
        parserContext = xmlSchemaNewDocParserCtxt(schemaDocument.GetDocument());
        bFailed = parserContext == nullptr;
    }
    if (!bFailed) {
        xmlSchemaSetParserStructuredErrors(parserContext, &CXmlEnvironment::OnStructuredError, nullptr);
        schema = xmlSchemaParse(parserContext);
        bFailed = schema == nullptr;
    }
    if (!bFailed) {
        validContext = xmlSchemaNewValidCtxt(schema);
        bFailed = validContext == nullptr;
    }
    if (!bFailed) {
        xmlSchemaSetValidStructuredErrors(validContext, &CXmlEnvironment::OnStructuredError, nullptr);
        bFailed = xmlSchemaValidateDoc(validContext, m_pDocument) != 0;
        valid = xmlSchemaIsValid(validContext);
    }
    if (validContext != nullptr)
        xmlSchemaFreeValidCtxt(validContext);
    if (schema != nullptr)
        xmlSchemaFree(schema);
    if (parserContext != nullptr)
        xmlSchemaFreeParserCtxt(parserContext);
    RaisePendingXmlError();
    return !bFailed && valid != 0;
}

bool CXmlManipulator::ValidateWithSchemaFile(const wchar_t* xsdPath)
{
    CXmlManipulator schema;
    if (!schema.LoadFromFile(xsdPath))
        return false;
    return ValidateWithSchema(schema);
}

boost::shared_ptr<CXmlManipulator> CXmlManipulator::LoadHtmlFile(const wchar_t* path)
{
    // HTML in the wild draws many reports; none of them fails the load.
    const CXmlEnvironment::CErrorScope errors;
    const std::string file = ToUtf8(path);
    htmlDocPtr document = htmlReadFile(file.c_str(), nullptr, HTML_PARSE_NONET);
    return boost::shared_ptr<CXmlManipulator>(new CXmlManipulator(document));
}

boost::shared_ptr<CXmlManipulator> CXmlManipulator::LoadHtmlBuffer(const String::CSmartString<char>& text)
{
    // HTML in the wild draws many reports; like the file loader, none of them fails the load.
    const CXmlEnvironment::CErrorScope errors;
    htmlDocPtr document = htmlReadMemory(text.c_str(), text.GetLength(), nullptr, nullptr,
                                         HTML_PARSE_NONET);
    return boost::shared_ptr<CXmlManipulator>(new CXmlManipulator(document));
}

Quenta::exception CXmlManipulator::CreateXmlErrorException(const wchar_t* title, const wchar_t* text,
                                                           const xmlError* record)
{
    String::CSmartString<wchar_t> detail;
    if (record != nullptr) {
        std::string bytes = "XML Error " + (text != nullptr ? ToUtf8(text) : std::string("(NULL)")) + "\n";
        bytes += "Message: " + LibraryText(record->message);
        bytes += "File: " + LibraryText(record->file) + "\n";
        bytes += "Line: " + NumberText(record->line) + "\n";
        bytes += "Code: " + NumberText(record->code) + "\n";
        bytes += std::string("Level: ") + LevelName(record->level) + "\n";
        if (record->str1 != nullptr)
            bytes += "Str1: " + std::string(record->str1) + "\n";
        if (record->str2 != nullptr)
            bytes += "Str2: " + std::string(record->str2) + "\n";
        if (record->str3 != nullptr)
            bytes += "Str3: " + std::string(record->str3) + "\n";
        if (record->int1 != 0)
            bytes += "Int1: " + NumberText(record->int1) + "\n";
        if (record->int2 != 0)
            bytes += "Int2: " + NumberText(record->int2) + "\n";
        detail = FromUtf8(bytes.c_str());
    } else {
        detail = String::CSmartString<wchar_t>(text);
    }
    String::CSmartString<wchar_t> collected = CXmlEnvironment::Instance().TakeErrorText();
    if (!collected.IsNullOrEmpty()) {
        detail.Append(L"\nERR: ");
        detail.Append(collected.c_str());
        detail.Append(L"\n");
    }
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(L"%ts", OrNull(title));
    e << HeaderInfo(String::CSmartString<wchar_t>(text));
    if (record != nullptr)
        e << LocationInfo(FromUtf8(record->file));
    else
        e << LocationInfo(String::CSmartString<wchar_t>(L""));
    e << TraceInfo(detail);
    return e;
}

void CXmlManipulator::ThrowXmlErrorException(const wchar_t* title, const wchar_t* text,
                                             const xmlError* record)
{
    Quenta::exception e = CreateXmlErrorException(title, text, record);
    QN_THROW(e);
}

void CXmlManipulator::SetPendingXmlError(const wchar_t* title, const wchar_t* text, const xmlError* record)
{
    CXmlEnvironment::Instance().SetPendingException(CreateXmlErrorException(title, text, record));
}

void CXmlManipulator::RaisePendingXmlError()
{
    CXmlEnvironment::Instance().ThrowPendingException();
}

bool CXmlManipulator::HasPendingXmlError()
{
    return CXmlEnvironment::Instance().HasPendingException();
}

} // namespace Quenta
