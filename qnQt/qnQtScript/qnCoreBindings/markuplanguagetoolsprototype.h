// "MLTools": YAML and XML conversion, XSLT transformations, merging and splitting XML files
// and XPath reads of XML and YAML files, for the project scripts. Every file name goes through
// the path-variable replacement first.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <boost/shared_ptr.hpp>

#include <memory>

class QScriptEngine;

namespace Quenta
{

class CFilePath;
class CXmlManipulator;
class CXsltManipulator;

namespace QtScript
{

class CMarkupLanguageToolsPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CMarkupLanguageToolsPrototype(QObject* parent = nullptr);
    ~CMarkupLanguageToolsPrototype() override;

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
    void ConvertXmlToYaml(const QString& strInputFileName, const QString& strOutputFileName);
    // Parameters reach the stylesheet as strings, whatever quotes they hold.
    void XslTransformation(const QString& strInputFileName, const QString& strXsltFileName,
                           const QString& strOutputFilename,
                           const QVariantMap& mapParams = QVariantMap());
    // The roots of the inputs, in list order, under one root "merged-xml-file".
    void XmlMergeFiles(const QStringList& lstInputXmlFiles, const QString& strOutputFile);
    // One "CTemporaryFile" for each element below the root, holding it as its root.
    QScriptValue XmlSplitFile(const QString& strInputFile);
    // Replaces each XPath held by the object's properties with the text it selects.
    void XmlReadValues(const QString& strInputFileName, QScriptValue varParams);
    // The same on the XML form of a YAML file.
    void YamlReadValues(const QString& strInputFileName, QScriptValue varParams);

private:
    static Quenta::CFilePath Replaced(const QString& name);
    void YamlToXml(const Quenta::CFilePath& input, const Quenta::CFilePath& output);
    void ReadXmlValues(const Quenta::CFilePath& input, QScriptValue& params);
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
