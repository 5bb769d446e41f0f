#pragma once

#include <Diagram/Base/diagram.h>
#include <Diagram/Interfaces/objectsize.h>

#include <QString>

namespace Diagram
{
class CObjectRectangle;
}

namespace Diagram::ERD
{

class CForeignKey;
class CInheritance;
class CTable;

// The root of an ER diagram: draws the background and frame and decides what may lie on it
// directly (modules, lines, images; no tables, comments or plain regions).
class CModel : public CDiagram, public IObjectSize
{
public:
    CModel();
    ~CModel() override;

    using CDiagram::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    bool AdoptChild(CObject* object) override;

    // The line of the id between the two tables: the existing one when its ends are these, else
    // a new one in place of any line of that id. changed receives the line's changed flag, which
    // is cleared.
    CForeignKey* CreateForeignKey(int32_t id, CTable* source, CTable* target, bool& changed);
    CInheritance* CreateInheritance(int32_t id, CTable* parent, CTable* child, bool& changed);

    const QString& GetProjectName() const { return m_name; }
    void SetProjectName(const QString& name) { m_name = name; }
    bool GetBorder() const { return m_border; }
    void SetBorder(bool on) { m_border = on; }

    // The position report of an area object, as the debugging aid shows it.
    static QString PositionReport(CObjectRectangle& object);
    // Shows the report through the object's editor; 0 without one.
    static int ShowPositionReport(CObjectRectangle& object);

private:
    template <class T> T* CreateRelation(int32_t id, CTable* source, CTable* target, bool& changed);

    QString m_name;
    bool m_border = true;
};

} // namespace Diagram::ERD
