/*
 * Draws ER diagrams into image files. A project's diagram is loaded by project id into a new
 * model, completed with banner and border, routed, measured against the machine's memory and only
 * then drawn; the test diagram is built by hand and takes the same way without loader, banner and
 * memory check. In both cases an editor takes over the model and destroys it at the end of the
 * method, unless the model is released to be kept until exit. Routes have to be planned after the
 * last change to the model and before each drawing that follows one.
 */
#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>

#include <Logic/diagramLogic/diagramimagesinitter.h>
#include <Logic/diagramLogic/diagramserializerload.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/banner.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Extension/managerdrawimage.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Routing/routephaseobserver.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace Services
{

namespace
{

// Calling through the base class keeps an AddChild declared in the parent's own class from hiding
// this one.
template <class TParent> void AddChild(TParent* parent, Diagram::CObject* child)
{
    static_cast<Diagram::IObjectChildrenBase*>(parent)->AddChild(child);
}

// Adds the table to the model first and then its columns to the table. Only the first column gets
// the "fieldNotNull" icon: with {"ID", "Name"} that is "ID". The returned pointer serves to link
// the table with a foreign key.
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

// The surface writes the file when the drawing ends; a file that cannot be written fails the
// call instead of leaving the caller to report success.
void DrawImage(Diagram::ERD::CModel& model, const QString& fileName)
{
    Diagram::Extension::CManagerDrawImage surface(fileName, 1.0, 1);
    if (!model.Draw(&surface)) {
        // Both texts are kept in named variables because the message takes bare pointers, which
        // must stay valid while it is formatted.
        const std::wstring name = fileName.toStdWString();
        const std::wstring reason = surface.GetWriteFailure().toStdWString();
        if (reason.empty())
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Can't write image file [%ts]", name.c_str()));
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't write image file [%ts]: %ts", name.c_str(), reason.c_str()));
    }
}

// sysconf answers -1 for a value it can't give, and then the result is 0, which CheckPictureFits
// takes as unknown. Both factors are widened before the multiplication: 4,194,304 pages of 4,096
// bytes give 17,179,869,184 bytes, which 32 bits couldn't hold.
uint64_t PhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

// Rounds up to whole units of 1,048,576 bytes: 1 byte gives 1, 1,048,576 bytes give 1 and
// 1,048,577 bytes give 2. A small need is thus never shown as 0.
long long Megabytes(uint64_t bytes) { return static_cast<long long>((bytes + (1 << 20) - 1) >> 20); }

} // namespace

void CheckPictureFits(const QSize& picture, const QString& fileName, uint64_t physicalMemory)
{
    // The need depends on the file name as well as on the pixel size, so the check must get the
    // same name that is drawn to later. A need equal to the memory still passes.
    const uint64_t bytes = Diagram::Extension::CManagerDrawImage::PictureBytes(picture, fileName);
    if (physicalMemory == 0 || bytes <= physicalMemory)
        return;
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"The picture of [%d x %d] pixels would need [%lld] MB of memory, more than the "
                 L"[%lld] MB of this machine; no image is written.",
                 picture.width(), picture.height(), Megabytes(bytes), Megabytes(physicalMemory)));
}

namespace
{

// Diagrams left to the end of the process; held here so that they stay reachable memory.
void KeepUntilExit(Diagram::ERD::CModel* model)
{
    // The vector is created once and never deleted, so no destructor runs for it at exit and the
    // models in it aren't taken apart.
    static auto* kept = new std::vector<Diagram::ERD::CModel*>;
    if (model != nullptr)
        kept->push_back(model);
}

void TraceUserLine(const String::CSmartString<wchar_t>& text)
{
    // The text is passed as an argument and not as the format, so a percent sign in a translation
    // is printed as it stands.
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
}

// Each phase of the route plan as a progress line, so that a long plan is never silent under
// -verbose. The seconds are written the same whatever the locale.
class CRoutePhaseLines : public Diagram::IRoutePhaseObserver
{
public:
    // A round of 0 or less means that the phase isn't repeated and leaves the round out of the
    // line. Round 2 with 1.5 seconds ends in ", round 2: 1.500 s"; round 0 with the same time ends
    // in ": 1.500 s".
    void PhaseEnded(Diagram::ERoutePhase phase, int round, double seconds) override
    {
        const std::wstring name =
            QString::fromLatin1(Diagram::RoutePhaseName(phase)).toStdWString();
        const std::wstring time = QString::number(seconds, 'f', 3).toStdWString();
        if (round > 0)
            Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status",
                                         L"Routing: %ts, round %d: %ts s", name.c_str(), round,
                                         time.c_str());
        else
            Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status",
                                         L"Routing: %ts: %ts s", name.c_str(), time.c_str());
    }
};

} // namespace

CDiagramGeneratorController::CDiagramGeneratorController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CDiagramGeneratorController::~CDiagramGeneratorController() = default;

// A missing session or an empty project fails before the model is made. Everything after that may
// throw: the editor on the stack then destroys the model, and the caller gets the exception.
void CDiagramGeneratorController::GenerateDiagram(
    boost::shared_ptr<Logic::CTblaProjectSession> session, Quenta::CFilePath path,
    stGenerateDiagramSettings& settings)
{
    TraceUserLine(QN_TRANSLATE(L"Generating model diagram...\n"));
    if (!session || session->GetProject().IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Missing Project in project session"));
    }
    const long projectId = session->GetProject()->GetId();

    auto* model = new Diagram::ERD::CModel;
    // Only drawn: nobody opens the objects' menus (about 30 MB at 2,000 tables).
    model->SetContextMenus(false);
    // The editor owns the model from here and destroys it with itself, also on a failure.
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    Logic::stDiagramImagesInitter().RegisterImages(model);
    {
        // The loader is confined to this block, so it is gone before the banner is added. It reads
        // the diagram by project id through the entity manager, not from the session object.
        Logic::CDiagramSerializerLoad::stLoaderSettings loaderSettings;
        loaderSettings.bReadOnly = true;
        loaderSettings.bCenterHorizontally = settings.bCenterHorizontally;
        loaderSettings.bCenterVertically = settings.bCenterVertically;
        Logic::CDiagramSerializerLoad loader(*model, GetEntityManager(), loaderSettings);
        loader.LoadFromProjectById(projectId);
    }
    Diagram::ERD::CBanner::Add(*model);
    model->SetBorder(settings.bBorder);
    // The layout's last step, with the banner in place: the lines' routes, and the gaps their
    // plan widens. Drawing then moves nothing.
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts",
                                 QN_TRANSLATE(L"Planning the lines' routes").c_str());
    CRoutePhaseLines phaseLines;
    model->PlanRoutes(&phaseLines);

    // Refused before the routes and the pixels take the machine's memory.
    const Diagram::CSizeQuarto& extent = model->GetSize();
    // The size is read only now because planning can widen gaps and so enlarge the diagram.
    // Measured earlier, a picture could pass the check and still need more than was reckoned.
    CheckPictureFits(Diagram::Extension::CManagerDrawImage::ImageSizeOf(
                         Diagram::CSize(extent.GetHorizontal(), extent.GetVertical())),
                     path.ToQString(), PhysicalMemory());
    TraceUserLine(QN_TRANSLATE(L"Creating image from model diagram...\n"));
    DrawImage(*model, path.ToQString());
    // The model leaves the editor only after the image is written. If drawing throws, this step is
    // skipped and the editor destroys the model as usual.
    if (settings.bKeepDiagramUntilExit)
        KeepUntilExit(editor.ReleaseModel());
}

void CDiagramGeneratorController::GenerateTestDiagrams()
{
    auto* model = new Diagram::ERD::CModel;
    model->SetSize(1000, 1000);
    Diagram::ERD::CTable* person = AddTestTable(model, "Person", 100, 100, {"ID", "Name"});
    Diagram::ERD::CTable* role = AddTestTable(model, "Role", 300, 150, {"ID", "Person_ID", "Name"});
    // Links the two tables, so both must exist before it; it joins the model as a child of its
    // own, beside them.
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
    model->PlanRoutes();
    DrawImage(*model, QString::fromWCharArray(kTestImageWithBorders));
    model->SetBorder(false);
    // The border was changed after the first plan, so the routes are planned again before the
    // second drawing.
    model->PlanRoutes();
    DrawImage(*model, QString::fromWCharArray(kTestImageWithoutBorders));
}

} // namespace Services
