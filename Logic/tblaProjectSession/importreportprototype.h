// "ImportReport": the import scripts' word to the user on what the drawing leaves out or makes
// up. Each skip and each warning is one line on standard error, whatever the options, and the
// same line is never given twice; the end of an import prints how many files were read, how
// many were skipped and how many warnings were given.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptable>

namespace Logic
{
struct stImportReport;
}

namespace TblaScript
{

class CImportReportPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    // The report is the session's and outlives this object.
    explicit CImportReportPrototype(Logic::stImportReport& report, QObject* pParent = nullptr)
        : QObject(pParent), m_report(report)
    {
    }

public Q_SLOTS:
    // "Skipping [path]: reason" on standard error; counted.
    void Skip(const QString& strPath, const QString& strReason);
    // A line that says where the drawing differs from the application, on standard error;
    // counted.
    void Warn(const QString& strText);
    // A file mapped with PHP 8 attributes only, which the import does not read: skipped.
    void NoteAttributes(const QString& strPath);
    // The closing line of an import that used nRead files.
    void Finish(int nRead);

private:
    Logic::stImportReport& m_report;
};

} // namespace TblaScript
