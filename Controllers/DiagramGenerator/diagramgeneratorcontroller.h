// Turns the model of a project session into an ER diagram image, and draws the self-test's
// diagram.
#pragma once

#include <Controllers/DiagramGenerator/generatediagramsettings.h>

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <QtCore/QSize>
#include <QtCore/QString>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace Services
{

class CDiagramGeneratorController : public CQnOrmControllerBase
{
public:
    static constexpr const wchar_t* kTestImageWithBorders = L"diagram-with-borders.png";
    static constexpr const wchar_t* kTestImageWithoutBorders = L"diagram-without-borders.png";

    explicit CDiagramGeneratorController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CDiagramGeneratorController() override;

    void GenerateDiagram(boost::shared_ptr<Logic::CTblaProjectSession> session,
                         Quenta::CFilePath path, stGenerateDiagramSettings& settings);
    // Two tables joined by a foreign key, drawn with and without the border into the current
    // folder; throws "Can't write image file [%ts]" when a file cannot be written.
    void GenerateTestDiagrams();
};

// Fails before anything is drawn where the pixels that a drawing of the picture into the file
// holds at once pass the machine's memory; a memory of 0 (not known) passes any picture.
void CheckPictureFits(const QSize& picture, const QString& fileName, uint64_t physicalMemory);

} // namespace Services
