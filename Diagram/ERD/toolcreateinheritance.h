#pragma once

#include <Diagram/ERD/table.h>
#include <Diagram/Tools/managereditortoolcreateobjectchildren.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Joins two picked tables by an inheritance: the first is the parent, the second the child.
class CToolCreateInheritance : public CManagerEditorToolCreateObjectChildren<CTable>
{
public:
    explicit CToolCreateInheritance(IToolActionNotification* notification);
    ~CToolCreateInheritance() override;

    CObject* CreateObject(const std::vector<CTable*>& picked) override;
    bool AcceptObject(CObject* object) override;
    bool CanPick(CTable* table, int32_t index) override;

private:
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
