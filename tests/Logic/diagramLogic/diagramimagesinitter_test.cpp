/*
 * Checks the resource paths and the registered images of the diagram, and the colours given to
 * groups, text and comments. The group colour generator keeps its state between calls, so the
 * colour test has to make the first call in the process: an earlier one elsewhere would shift the
 * sequence it expects.
 */
#include "../../Diagram/guiapplication.h"

#include <Logic/diagramLogic/diagramcolors.h>
#include <Logic/diagramLogic/diagramimagesinitter.h>

#include <Diagram/ERD/model.h>

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

TEST(DiagramImagePath, FollowsTheResourceRule)
{
    QString path;
    EXPECT_EQ(":/DiagramImages/manyToMany_v_16.png",
              Logic::BuildResourceImagePath(path, L"manyToMany", L"v", L"DiagramImages", 16));
    // A null second part disappears together with its underscore.
    EXPECT_EQ(":/DiagramImages/manyToMany_16.png",
              Logic::BuildResourceImagePath(path, L"manyToMany", nullptr, L"DiagramImages", 16));
    EXPECT_EQ(":/DiagramImages/manyToMany_10.png", Logic::MakeDiagramImagePath(L"manyToMany"));
    EXPECT_EQ(":/DiagramImages/fieldNotNull_10.png", Logic::MakeDiagramImagePath(L"fieldNotNull"));
}

TEST(stDiagramImagesInitter, RegistersTheSevenImagesAtTenPixels)
{
    DiagramTest::GuiApp();
    Diagram::ERD::CModel model;
    Logic::stDiagramImagesInitter().RegisterImages(&model);
    for (const char* name :
         {"fieldNotNull", "fieldNullable", "fieldForeignNotNull", "fieldForeignNullable",
          "primaryKeyNotNull", "primaryKeyNullable", "manyToMany"}) {
        SCOPED_TRACE(name);
        // The assertions stop the test before a missing image is dereferenced, and the trace names
        // the image concerned.
        ASSERT_TRUE(model.Diagram::IObjectDiagramDeclaration::HasImage(name));
        const QImage* image = model.Diagram::IObjectDiagramDeclaration::GetImage(name);
        ASSERT_NE(nullptr, image);
        EXPECT_FALSE(image->isNull());
        EXPECT_EQ(10, image->height());
    }
}

namespace
{

// The Windows C runtime's generator, written out here to pin the sequence.
std::vector<int> ExpectedChannels(int seed)
{
    // Unsigned arithmetic wraps at 32 bits by definition, whereas a signed overflow would be
    // undefined.
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    std::vector<int> values;
    for (int i = 0; i < 3; ++i) {
        x = x * 214013u + 2531011u;
        // With seed 7001, x becomes 1500836024 and its upper bits give 22900. That leaves 10
        // modulo 15, so the first channel is 250. Results run from 240 to 254.
        values.push_back(static_cast<int>((x >> 16) & 0x7FFFu) % 15 + 240);
    }
    return values;
}

} // namespace

TEST(DiagramColors, GroupColoursArePaleFixedAndLeaveRandAlone)
{
    // Notes the first number after this seed, then seeds again. If any of the colour calls drew
    // from rand or reseeded it, the value read after them would differ.
    std::srand(12345);
    const int expectedRand = std::rand();
    std::srand(12345);

    QColor first;
    Logic::MakeRandomGroupColor(first);
    QColor color;
    for (int call = 2; call <= 50; ++call) {
        Logic::MakeRandomGroupColor(color);
        EXPECT_EQ(255, color.alpha());
        for (int channel : {color.red(), color.green(), color.blue()}) {
            EXPECT_GE(channel, 240);
            EXPECT_LE(channel, 254);
        }
    }
    EXPECT_EQ(expectedRand, std::rand());

    // The first call of this process seeds with 7001: blue, green, red in that order.
    const std::vector<int> channels = ExpectedChannels(7001);
    EXPECT_EQ(channels[0], first.blue());
    EXPECT_EQ(channels[1], first.green());
    EXPECT_EQ(channels[2], first.red());
}

TEST(DiagramColors, DefaultTextAndCommentColours)
{
    QColor color;
    EXPECT_EQ(QColor(0, 0, 0, 255), Logic::MakeDefaultTextColor(color));
    EXPECT_EQ(QColor(255, 255, 224, 255), Logic::MakeDefaultCommentBackgroundColor(color));
}
