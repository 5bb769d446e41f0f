#include <Logic/tblaProjectSession/importreportprototype.h>

#include <Logic/tblaProjectSession/importreport.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>

#include <QtCore/QVector>

namespace TblaScript
{

namespace
{

typedef Quenta::QtScript::CQtScriptHelper H;

// A lone surrogate becomes U+FFFD: a warning must never fail for its own text.
String::CSmartString<wchar_t> Lenient(const QString& text)
{
    const QVector<uint> units = text.toUcs4();
    return H::ToWide(QString::fromUcs4(units.constData(), units.size()));
}

} // namespace

void CImportReportPrototype::Skip(const QString& strPath, const QString& strReason)
{
    H::RunGuarded(context(), [&]() {
        ++m_report.nSkipped;
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"Skipping [%ls]: %ls\n",
                  Lenient(strPath).c_str(),
                  Lenient(strReason).c_str());
    });
}

void CImportReportPrototype::NoteAttributes(const QString& strPath)
{
    H::RunGuarded(context(), [&]() {
        ++m_report.nAttributeFiles;
        QN_TRACEW_TO(L"status", L"Skipping [%ls]: it is mapped with PHP 8 attributes, which are "
                                L"not read",
                     Lenient(strPath).c_str());
    });
}

void CImportReportPrototype::Finish(int nRead)
{
    H::RunGuarded(context(), [&]() {
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"Read [%d] files, skipped [%d].\n", nRead,
                  m_report.nSkipped);
        if (m_report.nAttributeFiles > 0)
            QN_TRACEW(Quenta::Debug::TraceTypeUser,
                      L"[%d] files mapped with PHP 8 attributes were not read.\n",
                      m_report.nAttributeFiles);
    });
}

} // namespace TblaScript
