#include <qnLibraries/qnRemoteService/protocol/structtoxmlbufferencoder.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>
#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace Quenta {
namespace RemoteService {

namespace {

typedef String::CSmartString<char> TNarrow;
typedef String::CSmartString<wchar_t> TWide;

TWide Wide(const TNarrow& utf8)
{
    return String::ConvertToWideLenient(utf8);
}
TNarrow Utf8(const TWide& text)
{
    return String::ConvertToNarrowLenient(text);
}

[[noreturn]] void ThrowPayloadError(const char* text)
{
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage("%s", text));
}

void NoXmlError(void*, xmlError*) {}

// Peer documents must not reach the framework's error path, which asks for dumps: their
// errors are dropped here and the failure is one short exception.
class CSilentXmlErrors
{
public:
    CSilentXmlErrors() : m_previous(xmlStructuredError), m_pContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, &NoXmlError);
    }
    ~CSilentXmlErrors() { xmlSetStructuredErrorFunc(m_pContext, m_previous); }
    CSilentXmlErrors(const CSilentXmlErrors&) = delete;
    CSilentXmlErrors& operator=(const CSilentXmlErrors&) = delete;

private:
    xmlStructuredErrorFunc m_previous;
    void* m_pContext;
};

bool Contains(const char* data, int size, const char* part)
{
    const int n = static_cast<int>(std::strlen(part));
    for (int i = 0; i + n <= size; ++i) {
        if (std::memcmp(data + i, part, std::size_t(n)) == 0)
            return true;
    }
    return false;
}

// A record never carries a document type; without one no entity can be declared, so
// nothing is fetched or expanded.
xmlDoc* ParsePeerDocument(const TNarrow& text, std::int32_t offset)
{
    if (offset < 0 || offset > text.GetLength())
        ThrowPayloadError("Invalid XML payload offset");
    const char* data = text.c_str() + offset;
    const int size = text.GetLength() - offset;
    const int cap = ReadRemoteSetting(QtExt::CNetworkQtTcp::kMaxTransferSizeSetting,
                                      int(QtExt::CNetworkQtTcp::kDefaultMaxTransferSize));
    if (cap > 0 && size > cap)
        ThrowPayloadError("XML payload too large");
    if (Contains(data, size, "<!DOCTYPE") || Contains(data, size, "<!ENTITY"))
        ThrowPayloadError("XML payload with a document type refused");
    xmlDoc* parsed = nullptr;
    {
        const CSilentXmlErrors silence;
        parsed = xmlReadMemory(data, size, "remote-payload.xml", nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    if (parsed == nullptr)
        ThrowPayloadError("Invalid XML payload");
    if (parsed->intSubset != nullptr || parsed->extSubset != nullptr) {
        xmlFreeDoc(parsed);
        ThrowPayloadError("XML payload with a document type refused");
    }
    return parsed;
}

// The element's text, or the null text when there is no such element.
TWide TextOf(CXmlManipulator& document, const wchar_t* xpath)
{
    const boost::shared_ptr<CXmlElement> element = document.SelectSingleElement(xpath);
    if (!element)
        return TWide(static_cast<const wchar_t*>(nullptr));
    const TWide text = element->GetText();
    return text.IsNull() ? TWide(L"") : text;
}

void AddText(const boost::shared_ptr<CXmlElement>& parent, const wchar_t* name, const TWide& text)
{
    parent->AddChildElement(name, text);
}

TNarrow SaveDocument(CXmlManipulator& document)
{
    // The declaration names its encoding.
    xmlDoc* doc = document.GetDocument();
    if (doc->encoding == nullptr)
        doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    return document.SaveToBuffer(false);
}

// The decoder's own refusal asks for a dump, so peer text is checked first.
bool IsBase64Text(const TNarrow& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text.c_str()[i];
        const bool bAlphabet = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                               (ch >= '0' && ch <= '9') || ch == '+' || ch == '/' || ch == '=';
        const bool bBlank = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
        if (!bAlphabet && !bBlank)
            return false;
    }
    return true;
}

void ReadDataBlock(CXmlManipulator& document, const wchar_t* xpath, stRemoteStructBase& record)
{
    const TWide data = TextOf(document, xpath);
    if (data.IsNullOrEmpty())
        return;
    const TNarrow text = Utf8(data);
    if (!IsBase64Text(text))
        ThrowPayloadError("Invalid Base64 data in XML payload");
    try {
        record.strUnformatedData = CCryptoInternalHelper::DecodeBase64String(text);
    } catch (const Quenta::exception&) {
        ThrowPayloadError("Invalid Base64 data in XML payload");
    }
}

void WriteDataBlock(const boost::shared_ptr<CXmlElement>& root, const TNarrow& data)
{
    if (!data.IsNullOrEmpty())
        AddText(root, L"data", Wide(CCryptoInternalHelper::EncodeBase64String(data)));
}

} // namespace

String::CSmartString<char> CStructToXmlBufferEncoder::GetEncoderHeader()
{
    return TNarrow("XmlData-1.0 ");
}

void CStructToXmlBufferEncoder::WriteParamsToXml(CXmlManipulator& document, const stParams& params)
{
    const boost::shared_ptr<CXmlElement> list =
        document.GetRootElement()->AddChildElement(L"params");
    for (const stParams::value_type& entry : params) {
        const boost::shared_ptr<CXmlElement> param = list->AddChildElement(L"param");
        AddText(param, L"name", Wide(entry.first));
        AddText(param, L"value", entry.second.GetWideLenient());
    }
}

void CStructToXmlBufferEncoder::ReadParamsFromXml(CXmlManipulator& document,
                                                  stRemoteStructBase& record)
{
    const boost::shared_ptr<CXmlManipulator::ElementList> params =
        document.SelectElements(L"//params/param");
    if (!params)
        return;
    for (const boost::shared_ptr<CXmlElement>& param : *params) {
        const boost::shared_ptr<CXmlElement> name = param->GetFirstChildElement(L"name");
        const boost::shared_ptr<CXmlElement> value = param->GetFirstChildElement(L"value");
        const TNarrow key = name ? Utf8(name->GetText()) : TNarrow("");
        record.params[key].SetNarrow(value ? Utf8(value->GetText()) : TNarrow(""));
    }
}

String::CSmartString<char> CStructToXmlBufferEncoder::EncodeRequest(const stRequestStruct& request)
{
    CXmlManipulator document;
    document.CreateNewDocument(L"request-struct");
    const boost::shared_ptr<CXmlElement> root = document.GetRootElement();
    AddText(root, L"service", Wide(request.strService));
    AddText(root, L"command", Wide(request.strCommand));
    WriteParamsToXml(document, request.params);
    WriteDataBlock(root, request.strUnformatedData);
    return SaveDocument(document);
}

String::CSmartString<char>
CStructToXmlBufferEncoder::EncodeResponse(const stResponseStruct& response)
{
    CXmlManipulator document;
    document.CreateNewDocument(L"response-struct");
    const boost::shared_ptr<CXmlElement> root = document.GetRootElement();
    AddText(root, L"result", response.result.GetWideLenient());
    AddText(root, L"error", Wide(response.strError));
    WriteParamsToXml(document, response.params);
    WriteDataBlock(root, response.strUnformatedData);
    return SaveDocument(document);
}

bool CStructToXmlBufferEncoder::DecodeRequest(String::CSmartString<char> text,
                                              stRequestStruct& request, std::int32_t offset)
{
    CXmlManipulator document(ParsePeerDocument(text, offset));
    request.strService = Utf8(TextOf(document, L"/request-struct/service"));
    request.strCommand = Utf8(TextOf(document, L"/request-struct/command"));
    ReadParamsFromXml(document, request);
    ReadDataBlock(document, L"/request-struct/data", request);
    return true;
}

bool CStructToXmlBufferEncoder::DecodeResponse(String::CSmartString<char> text,
                                               stResponseStruct& response, std::int32_t offset)
{
    CXmlManipulator document(ParsePeerDocument(text, offset));
    response.result.SetWide(TextOf(document, L"/response-struct/result"));
    response.strError = Utf8(TextOf(document, L"/response-struct/error"));
    ReadParamsFromXml(document, response);
    ReadDataBlock(document, L"/response-struct/data", response);
    return true;
}

void CStructToXmlBufferEncoder::ExchangeRequest(CTransportMediaAccessorBase& accessor,
                                                stRequestStruct& request,
                                                stResponseStruct& response)
{
    CStructToXmlBufferEncoder encoder;
    accessor.WriteString(encoder.EncodeRequest(request));
    encoder.DecodeResponse(accessor.ReadString(), response, 0);
}

void CStructToXmlBufferEncoder::ServeRequest(CTransportMediaAccessorBase& accessor,
                                             IProtocolEventHandler* handler)
{
    CStructToXmlBufferEncoder encoder;
    stRequestStruct request(0);
    encoder.DecodeRequest(accessor.ReadString(), request, 0);
    stResponseStruct response;
    handler->OnRequestReceived(request, response);
    accessor.WriteString(encoder.EncodeResponse(response));
}

} // namespace RemoteService
} // namespace Quenta
