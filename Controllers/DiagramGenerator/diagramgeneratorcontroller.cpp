#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>

#include <Logic/diagramLogic/diagramimagesinitter.h>

#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Extension/managerdrawimage.h>
#include <Diagram/Extension/managereditortbla.h>

#include <qnCore/qnCommon/exception.h>

#include <QtCore/QString>

namespace Services
{

namespace
{

template <class TParent> void AddChild(TParent* parent, Diagram::CObject* child)
{
    static_cast<Diagram::IObjectChildrenBase*>(parent)->AddChild(child);
}

Diagram::ERD::CTable* AddTestTable(Diagram::ERD::CModel* model, const char* name, double x,
                                   double y, std::initializer_list<const char*> columns)
{
    auto* table = new Diagram::ERD::CTable(0);
    table->SetName(QString::fromUtf8(name));
    table->SetPosition(x, y);
    AddChild(model, table);
    bool bFirst = true;
    for (const char* columnName : columns) {
        auto* column = new Diagram::ERD::CTableChildColumn(0);
        column->SetName(QString::fromUtf8(columnName));
        if (bFirst)
            column->SetIconName(QStringLiteral("fieldNotNull"));
        bFirst = false;
        AddChild(table, column);
    }
    return table;
}

void DrawTestImage(Diagram::ERD::CModel& model, const wchar_t* fileName)
{
    const QString name = QString::fromWCharArray(fileName);
    Diagram::Extension::CManagerDrawImage surface(name, 1.0, 1);
    if (!model.Draw(&surface)) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't write image file [%ts]", fileName));
    }
}

} // namespace

CDiagramGeneratorController::CDiagramGeneratorController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CDiagramGeneratorController::~CDiagramGeneratorController() = default;

// WAITING for the diagram loader, which fills a new model from the session's project.
void CDiagramGeneratorController::GenerateDiagram(
    boost::shared_ptr<Logic::CTblaProjectSession> session, Quenta::CFilePath path,
    stGenerateDiagramSettings& settings)
{
    QN_THROW(Quenta::MakeException("Not available in this build"));
}

void CDiagramGeneratorController::GenerateTestDiagrams()
{
    auto* model = new Diagram::ERD::CModel;
    model->SetSize(1000, 1000);
    Diagram::ERD::CTable* person = AddTestTable(model, "Person", 100, 100, {"ID", "Name"});
    Diagram::ERD::CTable* role = AddTestTable(model, "Role", 300, 150, {"ID", "Person_ID", "Name"});
    auto* foreignKey = new Diagram::ERD::CForeignKey(0, person, role);
    foreignKey->SetCaption(QStringLiteral("Person Has Role"));
    foreignKey->SetSplitted(true);
    AddChild(model, foreignKey);
    Logic::stDiagramImagesInitter().RegisterImages(model);

    // The editor owns the model from here and destroys it with itself.
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    if (editor.GetModel() == nullptr)
        return;
    DrawTestImage(*model, kTestImageWithBorders);
    model->SetBorder(false);
    DrawTestImage(*model, kTestImageWithoutBorders);
}

} // namespace Services
