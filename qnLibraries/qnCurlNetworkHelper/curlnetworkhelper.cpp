#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

#include <curl/curl.h>

namespace Quenta {

namespace {

typedef String::CSmartString<wchar_t> WString;

// The test CA file when one is configured; null for the system's set.
String::CSmartString<char> ConfiguredCaFile()
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    const WString file = pSettings->GetValue(WString(L"cfg/system/networkCaFile"),
                                             WString(static_cast<const wchar_t*>(nullptr)));
    if (file.IsNullOrEmpty())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    return String::ConvertToNarrow(file);
}

// Releases the handle and the header list on every path.
struct stCurlScope
{
    CURL* pHandle = nullptr;
    curl_slist* pHeaders = nullptr;
    ~stCurlScope()
    {
        if (pHeaders != nullptr)
            curl_slist_free_all(pHeaders);
        if (pHandle != nullptr)
            curl_easy_cleanup(pHandle);
    }
};

} // namespace

void CCurlNetworkHelper::GlobalInit()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(result);
}

bool CCurlNetworkHelper::SendHttpRequest(stHttpRequest& request, stHttpResponse& response)
{
    stCurlScope scope;
    scope.pHandle = curl_easy_init();
    if (scope.pHandle == nullptr)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage("curl_easy_init() failed"));
    CURL* const h = scope.pHandle;

    for (const auto& header : request.headers) {
        const String::CSmartString<char> line = header.first + ": " + header.second;
        curl_slist* pNext = curl_slist_append(scope.pHeaders, line.c_str());
        if (pNext == nullptr)
            QN_THROW(Quenta::exception(false)
                     << Quenta::MakeErrorMessage("curl_slist_append() failed"));
        scope.pHeaders = pNext;
    }

    curl_easy_setopt(h, CURLOPT_URL, request.url.IsNull() ? "" : request.url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CCurlNetworkHelper::WriteCallback);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, static_cast<void*>(&response.headers));
    curl_easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void*>(&response.body));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const String::CSmartString<char> caFile = ConfiguredCaFile();
    if (!caFile.IsNull())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // The environment's proxies are not read.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    // Time-outs without signals, so they hold on any thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.nConnectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(request.nTotalTimeoutSeconds));
    if (scope.pHeaders != nullptr)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, scope.pHeaders);
    if (request.data.IsNullOrEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.data.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.data.GetLength()));
    }

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "curl_easy_perform() failed: %s\n", curl_easy_strerror(code)));
    return true;
}

std::size_t CCurlNetworkHelper::WriteCallback(char* pData, std::size_t nSize, std::size_t nCount,
                                              void* pUserData)
{
    const std::size_t n = nSize * nCount;
    String::CSmartString<char>* pTarget = static_cast<String::CSmartString<char>*>(pUserData);
    if (pTarget != nullptr && n > 0)
        pTarget->Append(pData, static_cast<int>(n));
    return n;
}

String::CSmartString<char> CCurlNetworkHelper::EscapeUrl(String::CSmartString<char> text)
{
    const int n = text.IsNull() ? 0 : text.GetLength();
    char* pEscaped = curl_easy_escape(nullptr, n > 0 ? text.c_str() : "", n);
    if (pEscaped == nullptr)
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    const String::CSmartString<char> result(pEscaped);
    curl_free(pEscaped);
    return result;
}

} // namespace Quenta
