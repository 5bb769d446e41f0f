/*
 * Declares a rectangle tool that creates a region typed as a plain region and asks the
 * notification whether it stays.
 */
#pragma once

#include <Diagram/Tools/managereditortoolcreateobjectrectangle.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Makes a region over a dragged rectangle.
class CToolCreateRegion : public CManagerEditorToolCreateObjectRectangle
{
public:
    explicit CToolCreateRegion(IToolActionNotification* notification);
    ~CToolCreateRegion() override;

    CObject* CreateObject() override;
    bool AcceptObject(CObject* object) override;

private:
    // Not owned; when null, AcceptObject refuses the region.
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
