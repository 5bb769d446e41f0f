// The diagrams the export draws of the shipped sample, of every importer fixture and of
// generated applications, measured as a reader sees them: no line runs under a table it does
// not join or through a caption tab, no two lines share a track, every end mark sits on its own
// table.
#include "importfixture.h"

#include "../Diagram/routegeometry.h"

#include <support/privatefolder.h>


#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Relation/objectrelationsingle.h>
#include <Diagram/Routing/routephasetimes.h>
#include <Diagram/Routing/routingrules.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace ImportTest;
using DiagramTest::stDiagramGeometry;

namespace
{

std::string Checkout()
{
    return std::filesystem::canonical(FixtureFolder("") + "/../../..").string();
}

// What the export draws of the project, measured; the inheritance lines' ends for the caller.
struct stDrawn {
    stDiagramGeometry geometry;
    // The same lines on their two-elbow routes.
    stDiagramGeometry before;
    std::vector<std::string> inheritances; // "parent>child: fault or ok"
    // Gaps the routing widened where their lines did not fit.
    int widenedGaps = 0;
    // Lines routed again where the last passes left them breaking a rule.
    int routedAgain = 0;
    // The routing stage's own time, and that of each of its phases.
    double routingSeconds = 0;
    Diagram::CRoutePhaseTimes phaseTimes;
};

// "collecting the boxes 0.001 s, building the grid 0.012 s, ...", in the order of the phases.
std::string PhaseSummary(const Diagram::CRoutePhaseTimes& times)
{
    std::string summary;
    for (int p = 0; p < Diagram::kRoutePhases; ++p) {
        const auto phase = static_cast<Diagram::ERoutePhase>(p);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " %.3f s", times.Seconds(phase));
        summary += (p ? ", " : "") + std::string(Diagram::RoutePhaseName(phase)) + seconds;
    }
    return summary;
}

// The routes laid by the rules given.
stDrawn Draw(CImportFixture& fixture, const Diagram::stRoutingRules& rules = {})
{
    stDrawn drawn;
    auto* model = new Diagram::ERD::CModel;
    Diagram::Extension::CManagerEditorTbla editor(false);
    LoadDiagram(fixture, editor, model);
    model->SetRoutingRules(rules);
    drawn.before = DiagramTest::MeasureGeometry(*model, true);
    const auto start = std::chrono::steady_clock::now();
    model->PlanRoutes();
    drawn.routingSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    drawn.geometry = DiagramTest::MeasureGeometry(*model);
    drawn.widenedGaps = model->WidenedGaps();
    drawn.routedAgain = model->RoutedAgain();
    drawn.phaseTimes = model->RoutePhaseTimes();
    std::vector<Diagram::ERD::CTable*> tables;
    DiagramTest::RouteGeometry::Collect(model, tables);
    for (Diagram::CObjectRelation* relation : model->GetRelations().GetChildren()) {
        auto* line = dynamic_cast<Diagram::ERD::CInheritance*>(relation);
        if (!line)
            continue;
        // The triangle's end lies on the parent, the other on the child, and nothing between.
        const std::vector<Diagram::CPosition> route = line->GetRoute();
        auto on = [](const Diagram::CPosition& p, Diagram::ERD::CTable* t) {
            const Diagram::CRectangle r = t->GetAbsoluteRectangle();
            const bool x = p.GetX() >= r.GetLeft() && p.GetX() <= r.GetRight();
            const bool y = p.GetY() >= r.GetTop() && p.GetY() <= r.GetBottom();
            return x && y &&
                   (p.GetX() == r.GetLeft() || p.GetX() == r.GetRight() ||
                    p.GetY() == r.GetTop() || p.GetY() == r.GetBottom());
        };
        std::string verdict = "ok";
        if (route.size() < 2 || !on(route.front(), line->GetSourceTable()))
            verdict = "the triangle is not on the parent";
        else if (!on(route.back(), line->GetTargetTable()))
            verdict = "the line does not lead to the child";
        else {
            for (size_t k = 1; k < route.size(); ++k)
                for (Diagram::ERD::CTable* t : tables)
                    if (t != line->GetSourceTable() && t != line->GetTargetTable() &&
                        DiagramTest::RouteGeometry::Enters(route[k - 1], route[k],
                                                           DiagramTest::RouteGeometry::BoxOf(t->GetAbsoluteRectangle())))
                        verdict = "the line runs under " + t->GetName().toStdString();
        }
        drawn.inheritances.push_back(line->GetSourceTable()->GetName().toStdString() + ">" +
                                     line->GetTargetTable()->GetName().toStdString() + ": " + verdict);
    }
    return drawn;
}

void ExpectTruthful(const stDiagramGeometry& g, const std::string& what)
{
    EXPECT_GT(g.lines, 0) << what;
    EXPECT_EQ(0, g.linesThroughTables) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.linesThroughOwnTables) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.tabsCrossed) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.sharedTracks) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.closeTracks) << what << ": " << g.Summary();
    EXPECT_EQ(0, g.fansTooLong) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.endsAstray) << what << ": " << g.Summary() << "\n" << g.Faults();
    EXPECT_EQ(0, g.selfCrossing) << what << ": " << g.Summary() << "\n" << g.Faults();
}


// Few detours: the median line bends at most so often, and no line more than the most; the
// crossings, where held, are no more than the two-elbow routes had on the same placement. What
// is not held is printed.
void ExpectFewDetours(const stDrawn& drawn, const std::string& what, double medianBends,
                      bool crossingsHeld)
{
    const stDiagramGeometry& g = drawn.geometry;
    EXPECT_LE(g.medianBends, medianBends) << what << ": " << g.Summary();
    EXPECT_LE(g.mostBends, g.rules.mostBends) << what << ": " << g.Summary();
    if (crossingsHeld)
        EXPECT_LE(g.crossings, drawn.before.crossings) << what << ": " << g.Summary();
    else if (g.crossings > drawn.before.crossings)
        std::cout << "[ geometry ] " << what << ": crossings " << g.crossings << ", the two-elbow routes "
                  << drawn.before.crossings << std::endl;
}

const wchar_t* OrmOf(const std::string& name)
{
    if (name.rfind("doctrine2", 0) == 0)
        return L"Doctrine2";
    if (name.rfind("doctrine", 0) == 0)
        return L"Doctrine";
    if (name.rfind("cakephp", 0) == 0)
        return L"CakePHP";
    if (name.rfind("propel", 0) == 0)
        return L"Propel";
    return nullptr;
}

const wchar_t* MvcOf(const wchar_t* orm)
{
    const std::wstring o = orm;
    return o == L"Doctrine2" ? L"Symfony2" : o == L"Doctrine" ? L"Symfony" : nullptr;
}

class DiagramGeometry : public testing::Test
{
protected:
    DiagramGeometry() { m_fixture.LoadDocuments(); }

    // Imports the folder; false (with the reason) when the import fails or finds no entity.
    bool Import(const std::string& folder, const wchar_t* orm, std::string& reason)
    {
        const stImportRun run = m_fixture.Run(folder, orm, MvcOf(orm));
        if (run.failure.bThrown) {
            reason = run.failure.message;
            return false;
        }
        const long projectId = m_fixture.Session()->GetProject()->GetId();
        if (m_fixture.Database()
                .Rows("SELECT uid FROM Entity WHERE ownerProject_id = " + std::to_string(projectId))
                .empty()) {
            reason = "no entity";
            return false;
        }
        return true;
    }

    // A generated application of the size, from tools/ormgen.py for the kind (doctrine, propel,
    // cakephp) or else from the benchmark's generator.
    std::string Generated(int entities, const std::string& kind = "")
    {
        if (!kind.empty()) {
            const std::string folder =
                m_generated / (kind + "-" + std::to_string(entities));
            const std::string command = "python3 " + Checkout() + "/tools/ormgen.py " + kind +
                                        " " + std::to_string(entities) + " " + folder +
                                        " >/dev/null";
            EXPECT_EQ(0, std::system(command.c_str())) << command;
            return folder;
        }
        const std::string folder = m_generated / ("app-" + std::to_string(entities));
        const std::string command = BenchmarkGenerator() + " " + std::to_string(entities) +
                                    " " + folder + " >/dev/null";
        EXPECT_EQ(0, std::system(command.c_str())) << command;
        return folder + "/app";
    }

    // Draws a generated application of the size (of the kind, as Generated takes it), prints
    // its figures before and after routing and expects the truth of it, and as few detours as
    // the size allows.
    void ExpectGeneratedTruthful(int entities, double medianBends, bool crossingsHeld,
                                 const std::string& kind = "")
    {
        const std::string what =
            std::to_string(entities) + " entities" + (kind.empty() ? "" : " of " + kind);
        const wchar_t* orm = kind.empty() ? L"Doctrine2" : OrmOf(kind);
        std::string reason;
        ASSERT_TRUE(orm) << kind;
        ASSERT_TRUE(Import(Generated(entities, kind), orm, reason)) << reason;
        const stDrawn drawn = Draw(m_fixture);
        std::cout << "[ geometry ] " << what << ", two-elbow routes: " << drawn.before.Summary()
                  << std::endl;
        std::cout << "[ geometry ] " << what << ": " << drawn.geometry.Summary()
                  << ", gaps widened " << drawn.widenedGaps << ", lines the last passes left "
                  << "breaking a rule routed again " << drawn.routedAgain << ", routed in "
                  << drawn.routingSeconds << " s (" << PhaseSummary(drawn.phaseTimes) << ")"
                  << std::endl;
        EXPECT_GE(drawn.geometry.tables, entities);
        ExpectTruthful(drawn.geometry, what);
        ExpectFewDetours(drawn, what, medianBends, crossingsHeld);
    }

    CImportFixture m_fixture;
    TolviTest::CPrivateFolder m_generated{"tolvi-geometry"};
};

} // namespace

TEST_F(DiagramGeometry, TheSampleShowsOnlyTheRelationsItHas)
{
    std::string reason;
    ASSERT_TRUE(Import(Checkout() + "/samples/acme-shop", L"Doctrine2", reason)) << reason;
    const stDrawn drawn = Draw(m_fixture);
    std::cout << "[ geometry ] samples/acme-shop, two-elbow routes: " << drawn.before.Summary()
              << std::endl;
    std::cout << "[ geometry ] samples/acme-shop: " << drawn.geometry.Summary() << std::endl;
    ExpectTruthful(drawn.geometry, "samples/acme-shop");
    ExpectFewDetours(drawn, "samples/acme-shop", 3, true);
    // Each of the three inheritances leads from its triangle on the parent to its child.
    EXPECT_EQ((std::vector<std::string>{"CardPayment>CreditCardPayment: ok",
                                        "Payment>BankTransferPayment: ok",
                                        "Payment>CardPayment: ok"}),
              [&] {
                  std::vector<std::string> sorted = drawn.inheritances;
                  std::sort(sorted.begin(), sorted.end());
                  return sorted;
              }());
}

// Whatever fixtures the importers have: each folder under tests/data/import, or, where the
// folder itself is no application, each application below it. A fixture that does not import
// is the importers' tests' business and is skipped here.
TEST_F(DiagramGeometry, EveryImportFixtureShowsOnlyTheRelationsItHas)
{
    int measured = 0;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(FixtureFolder("")))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        const wchar_t* orm = OrmOf(name);
        if (!orm) {
            std::cout << "[ geometry ] skipped " << name << ": no importer by that name" << std::endl;
            continue;
        }
        std::vector<std::filesystem::path> apps{folder};
        std::string reason;
        if (!Import(folder.string(), orm, reason)) {
            apps.clear();
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_directory() && entry.path().filename() != "expected")
                    apps.push_back(entry.path());
            std::sort(apps.begin(), apps.end());
        } else {
            apps = {};
            const stDrawn drawn = Draw(m_fixture);
            std::cout << "[ geometry ] " << name << ": " << drawn.geometry.Summary() << std::endl;
            if (drawn.geometry.lines > 0) {
                ExpectTruthful(drawn.geometry, name);
                ExpectFewDetours(drawn, name, 3, false);
            }
            ++measured;
        }
        for (const std::filesystem::path& app : apps) {
            const std::string appName = name + "/" + app.filename().string();
            if (!Import(app.string(), orm, reason)) {
                std::cout << "[ geometry ] skipped " << appName << ": " << reason << std::endl;
                continue;
            }
            const stDrawn drawn = Draw(m_fixture);
            std::cout << "[ geometry ] " << appName << ": " << drawn.geometry.Summary() << std::endl;
            if (drawn.geometry.lines > 0) {
                ExpectTruthful(drawn.geometry, appName);
                ExpectFewDetours(drawn, appName, 3, false);
            }
            ++measured;
        }
    }
    EXPECT_GE(measured, 5);
}

// Generated applications of growing size: the crowded channels of the larger ones are where
// lines come closest to sharing a track, and where detours round the crowding add up to bends
// and crossings.
TEST_F(DiagramGeometry, AGeneratedApplicationOfFiftyEntitiesShowsOnlyItsRelations)
{
    ExpectGeneratedTruthful(50, 3, true);
}

TEST_F(DiagramGeometry, AGeneratedApplicationOfTwoHundredEntitiesShowsOnlyItsRelations)
{
    ExpectGeneratedTruthful(200, 3, true);
}

TEST_F(DiagramGeometry, AGeneratedApplicationOfFiveHundredEntitiesShowsOnlyItsRelations)
{
    ExpectGeneratedTruthful(500, 4, false);
}

// Every rule follows from the rules' value: with the lines kept 8 units apart instead of 6, the
// sample and a generated application still show only their relations, the lines that far apart.
TEST_F(DiagramGeometry, TheRoutesKeepEveryRuleWithTheTrackGapWidened)
{
    Diagram::stRoutingRules wide;
    wide.trackGap = 8.0;
    ASSERT_EQ(5, wide.ChannelTracks());
    const std::pair<std::string, std::string> apps[] = {
        {"samples/acme-shop", Checkout() + "/samples/acme-shop"},
        {"200 entities", Generated(200)}};
    for (const auto& [what, folder] : apps) {
        std::string reason;
        ASSERT_TRUE(Import(folder, L"Doctrine2", reason)) << reason;
        const stDrawn drawn = Draw(m_fixture, wide);
        std::cout << "[ geometry ] " << what << ", track gap 8: " << drawn.geometry.Summary()
                  << ", gaps widened " << drawn.widenedGaps << std::endl;
        EXPECT_EQ(8.0, drawn.geometry.rules.trackGap);
        ExpectTruthful(drawn.geometry, what + ", track gap 8");
        ExpectFewDetours(drawn, what + ", track gap 8", 3, false);
    }
}

// The same model, loaded and routed twice, gives every line the same route: nothing the plan
// decides hangs on where objects lie in memory or on the order they were made in.
TEST_F(DiagramGeometry, TheSameModelRoutedTwiceGivesTheSameRoutes)
{
    std::string reason;
    ASSERT_TRUE(Import(Generated(50), L"Doctrine2", reason)) << reason;
    auto routes = [this] {
        auto* model = new Diagram::ERD::CModel;
        Diagram::Extension::CManagerEditorTbla editor(false);
        LoadDiagram(m_fixture, editor, model);
        model->PlanRoutes();
        std::vector<std::string> lines;
        for (Diagram::CObjectRelation* relation : model->GetRelations().GetChildren()) {
            auto* single = dynamic_cast<Diagram::ERD::CErdRelation*>(relation);
            if (!single || !single->GetSourceTable() || !single->GetTargetTable())
                continue;
            std::string line = single->GetSourceTable()->GetName().toStdString() + ">" +
                               single->GetTargetTable()->GetName().toStdString() + ":";
            for (const Diagram::CPosition& p : single->GetRoute())
                line += " " + std::to_string(p.GetX()) + "," + std::to_string(p.GetY());
            lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> first = routes();
    EXPECT_GE(first.size(), 50u);
    EXPECT_EQ(first, routes());
}

// The routing shares its searches out among as many workers as the run has processors: the
// same model gives every line the same route on one, two and eight.
TEST_F(DiagramGeometry, TheRoutesAreTheSameOnOneTwoAndEightProcessors)
{
    std::string reason;
    ASSERT_TRUE(Import(Generated(200), L"Doctrine2", reason)) << reason;
    const char* old = std::getenv("TOLVI_PROCESSORS");
    const std::string kept = old ? old : "";
    auto routes = [this](const char* processors) {
        ::setenv("TOLVI_PROCESSORS", processors, 1);
        auto* model = new Diagram::ERD::CModel;
        Diagram::Extension::CManagerEditorTbla editor(false);
        LoadDiagram(m_fixture, editor, model);
        model->PlanRoutes();
        std::vector<std::vector<Diagram::CPosition>> lines;
        for (Diagram::CObjectRelation* relation : model->GetRelations().GetChildren()) {
            auto* single = dynamic_cast<Diagram::CObjectRelationSingle*>(relation);
            lines.push_back(single ? single->GetRoute() : std::vector<Diagram::CPosition>{});
        }
        return lines;
    };
    const std::vector<std::vector<Diagram::CPosition>> one = routes("1");
    const std::vector<std::vector<Diagram::CPosition>> two = routes("2");
    const std::vector<std::vector<Diagram::CPosition>> eight = routes("8");
    if (old)
        ::setenv("TOLVI_PROCESSORS", kept.c_str(), 1);
    else
        ::unsetenv("TOLVI_PROCESSORS");
    EXPECT_GE(one.size(), 200u);
    for (const auto* other : {&two, &eight}) {
        const char* count = other == &two ? "2" : "8";
        ASSERT_EQ(one.size(), other->size()) << count;
        for (size_t r = 0; r < one.size(); ++r)
            EXPECT_EQ(one[r], (*other)[r]) << count << " processors, relation " << r;
    }
}

// The largest sizes take minutes: scripts/benchmark.sh runs them (--gtest_also_run_disabled_tests).
TEST_F(DiagramGeometry, DISABLED_LargeGeneratedApplicationsShowOnlyTheirRelations)
{
    // TOLVI_GEOMETRY_SIZE runs one size only, say 2000, and TOLVI_GEOMETRY_KIND another
    // importer's application (doctrine, propel, cakephp: tools/ormgen.py's). At 4,000 entities
    // the widenings moved a stub beside a caption tab that kept its width.
    std::vector<int> sizes{2000, 4000, 5000};
    if (const char* size = std::getenv("TOLVI_GEOMETRY_SIZE"))
        sizes = {std::atoi(size)};
    const char* kind = std::getenv("TOLVI_GEOMETRY_KIND");
    for (int entities : sizes)
        ExpectGeneratedTruthful(entities, 6, false, kind ? kind : "");
}

// The benchmark's figures for an application it generated: TOLVI_GEOMETRY_APP names the folder
// and TOLVI_GEOMETRY_OUT the file that receives one line "through crossings length lines
// on-one-track under-6-apart self-crossing ends-astray tabs median-bends most-bends
// gaps-widened routing-seconds fans-too-long", then a line "seconds name" for each phase of the routing.
TEST_F(DiagramGeometry, ReportsTheFiguresOfTheBenchmarkApplication)
{
    const char* app = std::getenv("TOLVI_GEOMETRY_APP");
    const char* out = std::getenv("TOLVI_GEOMETRY_OUT");
    if (!app || !out)
        GTEST_SKIP() << "run by scripts/benchmark.py";
    // TOLVI_GEOMETRY_ORM names another importer: Doctrine, Propel or CakePHP.
    const char* orm = std::getenv("TOLVI_GEOMETRY_ORM");
    const std::wstring ormName = orm ? std::wstring(orm, orm + std::strlen(orm)) : L"Doctrine2";
    std::string reason;
    ASSERT_TRUE(Import(app, ormName.c_str(), reason)) << reason;
    const stDrawn drawn = Draw(m_fixture);
    const stDiagramGeometry& g = drawn.geometry;
    FILE* file = std::fopen(out, "w");
    ASSERT_NE(nullptr, file);
    std::fprintf(file, "%d %d %.0f %d %d %d %d %d %d %g %d %d %.3f %d\n", g.linesThroughTables,
                 g.crossings, g.length, g.lines, g.sharedTracks, g.closeTracks, g.selfCrossing,
                 g.endsAstray, g.tabsCrossed, g.medianBends, g.mostBends, drawn.widenedGaps,
                 drawn.routingSeconds, g.fansTooLong);
    for (int p = 0; p < Diagram::kRoutePhases; ++p) {
        const auto phase = static_cast<Diagram::ERoutePhase>(p);
        std::fprintf(file, "%.6f %s\n", drawn.phaseTimes.Seconds(phase),
                     Diagram::RoutePhaseName(phase));
    }
    std::fclose(file);
}
