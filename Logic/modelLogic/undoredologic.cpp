/*
 * Journals object changes as text rows in UndoRedoAction and replays whole transactions backwards
 * or forwards. SaveObjectState writes each row under the connection's transaction number.
 * DoUndoRedo finds the neighbouring transaction from the cursor in UndoRedoState, and
 * ReplayTransaction runs its rows through ProceedInsert, ProceedDelete and ProceedUpdate inside
 * one CReplayScope. During a replay m_bReplaying keeps the replay's own writes out of the journal,
 * and m_pReplay lets the steps tell the scope what to put back in memory after a failure. Projects
 * have to be enabled first, or saving outside a replay and DoUndoRedo throw.
 */
#include <Logic/modelLogic/undoredologic.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/iormobjectfactory.h>
#include <qnOrm/utility/ormObjectSerializer/ormobjectserializer.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/shared_ptr.hpp>

#include <climits>
#include <vector>

namespace Logic
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// Stands for "no transaction" and is also what NumberOf gives for a null cell. It is one below
// INT_MAX, so Id32 passes it unchanged, and real transaction numbers have to stay below it.
constexpr long kNoValue = 2147483646;
// Stands for a comma inside a value of a state text. It contains no comma itself, so it cannot
// split the list.
const wchar_t* const kSeparatorMark = L"&separator;";

// Ids, project ids and transaction numbers keep their 32-bit meaning in every text and
// statement.
int Id32(long value)
{
    // Out-of-range values are clamped, not wrapped: 3000000000 becomes 2147483647. Where long has
    // 32 bits, neither test can be true.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// These words go into the action column, and ReplayTransaction compares against the same literals,
// so both places have to change together.
const wchar_t* ActionText(CUndoRedoLogic::TenmActionType action)
{
    switch (action) {
    case CUndoRedoLogic::enmActionTypeInsert:
        return L"insert";
    case CUndoRedoLogic::enmActionTypeUpdate:
        return L"update";
    case CUndoRedoLogic::enmActionTypeDelete:
        return L"delete";
    }
    return L"(NULL)";
}

// A number read from a result cell: null gives 2147483646, empty 0.
long NumberOf(const WString& text)
{
    return text.ToLong(true);
}

Quenta::Orm::stVariable IntValue(long value)
{
    return Quenta::Orm::stVariable(Quenta::CVariantValue(Id32(value)));
}

// A null text is bound as an empty one, so the column receives '' and not NULL.
Quenta::Orm::stVariable TextValue(const WString& value)
{
    return Quenta::Orm::stVariable(Quenta::CVariantValue(value.IsNull() ? WString(L"") : value));
}

// The cursor halfway beside the transaction, as "%.2f" writes it in the "C" locale ("6.50"),
// without asking the process locale.
WString CursorText(long transactionId, bool bIsUndo)
{
    // Undoing 7 gives "6.50": the next undo looks below it and finds 6, the next redo looks above
    // it and finds 7. Redoing 7 gives "7.50".
    const long whole = bIsUndo ? transactionId - 1 : transactionId;
    return String::FormatString(L"%ld.50", whole);
}

// Journal rows carry the entity's map name, so rows stored under an earlier name would no longer
// match after a rename.
const Quenta::Orm::ModelMap::CEntityMap& EntityByName(Quenta::Orm::IOrmEntityManager& entityManager,
                                                      const WString& name)
{
    return entityManager.GetModelStaticMap()
        ->GetModelMap()
        ->GetGlobalItems()
        .GetFromGlobalByName<Quenta::Orm::ModelMap::CEntityMap>(name);
}

Quenta::Orm::COrmObjectSingleContainer FindObject(Quenta::Orm::IOrmEntityManager& entityManager,
                                                  const Quenta::Orm::ModelMap::CEntityMap& entity,
                                                  long objectId)
{
    Quenta::Orm::IOrmObjectRepository& repository =
        entityManager.GetRepositoryMap()->GetRepositoryInterface(entity.GetStaticType());
    // The repository is bound to the replay's manager before the lookup.
    repository.SetEntityManager(&entityManager);
    return repository.GetByPrimaryKey(
        Quenta::Orm::CRepositoryParamList(Quenta::CVariantValue(Id32(objectId))), false);
}

bool ForeignKeysOn(Quenta::Database::CConnection& connection)
{
    connection.ExecuteQuery(L"PRAGMA foreign_keys");
    const bool bOn = connection.GetRowCount() > 0 && connection.GetValue(0u, 0u) == L"1";
    // The result is dropped here, so it does not linger on a connection that the replay goes on
    // using.
    connection.ClearDataResult();
    return bOn;
}

// Optional references whose row is gone (removed while enforcement was off, by a delete that
// does not cascade to them) resolve empty in the model; they are written empty before
// enforcement is switched on, so later statements on those rows do not fail.
void ClearDanglingOptionalReferences(Quenta::Orm::IOrmEntityManager& entityManager)
{
    Quenta::Database::CConnection& connection = *entityManager.GetConnection();
    const Quenta::Orm::ModelMap::CModelMap& model =
        *entityManager.GetModelStaticMap()->GetModelMap();
    for (const Quenta::Orm::ModelMap::CEntityMap* pEntity : model.GetEntities()) {
        for (const Quenta::Orm::ModelMap::CAssociationMap* pAssociation :
             pEntity->GetOwnerAssociationList()) {
            // The statement below compares and clears one column, so associations with several key
            // fields are left out.
            if (!pAssociation->bOptional || pAssociation->GetFieldCount() != 1)
                continue;
            // The count test above guarantees that this first pair exists and is the only one.
            const Quenta::Orm::ModelMap::CAssociationFieldMap& pair =
                **pAssociation->GetFields().begin();
            // A primary key or a NOT NULL column cannot be cleared.
            if (pair.GetOwnerField().IsPrimaryKey() || !pair.GetOwnerField().AllowsNull())
                continue;
            // Names of the model map only: no outside text reaches this statement.
            const WString& column = pair.GetOwnerField().GetName();
            // A column holding 5 becomes NULL when no row of the inverse entity has 5 in the
            // paired field. That field has to be free of NULLs: with one in the subquery, NOT IN
            // is not true for any missing value and nothing would be cleared.
            connection.ExecuteNonQueryFormat(
                L"UPDATE [%ts] SET [%ts] = NULL WHERE [%ts] IS NOT NULL AND [%ts] NOT IN "
                L"(SELECT [%ts] FROM [%ts])",
                pEntity->GetName().c_str(), column.c_str(), column.c_str(), column.c_str(),
                pair.GetInverseField().GetName().c_str(),
                pAssociation->GetInverseEntity().GetName().c_str());
        }
    }
}

// The int overload of SaveObjectState casts the hooks' number straight to TenmActionType, so
// differing values would journal the wrong action.
static_assert(CUndoRedoLogic::enmActionTypeInsert == IUndoRedoJournal::kActionInsert &&
                  CUndoRedoLogic::enmActionTypeUpdate == IUndoRedoJournal::kActionUpdate &&
                  CUndoRedoLogic::enmActionTypeDelete == IUndoRedoJournal::kActionDelete,
              "the hooks' actions are the journal's");

// A journal row copied out of the result, so the steps can run after the reader is closed. The
// state is the side the direction needs: the original for undo, the updated one for redo.
struct stReplayRow {
    WString objectName;
    long objectId;
    WString action;
    WString state;
};

} // namespace

// One replay: foreign keys off (set outside the transaction, where SQLite honours it), one
// transaction around every step, the guard set. Leaving without Commit rolls the database back,
// puts back what the finished steps changed in memory, and restores guard and enforcement.
class CUndoRedoLogic::CReplayScope
{
public:
    // The previous guard and scope are remembered, so a nested replay can hand both back to the
    // outer one.
    CReplayScope(CUndoRedoLogic& journal, Quenta::Orm::IOrmEntityManager& entityManager)
        : m_journal(journal), m_entityManager(entityManager),
          m_connection(*entityManager.GetConnection()), m_bPreviousGuard(journal.m_bReplaying),
          m_pPreviousReplay(journal.m_pReplay)
    {
        m_bOutside = m_connection.GetTransactionLevel() == 0;
        m_bForeignKeysWereOn = ForeignKeysOn(m_connection);
        // Rows are replayed one by one, and a reference may point to a row that only a later step
        // writes.
        if (m_bOutside)
            m_connection.ExecuteNonQuery(L"PRAGMA foreign_keys = OFF;");
        try {
            m_entityManager.BeginTransaction();
        } catch (...) {
            // The destructor does not run when the constructor throws, so the setting has to be
            // put back here.
            RestoreForeignKeys(m_bForeignKeysWereOn);
            throw;
        }
        // Set last, when nothing more can fail, so a failed constructor leaves the journal as it
        // was.
        m_journal.m_bReplaying = true;
        m_journal.m_pReplay = this;
    }

    ~CReplayScope()
    {
        if (!m_bCommitted) {
            try {
                m_entityManager.RollbackTransaction();
            } catch (...) {
                // The failure that ended the replay is the one to report.
            }
            // Comes after the rollback, so that memory is brought back to rows that are in place
            // again.
            RestoreMemory();
            RestoreForeignKeys(m_bForeignKeysWereOn);
        }
        // Reached after a commit as well as after a failure.
        m_journal.m_bReplaying = m_bPreviousGuard;
        m_journal.m_pReplay = m_pPreviousReplay;
    }

    CReplayScope(const CReplayScope&) = delete;
    CReplayScope& operator=(const CReplayScope&) = delete;

    void Commit()
    {
        // Runs inside the transaction, so the cleared references are kept or rolled back together
        // with the steps.
        ClearDanglingOptionalReferences(m_entityManager);
        m_entityManager.CommitTransaction();
        // Set only after the commit succeeded; when it throws, the destructor still rolls back and
        // restores memory.
        m_bCommitted = true;
        m_changes.clear();
        // Switches enforcement on even if it was off before the replay, unless the scope started
        // inside an outer transaction. The destructor then leaves the setting alone.
        RestoreForeignKeys(true);
    }

    // The object a step is about to queue; a failed flush leaves it queued.
    void SetPending(Quenta::Orm::IOrmObject* pObject) { m_pPending = pObject; }

    void RecordInserted(const Quenta::Orm::COrmObjectSingleContainer& object)
    {
        // Called once the flush has succeeded. No values are saved, because taking back an insert
        // only means dropping the object from the identity map.
        m_changes.push_back(stChange{object, enmActionTypeInsert, {}, {}});
        // The record above covers the object from now on, so RestoreMemory must not detach it as
        // pending too.
        m_pPending = nullptr;
    }

    // Before the step changes the object.
    void RecordBefore(const Quenta::Orm::COrmObjectSingleContainer& object, TenmActionType action)
    {
        // Saves key, properties and association keys as text, together with the container that
        // holds the object.
        stChange change{object, action, {}, {}};
        Quenta::Orm::IOrmObject* pObject = object.Get();
        for (Quenta::Orm::IOrmObjectProperty* pProperty :
             pObject->GetPrimaryKey().GetKeyProperties())
            change.properties.push_back(SaveProperty(pProperty));
        for (Quenta::Orm::IOrmObjectProperty* pProperty : pObject->GetPropertyList().GetHolders())
            change.properties.push_back(SaveProperty(pProperty));
        for (Quenta::Orm::IOrmObjectAssociation* pAssociation :
             pObject->GetAssociationList().GetHolders()) {
            // The other kinds of association are not recorded, so a restore does not touch them.
            if (!pAssociation->IsOwnerSide() || pAssociation->IsToMany())
                continue;
            stAssociationValues values{pAssociation, pAssociation->IsModified(),
                                       KeyTexts(*pAssociation)};
            change.associations.push_back(values);
        }
        // Added before the step runs, so the values are on record even if the flush fails.
        m_changes.push_back(change);
    }

    // For updates and deletes, whose record RecordBefore has already made; only the pending mark
    // is left to clear.
    void StepDone() { m_pPending = nullptr; }

private:
    // A property has an original and a current value, and both are needed to restore its state of
    // change.
    struct stPropertyValues {
        Quenta::Orm::IOrmObjectProperty* pProperty;
        WString original;
        WString current;
    };
    struct stAssociationValues {
        Quenta::Orm::IOrmObjectAssociation* pAssociation;
        bool bModified;
        std::vector<WString> key;
    };
    struct stChange {
        // The raw pointers in the two lists belong to this object, so the container has to stay
        // with them.
        Quenta::Orm::COrmObjectSingleContainer object;
        TenmActionType action;
        std::vector<stPropertyValues> properties;
        std::vector<stAssociationValues> associations;
    };

    static stPropertyValues SaveProperty(Quenta::Orm::IOrmObjectProperty* pProperty)
    {
        return stPropertyValues{
            pProperty, pProperty->GetValueAsString(Quenta::Orm::enmSerializationModeOriginal),
            pProperty->GetValueAsString(Quenta::Orm::enmSerializationModeCurrent)};
    }

    static std::vector<WString> KeyTexts(Quenta::Orm::IOrmObjectAssociation& association)
    {
        // One text for each key part, so keys of several columns compare as a whole.
        std::vector<WString> texts;
        for (Quenta::Orm::IOrmObjectProperty* pProperty :
             association.GetKey(Quenta::Orm::enmSerializationModeCurrent).GetKeyProperties())
            texts.push_back(pProperty->GetValueAsString(Quenta::Orm::enmSerializationModeCurrent));
        return texts;
    }

    // Values and flags as recorded; an association whose key the step did not change keeps
    // the object it holds.
    static void RestoreObject(const stChange& change)
    {
        for (const stPropertyValues& values : change.properties) {
            // The original is written and accepted first, so that it becomes the baseline, and the
            // current value then goes on top. With original "A" and current "B" the property ends
            // as a pending change from "A" to "B".
            values.pProperty->SetValueFromString(values.original);
            values.pProperty->AcceptChanges();
            values.pProperty->SetValueFromString(values.current);
        }
        for (const stAssociationValues& values : change.associations) {
            Quenta::Orm::IOrmObjectAssociation& association = *values.pAssociation;
            if (KeyTexts(association) != values.key) {
                std::vector<Quenta::Orm::IOrmObjectProperty*>& key =
                    association.GetKeyForUpdate().GetKeyProperties();
                for (size_t part = 0; part < key.size() && part < values.key.size(); ++part)
                    key[part]->SetValueFromString(values.key[part]);
            }
            // Comes after the key writes, so the flag ends as recorded whatever they did to it.
            if (values.bModified)
                association.SetModified();
            else
                association.AcceptChanges();
        }
    }

    void RestoreForeignKeys(bool bOn)
    {
        if (!m_bOutside)
            return;
        // The destructor calls this too, and an exception escaping from there would terminate the
        // process.
        try {
            m_connection.ExecuteNonQuery(bOn ? L"PRAGMA foreign_keys = ON;"
                                             : L"PRAGMA foreign_keys = OFF;");
        } catch (...) {
            // Nothing better to do on the way out.
        }
    }

    void RestoreMemory()
    {
        Quenta::Orm::IOrmIdentityMap* pIdentityMap = m_entityManager.GetIdentityMap();
        // A step that failed in its flush left its object queued; without the detach the next
        // flush would try to write it again.
        if (m_pPending != nullptr) {
            try {
                m_entityManager.Detach(m_pPending);
            } catch (...) {
            }
        }
        // Newest first, so an object changed twice ends in its earliest state. For a name going A,
        // B, C the records hold A and then B; the walk restores B and then A.
        for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
            Quenta::Orm::IOrmObject* pObject = change->object.Get();
            // Caught for each record, so one object that cannot be restored does not stop the
            // others.
            try {
                if (change->action == enmActionTypeInsert) {
                    // Its row went with the rollback.
                    pIdentityMap->RemoveObject(pObject);
                    continue;
                }
                RestoreObject(*change);
                // The row is back after the rollback, so lookups have to find this instance again.
                if (change->action == enmActionTypeDelete)
                    pIdentityMap->AddOrUpdateObject(pObject, Quenta::Orm::IdentityMapBoth);
            } catch (...) {
                // The database is rolled back; a later lookup loads the object again.
            }
        }
        m_changes.clear();
    }

    CUndoRedoLogic& m_journal;
    Quenta::Orm::IOrmEntityManager& m_entityManager;
    Quenta::Database::CConnection& m_connection;
    bool m_bPreviousGuard;
    // Null for the outermost replay.
    CReplayScope* m_pPreviousReplay;
    bool m_bOutside = true;
    bool m_bForeignKeysWereOn = false;
    bool m_bCommitted = false;
    // Not owned. Set between the queueing of an object and the end of its flush, and left set when
    // that flush fails.
    Quenta::Orm::IOrmObject* m_pPending = nullptr;
    std::vector<stChange> m_changes;
};

namespace
{

CUndoRedoLogic* g_pInstance = nullptr;

// Destroys the first instance at exit.
struct stInstanceHolder {
    ~stInstanceHolder()
    {
        delete g_pInstance;
        // Cleared so that a call after this point does not get the deleted object.
        g_pInstance = nullptr;
    }
};

} // namespace

CUndoRedoLogic& CUndoRedoLogic::GetInstance()
{
    // Constructed on the first call, so its destructor runs at exit and deletes the instance.
    static stInstanceHolder holder;
    if (g_pInstance == nullptr)
        g_pInstance = new CUndoRedoLogic;
    return *g_pInstance;
}

CUndoRedoLogic::CUndoRedoLogic()
{
    // Construction alone makes this object the journal that the model hooks reach through
    // IUndoRedoJournal.
    IUndoRedoJournal::SetInstance(this);
}

CUndoRedoLogic::~CUndoRedoLogic()
{
    // Another journal may have been registered since; that one stays.
    if (&IUndoRedoJournal::GetInstance() == this)
        IUndoRedoJournal::SetInstance(nullptr);
}

void CUndoRedoLogic::SetUndoRedoEnabled(long projectId, bool bEnable)
{
    // Only the presence of the key counts in IsUndoRedoEnabled, so disabling erases the entry
    // instead of storing false. The journal rows are left in the database.
    if (bEnable)
        m_enabledProjects[projectId] = true;
    else
        m_enabledProjects.erase(projectId);
}

bool CUndoRedoLogic::IsUndoRedoEnabled(long projectId) const
{
    return m_enabledProjects.count(projectId) != 0;
}

void CUndoRedoLogic::SaveObjectState(Quenta::Orm::IOrmObject* pObject, long projectId,
                                     TenmActionType action)
{
    if (pObject == nullptr)
        QN_THROW(Quenta::MakeException(L"Can't save state of NULL object"));
    // Writes made by a replay end here, before the project and transaction tests below.
    if (m_bReplaying)
        return;
    Quenta::Orm::IOrmEntityManager* pManager = pObject->GetOwnerEntityManager();
    if (pManager == nullptr)
        QN_THROW(
            Quenta::MakeException(L"Can't save state of object without attached Entity manager"));
    if (!IsUndoRedoEnabled(projectId)) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Project [%d] doesn't have undo/redo turned on", Id32(projectId)));
    }
    const Quenta::Orm::ModelMap::CEntityMap& entity =
        pManager->GetModelStaticMap()->GetModelElementByType<Quenta::Orm::ModelMap::CEntityMap>(
            pObject->GetObjectType());
    const long objectId = GetObjectId(pObject);

    WString originalState(L"");
    WString updatedState(L"");
    // An insert keeps only the updated state and a delete only the original one, since undoing an
    // insert or redoing a delete needs no more than the id. An update needs both.
    if (action == enmActionTypeInsert || action == enmActionTypeUpdate)
        updatedState = GetObjectStateText(pObject, entity, true);
    if (action == enmActionTypeDelete || action == enmActionTypeUpdate)
        originalState = GetObjectStateText(pObject, entity, false);
    // A save that changed no serialized value leaves no row. Returning before the reset below also
    // keeps the redo steps alive.
    if (action == enmActionTypeUpdate && originalState == updatedState)
        return;

    Quenta::Database::CConnection& connection = *pManager->GetConnection();
    const long transactionId = connection.GetTransactionNumber();
    // The transaction number groups the rows into one undo step, so a change outside a transaction
    // cannot be journalled.
    if (transactionId == kNoValue)
        QN_THROW(Quenta::MakeException(L"Object save isn't proceed inside the transaction"));
    QN_TRACEW(0,
              L"CUndoRedoLogic::SaveObjectState(trans:%d,object:%ts,id:%d,action:%ts, "
              L"state:%ts/%ts\n",
              Id32(transactionId), entity.GetName().c_str(), Id32(objectId), ActionText(action),
              originalState.c_str(), updatedState.c_str());

    // A new change ends the redo branch. This has to come before the INSERT: the new row's number
    // can lie above the cursor, and the reset would then delete it as well.
    ResetTransactionChangesFromCurrentPoint(*pManager, projectId);

    Quenta::Orm::TVariableList values;
    // The values are positional and follow the column list of the statement.
    values.Insert(IntValue(objectId));
    values.Insert(TextValue(entity.GetName()));
    values.Insert(IntValue(transactionId));
    values.Insert(IntValue(projectId));
    values.Insert(TextValue(WString(ActionText(action))));
    values.Insert(TextValue(originalState));
    values.Insert(TextValue(updatedState));
    connection.ExecuteNonQuery(
        L"INSERT INTO UndoRedoAction(objectId,objectName,transactionId,projectId,action, "
        L"originalState,updatedState) VALUES ([[?]],[[?]],[[?]],[[?]],[[?]],[[?]],[[?]])",
        values);

    // There is now something to undo and nothing to redo. The caller's transaction is still open
    // at this point.
    Q_EMIT onUndoRedoLogChanged(true, false);
}

void CUndoRedoLogic::SaveObjectState(Quenta::Orm::IOrmObject& object, long projectId, int action)
{
    // Tested before the cast, so ActionText cannot put its "(NULL)" text into the action column.
    if (action != enmActionTypeInsert && action != enmActionTypeUpdate &&
        action != enmActionTypeDelete) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Unknown undo/redo action [%d]", action));
    }
    SaveObjectState(&object, projectId, static_cast<TenmActionType>(action));
}

bool CUndoRedoLogic::DoUndoRedo(Quenta::Orm::IOrmEntityManager& entityManager, long projectId,
                                bool bIsUndo)
{
    if (!IsUndoRedoEnabled(projectId)) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Project [%d] doesn't have undo/redo turned on", Id32(projectId)));
    }
    const long transactionId = GetNextTransactionForProject(entityManager, projectId, bIsUndo);
    // Nothing is left in this direction. No signal goes out, because nothing changed.
    if (transactionId == kNoValue)
        return false;
    // The cursor moves inside the replay's transaction, so a failure leaves both as they were.
    ReplayTransaction(entityManager, projectId, transactionId, bIsUndo, true);
    // Asked after the cursor has moved, so it tells whether one more step is possible. The
    // opposite direction is reported as true without a query, because the transaction just
    // replayed can be taken back.
    const bool bMore = GetNextTransactionForProject(entityManager, projectId, bIsUndo) != kNoValue;
    if (bIsUndo)
        Q_EMIT onUndoRedoLogChanged(bMore, true);
    else
        Q_EMIT onUndoRedoLogChanged(true, bMore);
    return true;
}

void CUndoRedoLogic::NotifyUndoRedoState(Quenta::Orm::IOrmEntityManager& entityManager,
                                         long projectId)
{
    if (!IsUndoRedoEnabled(projectId)) {
        // Both directions are off for a disabled project, even if rows from earlier are still
        // stored.
        Q_EMIT onUndoRedoLogChanged(false, false);
        return;
    }
    const bool bBack = GetNextTransactionForProject(entityManager, projectId, true) != kNoValue;
    const bool bForward = GetNextTransactionForProject(entityManager, projectId, false) != kNoValue;
    Q_EMIT onUndoRedoLogChanged(bBack, bForward);
}

bool CUndoRedoLogic::ClearUndoRedoLog(Quenta::Orm::IOrmEntityManager& entityManager, long projectId)
{
    Quenta::Orm::TVariableList values;
    values.Insert(IntValue(projectId));
    // The cursor row in UndoRedoState stays; the reset in the next SaveObjectState removes it.
    return entityManager.GetConnection()->ExecuteNonQuery(
        L"DELETE FROM UndoRedoAction where projectId=[[?]]", values);
}

bool CUndoRedoLogic::ResetTransactionChangesFromCurrentPoint(
    Quenta::Orm::IOrmEntityManager& entityManager, long projectId)
{
    QN_TRACEW(0, L"CUndoRedoLogic::ResetTransactionChangesFromCurrentPoint(project:%d)\n",
              Id32(projectId));
    Quenta::Orm::TVariableList values;
    // One value for each of the three placeholders, which run across both statements.
    values.Insert(IntValue(projectId));
    values.Insert(IntValue(projectId));
    values.Insert(IntValue(projectId));
    // With the cursor at 6.50, the rows of transaction 7 and above go. Without a cursor the
    // subquery is NULL, the comparison is not true, and no row is deleted. The cursor goes second,
    // because the first statement reads it.
    entityManager.GetConnection()->ExecuteNonQuery(
        L"DELETE FROM UndoRedoAction WHERE projectId=[[?]] and transactionId > (SELECT "
        L"transactionId FROM UndoRedoState where projectId = [[?]]);\n"
        L"DELETE FROM UndoRedoState WHERE projectId=[[?]]",
        values);
    return true;
}

long CUndoRedoLogic::GetNextTransactionForProject(Quenta::Orm::IOrmEntityManager& entityManager,
                                                  long projectId, bool bIsUndo)
{
    // With transactions 5, 6 and 7 and no cursor, undo takes the largest number below the marker,
    // which is 7, while redo finds nothing above it. After that undo the cursor is 6.50, so undo
    // gives 6 and redo gives 7.
    const WString sql = String::FormatString(
        L"SELECT %ts as TID FROM UndoRedoAction WHERE projectId=[[?]] and transactionId %ts "
        L"IFNULL((SELECT transactionId FROM UndoRedoState WHERE projectId=[[?]]),%d)",
        bIsUndo ? L"max(transactionId)" : L"min(transactionId)", bIsUndo ? L"<" : L">",
        Id32(kNoValue));
    // The marker is a constant of the statement: bound, it would read as a missing value.
    Quenta::Orm::TVariableList values;
    values.Insert(IntValue(projectId));
    values.Insert(IntValue(projectId));
    Quenta::Database::CConnection& connection = *entityManager.GetConnection();
    connection.ExecuteQuery(sql.c_str(), values);
    // An aggregate gives a row even when nothing matches; its NULL cell then reads as kNoValue.
    const long transactionId =
        connection.GetRowCount() == 0 ? kNoValue : NumberOf(connection.GetValue(0u, L"TID"));
    connection.ClearDataResult();
    QN_TRACEW(0, L"CUndoRedoLogic::GetNextTransactionForProject(project:%d,isUndo:%d) = %d\n",
              Id32(projectId), bIsUndo ? 1 : 0, Id32(transactionId));
    return transactionId;
}

bool CUndoRedoLogic::SaveTransactionCurrentState(Quenta::Orm::IOrmEntityManager& entityManager,
                                                 long projectId, long transactionId, bool bIsUndo)
{
    QN_TRACEW(0,
              L"CUndoRedoLogic::SaveTransactionCurrentState(project:%d,transaction:%d,"
              L"isUndo:%d)\n",
              Id32(projectId), Id32(transactionId), bIsUndo ? 1 : 0);
    Quenta::Database::CConnection& connection = *entityManager.GetConnection();
    Quenta::Orm::TVariableList values;
    values.Insert(IntValue(projectId));
    // No transaction means no cursor, which puts the project at the newest end of its journal.
    // Only the project id is bound so far, as this statement needs.
    if (transactionId == kNoValue) {
        connection.ExecuteNonQuery(L"DELETE FROM UndoRedoState WHERE projectId=[[?]]", values);
        return true;
    }
    values.Insert(TextValue(CursorText(transactionId, bIsUndo)));
    // REPLACE keeps a single cursor for a project only as long as projectId is a unique key of the
    // table.
    connection.ExecuteNonQuery(
        L"REPLACE INTO UndoRedoState(projectId,transactionId) VALUES ([[?]],[[?]])", values);
    return true;
}

bool CUndoRedoLogic::ProceedTransactionChanges(Quenta::Orm::IOrmEntityManager& entityManager,
                                               long projectId, long transactionId, bool bIsUndo)
{
    // Leaves the cursor where it is; a caller that needs it moved calls
    // SaveTransactionCurrentState itself.
    ReplayTransaction(entityManager, projectId, transactionId, bIsUndo, false);
    return true;
}

void CUndoRedoLogic::ReplayTransaction(Quenta::Orm::IOrmEntityManager& entityManager,
                                       long projectId, long transactionId, bool bIsUndo,
                                       bool bMoveCursor)
{
    QN_TRACEW(0, L"CUndoRedoLogic::ProceedTransactionChanges(project:%d,tran:%d,isUndo:%d)\n",
              Id32(projectId), Id32(transactionId), bIsUndo ? 1 : 0);
    // Undo walks the rows backwards with the states before the change, redo forwards with the
    // states after it. For an insert followed by an update of one object, undo first reverts the
    // update and then deletes the row.
    const WString sql = String::FormatString(
        L"SELECT objectName,objectId,action,%ts as state \t\t\t\t\t\t\t\t\t\t\t"
        L"FROM UndoRedoAction WHERE projectId=[[?]] and transactionId=[[?]] \t\t\t\t\t\t\t\t\t\t\t"
        L"ORDER BY id %ts",
        bIsUndo ? L"originalState" : L"updatedState", bIsUndo ? L"DESC" : L"ASC");
    Quenta::Orm::TVariableList values;
    values.Insert(IntValue(projectId));
    values.Insert(IntValue(transactionId));

    // Read to the end, and the second connection closed, before the first write: in shared-cache
    // mode a read that meets the other connection's write lock fails at once.
    std::vector<stReplayRow> rows;
    {
        boost::shared_ptr<Quenta::Database::CConnection> reader =
            entityManager.GetConnection()->CloneConnection(false);
        reader->ExecuteQuery(sql.c_str(), values);
        for (unsigned int row = 0; row < reader->GetRowCount(); ++row) {
            rows.push_back(stReplayRow{
                reader->GetValue(row, L"objectName"), NumberOf(reader->GetValue(row, L"objectId")),
                reader->GetValue(row, L"action"), reader->GetValue(row, L"state")});
        }
        reader->Close();
    }

    // From here on an exception in any step leaves without Commit, and the whole transaction is
    // taken back.
    CReplayScope scope(*this, entityManager);
    const wchar_t* direction = bIsUndo ? L"undo" : L"redo";
    for (const stReplayRow& row : rows) {
        QN_TRACEW(0, L"- CUndoRedoLogic::Change(object:%ts,id:%d,action:%ts-%ts, state:%ts)\n",
                  row.objectName.c_str(), Id32(row.objectId), direction, row.action.c_str(),
                  row.state.c_str());
        const bool bInsert = row.action == L"insert";
        const bool bDelete = row.action == L"delete";
        if (row.action == L"update") {
            // The direction does not matter here, because the query has already picked the
            // matching state.
            ProceedUpdate(entityManager, row.objectName, row.objectId, row.state);
        } else if ((bInsert && bIsUndo) || (bDelete && !bIsUndo)) {
            // Undoing an insert and redoing a delete both remove the row, and the id is enough for
            // that.
            ProceedDelete(entityManager, row.objectName, row.objectId);
        } else if (bInsert || bDelete) {
            // The opposite pair creates the object again from its state text alone.
            ProceedInsert(entityManager, row.objectName, row.state);
        } else {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Unknown operation [%ts]", row.action.c_str()));
        }
    }
    if (bMoveCursor)
        SaveTransactionCurrentState(entityManager, projectId, transactionId, bIsUndo);
    scope.Commit();
    QN_TRACEW(0, L"CUndoRedoLogic::ProceedTransactionChanges::Done\n");
}

// One replayed change written under the replay guard, which is restored however the flush ends.
void CUndoRedoLogic::FlushReplayStep(Quenta::Orm::IOrmEntityManager& entityManager,
                                     Quenta::Orm::IOrmObject* pObject, bool bRemove)
{
    const bool bPreviousGuard = m_bReplaying;
    m_bReplaying = true;
    try {
        // Marked before the object is queued, so a failure in the queueing or in the flush leaves
        // it known to the scope.
        if (m_pReplay != nullptr)
            m_pReplay->SetPending(pObject);
        if (bRemove)
            entityManager.Remove(pObject);
        else
            entityManager.Attach(pObject);
        // Flushed for each step, so the statements reach the database in journal order and the
        // next step's lookup sees this one's result.
        entityManager.Flush();
    } catch (...) {
        m_bReplaying = bPreviousGuard;
        throw;
    }
    m_bReplaying = bPreviousGuard;
}

void CUndoRedoLogic::ProceedInsert(Quenta::Orm::IOrmEntityManager& entityManager,
                                   const WString& objectName, const WString& state)
{
    QN_TRACEW(0, L"-  CUndoRedoLogic::ProceedInsert(obj:%ts,state:%ts)\n", objectName.c_str(),
              state.c_str());
    const Quenta::Orm::ModelMap::CEntityMap& entity = EntityByName(entityManager, objectName);
    Quenta::Orm::COrmObjectSingleContainer object;
    object.Attach(entityManager.GetObjectFactory()->CreateOrmObject(entity.GetStaticType()));
    // Filled before it is attached, so the flush writes the complete row.
    SetObjectStateText(object.Get(), entity, state);
    FlushReplayStep(entityManager, object.Get(), false);
    // Recorded only after the flush; until then the object is covered by the pending mark.
    if (m_pReplay != nullptr)
        m_pReplay->RecordInserted(object);
}

void CUndoRedoLogic::ProceedDelete(Quenta::Orm::IOrmEntityManager& entityManager,
                                   const WString& objectName, long objectId)
{
    QN_TRACEW(0, L"-  CUndoRedoLogic::ProceedDelete(obj:%ts, id:%d)\n", objectName.c_str(),
              Id32(objectId));
    const Quenta::Orm::ModelMap::CEntityMap& entity = EntityByName(entityManager, objectName);
    Quenta::Orm::COrmObjectSingleContainer object = FindObject(entityManager, entity, objectId);
    // The object is already gone, so the step has nothing to do and the replay goes on.
    if (object.Get() == nullptr)
        return;
    // Has to come before the removal, while the values and association keys are still in place.
    if (m_pReplay != nullptr)
        m_pReplay->RecordBefore(object, enmActionTypeDelete);
    FlushReplayStep(entityManager, object.Get(), true);
    if (m_pReplay != nullptr)
        m_pReplay->StepDone();
}

void CUndoRedoLogic::ProceedUpdate(Quenta::Orm::IOrmEntityManager& entityManager,
                                   const WString& objectName, long objectId, const WString& state)
{
    QN_TRACEW(0, L"-  CUndoRedoLogic::ProceedUpdate(obj:%ts, id:%d, state:%ts)\n",
              objectName.c_str(), Id32(objectId), state.c_str());
    const Quenta::Orm::ModelMap::CEntityMap& entity = EntityByName(entityManager, objectName);
    Quenta::Orm::COrmObjectSingleContainer object = FindObject(entityManager, entity, objectId);
    // A missing object is skipped here as in ProceedDelete, and the remaining rows still run.
    if (object.Get() == nullptr)
        return;
    // Has to come before SetObjectStateText, which overwrites the values being saved.
    if (m_pReplay != nullptr)
        m_pReplay->RecordBefore(object, enmActionTypeUpdate);
    SetObjectStateText(object.Get(), entity, state);
    FlushReplayStep(entityManager, object.Get(), false);
    if (m_pReplay != nullptr)
        m_pReplay->StepDone();
}

WString CUndoRedoLogic::GetObjectStateText(Quenta::Orm::IOrmObject* pObject,
                                           const Quenta::Orm::ModelMap::CEntityMap& entity,
                                           bool bCurrent)
{
    Quenta::Orm::Utility::COrmObjectSerializer::TTextList texts;
    // The original mode gives the values before the unsaved edits, the current mode those with
    // them.
    Quenta::Orm::Utility::COrmObjectSerializer::SerializeObjectToList(
        entity, pObject, texts,
        bCurrent ? Quenta::Orm::enmSerializationModeCurrent
                 : Quenta::Orm::enmSerializationModeOriginal,
        false);
    WString state(L"");
    bool bFirst = true;
    // Taken by value, because the replacement below must not alter the list.
    for (WString value : texts) {
        // The values "a,b" and "c" become "a&separator;b,c". An empty last value leaves a trailing
        // comma, as in "x,".
        value.Replace(L",", kSeparatorMark);
        if (!bFirst)
            state += L",";
        state += value;
        bFirst = false;
    }
    return state;
}

bool CUndoRedoLogic::SetObjectStateText(Quenta::Orm::IOrmObject* pObject,
                                        const Quenta::Orm::ModelMap::CEntityMap& entity,
                                        const WString& state)
{
    Quenta::Orm::Utility::COrmObjectSerializer::TTextList texts;
    // An empty state gives an empty list, not a list with one empty value.
    if (!state.IsNullOrEmpty()) {
        int start = 0;
        for (;;) {
            const int comma = state.Find(L',', start);
            // In "a&separator;b,c" the comma is at 13, so the first piece is 13 characters long
            // and the second starts at 14. For "x," the last piece is an empty text, so the empty
            // value survives the round trip.
            WString value = comma < 0 ? state.Mid(start) : state.Mid(start, comma - start);
            // Done after the split; a comma restored earlier would cut the value in two.
            value.Replace(kSeparatorMark, L",");
            texts.push_back(value);
            if (comma < 0)
                break;
            start = comma + 1;
        }
    }
    // The values go back in the order in which GetObjectStateText received them from the
    // serializer, so states already stored depend on that order staying the same.
    Quenta::Orm::Utility::COrmObjectSerializer::DeserializeObjectFromList(pObject, texts, false);
    return true;
}

long CUndoRedoLogic::GetObjectId(Quenta::Orm::IOrmObject* pObject)
{
    // The whole key is read as one number, so journalled entities need a single numeric key. A
    // null key text gives 2147483646.
    return NumberOf(Quenta::Orm::Utility::COrmObjectSerializer::SerializePrimaryKeyToString(
        pObject, Quenta::Orm::enmSerializationModeCurrent));
}

} // namespace Logic
