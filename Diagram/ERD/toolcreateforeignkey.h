#pragma once

#include <Diagram/ERD/table.h>
#include <Diagram/Tools/managereditortoolcreateobjectchildren.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Joins two picked tables by a foreign key: the second table holds the key, the first is referenced.
class CToolCreateForeignKey : public CManagerEditorToolCreateObjectChildren<CTable>
{
public:
    explicit CToolCreateForeignKey(IToolActionNotification* notification);
    ~CToolCreateForeignKey() override;

    CObject* CreateObject(const std::vector<CTable*>& picked) override;
    bool AcceptObject(CObject* object) override;
    bool CanPick(CTable* table, int32_t index) override;

private:
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
