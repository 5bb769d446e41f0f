// "CPhpManipulator": the script class of a PHP source held as a syntax tree; this prototype
// carries its methods, each working on the manipulator held by the script 'this'.
#pragma once

#include <qnLibraries/qnProgramParser2/fileManipulator/phpfilemanipulator.h>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptContext;
class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{

class CPhpManipulatorPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    typedef QSharedPointer<ProgramParser2::CPhpFileManipulator> QPtrObject;

    explicit CPhpManipulatorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void Register(QScriptEngine* engine);
    // The id of "QPtrPhpManipulator", registered on first use.
    static int MetaTypeId();

public Q_SLOTS:
    bool ParseSourceFile(const QString& strFilePath);
    bool SaveSourceFile(const QString& strFilePath);
    bool LoadAstFile(const QString& strFilePath);
    bool SaveAstFile(const QString& strFilePath);
    // Kept for the scripts of the unit tests; they write nothing.
    bool UnitTestSaveAstFile(const QString& strFilePath, bool bSaveModifiedFlags = false);
    bool UnitTestSaveSourceFile(const QString& strFilePath);
    void InvalidateAllElements();
    void RemoveAllWhitespaces();
    void RemoveAllGenerableContent();
    void OptimizeAstTree();
    void UnoptimizeAstTree();
    void ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow = 80,
                     const QString& strDefaultNewLine = QStringLiteral("\n"),
                     const QString& strDefaultIndent = QStringLiteral("  "));
    bool MergeWithAst(const QScriptValue& phpFileSource, const QScriptValue& mergeRules);
    void RegisterDefaultNamespaceForAnnotations(const QString& strNamespace,
                                                const QString& strAnnotations);
    // Reads each file as a new manipulator with this one's annotation namespaces would
    // (ParseSourceFile, OptimizeAstTree unless bOptimize is false, SaveAstFile) and applies the
    // stylesheet to its tree as MLTools.XslTransformation would ("" applies none), the files
    // spread over a few worker threads; the answer, a CPhpTransformedSources, gives them in input
    // order. wrapping, when an object { stylesheet, parameters: [one object for each file] }, is
    // a second transformation of each result (of the tree itself without a stylesheet); with
    // neither the tree is written as SaveAstFile writes it. wrapping may also name what neither
    // transformation reads, left out of each tree: leaveOut, element kinds (with everything
    // below them); keep, the only properties written as attributes. threads 0: the default
    // count.
    QScriptValue TransformSourceFiles(const QStringList& paths, const QString& strStylesheet,
                                      const QScriptValue& wrapping = QScriptValue(),
                                      int threads = 0, bool bOptimize = true);

private:
    template <class TBody>
    auto WithManipulator(TBody&& body)
        -> decltype(body(std::declval<ProgramParser2::CPhpFileManipulator&>()));
};

} // namespace QtScript
} // namespace ProgramParser2

Q_DECLARE_METATYPE(ProgramParser2::QtScript::CPhpManipulatorPrototype::QPtrObject)
