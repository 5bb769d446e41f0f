#include <Diagram/Editor/managereditorhittest.h>

#include <Diagram/Editor/managereditor.h>
#include <Diagram/Interfaces/hittestinfo.h>

namespace Diagram {

IManagerEditorHitTest::IManagerEditorHitTest(CManagerEditor* owner) : InterfaceConcrete(owner) {}

IManagerEditorHitTest::~IManagerEditorHitTest() = default;

uint32_t IManagerEditorHitTest::HitTest(CHitTestInfo&) { return 0; }

uint32_t IManagerEditorHitTest::HitTestFrom(CObject*, CHitTestInfo&, bool) { return 0; }

uint32_t IManagerEditorHitTest::HitTestAreasFrom(CObject*, CHitTestInfo&, bool) { return 0; }

} // namespace Diagram
