#include <qnLibraries/qnKestelServices/servicereleases.h>

#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/json/jsondocument.h>
#include <qnCore/qnDataStructures/json/jsonvalue.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace Kestel {

namespace {

typedef String::CSmartString<char> AString;
typedef String::CSmartString<wchar_t> WString;

// The text of a string, number or boolean; the null text otherwise.
WString ReadText(const Quenta::CJsonValue::Ptr& entry, const wchar_t* key)
{
    const Quenta::CJsonValue::Ptr item = entry->GetItem(key);
    const int type = item->GetType();
    if (type != 2 && type != 3 && type != 4)
        return WString(static_cast<const wchar_t*>(nullptr));
    return item->GetString();
}

Quenta::CTime ReadTime(const WString& text)
{
    if (text.IsNull())
        return Quenta::CTime();
    std::int64_t seconds = std::wcstoll(text.c_str(), nullptr, 10);
    return Quenta::CTime::FromTimestamp(seconds, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
}

std::string Utf8(const WString& text)
{
    if (text.IsNull())
        return std::string();
    return String::ConvertToNarrow(text).c_str();
}

} // namespace

CServiceReleases::CServiceReleases(stConnectionSettings* pSettings) : CServiceBase(pSettings) {}

CServiceReleases::~CServiceReleases() = default;

AString CServiceReleases::BuildPath(const char* prefix, const std::vector<WString>& segments)
{
    std::string path(prefix);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string segment = Utf8(segments[i]);
        if (segment.find('/') != std::string::npos || segment.find("..") != std::string::npos)
            QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                         "Invalid path segment [%s] of a release service request", segment.c_str()));
        if (i > 0)
            path += "/";
        path += Quenta::CCurlNetworkHelper::EscapeUrl(AString(segment.c_str())).c_str();
    }
    return AString(path.c_str());
}

std::vector<stLatestRelease> CServiceReleases::GetLatestRelease(WString application, WString channel,
                                                                WString osCode, WString osBit,
                                                                WString build)
{
    const AString path =
        BuildPath("/v1/release/latest/", {application, channel, osCode, osBit, build});
    AString answer;
    try {
        answer = SendRequest(path, AString(static_cast<const char*>(nullptr)));
    } catch (const Quenta::exception& e) {
        if (e.GetErrorNumber() != 404)
            throw;
        answer = AString("{}");
    }

    std::vector<stLatestRelease> result;
    Quenta::CJsonDocument document;
    document.Parse(answer.IsNull() ? "" : answer.c_str());
    const Quenta::CJsonValue::Ptr releases = document.GetRoot()->GetItem(L"releases");
    const int size = releases->GetType() == 1 ? releases->GetSize() : 0;
    const bool bOtherCode = application != WString(L"tbla2");
    const WString otherPart = WString(L"/") + application + L"/";
    for (int i = 0; i < size; ++i) {
        const Quenta::CJsonValue::Ptr entry = releases->GetItem(i);
        stLatestRelease release;
        release.version = ReadText(entry, L"version");
        release.createdAt = ReadTime(ReadText(entry, L"createdAt"));
        release.fileName = ReadText(entry, L"fileName");
        release.changeLog = ReadText(entry, L"changeLog");
        release.minimalVersion = ReadText(entry, L"minimalVersion");
        release.fileType = ReadText(entry, L"fileType");
        release.sha256 = ReadText(entry, L"sha256");
        if (bOtherCode && !release.fileName.IsNull())
            release.fileName.Replace(L"/tbla2/", otherPart.c_str());
        result.push_back(release);
    }
    return result;
}

AString CServiceReleases::GetReleaseList(WString application)
{
    return SendRequest(BuildPath("/v1/release/list/", {application}),
                       AString(static_cast<const char*>(nullptr)));
}

bool CServiceReleases::AddRelease(const stRelease& release)
{
    Quenta::CJsonDocument document;
    document.CreateObject();
    const Quenta::CJsonValue::Ptr releases = document.GetRoot()->AddArray("releases");
    const std::string createdAt = release.createdAt.IsValid()
        ? std::to_string(release.createdAt.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL))
        : std::string();
    for (const stReleaseFile& file : release.files) {
        const Quenta::CJsonValue::Ptr entry = releases->AddArrayObject();
        entry->AddString("application", Utf8(release.application).c_str());
        entry->AddString("version", Utf8(release.version).c_str());
        entry->AddString("createdAt", createdAt.c_str());
        entry->AddString("state", Utf8(release.state).c_str());
        entry->AddString("changeLog", Utf8(release.changeLog).c_str());
        entry->AddString("osCode", Utf8(file.osCode).c_str());
        entry->AddString("osBit", Utf8(file.osBit).c_str());
        entry->AddString("minimalVersion", Utf8(file.minimalVersion).c_str());
        entry->AddString("fileName", Utf8(file.fileName).c_str());
        entry->AddString("fileType", Utf8(file.fileType).c_str());
    }
    SendRequest(AString("/v1/release/add"), document.Print(true));
    return true;
}

bool CServiceReleases::ChangeReleaseState(WString a, WString b, WString c)
{
    SendRequest(BuildPath("/v1/release/change-state/", {a, b, c}), AString("{}"));
    return true;
}

} // namespace Kestel
