// "ImportReport": the import scripts' word to the user on the files they can't use. Each skip
// is one warning on standard error, whatever the options; the end of an import prints how
// many files were read and how many were skipped.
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
    // A file mapped with PHP 8 attributes only, which the import does not read.
    void NoteAttributes(const QString& strPath);
    // The closing line of an import that used nRead files.
    void Finish(int nRead);

private:
    Logic::stImportReport& m_report;
};

} // namespace TblaScript
