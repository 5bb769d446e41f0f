/*
 * Checks the value holder and the services that a node reaches through its diagram: own, declared
 * and diagram-wide values, the image cache and the modified mark. The CValue test works on plain
 * locals, while the others put a CTestDiagram on the stack. Where a node is needed it is added on
 * the heap, and DestroyChildren at the end deletes it without touching the diagram.
 */
#include "testtree.h"

#include <Diagram/Base/value.h>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Diagram::CValue;
using DiagramTest::CNode;
using DiagramTest::CTestDiagram;

TEST(CValue, CopiesAreIndependentAndKindsStayFixed)
{
    CValue text(QString("first"));
    CValue copy = text;
    copy.SetString("second");
    EXPECT_EQ(text.GetString(), "first");
    EXPECT_EQ(copy.GetString(), "second");

    CValue number(int32_t(5));
    number.SetDouble(2.5); // another kind: unchanged
    EXPECT_EQ(number.GetKind(), CValue::Integer);
    EXPECT_EQ(number.GetInteger(), 5);

    int target = 0;
    CValue pointer(static_cast<void*>(&target));
    EXPECT_EQ(pointer.GetKind(), CValue::Pointer);
    EXPECT_EQ(pointer.GetPointer(), &target);
    EXPECT_EQ(CValue().GetKind(), CValue::Empty);
}

TEST(IObjectDiagram, OwnDeclaredAndDiagramValues)
{
    CTestDiagram diagram;
    CNode* node = diagram.Add(new CNode("n"));
    EXPECT_EQ(node->GetOwnValue(3).GetKind(), CValue::Empty);
    // Id 3 answered an Empty value just before, so an id that was not set yet may be read freely.
    node->GetOwnValues().SetValue(3, CValue(1.5));
    EXPECT_EQ(node->GetOwnValue(3).GetDouble(), 1.5);
    // Set through the node and read back from the diagram: 42 under id 9 shows that a declared
    // value does not stay with the node alone.
    node->SetDeclaredValue(9, CValue(int32_t(42)));
    EXPECT_EQ(diagram.GetDeclaredValue(9).GetInteger(), 42);
    node->SetDiagramValue(1, CValue(QString("x")));
    EXPECT_EQ(diagram.GetOwnValue(1).GetString(), "x");
    DiagramTest::DestroyChildren(&diagram);
}

TEST(IObjectDiagram, ImageCacheLoadsByNameAndAnswersNullForUnknownNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath("blue.png")));

    CTestDiagram diagram;
    CNode* node = diagram.Add(new CNode("n"));
    EXPECT_EQ(node->GetImage("fieldNotNull"), nullptr);
    EXPECT_FALSE(node->HasImage("fieldNotNull"));

    node->AddImage("key", dir.filePath("red.png"));
    ASSERT_NE(node->GetImage("key"), nullptr);
    EXPECT_EQ(node->GetImage("key")->size(), QSize(4, 3));
    // A name already in use gets the new picture. The two files differ in size so that the swap
    // shows: 4 by 3 becomes 2 by 2.
    node->AddImage("key", dir.filePath("blue.png"));
    EXPECT_EQ(node->GetImage("key")->size(), QSize(2, 2));
    EXPECT_TRUE(node->HasImage("key"));

    // An unreadable file leaves an empty image.
    node->AddImage("missing", dir.filePath("none.png"));
    // A null pointer stands for an unknown name, an empty QImage for a known name without a
    // picture, so callers have two cases to tell apart.
    ASSERT_NE(node->GetImage("missing"), nullptr);
    EXPECT_TRUE(node->GetImage("missing")->isNull());
    DiagramTest::DestroyChildren(&diagram);
}

TEST(IObjectDiagram, ModifiedMarkChangesOnlyOnADifferentValue)
{
    CTestDiagram diagram;
    EXPECT_FALSE(diagram.IsModified());
    diagram.SetDiagramModified(true);
    EXPECT_TRUE(diagram.IsModified());
    diagram.SetDiagramModified(false);
    EXPECT_FALSE(diagram.IsModified());
}
