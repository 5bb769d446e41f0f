/*
 * Declares a rectangle tool that creates a region typed as a module and asks the notification
 * whether it stays.
 */
#pragma once

#include <Diagram/Tools/managereditortoolcreateobjectrectangle.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Makes a module over a dragged rectangle.
class CToolCreateModule : public CManagerEditorToolCreateObjectRectangle
{
public:
    explicit CToolCreateModule(IToolActionNotification* notification);
    ~CToolCreateModule() override;

    CObject* CreateObject() override;
    bool AcceptObject(CObject* object) override;

private:
    // Not owned; when null, AcceptObject refuses the module.
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
