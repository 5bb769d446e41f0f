#include <qnQt/qnQtScript/qnCoreBindings/markuplanguagetoolsprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/qtemporaryfile.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnode.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnYamlManipulator/yamlinxmltoyamlwrittervisitor.h>
#include <qnCore/qnYamlManipulator/yamlmanipulator.h>
#include <qnCore/qnYamlManipulator/yamltoxmltreevisitor.h>
#include <qnCore/qnYamlManipulator/yamlwalker.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValueIterator>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Quenta
{
namespace QtScript
{

namespace
{

typedef CQtScriptHelper H;

QString PathText(const Quenta::CFilePath& path)
{
    return H::ToQStringLenient(path.GetPath());
}

} // namespace

// A merged document is the parsed roots of its parts, moved under a new root: reading its saved
// file back gives the same nodes (this thread's parser drops the saver's indentation again), so a
// transformation of that file that follows at once may take it as it is, while the file still
// holds exactly the bytes written.
struct CMarkupLanguageToolsPrototype::stMergedDocument
{
    std::unique_ptr<Quenta::CXmlManipulator> document;
    Quenta::CFilePath file;
    String::CSmartString<char> bytes;
};

CMarkupLanguageToolsPrototype::CMarkupLanguageToolsPrototype(QObject* parent) : QObject(parent) {}

CMarkupLanguageToolsPrototype::~CMarkupLanguageToolsPrototype() = default;

void CMarkupLanguageToolsPrototype::KeepMergedDocument(
    std::unique_ptr<Quenta::CXmlManipulator> document, const Quenta::CFilePath& file,
    const String::CSmartString<char>& bytes)
{
    document->SetFileName(file.c_str());
    m_pMerged.reset(new stMergedDocument{std::move(document), file, bytes});
}

void CMarkupLanguageToolsPrototype::DropMergedDocument()
{
    m_pMerged.reset();
}

std::unique_ptr<Quenta::CXmlManipulator> CMarkupLanguageToolsPrototype::TakeMergedDocument(
    const Quenta::CFilePath& input)
{
    std::unique_ptr<stMergedDocument> merged(std::move(m_pMerged));
    if (!merged || merged->file.GetPath() != input.GetPath())
        return nullptr;
    try {
        const long size = merged->bytes.GetLength();
        if (size <= 0 || Quenta::CFileHelper::GetFileSize(input) != size)
            return nullptr;
        Quenta::CMemoryMappedFile mapping(input.c_str());
        if (mapping.GetCurrentData() == nullptr || static_cast<long>(mapping.GetSize()) != size ||
            std::memcmp(mapping.GetCurrentData(), merged->bytes.c_str(),
                        static_cast<size_t>(size)) != 0)
            return nullptr;
    } catch (const std::exception&) {
        // Whatever the file's state, reading it again reports it as before.
        return nullptr;
    }
    ++m_nHandedOver;
    return std::move(merged->document);
}

void CMarkupLanguageToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        QStringLiteral("MLTools"),
        engine->newQObject(new CMarkupLanguageToolsPrototype(), QScriptEngine::ScriptOwnership));
}

Quenta::CFilePath CMarkupLanguageToolsPrototype::Replaced(const QString& name)
{
    return Quenta::CFilePath(
        Quenta::CPathConstantsHelper::ReplaceFilePathConstants(H::ToWide(name)));
}

void CMarkupLanguageToolsPrototype::ScriptError(const QString& text)
{
    if (context()) {
        context()->throwError(text);
        return;
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"%ts", H::ToWide(text).c_str()));
}

String::CSmartString<char> CMarkupLanguageToolsPrototype::ReadPackedStylesheet(
    QScriptEngine* engine, const String::CSmartString<wchar_t>& path)
{
    try {
        Quenta::CGfsLoader* loader = CGfsSupportPrototype::GetGfsLoader(engine);
        if (!loader)
            QN_THROW(Quenta::exception(true)
                     << Quenta::errinfo_message_header(L"GFS isn't available")
                     << Quenta::MakeErrorMessage(L"Requested GFS in script but isn't available."));
        if (!loader->FileExists(path.c_str()))
            QN_THROW(Quenta::exception(true)
                     << Quenta::errinfo_message_header(L"GFS file isn't available")
                     << Quenta::MakeErrorMessage(L"Requested GFS file [%ts] isn't available.",
                                                 path.c_str()));
        return loader->ReadEntry(path.c_str());
    } catch (Quenta::exception& e) {
        e << Quenta::errinfo_message_caller(
            String::CSmartString<wchar_t>(L"Error loading xslt file"));
        throw;
    }
}

void CMarkupLanguageToolsPrototype::LoadStylesheet(Quenta::CXsltManipulator& manipulator,
                                                   const String::CSmartString<wchar_t>& path,
                                                   const String::CSmartString<char>* pPacked)
{
    try {
        if (!pPacked) {
            manipulator.LoadFromFile(path.c_str());
            return;
        }
        manipulator.LoadFromMemory(pPacked->c_str(),
                                   static_cast<unsigned int>(pPacked->GetLength()), L"");
    } catch (Quenta::exception& e) {
        e << Quenta::errinfo_message_caller(
            String::CSmartString<wchar_t>(L"Error loading xslt file"));
        throw;
    }
}

void CMarkupLanguageToolsPrototype::LoadCorrectXsltFileToManipulator(
    Quenta::CXsltManipulator& manipulator, const String::CSmartString<wchar_t>& path)
{
    if (!Quenta::CGfsLoader::IsGfsPath(path.c_str())) {
        LoadStylesheet(manipulator, path, nullptr);
        return;
    }
    QScriptContext* call = context();
    if (!call || !call->engine())
        return;
    const String::CSmartString<char> bytes = ReadPackedStylesheet(call->engine(), path);
    LoadStylesheet(manipulator, path, &bytes);
}

void CMarkupLanguageToolsPrototype::YamlToXml(const Quenta::CFilePath& input,
                                              const Quenta::CFilePath& output)
{
    Quenta::CYamlManipulator yaml;
    yaml.LoadFromFile(input.c_str());
    Quenta::CXmlManipulator xml;
    Quenta::qnYamlToXmlTreeVisitor visitor(xml, true);
    Quenta::WalkYamlDocument(visitor, yaml);
    Quenta::CFileHelper::WriteBufferToFile(output, xml.SaveToBuffer(false));
}

void CMarkupLanguageToolsPrototype::ConvertYamlToXml(const QString& strInputFileName,
                                                     const QString& strOutputFileName)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        const Quenta::CFilePath input = Replaced(strInputFileName);
        const Quenta::CFilePath output = Replaced(strOutputFileName);
        YamlToXml(input, output);
    });
}

void CMarkupLanguageToolsPrototype::ConvertXmlToYaml(const QString& strInputFileName,
                                                     const QString& strOutputFileName)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        const Quenta::CFilePath input = Replaced(strInputFileName);
        const Quenta::CFilePath output = Replaced(strOutputFileName);
        Quenta::CXmlManipulator xml;
        xml.LoadFromFile(input.c_str());
        Quenta::qnYamlInXmlToYamlWritterVisitor visitor;
        Quenta::WalkYamlInXmlDocument(visitor, xml);
        Quenta::CFileHelper::WriteTextFile(output, visitor.GetYamlText());
    });
}

void CMarkupLanguageToolsPrototype::XslTransformation(const QString& strInputFileName,
                                                      const QString& strXsltFileName,
                                                      const QString& strOutputFilename,
                                                      const QVariantMap& mapParams)
{
    H::RunGuarded(context(), [&]() {
        const Quenta::CFilePath input = Replaced(strInputFileName);
        const Quenta::CFilePath stylesheetPath = Replaced(strXsltFileName);
        const Quenta::CFilePath output = Replaced(strOutputFilename);
        std::unique_ptr<Quenta::CXmlManipulator> handed = TakeMergedDocument(input);
        Quenta::CXmlManipulator read;
        if (!handed)
            read.LoadFromFile(input.c_str());
        Quenta::CXmlManipulator& document = handed ? *handed : read;
        // Restricted from its construction: no file writes, folders, network or local reads.
        Quenta::CXsltManipulator stylesheet;
        // Scripts apply one stylesheet to file after file: compile each text once.
        stylesheet.SetSharedCompilation(true);
        LoadCorrectXsltFileToManipulator(stylesheet, stylesheetPath.GetPath());
        const QString error =
            ApplyStylesheet(document, stylesheet, input, stylesheetPath, output, mapParams);
        if (!error.isEmpty())
            ScriptError(error);
    });
}

QString CMarkupLanguageToolsPrototype::ApplyStylesheet(Quenta::CXmlManipulator& document,
                                                       Quenta::CXsltManipulator& stylesheet,
                                                       const Quenta::CFilePath& input,
                                                       const Quenta::CFilePath& stylesheetPath,
                                                       const Quenta::CFilePath& output,
                                                       const QVariantMap& mapParams,
                                                       boost::shared_ptr<Quenta::CXmlManipulator>* pResult)
{
    Quenta::CXsltManipulator::TParameters strings;
    for (auto it = mapParams.constBegin(); it != mapParams.constEnd(); ++it)
        strings[H::ToWide(it.key())] = H::ToWide(it.value().toString());
    try {
        const boost::shared_ptr<Quenta::CXmlManipulator> result =
            stylesheet.Transform(document, Quenta::CXsltManipulator::TParameters(), strings);
        if (!result)
            return QStringLiteral("Transformation of [%1] with [%2] gave no document")
                .arg(PathText(input), PathText(stylesheetPath));
        bool bSaved = false;
        if (pResult != nullptr) {
            // What SaveToFile would write.
            bSaved = result->HasDocument();
            if (bSaved)
                *pResult = result;
        } else {
            bSaved = result->SaveToFile(output.c_str());
        }
        if (!bSaved)
            return QStringLiteral("Result of the transformation of [%1] can't be written to [%2]")
                .arg(PathText(input), PathText(output));
    } catch (const Quenta::exception& e) {
        return H::ToQStringLenient(e.GetDiagnosticInformation());
    }
    return QString();
}

void CMarkupLanguageToolsPrototype::XmlMergeFiles(const QStringList& lstInputXmlFiles,
                                                  const QString& strOutputFile)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        const Quenta::CFilePath output = Replaced(strOutputFile);
        std::unique_ptr<Quenta::CXmlManipulator> merged(new Quenta::CXmlManipulator);
        merged->CreateNewDocument(L"merged-xml-file");
        const boost::shared_ptr<Quenta::CXmlElement> root = merged->GetRootElement();
        // Nothing is written unless every input made it into the merged document.
        Quenta::CXmlManipulator::CParserContext parser;
        bool bAllMoved = true;
        int depth = 1;
        for (const QString& name : lstInputXmlFiles) {
            const Quenta::CFilePath input = Replaced(name);
            Quenta::CXmlManipulator part;
            if (!part.LoadFromFile(input.c_str(), parser)) {
                ScriptError(QStringLiteral("XML file [%1] not found or can't be opened.")
                                .arg(PathText(input)));
                return;
            }
            depth = std::max(depth, part.GetElementDepth() + 1);
            // The parts share the parser's names, so their roots move over whole.
            if (merged->MoveRootElementFrom(root, part))
                continue;
            bAllMoved = false;
            if (!merged->AppendElementCopy(root, part.GetRootElement(), false)) {
                ScriptError(QStringLiteral("Can't copy the root element of XML file [%1].")
                                .arg(PathText(input)));
                return;
            }
        }
        String::CSmartString<char> bytes;
        if (!merged->SaveToFile(output.c_str(), bytes)) {
            ScriptError(
                QStringLiteral("Merged XML file [%1] can't be written.").arg(PathText(output)));
            return;
        }
        // Only scratch files of ours, and only what a read of the file would give: parsed parts
        // moved whole, within the depth that the parser reads.
        if (bAllMoved && depth < Quenta::CXmlManipulator::GetMaximumParseDepth() &&
            Quenta::CTemporaryFile::IsOwnedTemporaryFile(output))
            KeepMergedDocument(std::move(merged), output, bytes);
    });
}

QScriptValue CMarkupLanguageToolsPrototype::XmlSplitFile(const QString& strInputFile)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        DropMergedDocument();
        QScriptEngine* scriptEngine = engine();
        if (!scriptEngine)
            return QScriptValue();
        const Quenta::CFilePath input = Replaced(strInputFile);
        Quenta::CXmlManipulator document;
        if (!document.LoadFromFile(input.c_str())) {
            ScriptError(
                QStringLiteral("XML file [%1] not found or can't be opened.").arg(PathText(input)));
            return QScriptValue();
        }
        const auto elements = document.SelectElements(L"/*/*");
        QScriptValue array = scriptEngine->newArray();
        if (!elements || elements->GetCount() == 0) {
            ScriptError(
                QStringLiteral("Can't split empty document. file [%1]").arg(PathText(input)));
            return array;
        }
        for (int i = 0; i < elements->GetCount(); ++i) {
            std::unique_ptr<QTemporaryFile> file(new QTemporaryFile(L"tmp", L"tmp"));
            Quenta::CXmlManipulator part;
            part.CreateFromElement(document, elements->GetAt(i));
            part.SaveToFile(H::ToWide(file->GetFileName()).c_str());
            H::ArrayPushItem(
                array, scriptEngine->newQObject(file.release(), QScriptEngine::ScriptOwnership));
        }
        return array;
    });
}

void CMarkupLanguageToolsPrototype::ReadXmlValues(const Quenta::CFilePath& input,
                                                  QScriptValue& params)
{
    Quenta::CXmlManipulator document;
    if (!document.LoadFromFile(input.c_str())) {
        ScriptError(
            QStringLiteral("XML file [%1] not found or can't be opened.").arg(PathText(input)));
        return;
    }
    const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    const boost::shared_ptr<Quenta::CXmlNamespaceList2> namespaces =
        root ? root->GetNamespaces() : boost::shared_ptr<Quenta::CXmlNamespaceList2>();
    std::vector<QString> names;
    for (QScriptValueIterator it(params); it.hasNext();) {
        it.next();
        names.push_back(it.name());
    }
    for (const QString& name : names) {
        const String::CSmartString<wchar_t> xpath = H::ToWide(params.property(name).toString());
        const boost::shared_ptr<Quenta::CXmlNode> node =
            document.SelectSingleNode(xpath.c_str(), namespaces);
        String::CSmartString<wchar_t> text =
            node ? node->GetText() : String::CSmartString<wchar_t>();
        params.setProperty(name, text.IsNull() ? QString(QLatin1String("")) : H::ToQString(text));
    }
}

void CMarkupLanguageToolsPrototype::XmlReadValues(const QString& strInputFileName,
                                                  QScriptValue varParams)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        if (!varParams.isObject()) {
            ScriptError(QStringLiteral("Passed parameter isn't object with [key] = 'xpath'."));
            return;
        }
        ReadXmlValues(Replaced(strInputFileName), varParams);
    });
}

void CMarkupLanguageToolsPrototype::YamlReadValues(const QString& strInputFileName,
                                                   QScriptValue varParams)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        // Checked first, so that a wrong argument reads no file.
        if (!varParams.isObject()) {
            ScriptError(QStringLiteral("Passed parameter isn't object with [key] = 'xpath'."));
            return;
        }
        const Quenta::CFilePath input = Replaced(strInputFileName);
        // Deleted on every way out of this block.
        Quenta::CTemporaryFile temporary(L"tmp", L"tmp");
        YamlToXml(input, temporary.GetFileName());
        if (!Quenta::CFileHelper::FileExists(temporary.GetFileName()))
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Error, temporary file with transformed YML to XML doesn't exist"));
        ReadXmlValues(temporary.GetFileName(), varParams);
    });
}

} // namespace QtScript
} // namespace Quenta
