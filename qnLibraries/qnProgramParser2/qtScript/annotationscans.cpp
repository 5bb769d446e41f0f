/*
 * Hands finished scans to a script one index at a time, replaying each scan's traces before its
 * answer or its stored failure.
 */
#include <qnLibraries/qnProgramParser2/qtScript/annotationscans.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <QtScript/QScriptContext>

#include <utility>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CQtScriptHelper;

CAnnotationScans::CAnnotationScans(std::vector<CProgramAnnotationsDetector::stScan> scans,
                                   QObject* parent)
    : QObject(parent), m_scans(std::move(scans))
{
}

CAnnotationScans::~CAnnotationScans() = default;

int CAnnotationScans::Count() const
{
    return static_cast<int>(m_scans.size());
}

bool CAnnotationScans::Take(int index)
{
    QScriptContext* call = context();
    // The range check comes before the cast to an unsigned index. The context is null when the
    // call does not come from a script, and then false is the only sign of a bad index.
    if (index < 0 || index >= Count()) {
        if (call)
            call->throwError(QScriptContext::RangeError,
                             QStringLiteral("no file [%1] among [%2]").arg(index).arg(Count()));
        return false;
    }
    CProgramAnnotationsDetector::stScan& scan = m_scans[static_cast<std::size_t>(index)];
    return CQtScriptHelper::RunGuarded(call, [&]() -> bool {
        scan.traces.Replay();
        std::exception_ptr failure;
        // The swap empties the stored failure, so the scan no longer holds the exception once it
        // is thrown.
        std::swap(failure, scan.failure);
        if (failure)
            std::rethrow_exception(failure);
        return scan.bFound;
    });
}

} // namespace QtScript
} // namespace ProgramParser2
