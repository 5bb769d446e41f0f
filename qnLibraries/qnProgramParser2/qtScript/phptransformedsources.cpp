#include <qnLibraries/qnProgramParser2/qtScript/phptransformedsources.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

#include <utility>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CQtScriptHelper;

CPhpTransformedSources::CPhpTransformedSources(
    std::vector<CPhpSourceBatch::stResult> results,
    std::vector<std::unique_ptr<Quenta::QtScript::CHeldXmlDocument>> documents, QObject* parent)
    : QObject(parent), m_results(std::move(results)), m_documents(std::move(documents))
{
}

CPhpTransformedSources::~CPhpTransformedSources() = default;

int CPhpTransformedSources::Count() const
{
    return static_cast<int>(m_results.size());
}

QScriptValue CPhpTransformedSources::Take(int index)
{
    QScriptContext* call = context();
    if (index < 0 || index >= Count()) {
        if (call)
            call->throwError(QScriptContext::RangeError,
                             QStringLiteral("no file [%1] among [%2]").arg(index).arg(Count()));
        return QScriptValue();
    }
    CPhpSourceBatch::stResult& result = m_results[static_cast<std::size_t>(index)];
    return CQtScriptHelper::RunGuarded(call, [&]() -> QScriptValue {
        result.traces.Replay();
        switch (result.outcome) {
        case CPhpSourceBatch::OutcomeTransformed: {
            // Valid while this object lives, as its file was.
            Quenta::QtScript::CHeldXmlDocument* document =
                m_documents[static_cast<std::size_t>(index)].get();
            if (!document || !call || !call->engine())
                return QScriptValue(QString());
            return call->engine()->newQObject(document, QScriptEngine::QtOwnership,
                                              QScriptEngine::PreferExistingWrapperObject);
        }
        case CPhpSourceBatch::OutcomeNotParsed:
            return QScriptValue(QString());
        case CPhpSourceBatch::OutcomeRefused:
            if (call)
                call->throwError(CQtScriptHelper::ToQStringLenient(result.strError));
            return QScriptValue();
        case CPhpSourceBatch::OutcomeFailed:
            break;
        }
        std::exception_ptr failure;
        std::swap(failure, result.failure);
        if (failure)
            std::rethrow_exception(failure);
        return QScriptValue();
    });
}

} // namespace QtScript
} // namespace ProgramParser2
