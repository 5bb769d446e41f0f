#include <Logic/xsltProc/xsltproc.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/exceptionline.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <boost/filesystem/exception.hpp>

#include <string>
#include <vector>

namespace Logic {

namespace {

typedef String::CSmartString<wchar_t> TString;

const wchar_t* const kFilePrefix = L"file://";

bool EndsWithStop(const TString& text)
{
    return text.GetLength() > 0 && text.c_str()[text.GetLength() - 1] == L'.';
}

// One line on standard error: what failed and why; the diagnostic text follows under -verbose.
void TraceFailure(const Quenta::CCommandLineParser& parser, const TString& what,
                  const Quenta::exception& e)
{
    // The XML library's report is in the trace: without it the line says only which part failed.
    const std::string reason = Quenta::ExceptionLine(e, true);
    if (reason.empty())
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n", what.c_str());
    else
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls%ls %ls\n", what.c_str(),
                  EndsWithStop(what) ? L"" : L":", String::ConvertToWide(reason).c_str());
    if (parser.HasOption(L"verbose", false))
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n", e.GetDiagnosticInformation().c_str());
}

// A "file://" address keeps its one leading "/" (an absolute path here); any other address
// loses its protocol and every leading "/".
Quenta::CFilePath StylesheetPath(const TString& value)
{
    const std::wstring text = value.IsNull() ? std::wstring() : std::wstring(value.c_str());
    const std::wstring prefix = kFilePrefix;
    if (text.compare(0, prefix.size(), prefix) == 0) {
        std::wstring rest = text.substr(prefix.size());
        std::size_t lead = 0;
        while (lead + 1 < rest.size() && rest[lead] == L'/' && rest[lead + 1] == L'/')
            ++lead;
        return Quenta::CFilePath(rest.substr(lead).c_str());
    }
    Quenta::CFilePath path(value);
    if (text.find(L"://") != std::wstring::npos)
        path.RemoveProtocol();
    return path;
}

} // namespace

void CXsltProc::ShowHelp()
{
    QN_TRACEA(Quenta::Debug::TraceTypeUser, "Tabula 2 xslt processor:\n\n");
    QN_TRACEA(Quenta::Debug::TraceTypeUser, "exec -xslt input.xslt input.xml output.xml");
}

int CXsltProc::ProceedWithGfs(const Quenta::CCommandLineParser& parser)
{
    std::wstring line;
    for (const TString& token : parser.GetTokens()) {
        if (!line.empty())
            line += L' ';
        if (!token.IsNull())
            line += token.c_str();
    }
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"CMD = %ls\n", line.c_str());
    return Proceed(parser);
}

int CXsltProc::Proceed(const Quenta::CCommandLineParser& parser)
{
    const std::vector<TString> values = parser.GetValues(L"xslt");
    if (values.size() != 3) {
        QN_TRACEA(Quenta::Debug::TraceTypeError, "Incorrect number of parameters! (required 3) \n");
        ShowHelp();
        return RESULT_TRANSFORM_FAILED;
    }
    const Quenta::CFilePath stylesheetPath = StylesheetPath(values[0]);
    const Quenta::CFilePath inputPath(values[1]);
    const Quenta::CFilePath outputPath(values[2]);
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"XSLT  = %ls\n", stylesheetPath.c_str());
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"INPUT = %ls\n", inputPath.c_str());
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"OUTPUT= %ls\n", outputPath.c_str());

    Quenta::CXmlManipulator input;
    try {
        if (!input.LoadFromFile(inputPath.c_str()))
            QN_THROW(Quenta::exception(false)
                     << Quenta::MakeErrorMessage(L"Document [%ls] can't be read", inputPath.c_str()));
    } catch (const Quenta::exception& e) {
        TraceFailure(parser,
                     String::FormatString(L"Incorrect input XML file [%ls]", inputPath.c_str()), e);
        return RESULT_BAD_INPUT;
    }

    Quenta::CXsltManipulator stylesheet;
    // The user asked for this stylesheet to run: it may read and write files like any tool.
    stylesheet.SetRestrictedAccess(false);
    try {
        if (!stylesheet.LoadFromFile(stylesheetPath.c_str()))
            QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                         L"Stylesheet [%ls] can't be read", stylesheetPath.c_str()));
    } catch (const Quenta::exception& e) {
        TraceFailure(parser,
                     String::FormatString(L"Incorrect input XSLT file [%ls]",
                                          stylesheetPath.c_str()),
                     e);
        return RESULT_BAD_STYLESHEET;
    }

    // An output that can't take the result is refused before the stylesheet runs, in the
    // words of the write itself.
    const std::wstring refusal = Quenta::CReplacingFile::RefusalOf(outputPath.GetNativePath());
    if (!refusal.empty()) {
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"Can't write file [%ls]: %ls\n",
                  outputPath.c_str(), refusal.c_str());
        return RESULT_TRANSFORM_FAILED;
    }
    try {
        stylesheet.TransformToFile(outputPath.c_str(), input);
    } catch (const Quenta::exception& e) {
        TraceFailure(parser, TString(L"Error in XSLT template."), e);
        return RESULT_TRANSFORM_FAILED;
    } catch (const boost::filesystem::filesystem_error& e) {
        // The write's own text is one line naming the file and the reason.
        QN_TRACEA(Quenta::Debug::TraceTypeError, "%s\n", e.what());
        return RESULT_TRANSFORM_FAILED;
    }
    return RESULT_OK;
}

} // namespace Logic
