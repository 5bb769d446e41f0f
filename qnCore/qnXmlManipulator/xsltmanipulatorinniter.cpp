#include <qnCore/qnXmlManipulator/xsltmanipulatorinniter.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <strings.h>

namespace Quenta {

namespace {

CXsltManipulatorInniter* g_pInstance = nullptr;
bool g_bTornDown = false;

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
    if (!g_pInstance) {
        const bool recreated = g_bTornDown;
        g_pInstance = new CXsltManipulatorInniter;
        if (!recreated)
            std::atexit(&CXsltManipulatorInniter::TearDown);
    }
    return *g_pInstance;
}

CXsltManipulatorInniter::CXsltManipulatorInniter() : m_pPreviousLoader(nullptr)
{
    CXmlEnvironment::Instance();
    exsltRegisterAll();
    m_pPreviousLoader = reinterpret_cast<void*>(xmlGetExternalEntityLoader());
    xmlSetExternalEntityLoader(&xmlExternalEntityLoaderFce);
    xsltSetGenericErrorFunc(nullptr, &CXmlEnvironment::CollectGenericError);
    CXsltExtensionHelper::RegisterStringsModule();
}

CXsltManipulatorInniter::~CXsltManipulatorInniter()
{
    xsltCleanupGlobals();
    xmlSetExternalEntityLoader(reinterpret_cast<xmlExternalEntityLoader>(m_pPreviousLoader));
}

void CXsltManipulatorInniter::TearDown()
{
    delete g_pInstance;
    g_pInstance = nullptr;
    g_bTornDown = true;
}

void CXsltManipulatorInniter::PushGfsLoader(CGfsLoader* loader)
{
    m_loaders.push_back(loader);
}

void CXsltManipulatorInniter::PopGfsLoader()
{
    if (!m_loaders.empty())
        m_loaders.pop_back();
}

CGfsLoader& CXsltManipulatorInniter::GetSharedGfsLoader()
{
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
    xmlExternalEntityLoader previous = g_pInstance
        ? reinterpret_cast<xmlExternalEntityLoader>(g_pInstance->GetPreviousLoader())
        : nullptr;
    if (!previous || previous == &xmlExternalEntityLoaderFce)
        return nullptr;
    return previous(url, id, context);
}

} // namespace Quenta
