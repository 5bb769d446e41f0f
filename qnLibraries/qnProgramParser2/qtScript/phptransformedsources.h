// What CPhpManipulator.TransformSourceFiles gives the script: file after file in input order,
// the transformed document (a CHeldXmlDocument, its file written when its name is asked for),
// "" for a file that does not parse, or the file's error raised as if its own calls had failed.
#pragma once

#include <qnLibraries/qnProgramParser2/fileManipulator/phpsourcebatch.h>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <memory>
#include <vector>

namespace Quenta
{
namespace QtScript
{
class CHeldXmlDocument;
}
}

namespace ProgramParser2
{
namespace QtScript
{

class CPhpTransformedSources : public QObject, public QScriptable
{
    Q_OBJECT

public:
    CPhpTransformedSources(std::vector<CPhpSourceBatch::stResult> results,
                           std::vector<std::unique_ptr<Quenta::QtScript::CHeldXmlDocument>> documents,
                           QObject* parent = nullptr);
    ~CPhpTransformedSources() override;

public Q_SLOTS:
    int Count() const;
    // Shows the lines the file's reading traced, then answers for it; each index once.
    QScriptValue Take(int index);

private:
    std::vector<CPhpSourceBatch::stResult> m_results;
    std::vector<std::unique_ptr<Quenta::QtScript::CHeldXmlDocument>> m_documents;
};

} // namespace QtScript
} // namespace ProgramParser2
