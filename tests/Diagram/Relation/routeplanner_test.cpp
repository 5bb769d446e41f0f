// The route planner's phases as an observer sees them: in the order a plan runs them, each once
// in a round where it runs, timed as the planner sums them, and told to no one without an
// observer.
#include <Diagram/Relation/routeplanner.h>

#include "../ERD/erdtestmodel.h"

#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Routing/routephaseobserver.h>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using Diagram::ERD::CTable;
using Diagram::ERoutePhase;

namespace
{

struct stPhaseEnd {
    ERoutePhase phase;
    int round;
    double seconds;
};

class CPhaseRecorder : public Diagram::IRoutePhaseObserver
{
public:
    void PhaseEnded(ERoutePhase phase, int round, double seconds) override
    {
        ends.push_back({phase, round, seconds});
    }

    std::vector<stPhaseEnd> ends;
};

std::string Listed(const std::vector<stPhaseEnd>& ends)
{
    std::string text;
    for (const stPhaseEnd& e : ends)
        text += std::string(Diagram::RoutePhaseName(e.phase)) + " (" + std::to_string(e.round) +
                ")\n";
    return text;
}

constexpr ERoutePhase kLastPasses[] = {
    ERoutePhase::FewerCrossingShapes,  ERoutePhase::FewerCrossingRoutes,
    ERoutePhase::OrderingEnds,         ERoutePhase::Straightening,
    ERoutePhase::FewerElbows,          ERoutePhase::Untangling,
    ERoutePhase::PartingReadAsOne,     ERoutePhase::PartingFans,
    ERoutePhase::SearchingFewerElbows, ERoutePhase::RepairingCrossings,
    ERoutePhase::RuleBreakers};

class RoutePlannerPhases : public DiagramTest::ErdTestModel
{
protected:
    // A wall of two wide tables with a gap of 40 between them (room for 7 tracks), crossed by
    // 12 lines from a row of tables above it to a row below: the gap is widened over rounds.
    RoutePlannerPhases()
    {
        model->SetExtents(0, 0, 3000, 1600);
        AddTable("WallLeft", 10, 500, 4)->SetMinimumWidth(1490);
        AddTable("WallRight", 1540, 500, 4)->SetMinimumWidth(1450);
        for (int i = 0; i < 12; ++i) {
            const double x = 1000.0 + 90.0 * i;
            CTable* top = AddTable(QString("Top%1").arg(i), x, 100, 1);
            CTable* bottom = AddTable(QString("Bottom%1").arg(i), x, 1200, 1);
            bool changed = false;
            model->CreateForeignKey(nextId++, top, bottom, changed)->SetCaptionShown(false);
            tops.push_back(top);
        }
        Attach();
    }

    CTable* AddTable(const QString& name, double x, double y, int columns)
    {
        auto* table = new CTable(nextId++);
        table->SetName(name);
        table->SetPosition(x, y);
        Add(model, table);
        for (int c = 0; c < columns; ++c) {
            auto* column = new Diagram::ERD::CTableChildColumn(nextId++);
            column->SetName(QString("column_%1").arg(c));
            Add(table, column);
        }
        return table;
    }

    int32_t nextId = 1;
    std::vector<CTable*> tops;
};

} // namespace

TEST_F(RoutePlannerPhases, EachPhaseIsReportedOnceARoundInTheOrderThePlanRunsThem)
{
    CPhaseRecorder recorder;
    model->PlanRoutes(&recorder);
    const std::vector<stPhaseEnd>& ends = recorder.ends;
    ASSERT_GE(ends.size(), 2u);
    ASSERT_GT(model->WidenedGaps(), 0) << "the plan took one round only";
    EXPECT_EQ(ERoutePhase::CollectingBoxes, ends.front().phase);
    EXPECT_EQ(0, ends.front().round);
    EXPECT_EQ(ERoutePhase::SettingRoutes, ends.back().phase);
    EXPECT_EQ(0, ends.back().round);

    // The rounds count up from 1, one after the other, and a round runs its phases in their
    // order, none twice.
    std::vector<std::set<ERoutePhase>> rounds;
    for (size_t i = 1; i + 1 < ends.size(); ++i) {
        const stPhaseEnd& e = ends[i];
        if (e.round == static_cast<int>(rounds.size()) + 1)
            rounds.emplace_back();
        ASSERT_EQ(static_cast<int>(rounds.size()), e.round) << Listed(ends);
        ASSERT_TRUE(rounds.back().empty() || *rounds.back().rbegin() < e.phase) << Listed(ends);
        rounds.back().insert(e.phase);
    }
    ASSERT_GE(rounds.size(), 2u) << Listed(ends);
    for (size_t r = 0; r < rounds.size(); ++r) {
        const std::set<ERoutePhase>& phases = rounds[r];
        const std::string what = "round " + std::to_string(r + 1) + "\n" + Listed(ends);
        for (ERoutePhase each : {ERoutePhase::BuildingGrid, ERoutePhase::IndexingTracks,
                                 ERoutePhase::SeparatingCrowded, ERoutePhase::ReroutingCrowded,
                                 ERoutePhase::GapNeeds})
            EXPECT_EQ(1u, phases.count(each)) << Diagram::RoutePhaseName(each) << ", " << what;
        // The first round lays the first routes; the later ones look again at those the
        // widening moved.
        EXPECT_EQ(r == 0, phases.count(ERoutePhase::FirstRoutes) == 1) << what;
        EXPECT_EQ(r > 0, phases.count(ERoutePhase::MovedRoutes) == 1) << what;
        // The last passes run all or none; the rounds go on by shifting the lines, all but the
        // last, which ran the last passes.
        size_t passes = 0;
        for (ERoutePhase pass : kLastPasses)
            passes += phases.count(pass);
        EXPECT_TRUE(passes == 0 || passes == std::size(kLastPasses)) << what;
        const bool last = r + 1 == rounds.size();
        EXPECT_EQ(!last, phases.count(ERoutePhase::ShiftingLines) == 1) << what;
        if (last) {
            EXPECT_EQ(std::size(kLastPasses), passes) << what;
        }
    }

    // The planner keeps each phase's times summed over the rounds, as they were reported.
    std::array<double, Diagram::kRoutePhases> sums{};
    for (const stPhaseEnd& e : ends) {
        EXPECT_GE(e.seconds, 0.0) << Diagram::RoutePhaseName(e.phase);
        sums[static_cast<size_t>(e.phase)] += e.seconds;
    }
    const Diagram::CRoutePhaseTimes kept = model->RoutePhaseTimes();
    for (int p = 0; p < Diagram::kRoutePhases; ++p) {
        const auto phase = static_cast<ERoutePhase>(p);
        EXPECT_DOUBLE_EQ(sums[static_cast<size_t>(p)], kept.Seconds(phase))
            << Diagram::RoutePhaseName(phase);
    }
}

TEST_F(RoutePlannerPhases, APlanWithNothingMovedReportsOnlyItsLookAtTheBoxes)
{
    model->PlanRoutes();
    CPhaseRecorder recorder;
    model->PlanRoutes(&recorder);
    ASSERT_EQ(1u, recorder.ends.size()) << Listed(recorder.ends);
    EXPECT_EQ(ERoutePhase::CollectingBoxes, recorder.ends[0].phase);
    EXPECT_EQ(0, recorder.ends[0].round);
}

TEST_F(RoutePlannerPhases, APlanWithoutAnObserverTellsNoOneButKeepsItsTimes)
{
    CPhaseRecorder recorder;
    model->PlanRoutes(&recorder);
    const size_t told = recorder.ends.size();
    const double before = model->RoutePhaseTimes().Seconds(ERoutePhase::SettingRoutes);
    // A moved table makes the next plan run whole.
    tops.front()->SetPosition(tops.front()->GetPosition().GetX() + 30, 100);
    model->PlanRoutes();
    EXPECT_EQ(told, recorder.ends.size()) << Listed(recorder.ends);
    EXPECT_GT(model->RoutePhaseTimes().Seconds(ERoutePhase::SettingRoutes), before);
}
