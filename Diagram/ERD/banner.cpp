/*
 * Adds a banner image to a model, choosing its picture from a run counter that is read and raised
 * in the settings. Placement comes last because it depends on the banner's size.
 */
#include <Diagram/ERD/banner.h>

#include <Diagram/ERD/image.h>
#include <Diagram/ERD/model.h>

#include <qnCore/qnSettings/settings.h>

#include <algorithm>
#include <climits>
#include <string>

// The banner pictures live in the library's resources, which a static library must register.
static void InitDiagramResources()
{
    // The macro must be used outside any namespace, which is why this function stands at global
    // scope.
    Q_INIT_RESOURCE(banner);
}

namespace Diagram::ERD
{

QString CBanner::PictureFor(int runCount)
{
    return runCount % 2 == 0 ? QStringLiteral(":/Banner/modelBannerTolvi")
                             : QStringLiteral(":/Banner/modelBannerTbla");
}

CImage* CBanner::Add(CModel& model)
{
    return Add(model, *Quenta::CSettings::Instance());
}

CImage* CBanner::Add(CModel& model, Quenta::CSettings& settings)
{
    InitDiagramResources();
    const String::CSmartString<wchar_t> key(L"/cfg/runCount");
    // Read and raised in one step: runs at the same time each count.
    int runCount = 0;
    // A missing key counts as 0. A stored 7 selects the picture for 7 and writes back 8; at
    // INT_MAX the counter stays put instead of overflowing.
    settings.UpdateValue(key, [&runCount](const String::CSmartString<wchar_t>& stored,
                                          bool found) {
        const long long value = found ? stored.ToLong() : 0;
        runCount = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
        const std::wstring next = std::to_wstring(runCount < INT_MAX ? runCount + 1 : INT_MAX);
        return String::CSmartString<wchar_t>(next.c_str());
    });
    auto* banner = new CImage(Id);
    banner->SetImageName(PictureFor(runCount));
    banner->SetFrame(false);
    // The banner needs its parent before the hierarchy update, and its size before Place reads it.
    static_cast<IObjectChildrenBase&>(model).AddChild(banner);
    banner->UpdateHierarchy();
    Place(model, *banner);
    return banner;
}

// In a 500 by 300 model at the origin, a 100 by 40 banner lands at (390, 250); at model width 105
// it lands at (0, 260).
void CBanner::Place(CModel& model, CImage& banner)
{
    const double mw = model.GetWidth();
    const double mh = model.GetHeight();
    const double ml = model.GetSize().GetLeft();
    const double mt = model.GetSize().GetTop();
    const double iw = banner.GetWidth();
    const double ih = banner.GetHeight();
    if (iw + Margin < mw)
        banner.SetPosition(mw - iw - ml - Margin, mh - ih - mt - Margin);
    else
        banner.SetPosition(0.0, mh - ih - mt);
}

} // namespace Diagram::ERD
