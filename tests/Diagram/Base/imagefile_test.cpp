#include "../guiapplication.h"

#include <Diagram/Base/imagefile.h>
#include <Diagram/Extension/pngstreamwriter.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QImage Picture()
{
    QImage image(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 19, y * 31, (x ^ y) * 11));
    }
    return image;
}

// Written by the program's own writer: Qt's would load the plugins.
void SavePng(const QImage& image, const QString& path)
{
    Diagram::Extension::CPngStreamWriter writer(path, image.width(), image.height());
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.AddRows(image));
    ASSERT_TRUE(writer.Finish());
}

void Save(const QImage& image, const QString& path, const char* format)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&file, format));
}

bool ImagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

// Every file reads as Qt reads it: a PNG under any name, and a file whose name says PNG but
// whose bytes do not; and a PNG is read without loading the image format plugins.
TEST(ReadImageFile, ReadsEveryFileAsQtDoesAndPngsWithoutThePlugins)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = Picture();
    const QString named = dir.filePath("picture.png");
    const QString bare = dir.filePath("picture");
    const QString lying = dir.filePath("bitmap.png");
    const QString bitmap = dir.filePath("bitmap.bmp");
    SavePng(picture, named);
    SavePng(picture, bare);
    if (ImagePluginsLoaded()) {
        ADD_FAILURE() << "image format plugins were loaded before the test: nothing to check";
    } else {
        EXPECT_EQ(Diagram::ReadImageFile(named).convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_EQ(Diagram::ReadImageFile(bare).convertToFormat(QImage::Format_RGB32), picture);
        EXPECT_FALSE(ImagePluginsLoaded());
    }
    Save(picture, lying, "bmp");
    Save(picture, bitmap, "bmp");
    for (const QString& path : {named, bare, lying, bitmap, dir.filePath("missing.png")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Diagram::ReadImageFile(path), QImage(path));
    }
}
