/*
 * Declares a click tool that creates the comment in CreateObject and asks the notification in
 * AcceptObject whether it stays.
 */
#pragma once

#include <Diagram/Tools/managereditortoolcreateobjectposition.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Places a new comment at a click.
class CToolCreateComment : public CManagerEditorToolCreateObjectPosition
{
public:
    explicit CToolCreateComment(IToolActionNotification* notification);
    ~CToolCreateComment() override;

    CObject* CreateObject() override;
    bool AcceptObject(CObject* object) override;

private:
    // Not owned; when null, AcceptObject refuses the comment.
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
