/*
 * Checks picture objects and the banner built from one: how a box gets its size from picture and
 * frame, what each view draws, and where the banner lies and which picture it shows. Setting an
 * image name only marks the size dirty; a later update computes it. The fixture writes its
 * pictures to a temporary directory and keeps settings in memory, so each test begins without a
 * run counter.
 */
#include "erdtestmodel.h"

#include <Diagram/ERD/banner.h>
#include <Diagram/ERD/image.h>

#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <QImage>
#include <QTemporaryDir>

using Diagram::ERD::CBanner;
using Diagram::ERD::CImage;
using DiagramTest::Only;

namespace
{

class ErdImage : public DiagramTest::ErdTestModel
{
protected:
    ErdImage() { Quenta::CSettings::Instance()->AddStorage(&storage, false, false); }
    // The settings singleton outlives the fixture and was given the address of a member, so the
    // storage has to be taken out before that member is destroyed.
    ~ErdImage() override { Quenta::CSettings::Instance()->RemoveStorage(&storage); }

    QString Picture(int w, int h)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString name = dir.filePath(QString("p%1x%2.png").arg(w).arg(h));
        // A failed write is reported here; otherwise it would surface later as the small box of an
        // unloadable picture.
        EXPECT_TRUE(picture.save(name));
        return name;
    }
    // The fallback of -1 tells a counter that was never written from one that was.
    static int RunCount()
    {
        return Quenta::CSettings::Instance()->GetValue(
            String::CSmartString<wchar_t>(L"/cfg/runCount"), -1);
    }

    Quenta::CSettingsStorageMemory storage;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ErdImage, TakesTheCommentsValuesWithACodeOfItsOwn)
{
    CImage image(4);
    EXPECT_EQ(image.GetTypeCode(), Diagram::ERD::ErdType::Image);
    EXPECT_EQ(image.GetLayer(), 4);
    EXPECT_EQ(image.GetGrowMargin(), 20.0);
    EXPECT_EQ(image.GetHandleSize(), 5.0);
    EXPECT_TRUE(image.GetFrame());
    EXPECT_TRUE(image.IsSizeDirty());
    EXPECT_EQ(image.GetBackgroundColor(), QColor(255, 255, 255));
}

// A 30 x 20 picture gives a 31 x 21 box. At (10, 10) the frame ends at (41, 31), while the
// picture's rectangle starts one unit further in and runs from (11, 11) to (42, 32).
TEST_F(ErdImage, TheFrameAddsOneUnitAndShiftsThePicture)
{
    auto* framed = Add(new CImage(1));
    framed->SetImageName(Picture(30, 20));
    framed->SetPosition(10, 10);
    auto* bare = Add(new CImage(2));
    bare->SetImageName(Picture(30, 20));
    bare->SetFrame(false);
    bare->SetPosition(100, 10);
    Attach();
    EXPECT_EQ(framed->GetWidth(), 31.0);
    EXPECT_EQ(framed->GetHeight(), 21.0);
    EXPECT_EQ(bare->GetWidth(), 30.0);
    EXPECT_EQ(
        DrawCalls(framed),
        (std::vector<std::string>{"SetColor(2,969696)", "SetColor(1,ffffff)",
                                  "DrawRectangle(10,10,41,31)", "DrawImage(30x20,(11,11,42,32))"}));
    EXPECT_EQ(DrawCalls(bare), std::vector<std::string>{"DrawImage(30x20,(100,10,130,30))"});
    // The overview draws the frame only.
    EXPECT_EQ(Only(DrawCalls(framed, 2), "Draw"),
              std::vector<std::string>{"DrawRectangle(10,10,41,31)"});
    EXPECT_TRUE(DrawCalls(bare, 2).empty());
    framed->SetSelected(true);
    EXPECT_EQ(DrawCalls(framed, 0)[0], "SetColor(2,316ac5)");
    EXPECT_EQ(DrawCalls(framed, 1)[0], "SetColor(2,969696)");
}

TEST_F(ErdImage, AnUnloadablePictureGivesTheMinimumBox)
{
    auto* image = Add(new CImage(1));
    image->SetImageName(dir.filePath("missing.png"));
    Attach();
    EXPECT_TRUE(image->GetImage().isNull());
    // The frame is on by default, but adds nothing to the 3 x 3 minimum.
    EXPECT_EQ(image->GetWidth(), 3.0);
    EXPECT_EQ(image->GetHeight(), 3.0);
    // A later name marks the size dirty again.
    image->SetImageName(Picture(8, 6));
    EXPECT_TRUE(image->IsSizeDirty());
    image->Update();
    // The picture's 8 units plus one for the frame.
    EXPECT_EQ(image->GetWidth(), 9.0);
}

TEST_F(ErdImage, BannerSitsTenUnitsInsideTheBottomRightCorner)
{
    Attach();
    CImage* banner = CBanner::Add(*model);
    EXPECT_EQ(banner->GetId(), CBanner::Id);
    EXPECT_EQ(model->FindObjectById(CBanner::Id), banner);
    EXPECT_FALSE(banner->GetFrame());
    EXPECT_EQ(banner->GetImage().size(), QSize(200, 40));
    EXPECT_EQ(banner->GetWidth(), 200.0);
    // With the banner's size and the distance of 10 added, this reaches the corner: 790 + 200 + 10
    // = 1000 and 750 + 40 + 10 = 800.
    EXPECT_EQ(banner->GetPosition(), Diagram::CPosition(790, 750));
}

TEST_F(ErdImage, BannerOfANarrowModelLiesAtTheLeftOnTheBottomEdge)
{
    // The bottom edge lies at 5 + 295 = 300. The model is just as wide as the banner, which leaves
    // no room for the usual distance, so x becomes 0 and y 300 - 40 - 5 = 255.
    model->SetExtents(5, 5, 200, 295);
    Attach();
    CImage* banner = CBanner::Add(*model);
    EXPECT_EQ(banner->GetPosition(), Diagram::CPosition(0, 300 - 40 - 5));
}

// The picture follows the count before it is raised: even gives Tolvi, odd gives Tbla. A missing
// counter acts as 0, so the first banner shows Tolvi and leaves 1; the second reads 1, shows Tbla
// and leaves 2.
TEST_F(ErdImage, BannerPictureAlternatesWithTheRunCounter)
{
    Attach();
    EXPECT_EQ(RunCount(), -1); // no counter yet
    CImage* first = CBanner::Add(*model);
    EXPECT_EQ(first->GetImageName(), QString(":/Banner/modelBannerTolvi"));
    EXPECT_EQ(RunCount(), 1);
    // Banners share one fixed id, so the old one goes before the next is added.
    first->RemoveHierarchy();
    CImage* second = CBanner::Add(*model);
    EXPECT_EQ(second->GetImageName(), QString(":/Banner/modelBannerTbla"));
    EXPECT_FALSE(second->GetImage().isNull());
    EXPECT_EQ(RunCount(), 2);
    EXPECT_EQ(CBanner::PictureFor(4), QString(":/Banner/modelBannerTolvi"));
}

// The counter stops at the largest count it can hold instead of turning negative; a count
// stored out of range is taken as that largest count.
TEST_F(ErdImage, BannerRunCounterStopsAtItsLargestValue)
{
    Attach();
    const String::CSmartString<wchar_t> key(L"/cfg/runCount");
    // Counts are stored as text, which allows a value no int can hold. The first row reads an even
    // count and reaches the maximum; the other two read the odd maximum and stay there.
    const struct {
        const wchar_t* stored;
        int after;
        const char* picture;
    } rows[] = {
        {L"2147483646", 2147483647, ":/Banner/modelBannerTolvi"},
        {L"2147483647", 2147483647, ":/Banner/modelBannerTbla"},
        {L"99999999999", 2147483647, ":/Banner/modelBannerTbla"},
    };
    for (const auto& row : rows) {
        Quenta::CSettings::Instance()->SetValue(key, String::CSmartString<wchar_t>(row.stored));
        CImage* banner = CBanner::Add(*model);
        EXPECT_EQ(banner->GetImageName(), QString(row.picture)) << row.stored;
        EXPECT_EQ(RunCount(), row.after) << row.stored;
        banner->RemoveHierarchy();
    }
}
