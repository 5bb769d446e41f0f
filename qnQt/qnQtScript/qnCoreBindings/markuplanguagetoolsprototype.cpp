/*
 * Gives scripts their XML, XSLT and YAML steps: conversion, transformation, merging, splitting and
 * reading values by XPath. An input is either a file name or a held document, and Input reduces
 * both to a path with an optional tree, so that a chain of steps can pass trees along without
 * parsing files again. The overloads of Transform do the work of the XSLT slots and differ in
 * where the result goes. One state is shared between calls: XmlMergeFiles may keep its merged tree
 * for a transformation that follows at once, and the other steps drop it before they start.
 */
#include <qnQt/qnQtScript/qnCoreBindings/markuplanguagetoolsprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>
#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>
#include <qnQt/qnQtScript/qnCoreBindings/qtemporaryfile.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/tracecapture.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnParalelExecution/workers.h>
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
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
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

// Reads the file and puts its root under the merged document's root: moved whole where it can be
// (bMoved), else copied. The script error's text when that can't be done, else empty.
QString MergePartFromFile(Quenta::CXmlManipulator& merged,
                          const boost::shared_ptr<Quenta::CXmlElement>& root,
                          const Quenta::CFilePath& input,
                          Quenta::CXmlManipulator::CParserContext& parser, int& depth,
                          bool& bMoved)
{
    Quenta::CXmlManipulator part;
    if (!part.LoadFromFile(input.c_str(), parser))
        return QStringLiteral("XML file [%1] not found or can't be opened.").arg(PathText(input));
    // The part's root sits one level below the merged root, hence the 1: a part nested 3 deep
    // makes the merged document 4 deep. The caller's value only grows, so it ends as the deepest
    // of the parts.
    depth = std::max(depth, part.GetElementDepth() + 1);
    // The parts read with one parser share its names, so their roots move over whole.
    bMoved = merged.MoveRootElementFrom(root, part);
    // The copy is the fallback for a root that can't be moved. bMoved stays false then, which
    // tells the caller that the merged tree isn't made of moved parts alone.
    if (!bMoved && !merged.AppendElementCopy(root, part.GetRootElement(), false))
        return QStringLiteral("Can't copy the root element of XML file [%1].").arg(PathText(input));
    return QString();
}

// The deepest nesting of elements among the documents, each walked on a worker of its own.
int DeepestOf(const std::vector<boost::shared_ptr<Quenta::CXmlManipulator>>& documents)
{
    // One slot for each document: a worker writes only the slots whose index it drew from the
    // counter, so the results need no lock.
    std::vector<int> depths(documents.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&](unsigned) {
        for (size_t i = next++; i < documents.size(); i = next++)
            depths[i] = documents[i]->GetElementDepth();
    };
    // One by one: a few documents may be whole parts of a transformation's output.
    try {
        Quenta::RunWorkers(Quenta::WorkerCount(0, documents.size()), work, work);
    } catch (const std::bad_alloc&) {
        // No room to start the workers: the walks are made below.
    }
    // Picks up where the counter stands. After a normal run it is past the end and nothing is
    // left: 3 documents and 2 workers leave it at 5, as each worker draws one index too many
    // before it stops. If no worker started, it is still 0 and this loop walks them all.
    for (size_t i = next; i < documents.size(); ++i)
        depths[i] = documents[i]->GetElementDepth();
    // The largest element of an empty range can't be read, so no documents count as depth 0.
    return depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
}

// The script's parameters as the stylesheet's string parameters.
Quenta::CXsltManipulator::TParameters StringParameters(const QVariantMap& mapParams)
{
    // Each value is passed as its text, so a number 5 in the script arrives as "5". A QVariant
    // that has no text form, such as a list or a map, gives an empty string.
    Quenta::CXsltManipulator::TParameters strings;
    for (auto it = mapParams.constBegin(); it != mapParams.constEnd(); ++it)
        strings[H::ToWide(it.key())] = H::ToWide(it.value().toString());
    return strings;
}

QString NoDocument(const Quenta::CFilePath& input, const Quenta::CFilePath& stylesheet)
{
    return QStringLiteral("Transformation of [%1] with [%2] gave no document")
        .arg(PathText(input), PathText(stylesheet));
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
    // The exact text that was saved, kept to prove later that the file is still the one this tree
    // was written to.
    String::CSmartString<char> bytes;
};

struct CMarkupLanguageToolsPrototype::stInput
{
    Quenta::CFilePath path;
    // Null for an input read from its file.
    boost::shared_ptr<Quenta::CXmlManipulator> document;
};

CMarkupLanguageToolsPrototype::CMarkupLanguageToolsPrototype(QObject* parent) : QObject(parent) {}

CMarkupLanguageToolsPrototype::~CMarkupLanguageToolsPrototype() = default;

void CMarkupLanguageToolsPrototype::KeepMergedDocument(
    std::unique_ptr<Quenta::CXmlManipulator> document, const Quenta::CFilePath& file,
    const String::CSmartString<char>& bytes)
{
    // The tree was built in memory, so it is given the name of the file that it stands for.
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
    // Moved out of the member before any check, so the tree is offered once: whether or not it
    // fits this input, the next step finds nothing kept.
    std::unique_ptr<stMergedDocument> merged(std::move(m_pMerged));
    if (!merged || merged->file.GetPath() != input.GetPath())
        return nullptr;
    try {
        // The sizes are compared first, as that is cheap and spares the mapping of a file that has
        // plainly changed. An empty text is refused, because there would be nothing to compare.
        const long size = merged->bytes.GetLength();
        if (size <= 0 || Quenta::CFileHelper::GetFileSize(input) != size)
            return nullptr;
        // The same size proves nothing about the content, so the bytes are compared too: another
        // step or program may have rewritten the file since the merge. The mapping allows that
        // without reading the file into a buffer of its own.
        Quenta::CMemoryMappedFile mapping(input.c_str());
        if (mapping.GetCurrentData() == nullptr || static_cast<long>(mapping.GetSize()) != size ||
            std::memcmp(mapping.GetCurrentData(), merged->bytes.c_str(),
                        static_cast<size_t>(size)) != 0)
            return nullptr;
    } catch (const std::exception&) {
        // Whatever the file's state, reading it again reports it as before.
        return nullptr;
    }
    // Counts only the trees really handed over, after every check has passed.
    ++m_nHandedOver;
    return std::move(merged->document);
}

void CMarkupLanguageToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // One object serves the whole engine and is owned by it. The merged tree kept by one call is
    // therefore there for the next.
    engine->globalObject().setProperty(
        QStringLiteral("MLTools"),
        engine->newQObject(new CMarkupLanguageToolsPrototype(), QScriptEngine::ScriptOwnership));
}

// Replaces the path constants in a name given by a script before it becomes a path. Names of held
// documents don't pass through here.
Quenta::CFilePath CMarkupLanguageToolsPrototype::Replaced(const QString& name)
{
    return Quenta::CFilePath(
        Quenta::CPathConstantsHelper::ReplaceFilePathConstants(H::ToWide(name)));
}

CMarkupLanguageToolsPrototype::stInput CMarkupLanguageToolsPrototype::Input(const QScriptValue& value)
{
    stInput input;
    if (CHeldXmlDocument* held = CHeldXmlDocument::From(value)) {
        // Its own temporary file: no variables to replace.
        input.path = held->GetPath();
        // Shares the tree, so it lives to the end of the step even if the script object lets go of
        // it. It is null for a document whose text was written out instead, and the caller then
        // reads the path.
        input.document = held->GetDocument();
        return input;
    }
    input.path = Replaced(value.toString());
    return input;
}

// Gives the file name of one merge input. An object with a GetFileName function, such as a
// temporary file, is asked for its name with itself as the script 'this'; any other value counts
// by its text, so the string "a.xml" is its own name.
QString CMarkupLanguageToolsPrototype::MergeInputName(const QScriptValue& value)
{
    if (value.isObject()) {
        QScriptValue name = value.property(QStringLiteral("GetFileName"));
        if (name.isFunction())
            return name.call(value).toString();
    }
    return value.toString();
}

// Inside a script call this only marks the error on the context and returns, so the caller must
// leave at once by itself; code after it would still run. Without a context the same text is
// thrown as an exception.
void CMarkupLanguageToolsPrototype::ScriptError(const QString& text)
{
    if (context()) {
        context()->throwError(text);
        return;
    }
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"%ts", H::ToWide(text).c_str()));
}

// Reads a stylesheet from the packed store of the engine's session. A missing loader and a missing
// entry are told apart by their messages, and both get the same caller text as a failure to load
// from disk.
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
        // Adds to the exception in flight, and the bare throw passes on that same object with the
        // details it already carries.
        e << Quenta::errinfo_message_caller(
            String::CSmartString<wchar_t>(L"Error loading xslt file"));
        throw;
    }
}

// Loads from the file at path when pPacked is null, else from the packed bytes, in which case path
// isn't used. Either way a failure leaves with the caller text added.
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
    // A path into the packed store can't be opened as a file: its bytes are fetched through the
    // engine's loader. Any other path goes to the file loader as it is.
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

// Builds the whole XML text in memory before the output is opened, so an exception from the parse
// or the walk leaves an existing output file alone. It touches neither members nor the script
// context, which is why ConvertYamlFilesToXml can run it on several threads at once.
void CMarkupLanguageToolsPrototype::YamlToXml(const Quenta::CFilePath& input,
                                              const Quenta::CFilePath& output)
{
    Quenta::CYamlManipulator yaml;
    yaml.LoadFromFile(input.c_str());
    Quenta::CXmlManipulator xml;
    Quenta::qnYamlToXmlTreeVisitor visitor(xml, true);
    Quenta::WalkYamlDocument(visitor, yaml);
    const String::CSmartString<char> bytes = xml.SaveToBuffer(false);
    const unsigned int size = static_cast<unsigned int>(bytes.GetLength());
    // The run's own temporary copy goes with the run: no sync and rename for it.
    if (Quenta::CTemporaryFile::IsOwnedTemporaryFile(output))
        Quenta::CFileHelper::WriteScratchFile(output, bytes.c_str(), size);
    else
        Quenta::CFileHelper::WriteBufferToFile(output, bytes.c_str(), size);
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

// Converts pairs of files in parallel and returns one flag for each pair, in the order given.
// False asks the script to convert that pair again with ConvertYamlToXml, which then reports the
// trouble in its place. Errors of single files therefore never leave this method as exceptions.
QVariantList CMarkupLanguageToolsPrototype::ConvertYamlFilesToXml(const QStringList& inputs,
                                                                 const QStringList& outputs)
{
    return H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        // The shorter list decides: 3 inputs with 2 outputs make 2 pairs, and the third input gets
        // no flag at all.
        const std::size_t count = static_cast<std::size_t>(std::min(inputs.size(), outputs.size()));
        std::vector<Quenta::CFilePath> in(count);
        std::vector<Quenta::CFilePath> out(count);
        std::vector<char> named(count, 0);
        // The names are resolved here on the calling thread, before any worker starts. A name that
        // can't be resolved leaves its mark at 0, so that pair is skipped and reported as false
        // while the others go on.
        for (std::size_t i = 0; i < count; ++i) {
            try {
                in[i] = Replaced(inputs[static_cast<int>(i)]);
                out[i] = Replaced(outputs[static_cast<int>(i)]);
                named[i] = 1;
            } catch (...) {
            }
        }
        // A vector of char and not of bool: the workers write neighbouring elements at the same
        // time, which is only allowed where each element has memory of its own, and a vector of
        // bool packs its elements into shared bits.
        std::vector<char> converted(count, 0);
        std::atomic<std::size_t> next{0};
        auto work = [&](unsigned) {
            // Each worker draws its next index from the shared counter, so a slow file holds up
            // one worker and the rest carry on with the remaining pairs.
            for (std::size_t i = next++; i < count; i = next++) {
                if (!named[i])
                    continue;
                // Whatever it would say is said by the one file's conversion, in the script's
                // order.
                Quenta::Debug::CTraceCapture capture;
                try {
                    YamlToXml(in[i], out[i]);
                    // Success means no exception and also no trace output. A file that converted
                    // with a message counts as not converted, so that the message, held back by
                    // the capture here, appears when the script converts the file again.
                    converted[i] = capture.Take().IsEmpty() ? 1 : 0;
                } catch (...) {
                }
            }
        };
        Quenta::RunWorkers(Quenta::WorkerCount(0, count), work, work);
        QVariantList result;
        // The comparison turns the char into a bool, so the script gets true and false: marks 1,
        // 0, 1 become true, false, true.
        for (std::size_t i = 0; i < count; ++i)
            result.push_back(converted[i] != 0);
        return result;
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
        // Written only after the walk is complete, so an exception during it leaves an existing
        // output file as it was.
        Quenta::CFileHelper::WriteTextFile(output, visitor.GetYamlText());
    });
}

// The form for a single result. pOutput and pHeld are alternatives: with pOutput the result goes
// to that file, without it the result comes back through pHeld. Passing 0 parts means exactly one
// held document on success, which is what makes the use of front() valid.
bool CMarkupLanguageToolsPrototype::Transform(const QScriptValue& inputValue,
                                              const QString& strXsltFileName,
                                              const QString* pOutput, const QVariantMap& mapParams,
                                              std::unique_ptr<CHeldXmlDocument>* pHeld,
                                              const QString& strExtension)
{
    std::vector<std::unique_ptr<CHeldXmlDocument>> held;
    if (!Transform(inputValue, strXsltFileName, pOutput, mapParams, pHeld ? &held : nullptr, 0,
                   strExtension))
        return false;
    if (pHeld)
        *pHeld = std::move(held.front());
    return true;
}

// Runs one transformation in one of three ways. With pOutput and 0 parts the result is saved to
// that file; without pOutput and with 0 parts it becomes one held document; with 1 or more parts
// the work is split, and the results are held one by one or, with bJoin, as a single document.
// False means that ScriptError has been called, so callers only have to return.
bool CMarkupLanguageToolsPrototype::Transform(
    const QScriptValue& inputValue, const QString& strXsltFileName, const QString* pOutput,
    const QVariantMap& mapParams, std::vector<std::unique_ptr<CHeldXmlDocument>>* pHeld,
    unsigned parts, const QString& strExtension, bool bJoin)
{
    // Makes a fresh temporary name for each held result, ending in ".xml" unless the script asked
    // for another extension.
    auto heldFile = [&]() {
        return std::make_unique<Quenta::CTemporaryFile>(
            L"import", strExtension.isEmpty() ? String::CSmartString<wchar_t>(L".xml")
                                              : H::ToWide(strExtension));
    };
    const stInput input = Input(inputValue);
    const Quenta::CFilePath stylesheetPath = Replaced(strXsltFileName);
    std::unique_ptr<Quenta::CTemporaryFile> held;
    Quenta::CFilePath output;
    // With parts there is no output name yet: each part gets its own file at the end, once the
    // number of results is known.
    if (pOutput != nullptr) {
        output = Replaced(*pOutput);
    } else if (parts == 0) {
        held = heldFile();
        output = held->GetFileName();
    }
    std::unique_ptr<Quenta::CXmlManipulator> handed;
    // Either way no merged tree remains kept after this step. A tree that came with the input
    // wins; for a file input the kept tree is used only if it still matches that file.
    if (input.document)
        DropMergedDocument();
    else
        handed = TakeMergedDocument(input.path);
    Quenta::CXmlManipulator read;
    if (!input.document && !handed)
        read.LoadFromFile(input.path.c_str());
    // Three possible owners, one reference: the held input, the merged tree handed over, or the
    // document just read. All three live to the end of this method, so the reference stays valid
    // through the transformation.
    Quenta::CXmlManipulator& document = input.document ? *input.document : handed ? *handed : read;
    // Restricted from its construction: no file writes, folders, network or local reads.
    Quenta::CXsltManipulator stylesheet;
    // Scripts apply one stylesheet to file after file: compile each text once.
    stylesheet.SetSharedCompilation(true);
    LoadCorrectXsltFileToManipulator(stylesheet, stylesheetPath.GetPath());
    if (parts == 0) {
        boost::shared_ptr<Quenta::CXmlManipulator> result;
        const QString error = ApplyStylesheet(document, stylesheet, input.path, stylesheetPath,
                                              output, mapParams, held ? &result : nullptr);
        if (!error.isEmpty()) {
            ScriptError(error);
            return false;
        }
        // The result is passed on as a tree where Hold can make it equal to a read of its file;
        // otherwise Hold writes the file. The caller can't tell the difference except by asking
        // for the tree.
        if (held)
            pHeld->push_back(CHeldXmlDocument::Hold(result, std::move(held)));
        return true;
    }
    std::vector<boost::shared_ptr<Quenta::CXmlManipulator>> results;
    try {
        results = stylesheet.TransformInParts(document, parts, Quenta::CXsltManipulator::TParameters(),
                                              StringParameters(mapParams));
    } catch (const Quenta::exception& e) {
        ScriptError(H::ToQStringLenient(e.GetDiagnosticInformation()));
        return false;
    }
    // All parts are checked before the first is stored, so one missing part leaves pHeld as it
    // was.
    for (const boost::shared_ptr<Quenta::CXmlManipulator>& result : results) {
        if (!result || !result->HasDocument()) {
            ScriptError(NoDocument(input.path, stylesheetPath));
            return false;
        }
    }
    if (bJoin) {
        // The children of each later root go to the end of the first one, in part order, so the
        // joined document keeps the sequence of the parts. Each part is released as soon as it has
        // been joined, instead of all of them staying in memory to the end.
        for (size_t part = 1; part < results.size(); ++part) {
            if (!results.front()->AppendRootChildrenFrom(*results[part])) {
                ScriptError(QStringLiteral("The parts of the transformation of [%1] with [%2] "
                                           "can't be joined")
                                .arg(PathText(input.path), PathText(stylesheetPath)));
                return false;
            }
            results[part].reset();
        }
        results.resize(1);
    }
    for (const boost::shared_ptr<Quenta::CXmlManipulator>& result : results)
        pHeld->push_back(CHeldXmlDocument::Hold(result, heldFile()));
    return true;
}

// Turns the number of items into a number of parts. Fewer items than kItemsPerPart would divide to
// 0, which Transform takes as "not in parts", so the value is raised to 1. Ten times kItemsPerPart
// gives 10, cut to 4 when nMostParts is 4; an nMostParts of 0 or less sets no limit. WorkerCount
// then has the last word.
unsigned CMarkupLanguageToolsPrototype::PartsFor(int nItems, int nMostParts)
{
    int parts = std::max(1, nItems / kItemsPerPart);
    if (nMostParts > 0)
        parts = std::min(parts, nMostParts);
    return Quenta::WorkerCount(0, static_cast<size_t>(parts));
}

void CMarkupLanguageToolsPrototype::XslTransformation(const QScriptValue& input,
                                                      const QString& strXsltFileName,
                                                      const QString& strOutputFilename,
                                                      const QVariantMap& mapParams)
{
    H::RunGuarded(context(), [&]() {
        // The result isn't looked at: on false the script error has already been raised.
        Transform(input, strXsltFileName, &strOutputFilename, mapParams, nullptr);
    });
}

QScriptValue CMarkupLanguageToolsPrototype::XslTransformDocument(const QScriptValue& input,
                                                                 const QString& strXsltFileName,
                                                                 const QVariantMap& mapParams,
                                                                 const QString& strExtension)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        std::unique_ptr<CHeldXmlDocument> held;
        // On failure the invalid value returned here doesn't matter to the script, as the error is
        // already set. The engine is needed to wrap the document, so without one there is nothing
        // to return.
        if (!Transform(input, strXsltFileName, nullptr, mapParams, &held, strExtension) ||
            !engine())
            return QScriptValue();
        return CHeldXmlDocument::Wrap(engine(), std::move(held));
    });
}

QScriptValue CMarkupLanguageToolsPrototype::XslTransformDocumentInParts(
    const QScriptValue& input, const QString& strXsltFileName, const QVariantMap& mapParams,
    int nItems)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        std::vector<std::unique_ptr<CHeldXmlDocument>> held;
        if (!Transform(input, strXsltFileName, nullptr, mapParams, &held, PartsFor(nItems)) ||
            !engine())
            return QScriptValue();
        // One element for each part, in part order, so a script that handles them by index keeps
        // the order of the source. Each wrapped document belongs to the engine from then on.
        QScriptValue array = engine()->newArray(static_cast<uint>(held.size()));
        for (size_t i = 0; i < held.size(); ++i)
            array.setProperty(static_cast<quint32>(i),
                              CHeldXmlDocument::Wrap(engine(), std::move(held[i])));
        return array;
    });
}

QScriptValue CMarkupLanguageToolsPrototype::XslTransformDocumentJoined(
    const QScriptValue& input, const QString& strXsltFileName, const QVariantMap& mapParams,
    int nItems, int nMostParts, const QString& strExtension)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        // The split is the same as for separate parts, but joining leaves a single document, so
        // only the front one is wrapped.
        std::vector<std::unique_ptr<CHeldXmlDocument>> held;
        if (!Transform(input, strXsltFileName, nullptr, mapParams, &held,
                       PartsFor(nItems, nMostParts), strExtension, true) ||
            !engine())
            return QScriptValue();
        return CHeldXmlDocument::Wrap(engine(), std::move(held.front()));
    });
}

// Applies a loaded stylesheet and returns the error's text, or an empty string for success, so
// that the caller decides how to raise it. With pResult the tree is handed back and output serves
// only as a name for the message; without it the result is saved to output.
QString CMarkupLanguageToolsPrototype::ApplyStylesheet(Quenta::CXmlManipulator& document,
                                                       Quenta::CXsltManipulator& stylesheet,
                                                       const Quenta::CFilePath& input,
                                                       const Quenta::CFilePath& stylesheetPath,
                                                       const Quenta::CFilePath& output,
                                                       const QVariantMap& mapParams,
                                                       boost::shared_ptr<Quenta::CXmlManipulator>* pResult)
{
    try {
        const boost::shared_ptr<Quenta::CXmlManipulator> result = stylesheet.Transform(
            document, Quenta::CXsltManipulator::TParameters(), StringParameters(mapParams));
        if (!result)
            return NoDocument(input, stylesheetPath);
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
        // Turns false for good as soon as one root had to be copied, and that rules out keeping
        // the tree.
        bool bAllMoved = true;
        // Starts at 1 for the new root itself, which is the depth of a merge of no files. Parts
        // nested 3 and 5 deep give 6.
        int depth = 1;
        for (const QString& name : lstInputXmlFiles) {
            bool bMoved = false;
            const QString error =
                MergePartFromFile(*merged, root, Replaced(name), parser, depth, bMoved);
            if (!error.isEmpty()) {
                ScriptError(error);
                return;
            }
            bAllMoved = bAllMoved && bMoved;
        }
        // Receives the text as it was saved, for the comparison that TakeMergedDocument makes
        // later.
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

// Merges held documents and files, in the order of the script array, under one new root, and
// returns the result as a held document. Trees are lent or copied where the input still has one;
// the remaining inputs are read from their files as in XmlMergeFiles.
QScriptValue CMarkupLanguageToolsPrototype::XmlMergeDocuments(const QScriptValue& inputs)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        DropMergedDocument();
        if (!engine())
            return QScriptValue();
        std::unique_ptr<Quenta::CTemporaryFile> file(new Quenta::CTemporaryFile(L"import", L".xml"));
        boost::shared_ptr<Quenta::CXmlManipulator> merged(new Quenta::CXmlManipulator);
        merged->CreateNewDocument(L"merged-xml-file");
        const boost::shared_ptr<Quenta::CXmlElement> root = merged->GetRootElement();
        // Shared by all the files read in this merge, since roots can move over whole only when
        // their parts were read with the same parser.
        Quenta::CXmlManipulator::CParserContext parser;
        int depth = 1;
        const quint32 count = inputs.property(QStringLiteral("length")).toUInt32();
        for (quint32 i = 0; i < count; ++i) {
            const QScriptValue value = inputs.property(i);
            CHeldXmlDocument* held = CHeldXmlDocument::From(value);
            if (held && held->GetDocument()) {
                // Its names belong to another dictionary: its root is lent, not copied, and so
                // are those of the held documents that follow it, taken together.
                std::vector<CHeldXmlDocument*> run{held};
                // Collects the unbroken run of inputs that have a tree. It ends at the first one
                // that hasn't, which the outer loop then handles in its turn, so the order of the
                // inputs is kept.
                for (quint32 next = i + 1; next < count; ++next) {
                    CHeldXmlDocument* following = CHeldXmlDocument::From(inputs.property(next));
                    if (!following || !following->GetDocument())
                        break;
                    run.push_back(following);
                }
                std::vector<boost::shared_ptr<Quenta::CXmlManipulator>> parts;
                for (CHeldXmlDocument* item : run)
                    parts.push_back(item->GetDocument());
                depth = std::max(depth, DeepestOf(parts) + 1);
                // Roots are lent from the front of the run until one can't be; that one is copied,
                // and the loop goes on behind it. In a run of 4 with 2 lent, the third is copied
                // and i moves on by 2, so the loop's own step reaches the fourth. With all 4 lent,
                // i moves on by 3 and the step leaves the run.
                const size_t lent = merged->BorrowRootElementsFrom(root, parts);
                if (lent < parts.size() &&
                    !merged->AppendElementCopy(root, parts[lent]->GetRootElement(), false)) {
                    ScriptError(QStringLiteral("Can't copy the root element of XML file [%1].")
                                    .arg(PathText(run[lent]->GetPath())));
                    return QScriptValue();
                }
                // On after those lent and the one copied.
                i += static_cast<quint32>(std::min(lent + 1, parts.size()) - 1);
                continue;
            }
            // A held document without a tree is read from its own file, whose name needs no
            // replacing.
            const Quenta::CFilePath input =
                held ? held->GetPath() : Replaced(MergeInputName(value));
            bool bMoved = false;
            const QString error = MergePartFromFile(*merged, root, input, parser, depth, bMoved);
            if (!error.isEmpty()) {
                ScriptError(error);
                return QScriptValue();
            }
        }
        // Deeper than a read goes, the next step reads the file and fails as it would.
        if (depth >= Quenta::CXmlManipulator::GetMaximumParseDepth())
            return CHeldXmlDocument::Wrap(engine(), CHeldXmlDocument::Hold(merged, std::move(file)));
        // Within the depth limit the merged tree is taken as it stands and nothing is written yet;
        // the file gets its text only if a later step asks for its name.
        return CHeldXmlDocument::Wrap(engine(),
                                      CHeldXmlDocument::HoldRead(merged, std::move(file)));
    });
}

// Makes one document out of each element directly under the root and saves it to a temporary file
// of its own. The script gets an array of the file objects in the order in which the elements were
// selected.
QScriptValue CMarkupLanguageToolsPrototype::XmlSplitFile(const QScriptValue& inputValue)
{
    return H::RunGuarded(context(), [&]() -> QScriptValue {
        DropMergedDocument();
        QScriptEngine* scriptEngine = engine();
        if (!scriptEngine)
            return QScriptValue();
        const stInput held = Input(inputValue);
        const Quenta::CFilePath& input = held.path;
        Quenta::CXmlManipulator read;
        if (!held.document && !read.LoadFromFile(input.c_str())) {
            ScriptError(
                QStringLiteral("XML file [%1] not found or can't be opened.").arg(PathText(input)));
            return QScriptValue();
        }
        Quenta::CXmlManipulator& document = held.document ? *held.document : read;
        // The first star is the root and the second its child elements, so text and comments
        // between them aren't selected. A root "r" holding "a" and "b" gives two parts, whatever
        // is nested deeper inside them.
        const auto elements = document.SelectElements(L"/*/*");
        QScriptValue array = scriptEngine->newArray();
        if (!elements || elements->GetCount() == 0) {
            ScriptError(
                QStringLiteral("Can't split empty document. file [%1]").arg(PathText(input)));
            return array;
        }
        for (int i = 0; i < elements->GetCount(); ++i) {
            // Owned here until the engine takes it over, so an exception while the part is built
            // or saved doesn't leak the object.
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
    ReadXmlValues(document, params);
}

// Replaces each property of params, which holds an XPath expression, with the text of the first
// node it selects. With "x" as the text of b inside a, the property title = "/a/b" becomes title =
// "x".
void CMarkupLanguageToolsPrototype::ReadXmlValues(Quenta::CXmlManipulator& document,
                                                  QScriptValue& params)
{
    const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    // The namespaces of the root element are given to the queries, so that an expression can use
    // their prefixes. A document without a root gives none.
    const boost::shared_ptr<Quenta::CXmlNamespaceList2> namespaces =
        root ? root->GetNamespaces() : boost::shared_ptr<Quenta::CXmlNamespaceList2>();
    // The names are collected first, because the loop below writes to the same object and
    // shouldn't change it while an iterator is still walking over it.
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
        // A path that selects nothing gives an empty string, so the property always ends up as
        // text and the expression never stays behind as if it were a value.
        params.setProperty(name, text.IsNull() ? QString(QLatin1String("")) : H::ToQString(text));
    }
}

// The script object is passed by value, but a QScriptValue refers to the script's own object, so
// the caller sees the new values in the object it passed. A tree held by the input is queried
// directly; otherwise the file is parsed for this call.
void CMarkupLanguageToolsPrototype::XmlReadValues(const QScriptValue& inputValue,
                                                  QScriptValue varParams)
{
    H::RunGuarded(context(), [&]() {
        DropMergedDocument();
        if (!varParams.isObject()) {
            ScriptError(QStringLiteral("Passed parameter isn't object with [key] = 'xpath'."));
            return;
        }
        const stInput input = Input(inputValue);
        if (input.document)
            ReadXmlValues(*input.document, varParams);
        else
            ReadXmlValues(input.path, varParams);
    });
}

// Queries YAML with XPath by way of a temporary XML file, so the expressions must follow the
// structure that YamlToXml gives the document. The values replace the expressions in varParams, as
// in XmlReadValues.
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
        // Makes a conversion that left no file fail with a message of its own, before the read
        // below would complain about a temporary name that the script has never seen.
        if (!Quenta::CFileHelper::FileExists(temporary.GetFileName()))
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Error, temporary file with transformed YML to XML doesn't exist"));
        ReadXmlValues(temporary.GetFileName(), varParams);
    });
}

} // namespace QtScript
} // namespace Quenta
