#include "../guiapplication.h"

#include <Diagram/ERD/model.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Extension/managerdrawimage.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Diagram::ERD::CModel;
using Diagram::Extension::CManagerDrawImage;

namespace
{

class ImageSurface : public ::testing::Test
{
protected:
    ImageSurface() : model(new CModel)
    {
        DiagramTest::GuiApp();
        model->AttachEditor(&editor);
    }
    ~ImageSurface() override { model->RemoveHierarchy(); }

    QString File(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Diagram::CManagerEditor editor;
    CModel* model;
};

QRgb Rgb(int32_t color)
{
    return 0xFF000000u | static_cast<uint32_t>(color);
}

} // namespace

TEST_F(ImageSurface, EmptyModelGivesTheCeilPlusOneImageWithItsFrame)
{
    model->SetExtents(0, 0, 1000.5, 700);
    for (bool border : {true, false}) {
        model->SetBorder(border);
        const QString name = File(border ? "framed.png" : "plain.png");
        CManagerDrawImage surface(name, 1.0, 1);
        ASSERT_TRUE(model->Draw(&surface));
        QImage image(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(1002, 701));
        const QRgb frame = border ? Rgb(0x969696) : Rgb(0xFFFFFF);
        EXPECT_EQ(image.pixel(0, 0), frame);
        EXPECT_EQ(image.pixel(500, 0), frame);
        EXPECT_EQ(image.pixel(0, 350), frame);
        EXPECT_EQ(image.pixel(1000, 700), frame);
        EXPECT_EQ(image.pixel(500, 350), Rgb(0xFFFFFF));
        // The fractional last column is never painted and must still be white.
        for (int y : {0, 350, 700})
            EXPECT_EQ(image.pixel(1001, y), Rgb(0xFFFFFF)) << y;
    }
}

TEST_F(ImageSurface, ScaleTwoDoublesTheImageAndTheTransform)
{
    model->SetExtents(10, 5, 290, 195);
    const QString name = File("double.png");
    CManagerDrawImage surface(name, 2.0, 1);
    ASSERT_TRUE(model->Draw(&surface));
    EXPECT_EQ(QImage(name).size(), QSize(601, 401));
    QTransform expected;
    expected.translate(20, 10);
    expected.scale(2, 2);
    EXPECT_EQ(surface.GetWorldTransform(), expected);
    // The diagram's top-left extent corner lands on pixel (0, 0).
    EXPECT_EQ(QImage(name).pixel(0, 0), Rgb(0x969696));
}

TEST_F(ImageSurface, WritesTheFormatOfTheSuffixAndReportsFailedSaves)
{
    model->SetExtents(0, 0, 40, 30);
    {
        CManagerDrawImage surface(File("UPPER.PNG"), 1.0, 1);
        EXPECT_TRUE(model->Draw(&surface));
        EXPECT_EQ(QImage(File("UPPER.PNG"), "PNG").size(), QSize(41, 31));
    }
    {
        CManagerDrawImage surface(File("picture.unknownsuffix"), 1.0, 1);
        EXPECT_FALSE(model->Draw(&surface));
        EXPECT_FALSE(QFileInfo::exists(File("picture.unknownsuffix")));
    }
    {
        const QString missing = File("no/such/folder/picture.png");
        CManagerDrawImage surface(missing, 1.0, 1);
        EXPECT_FALSE(model->Draw(&surface));
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    {
        // No name: drawn, nothing saved, nothing to report.
        CManagerDrawImage surface(QString(), 1.0, 1);
        EXPECT_TRUE(model->Draw(&surface));
        EXPECT_EQ(surface.GetImageSize(), QSize(41, 31));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(ImageSurface, RefusesWithoutADiagramOrAScale)
{
    CManagerDrawImage unattached(File("a.png"), 1.0, 1);
    EXPECT_FALSE(unattached.BeginDraw());
    model->SetExtents(0, 0, 200, 100);
    CManagerDrawImage noSize(File("b.png"), -1.0, 1);
    EXPECT_FALSE(model->Draw(&noSize));
    EXPECT_FALSE(QFileInfo::exists(File("b.png")));
}

TEST_F(ImageSurface, DerivesTheScaleFromARequestedSize)
{
    model->SetExtents(0, 0, 200, 100);
    CManagerDrawImage surface(File("fit.png"), -1.0, 1);
    surface.SetRequestedSize(Diagram::CSize(100, 100));
    ASSERT_TRUE(model->Draw(&surface));
    EXPECT_DOUBLE_EQ(surface.GetImageScale(), 0.5);
    EXPECT_EQ(QImage(File("fit.png")).size(), QSize(101, 51));
}
