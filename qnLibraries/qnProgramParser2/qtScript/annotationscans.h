// What CProgramAnnotationsDetector.ScanFiles gives the script: file after file in input order,
// ScanFile's answer, or its failure raised as if ScanFile had failed there.
#pragma once

#include <qnLibraries/qnProgramParser2/utils/programannotationsdetector.h>

#include <QtCore/QObject>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <vector>

namespace ProgramParser2
{
namespace QtScript
{

class CAnnotationScans : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CAnnotationScans(std::vector<CProgramAnnotationsDetector::stScan> scans,
                              QObject* parent = nullptr);
    ~CAnnotationScans() override;

public Q_SLOTS:
    int Count() const;
    // Shows the lines the file's scan traced, then answers for it; each index once.
    bool Take(int index);

private:
    std::vector<CProgramAnnotationsDetector::stScan> m_scans;
};

} // namespace QtScript
} // namespace ProgramParser2
