// The geometry of a laid-out ER diagram as a reader sees it: for every line the tables it runs
// under without joining them, the caption tabs it strikes through, the stretches it shares with
// another line, whether its end marks sit on their own tables; for the whole diagram the
// crossings and the total length. Lines are taken as they are drawn (the routes planned for
// the current positions).
#pragma once

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdrelationsymbol.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace DiagramTest
{

struct stDiagramGeometry {
    int lines = 0;
    int tables = 0;
    // Lines with a segment inside a table that is not one of their ends.
    int linesThroughTables = 0;
    // Segments inside a table of their own line (a line doubling back under its end).
    int linesThroughOwnTables = 0;
    int tabsCrossed = 0;
    // Pairs of parallel stretches of two lines less than 2 units apart (read as one line), and
    // less than 4 apart (read as a double line).
    int sharedTracks = 0;
    int closeTracks = 0;
    // Line ends whose mark is not on the outline of its own table, overlaps another table, or
    // whose first stretch does not leave the table straight.
    int endsAstray = 0;
    int crossings = 0;
    double length = 0;
    std::vector<std::string> faults;

    std::string Summary() const
    {
        std::ostringstream out;
        out << "tables " << tables << ", lines " << lines << ", through tables "
            << linesThroughTables << ", through own tables " << linesThroughOwnTables
            << ", caption tabs crossed " << tabsCrossed << ", shared tracks " << sharedTracks
            << ", tracks under 4 apart " << closeTracks << ", ends astray " << endsAstray
            << ", crossings " << crossings << ", length " << static_cast<long>(length);
        return out.str();
    }
    std::string Faults() const
    {
        std::string text;
        for (const std::string& f : faults)
            text += f + "\n";
        return text;
    }
};

namespace RouteGeometry
{

struct stBox {
    double l, t, r, b;
};

inline stBox BoxOf(const Diagram::CRectangle& r)
{
    return {std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
            std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom())};
}

// Whether the segment runs through the box's interior (touching an edge is not entering).
inline bool Enters(const Diagram::CPosition& a, const Diagram::CPosition& b, const stBox& box)
{
    const double x1 = std::min(a.GetX(), b.GetX()), x2 = std::max(a.GetX(), b.GetX());
    const double y1 = std::min(a.GetY(), b.GetY()), y2 = std::max(a.GetY(), b.GetY());
    if (x1 == x2)
        return box.l < x1 && x1 < box.r && y1 < box.b && y2 > box.t;
    if (y1 == y2)
        return box.t < y1 && y1 < box.b && x1 < box.r && x2 > box.l;
    return x1 < box.r && x2 > box.l && y1 < box.b && y2 > box.t;
}

struct stSegment {
    Diagram::CPosition a, b;
    int line;
    bool Vertical() const { return a.GetX() == b.GetX() && a.GetY() != b.GetY(); }
    bool Horizontal() const { return a.GetY() == b.GetY() && a.GetX() != b.GetX(); }
};

template <class T> void Collect(Diagram::CObject* object, std::vector<T*>& out)
{
    if (auto* t = dynamic_cast<T*>(object))
        out.push_back(t);
    if (auto* areas = dynamic_cast<Diagram::IObjectChildren<Diagram::CObjectArea>*>(object))
        for (Diagram::CObjectArea* area : areas->GetChildren())
            Collect(area, out);
}

inline std::string Name(const Diagram::ERD::CErdRelation* line)
{
    auto name = [](const Diagram::ERD::CTable* t) {
        return t ? t->GetName().toStdString() : std::string("?");
    };
    return name(line->GetSourceTable()) + " -> " + name(line->GetTargetTable());
}

} // namespace RouteGeometry

// Plans the routes for the current positions and measures them; with plainRoutes, measures the
// two-elbow routes of the connections' own sides instead (what the lines were before routing).
inline stDiagramGeometry MeasureGeometry(Diagram::ERD::CModel& model, bool plainRoutes = false)
{
    using namespace RouteGeometry;
    if (!plainRoutes)
        model.PlanRoutes();
    stDiagramGeometry g;
    std::vector<Diagram::ERD::CTable*> tables;
    std::vector<Diagram::ERD::CRegion*> regions;
    Collect(&model, tables);
    Collect(&model, regions);
    g.tables = static_cast<int>(tables.size());
    std::vector<stBox> tableBoxes, tabs;
    for (Diagram::ERD::CTable* t : tables)
        tableBoxes.push_back(BoxOf(t->GetAbsoluteRectangle()));
    for (Diagram::ERD::CRegion* r : regions)
        tabs.push_back(BoxOf(r->GetCaptionTab()));

    std::vector<stSegment> segments;
    std::vector<std::string> names;
    int index = 0;
    for (Diagram::CObjectRelation* relation : model.GetRelations().GetChildren()) {
        auto* line = dynamic_cast<Diagram::ERD::CErdRelation*>(relation);
        if (!line || line->IsSplitted())
            continue;
        const std::vector<Diagram::CPosition> route =
            plainRoutes ? line->GetPlainRoute() : line->GetRoute();
        if (route.size() < 2)
            continue;
        ++g.lines;
        const int id = index++;
        names.push_back(Name(line));
        bool throughOther = false, throughOwn = false;
        for (size_t k = 1; k < route.size(); ++k) {
            segments.push_back({route[k - 1], route[k], id});
            g.length += std::abs(route[k].GetX() - route[k - 1].GetX()) +
                        std::abs(route[k].GetY() - route[k - 1].GetY());
            for (size_t t = 0; t < tables.size(); ++t) {
                if (!Enters(route[k - 1], route[k], tableBoxes[t]))
                    continue;
                const bool own = tables[t] == line->GetSourceTable() || tables[t] == line->GetTargetTable();
                if (own && !throughOwn)
                    g.faults.push_back(Name(line) + ": runs under its own table " +
                                       tables[t]->GetName().toStdString());
                if (!own && !throughOther)
                    g.faults.push_back(Name(line) + ": runs under " + tables[t]->GetName().toStdString());
                (own ? throughOwn : throughOther) = true;
            }
            for (size_t t = 0; t < tabs.size(); ++t) {
                if (Enters(route[k - 1], route[k], tabs[t])) {
                    ++g.tabsCrossed;
                    g.faults.push_back(Name(line) + ": crosses the caption tab of " +
                                       regions[t]->GetName().toStdString());
                }
            }
        }
        g.linesThroughTables += throughOther ? 1 : 0;
        g.linesThroughOwnTables += throughOwn ? 1 : 0;

        // Each end: on its table's outline, leaving it straight, its mark beside no other table.
        for (int e = 0; e < 2; ++e) {
            Diagram::CObjectRelationConnection* connection = e == 0 ? line->GetSource() : line->GetTarget();
            Diagram::ERD::CTable* table = e == 0 ? line->GetSourceTable() : line->GetTargetTable();
            Diagram::CPosition p;
            int32_t side = -1;
            line->GetDrawnEnd(connection, p, side);
            if (plainRoutes) {
                p = connection->GetLocalPosition();
                side = connection->GetSide();
            }
            const stBox own = BoxOf(table->GetAbsoluteRectangle());
            const Diagram::CPosition next = e == 0 ? route[1] : route[route.size() - 2];
            const double dx = next.GetX() - p.GetX(), dy = next.GetY() - p.GetY();
            bool onSide = false, straight = false;
            switch (side) {
            case 0:
                onSide = p.GetX() == own.r && p.GetY() > own.t && p.GetY() < own.b;
                straight = dy == 0 && dx >= 12;
                break;
            case 180:
                onSide = p.GetX() == own.l && p.GetY() > own.t && p.GetY() < own.b;
                straight = dy == 0 && dx <= -12;
                break;
            case 90:
                onSide = p.GetY() == own.t && p.GetX() > own.l && p.GetX() < own.r;
                straight = dx == 0 && dy <= -12;
                break;
            case 270:
                onSide = p.GetY() == own.b && p.GetX() > own.l && p.GetX() < own.r;
                straight = dx == 0 && dy >= 12;
                break;
            default:
                break;
            }
            const stBox mark = BoxOf(Diagram::ERD::CErdRelationSymbol::BoxOnSide(p, side));
            bool besideOther = false;
            for (size_t t = 0; t < tables.size(); ++t) {
                const stBox& b = tableBoxes[t];
                if (tables[t] != table && mark.l < b.r && mark.r > b.l && mark.t < b.b && mark.b > b.t)
                    besideOther = true;
            }
            if (!onSide || !straight || besideOther) {
                ++g.endsAstray;
                g.faults.push_back(Name(line) + ": the mark at " + table->GetName().toStdString() +
                                   (!onSide ? " is not on its outline" : !straight ? " has no straight stub" : " overlaps another table"));
            }
        }
    }

    // Shared stretches and crossings between segments of different lines.
    for (size_t i = 0; i < segments.size(); ++i) {
        const stSegment& s = segments[i];
        for (size_t j = i + 1; j < segments.size(); ++j) {
            const stSegment& o = segments[j];
            if (o.line == s.line)
                continue;
            if ((s.Vertical() && o.Vertical()) || (s.Horizontal() && o.Horizontal())) {
                const bool v = s.Vertical();
                const double d = v ? std::abs(s.a.GetX() - o.a.GetX()) : std::abs(s.a.GetY() - o.a.GetY());
                if (d >= 4)
                    continue;
                auto lo = [v](const stSegment& x) { return v ? std::min(x.a.GetY(), x.b.GetY()) : std::min(x.a.GetX(), x.b.GetX()); };
                auto hi = [v](const stSegment& x) { return v ? std::max(x.a.GetY(), x.b.GetY()) : std::max(x.a.GetX(), x.b.GetX()); };
                if (std::min(hi(s), hi(o)) - std::max(lo(s), lo(o)) <= 1)
                    continue;
                if (d < 2) {
                    ++g.sharedTracks;
                    if (g.sharedTracks <= 20) {
                        std::ostringstream f;
                        f << names[static_cast<size_t>(s.line)] << " and " << names[static_cast<size_t>(o.line)]
                          << " share the " << (v ? "vertical x=" : "horizontal y=")
                          << (v ? s.a.GetX() : s.a.GetY()) << " from " << std::max(lo(s), lo(o)) << " to "
                          << std::min(hi(s), hi(o));
                        g.faults.push_back(f.str());
                    }
                } else {
                    ++g.closeTracks;
                }
            } else if ((s.Vertical() && o.Horizontal()) || (s.Horizontal() && o.Vertical())) {
                const stSegment& v = s.Vertical() ? s : o;
                const stSegment& h = s.Vertical() ? o : s;
                const double x = v.a.GetX(), y = h.a.GetY();
                if (x > std::min(h.a.GetX(), h.b.GetX()) && x < std::max(h.a.GetX(), h.b.GetX()) &&
                    y > std::min(v.a.GetY(), v.b.GetY()) && y < std::max(v.a.GetY(), v.b.GetY()))
                    ++g.crossings;
            }
        }
    }
    return g;
}

} // namespace DiagramTest
