#pragma once

#include <Diagram/ERD/table.h>
#include <Diagram/Tools/managereditortoolcreateobjectchildren.h>

namespace Diagram::ERD
{

class IToolActionNotification;

// Asks for a many-to-many association between two picked tables; adds nothing to the diagram.
class CToolCreateManyToMany : public CManagerEditorToolCreateObjectChildren<CTable>
{
public:
    explicit CToolCreateManyToMany(IToolActionNotification* notification);
    ~CToolCreateManyToMany() override;

    CObject* CreateObject(const std::vector<CTable*>& picked) override;
    bool AcceptObject(CObject* object) override;
    bool CanPick(CTable* table, int32_t index) override;

private:
    IToolActionNotification* m_notification;
};

} // namespace Diagram::ERD
