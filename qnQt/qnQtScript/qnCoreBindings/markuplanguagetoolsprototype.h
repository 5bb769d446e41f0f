// "MLTools": YAML and XML conversion, XSLT transformations, merging and splitting XML files
// and XPath reads of XML and YAML files, for the project scripts. Every file name goes through
// the path-variable replacement first. Where an input is read, a CHeldXmlDocument may stand for
// its file: its tree is taken as it is.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

class QScriptEngine;

namespace Quenta
{

class CFilePath;
class CXmlManipulator;
class CXsltManipulator;

namespace QtScript
{

class CHeldXmlDocument;

class CMarkupLanguageToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CMarkupLanguageToolsPrototype(QObject* parent = nullptr);
    ~CMarkupLanguageToolsPrototype() override;

    // Items a stylesheet run in parts gives each part. Each part walks the whole input to find its
    // share: below this many items a part costs more than it takes off the others, and a small
    // application keeps to one part and its memory.
    static constexpr int kItemsPerPart = 25;

    // How many transformations took their input straight from XmlMergeFiles.
    int GetHandedOverCount() const { return m_nHandedOver; }

    static void RegisterPrototype(QScriptEngine* engine);
    // A stylesheet file, or for a "gfs://" path the entry of the session's packed store.
    void LoadCorrectXsltFileToManipulator(Quenta::CXsltManipulator& manipulator,
                                          const String::CSmartString<wchar_t>& path);
    // The text of a "gfs://" stylesheet from the engine's packed store.
    static String::CSmartString<char> ReadPackedStylesheet(QScriptEngine* engine,
                                                           const String::CSmartString<wchar_t>& path);
    // Loads a stylesheet from its file, or from its packed text when one is given; any thread.
    static void LoadStylesheet(Quenta::CXsltManipulator& manipulator,
                               const String::CSmartString<wchar_t>& path,
                               const String::CSmartString<char>* pPacked);
    // XslTransformation's work on a loaded stylesheet, on any thread: an error that the script
    // sees as its own comes back as its text ("" when the result is written); others throw.
    // With pResult the result document that would be written to output comes back there,
    // nothing written.
    static QString ApplyStylesheet(Quenta::CXmlManipulator& document,
                                   Quenta::CXsltManipulator& stylesheet,
                                   const Quenta::CFilePath& input,
                                   const Quenta::CFilePath& stylesheetPath,
                                   const Quenta::CFilePath& output, const QVariantMap& mapParams,
                                   boost::shared_ptr<Quenta::CXmlManipulator>* pResult = nullptr);

public Q_SLOTS:
    void ConvertYamlToXml(const QString& strInputFileName, const QString& strOutputFileName);
    // The same for files side by side, each input to the output of its index: true where the
    // file was converted and said nothing. A false one is left to ConvertYamlToXml, whose
    // failure or lines the script meets in its own order.
    QVariantList ConvertYamlFilesToXml(const QStringList& inputs, const QStringList& outputs);
    void ConvertXmlToYaml(const QString& strInputFileName, const QString& strOutputFileName);
    // Parameters reach the stylesheet as strings, whatever quotes they hold.
    void XslTransformation(const QScriptValue& input, const QString& strXsltFileName,
                           const QString& strOutputFilename,
                           const QVariantMap& mapParams = QVariantMap());
    // The same, the result held as a CHeldXmlDocument for the next step instead of written; its
    // file is named with the extension (".xml" when none is given).
    QScriptValue XslTransformDocument(const QScriptValue& input, const QString& strXsltFileName,
                                      const QVariantMap& mapParams = QVariantMap(),
                                      const QString& strExtension = QString());
    // The same in parts side by side, as many as the count of the items they share and the
    // machine allow, each told its share by the stylesheet parameters "part" and "parts" (see
    // CXsltManipulator::TransformInParts): an array of the held results in part order.
    QScriptValue XslTransformDocumentInParts(const QScriptValue& input,
                                             const QString& strXsltFileName,
                                             const QVariantMap& mapParams, int nItems);
    // The same as one held document, named with the extension: the children of each later
    // part's root appended, in part order, to the first part's root. At most nMostParts parts
    // when it is above 0.
    QScriptValue XslTransformDocumentJoined(const QScriptValue& input,
                                            const QString& strXsltFileName,
                                            const QVariantMap& mapParams, int nItems,
                                            int nMostParts,
                                            const QString& strExtension = QString());
    // The roots of the inputs, in list order, under one root "merged-xml-file".
    void XmlMergeFiles(const QStringList& lstInputXmlFiles, const QString& strOutputFile);
    // The same as a CHeldXmlDocument, of an array of file names, objects whose GetFileName
    // names their file, or held documents, whose roots it borrows: each of those is without its
    // root until the merged document is freed.
    QScriptValue XmlMergeDocuments(const QScriptValue& inputs);
    // One "CTemporaryFile" for each element below the root, holding it as its root.
    QScriptValue XmlSplitFile(const QScriptValue& input);
    // Replaces each XPath held by the object's properties with the text it selects.
    void XmlReadValues(const QScriptValue& input, QScriptValue varParams);
    // The same on the XML form of a YAML file.
    void YamlReadValues(const QString& strInputFileName, QScriptValue varParams);

private:
    static Quenta::CFilePath Replaced(const QString& name);
    // The file an input value names, and its held tree when it is a held document.
    struct stInput;
    static stInput Input(const QScriptValue& value);
    // The file name that a merge input names.
    static QString MergeInputName(const QScriptValue& value);
    void YamlToXml(const Quenta::CFilePath& input, const Quenta::CFilePath& output);
    void ReadXmlValues(const Quenta::CFilePath& input, QScriptValue& params);
    void ReadXmlValues(Quenta::CXmlManipulator& document, QScriptValue& params);
    // XslTransformation's work, true when it succeeded; without pOutput the result comes back
    // held in pHeld, named by a temporary file of the extension, instead of written.
    bool Transform(const QScriptValue& input, const QString& strXsltFileName,
                   const QString* pOutput, const QVariantMap& mapParams,
                   std::unique_ptr<CHeldXmlDocument>* pHeld,
                   const QString& strExtension = QString());
    // The same for any number of parts: with parts 0 one run without the part parameters, whose
    // result is written or held; otherwise the held results of the parts, or with bJoin the
    // first one holding the others' children.
    bool Transform(const QScriptValue& input, const QString& strXsltFileName,
                   const QString* pOutput, const QVariantMap& mapParams,
                   std::vector<std::unique_ptr<CHeldXmlDocument>>* pHeld, unsigned parts,
                   const QString& strExtension = QString(), bool bJoin = false);
    // How many parts share the items, at most nMostParts when it is above 0.
    static unsigned PartsFor(int nItems, int nMostParts = 0);
    // A script error inside a script call; a framework exception for a call from C++.
    void ScriptError(const QString& text);

    // The last merged document, kept for a transformation of its file that follows at once.
    struct stMergedDocument;
    void KeepMergedDocument(std::unique_ptr<Quenta::CXmlManipulator> document,
                            const Quenta::CFilePath& file, const String::CSmartString<char>& bytes);
    // The kept document when it is the one of input and the file still holds what was written;
    // the kept document goes either way.
    std::unique_ptr<Quenta::CXmlManipulator> TakeMergedDocument(const Quenta::CFilePath& input);
    void DropMergedDocument();

    std::unique_ptr<stMergedDocument> m_pMerged;
    int m_nHandedOver = 0;
};

} // namespace QtScript
} // namespace Quenta
