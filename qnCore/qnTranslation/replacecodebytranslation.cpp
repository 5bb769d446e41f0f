#include <qnCore/qnTranslation/replacecodebytranslation.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

#include <boost/filesystem.hpp>

#include <cwchar>
#include <map>
#include <memory>
#include <vector>

namespace Quenta {

namespace {

typedef String::CSmartString<wchar_t> WString;

WString ChildText(const boost::shared_ptr<CXmlElement>& element, const wchar_t* name)
{
    boost::shared_ptr<CXmlElement> child = element->GetFirstChildElement(name);
    return child ? child->GetText() : WString(L"");
}

long ParseLine(const WString& text)
{
    return std::wcstol(text.c_str(), nullptr, 10);
}

// C and C++ sources and headers: their texts are string literals, escaped as in ".cpp".
bool IsCSourceExtension(const WString& extension)
{
    static const wchar_t* const kExtensions[] = {
        L".c",   L".cc",  L".cp",  L".cpp", L".cxx", L".c++", L".h",   L".hh",
        L".hp",  L".hpp", L".hxx", L".h++", L".inl", L".ipp", L".tcc", L".tpp"};
    for (const wchar_t* known : kExtensions)
        if (String::CompareW(extension.c_str(), known, 0) == 0)
            return true;
    return false;
}

int ClampToInt(long value)
{
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return int(value);
}

bool IsUnder(const boost::filesystem::path& base, const boost::filesystem::path& path)
{
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (p == path.end() || *p != *b)
            return false;
    }
    return p != path.end();
}

void LoadDocument(CXmlManipulator& document, const CFilePath& path)
{
    if (!document.LoadFromFile(path.c_str()))
        QN_THROW(Quenta::exception(true)
                 << MakeErrorMessage(L"Error loading XML file [%ts]", path.c_str()));
}

void SaveDocument(CXmlManipulator& document, const CFilePath& path)
{
    if (!document.SaveToFile(path.c_str()))
        QN_THROW(Quenta::exception(true)
                 << MakeErrorMessage(L"Error saving XML file [%ts]", path.c_str()));
}

} // namespace

CReplaceCodeByTranslation::CReplaceCodeByTranslation(CFilePath mainTranslationFile,
                                                     std::list<CFilePath> otherFiles)
    : m_mainFile(mainTranslationFile), m_otherFiles(otherFiles)
{
}

void CReplaceCodeByTranslation::Run()
{
    ReplaceTextsInCodeFiles();
    ReplaceTextsInOtherTsFiles();
    RemoveMessagesWithoutLocation();
}

WString CReplaceCodeByTranslation::EscapeCppLiteral(const WString& text)
{
    WString result(L"");
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text.c_str()[i];
        switch (ch) {
        case L'\\': result += L"\\\\"; break;
        case L'"': result += L"\\\""; break;
        case L'\n': result += L"\\n"; break;
        case L'\r': result += L"\\r"; break;
        case L'\t': result += L"\\t"; break;
        default: result += ch; break;
        }
    }
    return result;
}

WString CReplaceCodeByTranslation::EscapeXmlText(const WString& text)
{
    WString result(L"");
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text.c_str()[i];
        switch (ch) {
        case L'&': result += L"&amp;"; break;
        case L'<': result += L"&lt;"; break;
        case L'>': result += L"&gt;"; break;
        default: result += ch; break;
        }
    }
    return result;
}

WString CReplaceCodeByTranslation::ReplaceTextInLine(const WString& text, const WString& extension,
                                                     long line, const WString& source,
                                                     const WString& translation)
{
    // Line n runs from after the (n-1)-th line feed to the n-th; an empty text has no lines.
    int start = -1;
    int end = -1;
    if (line >= 1 && !text.IsEmpty()) {
        int lineStart = 0;
        for (long n = 1;; ++n) {
            const int feed = text.Find(L'\n', lineStart);
            if (n == line) {
                start = lineStart;
                end = feed < 0 ? text.GetLength() : feed;
                break;
            }
            if (feed < 0)
                break;
            lineStart = feed + 1;
        }
    }
    if (start < 0)
        QN_THROW(Quenta::exception(true)
                 << MakeErrorMessage(L"Invalid file number, file doesn't have [%d] lines",
                                     ClampToInt(line - 1)));

    WString from = source;
    WString to = translation;
    if (IsCSourceExtension(extension)) {
        from = L"\"" + EscapeCppLiteral(source) + L"\"";
        to = L"\"" + EscapeCppLiteral(translation) + L"\"";
    } else if (extension == L".ui") {
        from = L">" + EscapeXmlText(source) + L"<";
        to = L">" + EscapeXmlText(translation) + L"<";
    }
    WString lineText = text.Mid(start, end - start);
    if (from.IsEmpty() || lineText.Replace(from.c_str(), to.c_str()) == 0)
        return text;
    return text.Left(start) + lineText + text.Mid(end);
}

void CReplaceCodeByTranslation::ReplaceTextInFile(CFilePath file, long line, WString source,
                                                  WString translation)
{
    const WString text = CFileHelper::ReadTextFile(file);
    const WString changed =
        ReplaceTextInLine(text, file.GetExtension(true), line, source, translation);
    if (changed != text && !CFileHelper::WriteTextFile(file, changed))
        QN_THROW(Quenta::exception(true)
                 << MakeErrorMessage(L"Error writing file [%ts]", file.c_str()));
}

CFilePath CReplaceCodeByTranslation::ResolveCodeFile(const CFilePath& base, const WString& file) const
{
    // The file name comes from the TS file: it must not lead outside the base folder.
    boost::system::error_code error;
    const boost::filesystem::path baseDir =
        boost::filesystem::canonical(base.GetFileSystemPath(false), error);
    if (error)
        QN_THROW(Quenta::exception(true)
                 << MakeErrorMessage(L"Folder [%ts] not found", base.c_str()));
    const WString joined = base.GetPath() + L"/" + file;
    const boost::filesystem::path target =
        boost::filesystem::weakly_canonical(CFilePath(joined).GetFileSystemPath(false), error);
    if (error || !IsUnder(baseDir, target))
        QN_THROW(Quenta::exception(true)
                 << errinfo_message_header(WString(L"Invalid file location"))
                 << MakeErrorMessage(L"File [%ts] is not inside the folder [%ts]", file.c_str(),
                                     base.c_str()));
    return CFilePath(target);
}

void CReplaceCodeByTranslation::ReplaceTextsInCodeFiles()
{
    struct stCodeFile
    {
        WString original;
        WString current;
    };
    const CFilePath base = m_mainFile.GetParentPath();
    CXmlManipulator document;
    LoadDocument(document, m_mainFile);

    // Everything is applied in memory first, so a bad location leaves every file unchanged.
    std::vector<std::pair<CFilePath, std::shared_ptr<stCodeFile>>> files;
    std::map<WString, std::shared_ptr<stCodeFile>> byPath;
    int counter = 0;
    boost::shared_ptr<CXmlManipulator::ElementList> messages = document.SelectElements(L"//message");
    for (const boost::shared_ptr<CXmlElement>& message : *messages) {
        const WString source = ChildText(message, L"source");
        const WString translation = ChildText(message, L"translation");
        if (source == translation)
            continue;
        boost::shared_ptr<CXmlElement::ElementList> locations =
            message->GetChildElements(L"location");
        for (const boost::shared_ptr<CXmlElement>& location : *locations) {
            const WString file = location->HasAttribute(L"filename")
                                     ? location->GetAttribute(L"filename")
                                     : WString(L"");
            const long line =
                location->HasAttribute(L"line") ? ParseLine(location->GetAttribute(L"line")) : 0;
            if (file.IsEmpty() && line == 0)
                continue;
            if (translation.IsNullOrEmpty()) {
                QN_TRACEW(Debug::TraceTypeUser, L"Missing translation for [%ts] in file [%ts:%ld]\n",
                          source.c_str(), file.c_str(), line);
                continue;
            }
            QN_TRACEW(Debug::TraceTypeUser, L"%d - %ts (%ld): ", counter, file.c_str(), line);
            QN_TRACEW(Debug::TraceTypeUser, L"[%ts] > [%ts]\n", source.c_str(),
                      translation.c_str());
            ++counter;

            const CFilePath path = ResolveCodeFile(base, file);
            std::shared_ptr<stCodeFile>& entry = byPath[path.GetPath()];
            if (!entry) {
                entry = std::make_shared<stCodeFile>();
                entry->original = CFileHelper::ReadTextFile(path);
                entry->current = entry->original;
                files.emplace_back(path, entry);
            }
            entry->current = ReplaceTextInLine(entry->current, path.GetExtension(true), line,
                                               source, translation);
        }
    }
    for (const auto& file : files) {
        if (file.second->current == file.second->original)
            continue;
        if (!CFileHelper::WriteTextFile(file.first, file.second->current))
            QN_THROW(Quenta::exception(true)
                     << MakeErrorMessage(L"Error writing file [%ts]", file.first.c_str()));
    }
}

void CReplaceCodeByTranslation::ReplaceTextsInOtherTsFiles()
{
    CXmlManipulator mainDocument;
    LoadDocument(mainDocument, m_mainFile);
    std::vector<std::unique_ptr<CXmlManipulator>> others;
    std::vector<bool> changed(m_otherFiles.size(), false);
    for (const CFilePath& path : m_otherFiles) {
        others.emplace_back(new CXmlManipulator());
        LoadDocument(*others.back(), path);
    }
    bool bMainChanged = false;
    int counter = 0;
    boost::shared_ptr<CXmlManipulator::ElementList> messages =
        mainDocument.SelectElements(L"//message");
    for (const boost::shared_ptr<CXmlElement>& message : *messages) {
        boost::shared_ptr<CXmlElement> location = message->GetFirstChildElement(L"location");
        if (!location)
            continue;
        const WString file = location->HasAttribute(L"filename")
                                 ? location->GetAttribute(L"filename")
                                 : WString(L"");
        const long line = location->HasAttribute(L"line")
                              ? ParseLine(location->GetAttribute(L"line"))
                              : 2147483646L;
        const WString source = ChildText(message, L"source");
        const WString translation = ChildText(message, L"translation");
        if (source == translation)
            continue;
        QN_TRACEW(Debug::TraceTypeUser, L"%d - %ts (%ld)\n", counter, file.c_str(), line);
        ++counter;
        if (translation.IsNullOrEmpty()) {
            QN_TRACEW(Debug::TraceTypeUser, L"Missing translation for [%ts] in file [%ts:%ld]\n",
                      source.c_str(), file.c_str(), line);
            continue;
        }
        const WString query =
            String::FormatString(L"//message[location[@filename=%ts] and location[@line='%ld']]",
                                 MakeXPathLiteral(file).c_str(), line);
        for (std::size_t i = 0; i < others.size(); ++i) {
            boost::shared_ptr<CXmlManipulator::ElementList> matches =
                others[i]->SelectElements(query.c_str());
            for (const boost::shared_ptr<CXmlElement>& match : *matches) {
                boost::shared_ptr<CXmlElement> otherSource = match->GetFirstChildElement(L"source");
                if (otherSource && otherSource->GetText() == source) {
                    otherSource->SetText(translation, true);
                    changed[i] = true;
                }
            }
        }
        boost::shared_ptr<CXmlElement> mainSource = message->GetFirstChildElement(L"source");
        if (mainSource) {
            mainSource->SetText(translation, true);
            bMainChanged = true;
        }
    }
    if (bMainChanged)
        SaveDocument(mainDocument, m_mainFile);
    std::size_t i = 0;
    for (const CFilePath& path : m_otherFiles) {
        if (changed[i])
            SaveDocument(*others[i], path);
        ++i;
    }
}

void CReplaceCodeByTranslation::RemoveMessagesWithoutLocation()
{
    std::list<CFilePath> files = m_otherFiles;
    files.push_back(m_mainFile);
    for (const CFilePath& path : files) {
        CXmlManipulator document;
        LoadDocument(document, path);
        boost::shared_ptr<CXmlManipulator::ElementList> orphans =
            document.SelectElements(L"//message[not(location)]");
        if (orphans->IsEmpty())
            continue;
        for (const boost::shared_ptr<CXmlElement>& orphan : *orphans)
            orphan->Remove();
        SaveDocument(document, path);
    }
}

} // namespace Quenta
