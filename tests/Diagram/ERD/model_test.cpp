/*
 * Covers the diagram's root object: its starting values, its frame, which children it adopts, and
 * the position report, along with the colour conversions of the styles. The fixture creates the
 * model without an editor, so tests that draw or open a message box attach one first.
 */
#include "../diagramtestobjects.h"
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>

#include <gtest/gtest.h>

using Diagram::ERD::CComment;
using Diagram::ERD::CModel;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;
using Diagram::ERD::ErdStyles;
using Diagram::ERD::ErdType;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CMovableBox;
using DiagramTest::CRecordingSurface;

namespace
{

class ErdModel : public ::testing::Test
{
protected:
    ErdModel() : model(new CModel) { model->SetExtents(0, 0, 300, 200); }
    // Runs before the members are destroyed, so the editor the model may be attached to still
    // exists while the model is taken down.
    ~ErdModel() override { model->RemoveHierarchy(); }

    CFakeMetricsEditor editor;
    CModel* model;
    CRecordingSurface surface;
};

} // namespace

TEST_F(ErdModel, ConstructorSetsTheRootValues)
{
    EXPECT_EQ(model->GetTypeCode(), ErdType::Project);
    EXPECT_EQ(model->GetLayer(), 0);
    EXPECT_EQ(model->GetId(), -1);
    EXPECT_TRUE(model->IsDrawEnabled());
    EXPECT_TRUE(model->GetBorder());
    EXPECT_TRUE(model->GetProjectName().isEmpty());
    ASSERT_NE(model->GetInterface<Diagram::IObjectSize>(), nullptr);
    EXPECT_EQ(model->GetInterface<Diagram::IObjectSize>()->GetHandleSize(), 5.0);
}

TEST_F(ErdModel, DrawsItsFrameGreyWithTheBorderAndWhiteWithout)
{
    model->AttachEditor(&editor);
    ASSERT_TRUE(model->Draw(&surface));
    const std::vector<std::string> framed = {"SetLineStyle(2,1)", "SetColor(2,969696)",
                                             "SetColor(1,ffffff)", "DrawRectangle(0,0,300,200)"};
    // The frame is made up of the calls at index 2 to 5; the two before it are left out of the
    // comparison.
    EXPECT_EQ(std::vector<std::string>(surface.calls.begin() + 2, surface.calls.begin() + 6),
              framed);

    model->SetBorder(false);
    // The surface appends to its list, so the calls of the first drawing have to go before the
    // second is checked.
    surface.calls.clear();
    ASSERT_TRUE(model->Draw(&surface));
    // Without a border the outline takes the same white as the fill above.
    EXPECT_EQ(surface.Only("SetColor(2"), std::vector<std::string>{"SetColor(2,ffffff)"});
}

TEST_F(ErdModel, AdmitsModulesButNoTablesCommentsOrPlainRegions)
{
    model->AttachEditor(&editor);
    // A module is a CRegion with another type code. Candidates 3 and 4 share a class and get
    // different answers, so the rule must go by the type code, which has to be set before
    // adoption.
    auto module = [] {
        auto* m = new CRegion(4);
        m->SetTypeCode(ErdType::Module);
        return m;
    };
    struct Case {
        const char* what;
        Diagram::CObject* candidate;
        bool admitted;
    };
    const Case cases[] = {{"table", new CTable(1), false},
                          {"comment", new CComment(2), false},
                          {"region", new CRegion(3), false},
                          {"module", module(), true},
                          {"other area", new CMovableBox(0, 0, 10, 10), true}};
    for (const Case& c : cases) {
        const bool admitted =
            static_cast<Diagram::IObjectChildrenBase*>(model)->AdoptChild(c.candidate);
        EXPECT_EQ(admitted, c.admitted) << c.what;
        EXPECT_EQ(c.candidate->GetParent() == model, c.admitted) << c.what;
        // A refused candidate has no parent to take it down, so the test does.
        if (!admitted)
            c.candidate->DestroyHierarchy();
    }
    // Adding through the children interface does not apply the rule.
    EXPECT_TRUE(static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(new CTable(5)));
}

// The box finds the editor through the model it belongs to. Without an editor the report returns
// 0; with one it returns the message box's answer, and 1 is chosen here to differ from that 0.
TEST_F(ErdModel, PositionReportGoesThroughTheEditorsMessageBox)
{
    auto* box = new CMovableBox(12.5, 7.25, 40, 30);
    static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(box);
    EXPECT_EQ(CModel::ShowPositionReport(*box), 0); // no editor yet
    model->AttachEditor(&editor);
    editor.messageBoxAnswer = 1;
    EXPECT_EQ(CModel::ShowPositionReport(*box), 1);
    EXPECT_EQ(editor.Only("MessageBox"),
              std::vector<std::string>{
                  "MessageBox(Position,POS: [12.50,7.25] OFFS: [0.00,0.00], CURRPOS: "
                  "[12.50,7.25], SIZE: [0.00,0.00,40.00,30.00],10)"});
}

TEST(ErdStyles, ConvertsColoursBothWays)
{
    // Red sits in the highest byte: 224, 233, 254 are E0, E9, FE in hexadecimal.
    EXPECT_EQ(ErdStyles::ToRgb(QColor(224, 233, 254)), ErdStyles::RegionStyle::DefaultFill);
    const QColor c = ErdStyles::FromRgb(0x316AC5);
    // The number carries no alpha, so the converted colour is fully opaque.
    EXPECT_EQ(c, QColor(0x31, 0x6A, 0xC5, 255));
    EXPECT_EQ(ErdStyles::TableStyle::SecondHighlight.header, 0x81A3DA);
    EXPECT_EQ(ErdStyles::InheritanceStyle::CaptionHeight, 13.0);
}
