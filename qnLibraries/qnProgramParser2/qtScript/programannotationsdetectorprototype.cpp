#include <qnLibraries/qnProgramParser2/qtScript/programannotationsdetectorprototype.h>

#include <qnLibraries/qnProgramParser2/qtScript/annotationscans.h>
#include <qnLibraries/qnProgramParser2/qtScript/scriptobjectsupport.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <QtScript/QScriptEngine>

#include <vector>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CQtScriptHelper;

namespace
{

const char kClassName[] = "CProgramAnnotationsDetector";

} // namespace

int CProgramAnnotationsDetectorPrototype::MetaTypeId()
{
    static const int id = qRegisterMetaType<QPtrObject>("QPtrProgramAnnotationsDetector");
    return id;
}

QScriptValue CProgramAnnotationsDetectorPrototype::constructor(QScriptContext* context,
                                                               QScriptEngine* engine)
{
    MetaTypeId();
    return ConstructHeldObject<ProgramParser2::CProgramAnnotationsDetector>(
        context, engine, []() { return new ProgramParser2::CProgramAnnotationsDetector; });
}

void CProgramAnnotationsDetectorPrototype::Register(QScriptEngine* engine)
{
    QScriptValue prototype = engine->newQObject(new CProgramAnnotationsDetectorPrototype(),
                                                QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterConstructor(engine, QLatin1String(kClassName), constructor, prototype);
    engine->setDefaultPrototype(MetaTypeId(), prototype);
    prototype.setProperty(QStringLiteral("metaobject"), engine->newQMetaObject(&staticMetaObject));
}

template <class TBody>
auto CProgramAnnotationsDetectorPrototype::WithDetector(TBody&& body)
    -> decltype(body(std::declval<ProgramParser2::CProgramAnnotationsDetector&>()))
{
    return RunOnThisObject<ProgramParser2::CProgramAnnotationsDetector>(*this, MetaTypeId(),
                                                                        kClassName, body);
}

void CProgramAnnotationsDetectorPrototype::InsertStopMarks(const QString& strStopMarks)
{
    WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) {
        detector.InsertStopMarks(CQtScriptHelper::ToWide(strStopMarks));
    });
}

void CProgramAnnotationsDetectorPrototype::InsertSearchedAnnotations(
    const QString& strSearchedAnnotation)
{
    WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) {
        detector.InsertSearchedAnnotations(CQtScriptHelper::ToWide(strSearchedAnnotation));
    });
}

void CProgramAnnotationsDetectorPrototype::RegisterDefaultNamespaceForAnnotations(
    const QString& strNamespaceOrAlias, const QString& strAnnotations)
{
    WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) {
        detector.RegisterDefaultNamespaceForAnnotations(
            CQtScriptHelper::ToWide(strNamespaceOrAlias), CQtScriptHelper::ToWide(strAnnotations),
            String::CSmartString<wchar_t>(L","));
    });
}

bool CProgramAnnotationsDetectorPrototype::ScanFile(const QString& strFilePath)
{
    return WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) {
        return detector.ScanFile(CQtScriptHelper::ToFilePath(strFilePath));
    });
}

QScriptValue CProgramAnnotationsDetectorPrototype::ScanFiles(const QStringList& paths)
{
    return WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) -> QScriptValue {
        std::vector<Quenta::CFilePath> files;
        files.reserve(static_cast<std::size_t>(paths.size()));
        for (const QString& path : paths)
            files.push_back(CQtScriptHelper::ToFilePath(path));
        if (!engine())
            return QScriptValue();
        return engine()->newQObject(new CAnnotationScans(detector.ScanFiles(files)),
                                    QScriptEngine::ScriptOwnership);
    });
}

void CProgramAnnotationsDetectorPrototype::SetMaximumScanLength(int nScanLength)
{
    WithDetector([&](ProgramParser2::CProgramAnnotationsDetector& detector) {
        detector.SetMaximumScanLength(nScanLength);
    });
}

} // namespace QtScript
} // namespace ProgramParser2
