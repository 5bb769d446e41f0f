#include <qnQt/qnQtScript/qnCoreBindings/scriptfailureprototype.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptEngine>

#include <exception>
#include <string>
#include <vector>

namespace Quenta
{
namespace QtScript
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

std::wstring Trimmed(const std::wstring& text)
{
    const std::size_t begin = text.find_first_not_of(L" \t\r\n");
    if (begin == std::wstring::npos)
        return std::wstring();
    return text.substr(begin, text.find_last_not_of(L" \t\r\n") - begin + 1);
}

std::vector<std::wstring> Lines(const TString& text)
{
    std::vector<std::wstring> lines;
    if (text.IsNullOrEmpty())
        return lines;
    const std::wstring all(text.c_str());
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos)
            end = all.size();
        const std::wstring line = Trimmed(all.substr(start, end - start));
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The value of "Name: value" among the lines of the markup layer's error record, or "".
std::wstring RecordValue(const std::vector<std::wstring>& lines, const std::wstring& name)
{
    const std::wstring head = name + L": ";
    for (const std::wstring& line : lines) {
        if (line.compare(0, head.size(), head) == 0)
            return Trimmed(line.substr(head.size()));
    }
    return std::wstring();
}

} // namespace

void CScriptFailurePrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        QStringLiteral("ScriptFailure"),
        engine->newQObject(new CScriptFailurePrototype(), QScriptEngine::ScriptOwnership));
}

TString CScriptFailurePrototype::ReasonOf(const Quenta::exception& failure)
{
    // A parser that names the reason and the line as parameters says it best.
    const String::CSmartString<char> given = failure.GetParameter("reason");
    if (!given.IsNullOrEmpty()) {
        std::wstring reason = Trimmed(String::ConvertToWideLenient(given).c_str());
        const String::CSmartString<char> line = failure.GetParameter("line");
        if (!line.IsNullOrEmpty() && std::string(line.c_str()) != "0")
            reason += L" (line " + std::wstring(String::ConvertToWideLenient(line).c_str()) + L")";
        return TString(reason.c_str());
    }
    std::wstring reason;
    for (const std::wstring& line : Lines(failure.GetErrorMessage()))
        reason += (reason.empty() ? L"" : L" ") + line;
    // The markup layer's message is only its title; the record under it says what and where.
    const std::vector<std::wstring> record = Lines(failure.GetErrorTrace());
    const std::wstring message = RecordValue(record, L"Message");
    if (!message.empty()) {
        reason += (reason.empty() ? L"" : L": ") + message;
        const std::wstring line = RecordValue(record, L"Line");
        if (!line.empty() && line != L"0")
            reason += L" (line " + line + L")";
    }
    if (reason.empty())
        reason = L"it can't be read";
    return TString(reason.c_str());
}

QScriptValue CScriptFailurePrototype::Take()
{
    QScriptEngine* pEngine = engine();
    CScriptFailureStore* store = CScriptFailureStore::Find(pEngine);
    if (!pEngine || !store || !store->HasFailure())
        return QScriptValue(QScriptValue::NullValue);
    TString reason;
    TString message;
    TString file;
    try {
        std::rethrow_exception(store->GetFailure());
    } catch (const Quenta::exception& e) {
        reason = ReasonOf(e);
        message = e.GetErrorMessage();
        if (const TString* pFile = boost::get_error_info<Quenta::errinfo_file_name>(e))
            file = *pFile;
    } catch (...) {
        // Not a failure of one input: it stays for the code that ran the script.
        return QScriptValue(QScriptValue::NullValue);
    }
    store->Take();
    QScriptValue result = pEngine->newObject();
    result.setProperty(QStringLiteral("reason"), CQtScriptHelper::ToQStringLenient(reason));
    result.setProperty(QStringLiteral("message"), CQtScriptHelper::ToQStringLenient(message));
    result.setProperty(QStringLiteral("file"), CQtScriptHelper::ToQStringLenient(file));
    return result;
}

} // namespace QtScript
} // namespace Quenta
