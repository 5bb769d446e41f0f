// The track index readied for questions side by side answers as it does for one question at a
// time: after lines moved between two readyings, on tracks that hold many blocks of segments,
// where more tracks changed than it lists, and asked from several threads at once. One built
// with a runner of threads, which sums up the tracks that changed side by side, answers as one
// that sums them up on the asking thread, also where a question summed up a track in between.
#include <Diagram/Routing/trackindex.h>

#include "../geometryprinters.h"
#include "routemoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

using Diagram::CPosition;
using Diagram::CTrackIndex;

namespace
{

using TSharedRoute = std::vector<CPosition>;

// A question and the three answers to it.
struct stTrackQuestion {
    int line;
    CPosition a, b;
    double gap;
};
struct stTrackAnswer {
    int line = -1;
    uint32_t segment = 0;
    bool conflicts = false;
    int blocker = -1;
    bool operator==(const stTrackAnswer& o) const
    {
        return line == o.line && segment == o.segment && conflicts == o.conflicts &&
               blocker == o.blocker;
    }
};

stTrackAnswer AnswerOf(const CTrackIndex& index, const stTrackQuestion& q)
{
    stTrackAnswer answer;
    const CTrackIndex::stSegmentOf segment = index.BlockingSegment(q.line, q.a, q.b, q.gap);
    answer.line = segment.line;
    answer.segment = segment.line >= 0 ? segment.segment : 0;
    answer.conflicts = index.Conflicts(q.line, q.a, q.b, q.gap);
    answer.blocker = index.Blocker(q.line, q.a, q.b, q.gap);
    return answer;
}

std::vector<stTrackAnswer> AnswersOf(const CTrackIndex& index,
                                     const std::vector<stTrackQuestion>& questions)
{
    std::vector<stTrackAnswer> answers;
    for (const stTrackQuestion& q : questions)
        answers.push_back(AnswerOf(index, q));
    return answers;
}

// Routes of a few segments on a few tracks a step apart: each track holds many blocks of
// segments, long and short ones.
class CCrowdedTracks
{
public:
    explicit CCrowdedTracks(unsigned seed) : m_random(seed) {}

    double At() { return 4.0 * Int(0, 24); }
    TSharedRoute Route()
    {
        TSharedRoute points{CPosition(At(), At())};
        bool vertical = Int(0, 1) == 0;
        for (int s = Int(1, 6); s > 0; --s) {
            const CPosition& p = points.back();
            double to = At();
            while (to == (vertical ? p.GetY() : p.GetX()))
                to = At();
            points.push_back(vertical ? CPosition(p.GetX(), to) : CPosition(to, p.GetY()));
            vertical = !vertical;
        }
        return points;
    }
    // A segment of a route moved across by whole and half steps, or one anywhere.
    stTrackQuestion Question(const std::vector<TSharedRoute>& routes, int lines)
    {
        const int line = Int(0, lines - 1);
        const TSharedRoute& p = routes[static_cast<size_t>(line)];
        const size_t k = static_cast<size_t>(Int(1, static_cast<int>(p.size()) - 1));
        CPosition a = p[k - 1], b = p[k];
        RoutingTest::ShiftAcross(a, b, 2.0 * Int(-4, 4));
        if (Int(0, 9) == 0) {
            a = CPosition(At(), At());
            b = CPosition(a.GetX(), At() + 2);
        }
        const double gaps[] = {6.0, 2.0, 40.0};
        return {Int(0, 19) == 0 ? lines : line, a, b, gaps[Int(0, 2)]};
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

private:
    std::mt19937 m_random;
};

// A line as the index's runner-built form reads it.
struct stSharedLine {
    TSharedRoute points;
};

struct stSharedCase {
    const char* name;
    // Lines of one segment each on tracks of their own, moved to others between two
    // readyings: more tracks change than the index lists.
    int singles;
};

} // namespace

TEST(CTrackIndexShared, AnswersAsOneQuestionAtATimeAfterLinesMoved)
{
    const stSharedCase cases[] = {
        {"a few tracks changed", 0}, {"many tracks changed", 3000}, {"most tracks changed", 70000}};
    const int kCrowded = 300;
    const unsigned kThreads = 4;
    for (const stSharedCase& c : cases) {
        CCrowdedTracks random(11);
        std::vector<TSharedRoute> routes;
        for (int l = 0; l < kCrowded; ++l)
            routes.push_back(random.Route());
        // Far off the crowded ones, each on a track of its own.
        auto single = [&](int s, int round) {
            const double x = 5000.0 + 0.5 * (s + round * c.singles);
            return TSharedRoute{CPosition(x, 0), CPosition(x, 10.0 + s % 7)};
        };
        for (int s = 0; s < c.singles; ++s)
            routes.push_back(single(s, 0));
        CTrackIndex index(routes.size());
        for (size_t l = 0; l < routes.size(); ++l)
            index.Insert(static_cast<int>(l), routes[l]);
        const CTrackIndex::TRunParts runner = RoutingTest::ThreadsRunner();
        std::vector<stSharedLine> lines;
        for (const TSharedRoute& route : routes)
            lines.push_back({route});
        CTrackIndex parted(lines, runner);
        auto reroute = [&](int line, const TSharedRoute& route) {
            for (CTrackIndex* each : {&index, &parted}) {
                each->Remove(line);
                each->Insert(line, route);
            }
        };
        int conflicts = 0, questions = 0;
        for (int round = 1; round <= 6; ++round) {
            // Lines routed anew and segments moved, then the singles moved, then more lines.
            auto moveSome = [&] {
                for (int m = 0; m < 30; ++m) {
                    const int line = random.Int(0, kCrowded - 1);
                    TSharedRoute& p = routes[static_cast<size_t>(line)];
                    if (random.Int(0, 1) == 0) {
                        p = random.Route();
                        reroute(line, p);
                        continue;
                    }
                    const size_t k = static_cast<size_t>(random.Int(0, static_cast<int>(p.size()) - 2));
                    const double delta = 4.0 * random.Int(-2, 2);
                    RoutingTest::MoveSegmentAcross(index, line, p, k, delta);
                    parted.Update(line, p, k == 0 ? 0 : k - 1, std::min(k + 2, p.size() - 1));
                }
            };
            moveSome();
            // Questions one at a time sum up some of the tracks the moves changed, which then
            // change again.
            for (int q = 0; q < 200; ++q) {
                const stTrackQuestion asked = random.Question(routes, kCrowded);
                ASSERT_TRUE(AnswerOf(index, asked) == AnswerOf(parted, asked))
                    << c.name << ", round " << round << ", question between " << q;
            }
            for (int s = 0; s < c.singles; ++s) {
                const int line = kCrowded + s;
                routes[static_cast<size_t>(line)] = single(s, round);
                reroute(line, routes[static_cast<size_t>(line)]);
            }
            moveSome();

            std::vector<stTrackQuestion> asked;
            for (int q = 0; q < 1500; ++q)
                asked.push_back(random.Question(routes, kCrowded));
            // Asked side by side first, so that no question sums up a track before them.
            index.Shared();
            parted.Shared();
            std::vector<std::vector<stTrackAnswer>> threaded(kThreads);
            std::vector<std::thread> threads;
            for (unsigned t = 0; t < kThreads; ++t) {
                threads.emplace_back([&, t] {
                    // Each from another place, so that the threads ask of different tracks.
                    std::vector<stTrackAnswer>& out = threaded[t];
                    out.resize(asked.size());
                    for (size_t n = 0; n < asked.size(); ++n) {
                        const size_t i = (n + t * asked.size() / kThreads) % asked.size();
                        out[i] = AnswerOf(index, asked[i]);
                    }
                });
            }
            for (std::thread& thread : threads)
                thread.join();
            const std::vector<stTrackAnswer> shared = AnswersOf(index, asked);
            const std::vector<stTrackAnswer> sharedParted = AnswersOf(parted, asked);
            index.Exclusive();
            parted.Exclusive();
            const std::vector<stTrackAnswer> alone = AnswersOf(index, asked);
            for (size_t i = 0; i < asked.size(); ++i) {
                const std::string what = std::string(c.name) + ", round " + std::to_string(round) +
                                         ", question " + std::to_string(i) + ": line " +
                                         std::to_string(asked[i].line) + " from " +
                                         ::testing::PrintToString(asked[i].a) + " to " +
                                         ::testing::PrintToString(asked[i].b) + " gap " +
                                         std::to_string(asked[i].gap);
                ASSERT_EQ(alone[i].line, shared[i].line) << what;
                ASSERT_EQ(alone[i].segment, shared[i].segment) << what;
                ASSERT_EQ(alone[i].conflicts, shared[i].conflicts) << what;
                ASSERT_EQ(alone[i].blocker, shared[i].blocker) << what;
                ASSERT_TRUE(alone[i] == sharedParted[i]) << what << ", summed up side by side";
                for (unsigned t = 0; t < kThreads; ++t)
                    ASSERT_TRUE(alone[i] == threaded[t][i]) << what << ", thread " << t;
                conflicts += alone[i].conflicts;
                ++questions;
            }
        }
        // Both answers are common.
        EXPECT_GT(conflicts, questions / 5) << c.name;
        EXPECT_LT(conflicts, questions * 9 / 10) << c.name;
    }
}
