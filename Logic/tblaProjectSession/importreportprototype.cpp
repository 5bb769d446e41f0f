/*
 * Turns calls from the import scripts into trace lines and into counts in the shared
 * stImportReport. Skip, Warn and NoteAttributes pass their finished line to WarnOnce, whose answer
 * also decides whether the two skipping slots may count. Finish prints the totals as they stand at
 * that moment, so it belongs after the last warning.
 */
#include <Logic/tblaProjectSession/importreportprototype.h>

#include <Logic/tblaProjectSession/importreport.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>

#include <QtCore/QVector>

#include <string>

namespace TblaScript
{

namespace
{

typedef Quenta::QtScript::CQtScriptHelper H;

// A lone surrogate becomes U+FFFD: a warning must never fail for its own text.
String::CSmartString<wchar_t> Lenient(const QString& text)
{
    // Going through code points keeps valid surrogate pairs whole, so text without broken halves
    // comes back unchanged.
    const QVector<uint> units = text.toUcs4();
    return H::ToWide(QString::fromUcs4(units.constData(), units.size()));
}

// On standard error once; false when the same line was given before.
bool WarnOnce(Logic::stImportReport& report, const String::CSmartString<wchar_t>& line)
{
    // The whole line is the key: skipping the same path twice for one reason counts once, but a
    // second reason makes a new line and nSkipped becomes 2.
    if (!report.warnings.insert(std::wstring(line.c_str())).second)
        return false;
    QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n", line.c_str());
    return true;
}

} // namespace

void CImportReportPrototype::Skip(const QString& strPath, const QString& strReason)
{
    H::RunGuarded(context(), [&]() {
        const String::CSmartString<wchar_t> line =
            String::FormatString(L"Skipping [%ts]: %ts", Lenient(strPath).c_str(),
                                 Lenient(strReason).c_str());
        if (WarnOnce(m_report, line))
            ++m_report.nSkipped;
    });
}

void CImportReportPrototype::Warn(const QString& strText)
{
    H::RunGuarded(context(), [&]() { WarnOnce(m_report, Lenient(strText)); });
}

void CImportReportPrototype::NoteAttributes(const QString& strPath)
{
    H::RunGuarded(context(), [&]() {
        // Its classes are lost to the drawing: a skip like any other.
        const String::CSmartString<wchar_t> line = String::FormatString(
            L"Skipping [%ts]: it is mapped with PHP 8 attributes, which are not read",
            Lenient(strPath).c_str());
        if (WarnOnce(m_report, line)) {
            // Raises both counters: after one plain skip and one attribute file, Finish reports 2
            // skipped, 2 warnings and 1 attribute file.
            ++m_report.nAttributeFiles;
            ++m_report.nSkipped;
        }
    });
}

void CImportReportPrototype::Finish(int nRead)
{
    H::RunGuarded(context(), [&]() {
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"Read [%d] files, skipped [%d], [%d] warnings.\n",
                  nRead, m_report.nSkipped, static_cast<int>(m_report.warnings.size()));
        if (m_report.nAttributeFiles > 0)
            QN_TRACEW(Quenta::Debug::TraceTypeUser,
                      L"[%d] files mapped with PHP 8 attributes were not read.\n",
                      m_report.nAttributeFiles);
    });
}

} // namespace TblaScript
