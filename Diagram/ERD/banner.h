#pragma once

#include <QString>

#include <cstdint>

namespace Quenta
{
class CSettings;
}

namespace Diagram::ERD
{

class CImage;
class CModel;

// The banner every exported diagram carries in its bottom-right corner; the picture alternates
// with the run counter of the settings.
class CBanner
{
public:
    static constexpr int32_t Id = 99999;
    static constexpr double Margin = 10.0;

    // Counts the run, adds the banner to the arranged model and places it; the model's editor
    // sizes it. Uses the process-wide settings.
    static CImage* Add(CModel& model);
    static CImage* Add(CModel& model, Quenta::CSettings& settings);
    // The picture of a run: even counts show the first banner, odd ones the second.
    static QString PictureFor(int runCount);
    // Puts the banner 10 units inside the model's bottom-right corner, or at x = 0 on the bottom
    // edge when the model is too narrow.
    static void Place(CModel& model, CImage& banner);
};

} // namespace Diagram::ERD
