// A model on the fake-metrics editor (6 units a character, 12 high) for the ER element tests.
#pragma once

#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>

#include <gtest/gtest.h>

namespace DiagramTest
{

// Elements are added to the model first and Attach is called when a test needs the editor. The
// destructor body takes the tree down while the editor member is still alive.
class ErdTestModel : public ::testing::Test
{
protected:
    ErdTestModel() : model(new Diagram::ERD::CModel) { model->SetExtents(0, 0, 1000, 800); }
    ~ErdTestModel() override { model->RemoveHierarchy(); }

    // The parent must be able to hold children, as its interface is used unchecked. A refused
    // child is reported as a test failure, but the pointer is still answered and the test goes on.
    template <class T> T* Add(Diagram::CObject* parent, T* child)
    {
        EXPECT_TRUE(parent->GetInterface<Diagram::IObjectChildrenBase>()->AddChild(child));
        return child;
    }
    template <class T> T* Add(T* child) { return Add(model, child); }
    Diagram::ERD::CRegion* AddModule(int32_t id, double x, double y, double w, double h)
    {
        auto* module = new Diagram::ERD::CRegion(id);
        // The same class serves for other regions too; the type code is what makes this one a
        // module.
        module->SetTypeCode(Diagram::ERD::ErdType::Module);
        module->SetPosition(x, y);
        module->SetSize(w, h);
        return Add(module);
    }
    void Attach() { model->AttachEditor(&editor); }
    // Draws one object on a fresh recording surface in a draw mode.
    template <class T> std::vector<std::string> DrawCalls(T* object, uint32_t mode = 0)
    {
        CRecordingSurface surface;
        surface.SetDiagram(model);
        // With an unlimited view nothing is culled, and scale 1 keeps the coordinates as they are.
        surface.SetupView(Diagram::CRectangle::Unlimited, Diagram::CPosition(0, 0), 1.0, mode);
        object->Draw(static_cast<Diagram::CManagerDraw&>(surface));
        return surface.calls;
    }

    CFakeMetricsEditor editor;
    Diagram::ERD::CModel* model;
};

// Keeps the order of the calls. "Draw" picks "DrawText(...)" but not "SetColor(...)"; a call
// shorter than the prefix does not match, and an empty prefix keeps them all.
inline std::vector<std::string> Only(const std::vector<std::string>& calls,
                                     const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    }
    return out;
}

} // namespace DiagramTest
