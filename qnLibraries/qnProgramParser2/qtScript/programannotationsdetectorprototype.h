// "CProgramAnnotationsDetector": the script class of the quick annotation scan of PHP files;
// this prototype carries its methods, each working on the detector held by the script 'this'.
#pragma once

#include <qnLibraries/qnProgramParser2/utils/programannotationsdetector.h>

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

class CProgramAnnotationsDetectorPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    typedef QSharedPointer<ProgramParser2::CProgramAnnotationsDetector> QPtrObject;

    explicit CProgramAnnotationsDetectorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void Register(QScriptEngine* engine);
    // The id of "QPtrProgramAnnotationsDetector", registered on first use.
    static int MetaTypeId();

public Q_SLOTS:
    void InsertStopMarks(const QString& strStopMarks);
    void InsertSearchedAnnotations(const QString& strSearchedAnnotation);
    void RegisterDefaultNamespaceForAnnotations(const QString& strNamespaceOrAlias,
                                                const QString& strAnnotations);
    bool ScanFile(const QString& strFilePath);
    // ScanFile of every path at once on a few threads: a CAnnotationScans whose Take(i) answers
    // for paths[i], as ScanFile would have answered or failed there.
    QScriptValue ScanFiles(const QStringList& paths);
    void SetMaximumScanLength(int nScanLength);

private:
    template <class TBody>
    auto WithDetector(TBody&& body)
        -> decltype(body(std::declval<ProgramParser2::CProgramAnnotationsDetector&>()));
};

} // namespace QtScript
} // namespace ProgramParser2

Q_DECLARE_METATYPE(ProgramParser2::QtScript::CProgramAnnotationsDetectorPrototype::QPtrObject)
