/*
 * Implements the creation tools as small hooks around their base classes. CanPick filters the
 * tables a two-table tool may take, CreateObject builds the object, and AcceptObject hands it to
 * the notification, whose answer decides whether it stays. The many-to-many tool differs: its
 * CreateObject makes the request itself and returns nothing to add. The tools share no state with
 * one another, and each keeps a notification pointer that it does not own. Without a notification,
 * no object is accepted.
 */
#include <Diagram/ERD/toolcreatecomment.h>
#include <Diagram/ERD/toolcreateforeignkey.h>
#include <Diagram/ERD/toolcreateinheritance.h>
#include <Diagram/ERD/toolcreatemanytomany.h>
#include <Diagram/ERD/toolcreatemodule.h>
#include <Diagram/ERD/toolcreateregion.h>
#include <Diagram/ERD/toolcreatetable.h>

#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/toolactionnotification.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram::ERD
{

namespace
{

// The ER tools' cursors are pictures chosen by id.
constexpr int kCursorPicture = 9;
// Repaint what was drawn, and the whole new object.
constexpr uint32_t kInvalidateNew = 9;

// Finds the wanted type and asks for a repaint before the notification is consulted, so the
// request goes out even for an object that is then refused. A null object, or one without the
// interface, gives null, which makes the callers return false.
template <class T> T* Invalidated(CObject* object)
{
    T* typed = object ? object->GetInterface<T>() : nullptr;
    if (typed) {
        if (IObjectDraw* draw = object->GetInterface<IObjectDraw>())
            draw->Invalidate(kInvalidateNew);
    }
    return typed;
}

// Modules and regions are the same class and differ here just by type code, so the code must be
// set before the object is handed out.
CRegion* NewRegion(int32_t typeCode)
{
    auto* region = new CRegion(-1);
    region->SetTypeCode(typeCode);
    return region;
}

} // namespace

CToolCreateModule::CToolCreateModule(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetCursor(kCursorPicture, 1426);
}

CToolCreateModule::~CToolCreateModule() = default;

CObject* CToolCreateModule::CreateObject() { return NewRegion(ErdType::Module); }

bool CToolCreateModule::AcceptObject(CObject* object)
{
    CRegion* region = Invalidated<CRegion>(object);
    // The checks run from left to right, so the notification is never called with a null region.
    return region && m_notification && m_notification->CreateNewEmptyModule(region);
}

CToolCreateRegion::CToolCreateRegion(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetCursor(kCursorPicture, 1421);
}

CToolCreateRegion::~CToolCreateRegion() = default;

CObject* CToolCreateRegion::CreateObject() { return NewRegion(ErdType::Region); }

bool CToolCreateRegion::AcceptObject(CObject* object)
{
    CRegion* region = Invalidated<CRegion>(object);
    return region && m_notification && m_notification->CreateNewEmptyRegion(region);
}

CToolCreateTable::CToolCreateTable(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetCursor(kCursorPicture, 1422);
}

CToolCreateTable::~CToolCreateTable() = default;

CObject* CToolCreateTable::CreateObject() { return new CTable(-1); }

bool CToolCreateTable::AcceptObject(CObject* object)
{
    CTable* table = Invalidated<CTable>(object);
    return table && m_notification && m_notification->CreateNewEmptyTable(table);
}

CToolCreateComment::CToolCreateComment(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetCursor(kCursorPicture, 1424);
}

CToolCreateComment::~CToolCreateComment() = default;

CObject* CToolCreateComment::CreateObject() { return new CComment(-1); }

bool CToolCreateComment::AcceptObject(CObject* object)
{
    CComment* comment = Invalidated<CComment>(object);
    return comment && m_notification && m_notification->CreateNewEmptyComment(comment);
}

CToolCreateForeignKey::CToolCreateForeignKey(IToolActionNotification* notification)
    : m_notification(notification)
{
    // Two picks are needed because CreateObject reads picked[0] and picked[1].
    SetPickCount(2);
    SetCursor(kCursorPicture, 1423);
}

CToolCreateForeignKey::~CToolCreateForeignKey() = default;

CObject* CToolCreateForeignKey::CreateObject(const std::vector<CTable*>& picked)
{
    // The table picked second holds the key and references the first.
    return picked.size() < 2 ? nullptr : new CForeignKey(-1, picked[1], picked[0]);
}

bool CToolCreateForeignKey::AcceptObject(CObject* object)
{
    // The line is looked up directly, without the repaint request that the region, table and
    // comment tools make through Invalidated.
    auto* line = object ? object->GetInterface<CForeignKey>() : nullptr;
    return line && m_notification && m_notification->CreateNewEmptyForeignKey(line);
}

bool CToolCreateForeignKey::CanPick(CTable* table, int32_t index)
{
    // Picks count from 0. Just the first, referenced table is put to the notification; this method
    // lets any later one through, even with no notification set.
    if (index != 0)
        return true;
    return m_notification && m_notification->ValidateForeignKeyFirstTable(table);
}

CToolCreateInheritance::CToolCreateInheritance(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetPickCount(2);
    SetCursor(kCursorPicture, 1427);
}

CToolCreateInheritance::~CToolCreateInheritance() = default;

CObject* CToolCreateInheritance::CreateObject(const std::vector<CTable*>& picked)
{
    // Here the pick order is kept, unlike for the foreign key: picking A and then B passes A, B,
    // while the foreign key tool passes B, A.
    return picked.size() < 2 ? nullptr : new CInheritance(-1, picked[0], picked[1]);
}

bool CToolCreateInheritance::AcceptObject(CObject* object)
{
    auto* line = object ? object->GetInterface<CInheritance>() : nullptr;
    return line && m_notification && m_notification->CreateNewEmptyInheritance(line);
}

bool CToolCreateInheritance::CanPick(CTable* table, int32_t index)
{
    if (!m_notification)
        return false;
    if (index == 0)
        return m_notification->ValidateInheritanceParent(table);
    // The child is judged together with its parent. Index 1 means that one table has been picked
    // already, and front() relies on that.
    if (index == 1)
        return m_notification->ValidateInheritanceChild(GetPicked().front(), table);
    return true;
}

CToolCreateManyToMany::CToolCreateManyToMany(IToolActionNotification* notification)
    : m_notification(notification)
{
    SetPickCount(2);
    SetCursor(kCursorPicture, 1425);
}

CToolCreateManyToMany::~CToolCreateManyToMany() = default;

CObject* CToolCreateManyToMany::CreateObject(const std::vector<CTable*>& picked)
{
    // The association is the owner's business: no diagram object stands for it here.
    if (picked.size() >= 2 && m_notification)
        m_notification->CreateNewManyToMany(picked[0], picked[1]);
    return nullptr;
}

// CreateObject returns null in every case, so there is nothing to accept.
bool CToolCreateManyToMany::AcceptObject(CObject*) { return false; }

bool CToolCreateManyToMany::CanPick(CTable* table, int32_t index)
{
    // Both picks are checked, and the index is passed on unchanged: the notification gets 0 for
    // the first table and 1 for the second.
    return m_notification && m_notification->ValidateManyToManyTable(index, table);
}

} // namespace Diagram::ERD
