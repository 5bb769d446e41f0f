#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>
#include <qnCore/qnXmlManipulator/xsltstylesheetcache.h>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <libxslt/documents.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <strings.h>

namespace Quenta {

namespace {

// Null until the constructor has finished and again once TearDown() has taken it. It is stored
// with release order, so a thread that loads it with acquire sees the finished object.
std::atomic<CXsltManipulatorInniter*> g_pInstance{ nullptr };
bool g_bTornDown = false;
xsltDocLoaderFunc g_pLibraryDocumentLoader = nullptr;

std::mutex& CreationMutex()
{
    // Built by the first Instance() call before that call registers TearDown() with atexit, so it
    // is destroyed only after TearDown() has used it.
    static std::mutex mutex;
    return mutex;
}

// libxslt asks its loader for entity substitution and DTD loading; the library's loader then
// runs with our options.
xmlDocPtr LoadDocumentSafely(const xmlChar* uri, xmlDictPtr dictionary, int options, void* context,
                             xsltLoadType type)
{
    if (g_pLibraryDocumentLoader == nullptr)
        return nullptr;
    return g_pLibraryDocumentLoader(uri, dictionary, CXsltManipulatorInniter::SafeParseOptions(options),
                                    context, type);
}

// libxslt creates its table of dynamically loaded extension modules, unlocked, the first time a
// stylesheet declares an extension prefix without a registered module (EXSLT's common functions
// are such a prefix). Compiling one such stylesheet here, once, keeps threads that compile at
// the same time from racing to create it.
void CreateExtensionModuleTable()
{
    static const char kSheet[] =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
        "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'/>";
    xmlDocPtr document = xmlReadMemory(kSheet, static_cast<int>(sizeof(kSheet) - 1), "warm-up.xsl",
                                       nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return;
    // On success the stylesheet owns the document and frees it with itself; on failure the
    // document is still ours, hence the two branches.
    xsltStylesheetPtr stylesheet = xsltParseStylesheetDoc(document);
    if (stylesheet != nullptr)
        xsltFreeStylesheet(stylesheet);
    else
        xmlFreeDoc(document);
}

bool HasPrefixNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

xmlParserInputPtr RefuseUrl(const char* url, xmlParserCtxtPtr context)
{
    CXmlEnvironment::CollectGenericError(nullptr, "Network access refused for [%s]\n", url);
    (void)context;
    return nullptr;
}

xmlParserInputPtr LoadFromArchive(const char* url, xmlParserCtxtPtr context)
{
    const String::CSmartString<wchar_t> wide = String::ConvertToWide(url, -1, "UTF-8");
    CGfsLoader& loader = CXsltManipulatorInniter::Instance().GetSharedGfsLoader();
    if (!loader.FileExists(wide.c_str()))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't open GFS file [%ts]. File doesn't exists", wide.c_str()));
    CGfsFile file;
    String::CSmartString<char> content("");
    if (file.Open(wide.c_str(), loader))
        content = file.ReadAllData();
    file.Close();
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
        content.c_str(), content.GetLength(), XML_CHAR_ENCODING_UTF8);
    if (!buffer)
        return nullptr;
    xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_UTF8);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The URL becomes the document's base, so relative includes resolve inside the archive.
    input->filename = reinterpret_cast<char*>(xmlStrdup(BAD_CAST url));
    return input;
}

} // namespace

CXsltManipulatorInniter& CXsltManipulatorInniter::Instance()
{
    CXsltManipulatorInniter* instance = g_pInstance.load(std::memory_order_acquire);
    if (instance)
        return *instance;
    const std::lock_guard<std::mutex> lock(CreationMutex());
    // Looked at again under the lock, because another thread may have created the instance since
    // the first load.
    instance = g_pInstance.load(std::memory_order_relaxed);
    if (!instance) {
        const bool recreated = g_bTornDown;
        // The mutex is held and not recursive, so nothing the constructor runs may call
        // Instance().
        instance = new CXsltManipulatorInniter;
        g_pInstance.store(instance, std::memory_order_release);
        // An instance made after a teardown gets no second atexit entry and stays until the
        // process ends.
        if (!recreated)
            std::atexit(&CXsltManipulatorInniter::TearDown);
    }
    return *instance;
}

int CXsltManipulatorInniter::SafeParseOptions(int requested)
{
    const int unsafe = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID;
    // With NOENT, DTDLOAD and NOCDATA requested, the first two are cleared and NOCDATA | NONET is
    // returned; flags outside the mask pass unchanged.
    return (requested & ~unsafe) | XML_PARSE_NONET;
}

CXsltManipulatorInniter::CXsltManipulatorInniter() : m_pPreviousLoader(nullptr)
{
    CXmlEnvironment::Instance();
    exsltRegisterAll();
    // Read before ours is installed; the other way round the previous loader would be this one,
    // and ordinary paths would get no input.
    m_pPreviousLoader = reinterpret_cast<void*>(xmlGetExternalEntityLoader());
    xmlSetExternalEntityLoader(&xmlExternalEntityLoaderFce);
    // Keeps our own function from being saved as the library's, which would make
    // LoadDocumentSafely call itself without end.
    if (xsltDocDefaultLoader != &LoadDocumentSafely)
        g_pLibraryDocumentLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(&LoadDocumentSafely);
    xsltSetGenericErrorFunc(nullptr, &CXmlEnvironment::CollectGenericError);
    CXsltExtensionHelper::RegisterStringsModule();
    CreateExtensionModuleTable();
}

CXsltManipulatorInniter::~CXsltManipulatorInniter()
{
    xsltSetLoaderFunc(nullptr);
    // The compiled stylesheets go before the library's globals do.
    CXsltStylesheetCache::Instance().Clear();
    xsltCleanupGlobals();
    xmlSetExternalEntityLoader(reinterpret_cast<xmlExternalEntityLoader>(m_pPreviousLoader));
}

void CXsltManipulatorInniter::TearDown()
{
    const std::lock_guard<std::mutex> lock(CreationMutex());
    // The pointer is cleared before the destructor runs, so from here on the entity loader finds
    // no instance and answers null for ordinary paths.
    delete g_pInstance.exchange(nullptr);
    g_bTornDown = true;
}

void CXsltManipulatorInniter::PushGfsLoader(CGfsLoader* loader)
{
    // Only the pointer is kept and nothing here deletes it, so the loader has to outlive its place
    // on the stack and any read still going through it. Null is accepted here and raises in
    // GetSharedGfsLoader().
    const std::lock_guard<std::mutex> lock(m_loadersMutex);
    m_loaders.push_back(loader);
}

void CXsltManipulatorInniter::PopGfsLoader()
{
    const std::lock_guard<std::mutex> lock(m_loadersMutex);
    if (!m_loaders.empty())
        m_loaders.pop_back();
}

CGfsLoader& CXsltManipulatorInniter::GetSharedGfsLoader()
{
    const std::lock_guard<std::mutex> lock(m_loadersMutex);
    if (m_loaders.empty())
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(L"Trying to use GFS without previous initialization")
                 << Quenta::MakeErrorMessage("There is no correctly set GFS loader"));
    if (!m_loaders.back())
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(L"Trying to use NULL GFS")
                 << Quenta::MakeErrorMessage("Can't open GFS file when GFS is NULL"));
    return *m_loaders.back();
}

xmlParserInputPtr xmlExternalEntityLoaderFce(const char* url, const char* id,
                                             xmlParserCtxtPtr context)
{
    if (url) {
        const char* separator = std::strstr(url, "://");
        if (separator && separator - url == 3 && std::strncmp(url, "gfs", 3) == 0) {
            // Nothing may unwind through the parser: record the failure, answer no input.
            try {
                return LoadFromArchive(url, context);
            } catch (const Quenta::exception& e) {
                CXsltExtensionHelper::RecordCallbackException(e);
            } catch (const std::exception& e) {
                CXsltExtensionHelper::RecordCallbackException(
                    Quenta::exception(true) << Quenta::MakeErrorMessage("%s", e.what()));
            } catch (...) {
                CXsltExtensionHelper::RecordCallbackException(
                    Quenta::exception(true) << Quenta::MakeErrorMessage("Unknown error"));
            }
            return nullptr;
        }
        if (HasPrefixNoCase(url, "http://") || HasPrefixNoCase(url, "https://")
            || HasPrefixNoCase(url, "ftp://"))
            return RefuseUrl(url, context);
    }
    CXsltManipulatorInniter* instance = g_pInstance.load(std::memory_order_acquire);
    xmlExternalEntityLoader previous = instance
        ? reinterpret_cast<xmlExternalEntityLoader>(instance->GetPreviousLoader())
        : nullptr;
    // Without an instance or an earlier loader there is nobody to ask, and calling ourselves would
    // recurse without end.
    if (!previous || previous == &xmlExternalEntityLoaderFce)
        return nullptr;
    return previous(url, id, context);
}

} // namespace Quenta
