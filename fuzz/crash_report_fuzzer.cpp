// A crash report put together and sent as the reporter run does it, from a generated crash:
// the files the crashed run left in its "CrashReports" folder (any names, any bytes), the
// e-mail text and the user's answers on standard input. The servers are stand-ins that answer
// each upload with a uuid. Whatever the folder holds, only the handler's own kinds of files
// may go and be deleted; the project file and every other file stay.
//
// Input: fields separated by NUL bytes: answers, e-mail, then name and bytes of each file.
#include "fuzzapplication.h"
#include "fuzzfiles.h"

#include <qnPlugins/CrashHandler/Console/consolecrashreporter.h>

#include <qnServerServices/crashReport/crashreportpackage.h>
#include <qnServerServices/crashReport/icrashreportcommunicationproxy.h>
#include <qnServerServices/fileStorage/ifilestoragecommunicationproxy.h>

#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

typedef String::CSmartString<wchar_t> TText;
namespace RS = Quenta::RemoteService;
namespace SS = Quenta::ServerServices;

class CFileStorage : public SS::IFileStorageCommunicationProxy
{
public:
    explicit CFileStorage(RS::ITransportClientInterface& transport)
        : IFileStorageCommunicationProxy(transport, RS::CNoSecurity::Instance())
    {
    }
    TText UploadFileDataCompressed(String::CSmartString<char>&, TText) override { return Next(); }
    TText UploadFileDataNormal(String::CSmartString<char>&, TText) override { return Next(); }
    String::CSmartString<char> GetFileData(TText) override { return String::CSmartString<char>(""); }

private:
    TText Next() { return String::ConvertToWide("uuid-" + std::to_string(++m_nUploads)); }
    int m_nUploads = 0;
};

class CCrashReports : public SS::ICrashReportCommunicationProxy
{
public:
    explicit CCrashReports(RS::ITransportClientInterface& transport)
        : ICrashReportCommunicationProxy(transport, RS::CNoSecurity::Instance())
    {
    }
    TText UploadReportToServer(TText, TText, TText, TText) override { return TText(L"ok"); }
};

struct stServers {
    stServers()
        : transport(&protocol, TText(L"http://127.0.0.1"), 9, 1000), files(transport),
          reports(transport)
    {
    }
    TolviFuzz::stApplication application;
    RS::CProtocolHttpPost protocol;
    RS::CTransportQtHttpClient transport;
    CFileStorage files;
    CCrashReports reports;
};

bool HandlerKind(const std::string& name)
{
    return name.rfind("screenshot-", 0) == 0 || name.rfind("app-state-", 0) == 0 ||
           (name.size() > 4 && name.compare(name.size() - 4, 4, ".dmp") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static stServers* servers = new stServers;
    namespace fs = std::filesystem;
    const std::vector<std::string> fields = TolviFuzz::Fields(data, size);
    const std::string root = TolviFuzz::FreshFolder("crash");
    const std::string folder = root + "/CrashReports";
    fs::create_directories(folder);
    const std::string project = root + "/shop.tabula2";
    TolviFuzz::WriteFileBelow(root, "shop.tabula2", reinterpret_cast<const uint8_t*>("<p/>"), 4);
    // Files that are none of the handler's kinds: they must survive whatever is sent.
    std::vector<std::string> kept;
    for (size_t i = 2; i + 1 < fields.size() && i < 2 + 2 * 8; i += 2) {
        const std::string& name = fields[i];
        if (name.empty() || name.size() > 200 || name.find('/') != std::string::npos ||
            name == "." || name == "..")
            continue;
        TolviFuzz::WriteFileBelow(folder, name,
                                  reinterpret_cast<const uint8_t*>(fields[i + 1].data()),
                                  fields[i + 1].size());
        if (!HandlerKind(name))
            kept.push_back(folder + "/" + name);
    }

    Quenta::CCrashReportPackage package(&servers->reports, &servers->files);
    try {
        if (fields.size() > 1)
            package.SetEmail(String::ConvertToWide(fields[1]));
    } catch (const std::exception&) {
        // An e-mail text that is not UTF-8 never reaches the package from the command line.
    }
    const Quenta::CFilePath dumps(TText(String::ConvertToWide(folder).c_str()));
    package.SetCrashReportsFolder(dumps);
    package.SetApplicationInfo(TText(L"tolvi"), TText(L"1.0.0"));
    package.AddDumpDirectoryFiles(dumps);
    package.AddFile(Quenta::CFilePath(TText(String::ConvertToWide(project).c_str())),
                    Quenta::CCrashReportPackage::AttachmentProject);

    std::FILE* pAnswers = std::tmpfile();
    std::fwrite(fields[0].data(), 1, fields[0].size(), pAnswers);
    std::rewind(pAnswers);
    try {
        CConsoleCrashReporter reporter(&package, pAnswers, 0);
        reporter.exec();
    } catch (const std::exception&) {
    }
    std::fclose(pAnswers);

    if (!fs::exists(project))
        TolviFuzz::Fail("the project file was deleted");
    for (const std::string& file : kept) {
        if (!fs::exists(fs::path(file)))
            TolviFuzz::Fail("a file of no kind of the crash handler was deleted");
    }
    return 0;
}
