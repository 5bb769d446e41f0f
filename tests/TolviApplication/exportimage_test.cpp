// The built program end to end: a project imported by a test framework's scripts and exported
// as a PNG, by a copy of the program in a folder of its own with a home of its own.
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

std::wstring Wide(const std::string& text) { return String::ConvertToWide(text).c_str(); }

struct stRun {
    int exitCode = -1;
    std::string output;
};

class CExportImage : public testing::Test
{
protected:
    CExportImage()
        : work(fs::path(TolviTest::TempHome()) / "export-image"),
          testData(fs::path(TolviTest::DataDir()) / "TolviApplication" / "exportimage")
    {
        fs::create_directories(work / "home");
        fs::permissions(work / "home", fs::perms::owner_all, fs::perm_options::replace);
        fs::copy_file(TOLVI_PROGRAM, work / "tolvi", fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(TOLVI_PROGRAM).parent_path() / "libtolvi-main.so",
                      work / "libtolvi-main.so", fs::copy_options::overwrite_existing);
        PackArchive();
    }

    // The shipped entries and the test framework's configuration and script, with the
    // build's default key, as the build packs the shipped archive.
    void PackArchive()
    {
        Quenta::CGfsEncoderDecoredCryptoppAES aes;
        Quenta::CGfsCryptoSettings::ConfigureWithDefaults(aes);
        Quenta::CGfsDescriptor descriptor(&aes);
        ASSERT_TRUE(descriptor.LoadDescriptor(Wide(TOLVI_GFS_DESCRIPTOR).c_str()));
        for (const char* entry : {"config/e2e.tbla2.cfg.xml", "scripts/e2eimport.js"}) {
            ASSERT_TRUE(
                descriptor.AddFile(Wide((testData / entry).string()).c_str(), Wide(entry).c_str()));
        }
        ASSERT_TRUE(descriptor.WriteArchive(Wide((work / "Tolvi.gfs").string()).c_str()));
    }

    stRun Tolvi(const QStringList& arguments)
    {
        const QString home = QString::fromStdString((work / "home").string());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home + "/.cache");
        environment.insert("XDG_RUNTIME_DIR", home);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "C.UTF-8");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(work.string()));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QString::fromStdString((work / "tolvi").string()), arguments);
        stRun run;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            run.output = "(did not finish)";
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = process.readAll().toStdString();
        return run;
    }
    QStringList ExportArguments(const std::string& output)
    {
        return {"-import-project", QString::fromStdString((testData / "app").string()), "-orm",
                "E2E", "-export-image", QString::fromStdString(output)};
    }

    fs::path work;
    fs::path testData;
};

const QRgb kBorder = qRgb(0x96, 0x96, 0x96);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

} // namespace

TEST_F(CExportImage, ImportsAndDrawsTheModelWithItsTablesInsideTheirModules)
{
    const stRun run = Tolvi(ExportArguments("out.png"));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Generating model diagram...")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Creating image from model diagram..."))
        << run.output;
    const QImage image(QString::fromStdString((work / "out.png").string()));
    ASSERT_FALSE(image.isNull()) << run.output;
    // Set TOLVI_KEEP_TEST_IMAGES to a folder to look at the picture afterwards.
    if (const char* keep = std::getenv("TOLVI_KEEP_TEST_IMAGES"))
        fs::copy_file(work / "out.png", fs::path(keep) / "export-image.png",
                      fs::copy_options::overwrite_existing);
    // The border runs along the model's extents: the picture is one pixel larger.
    const int w = image.width() - 1;
    const int h = image.height() - 1;
    for (const QPoint& corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        EXPECT_EQ(kBorder, image.pixel(corner)) << corner.x() << "," << corner.y();
    // Module Sales at (40, 30) holds Customer 30 and 50 units inside it and Order at
    // (220, 150): their frames are drawn at the module's position plus their own.
    EXPECT_GT(w, 440);
    EXPECT_NE(kWhite, image.pixel(40, 100));
    EXPECT_NE(kWhite, image.pixel(70, 80));
    EXPECT_NE(kWhite, image.pixel(100, 80));
    EXPECT_NE(kWhite, image.pixel(260, 180));
    EXPECT_NE(kWhite, image.pixel(260, 200));
    // Nowhere near where they would stand without the module's shift.
    for (int x = 25; x < 36; ++x) {
        for (int y = 45; y < 56; ++y)
            EXPECT_EQ(kWhite, image.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(CExportImage, AnUpperCaseExtensionIsAcceptedAndAnUnwritableImageEndsWithOne)
{
    const stRun upper = Tolvi(ExportArguments("OUT.PNG"));
    EXPECT_EQ(0, upper.exitCode) << upper.output;
    EXPECT_TRUE(fs::exists(work / "OUT.PNG"));

    const std::string missing = (work / "missing" / "out.png").string();
    const stRun unwritable = Tolvi(ExportArguments(missing));
    EXPECT_EQ(1, unwritable.exitCode) << unwritable.output;
    EXPECT_NE(std::string::npos, unwritable.output.find("Can't write image file [" + missing + "]"))
        << unwritable.output;
    EXPECT_FALSE(fs::exists(missing));
}
