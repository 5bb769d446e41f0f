/*
 * Declares a click tool that creates the table in CreateObject and asks the notification in
 * AcceptObject whether it stays.
 */
#pragma once

#include <Diagram/Tools/managereditortoolcreateobjectposition.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Places a new table at a click.
class CToolCreateTable : public CManagerEditorToolCreateObjectPosition
{
public:
    explicit CToolCreateTable(IToolActionNotification* notification);
    ~CToolCreateTable() override;

    CObject* CreateObject() override;
    bool AcceptObject(CObject* object) override;

private:
    // Not owned; when null, AcceptObject refuses the table.
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
