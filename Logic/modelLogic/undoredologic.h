#pragma once

#include <OrmModel/Behaviors/iundoredojournal.h>

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>

#include <map>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
class IOrmObject;
namespace ModelMap
{
class CEntityMap;
} // namespace ModelMap
} // namespace Orm
} // namespace Quenta

namespace Logic
{

// The process-wide undo/redo journal: records every change of a model object of a project that
// has journalling on, grouped by database transaction, and replays whole transactions backwards
// and forwards. The first instance is the journal the model's hooks record through.
class CUndoRedoLogic : public QObject, public IUndoRedoJournal
{
    Q_OBJECT

public:
    enum TenmActionType : int {
        enmActionTypeInsert = 0,
        enmActionTypeUpdate = 1,
        enmActionTypeDelete = 2
    };

    typedef String::CSmartString<wchar_t> WString;

    // Created on first use; after its destruction at exit a new one lives to the end.
    static CUndoRedoLogic& GetInstance();

    ~CUndoRedoLogic() override;

    void SetUndoRedoEnabled(long projectId, bool bEnable);
    bool IsUndoRedoEnabled(long projectId) const override;
    bool IsReplaying() const override { return m_bReplaying; }

    // Runs inside the transaction that writes the change, on the object's entity manager.
    void SaveObjectState(Quenta::Orm::IOrmObject* pObject, long projectId, TenmActionType action);
    // The model's hooks; an action other than insert, update and delete is refused.
    void SaveObjectState(Quenta::Orm::IOrmObject& object, long projectId, int action) override;
    // Undoes or redoes one transaction; false when there is none to walk to.
    bool DoUndoRedo(Quenta::Orm::IOrmEntityManager& entityManager, long projectId, bool bIsUndo);
    void NotifyUndoRedoState(Quenta::Orm::IOrmEntityManager& entityManager, long projectId);
    // The project's cursor row stays.
    bool ClearUndoRedoLog(Quenta::Orm::IOrmEntityManager& entityManager, long projectId);

    bool ResetTransactionChangesFromCurrentPoint(Quenta::Orm::IOrmEntityManager& entityManager,
                                                 long projectId);
    // 2147483646 when there is none in that direction.
    long GetNextTransactionForProject(Quenta::Orm::IOrmEntityManager& entityManager, long projectId,
                                      bool bIsUndo);
    bool SaveTransactionCurrentState(Quenta::Orm::IOrmEntityManager& entityManager, long projectId,
                                     long transactionId, bool bIsUndo);
    // All of the transaction or nothing: a failed step rolls back the steps before it.
    bool ProceedTransactionChanges(Quenta::Orm::IOrmEntityManager& entityManager, long projectId,
                                   long transactionId, bool bIsUndo);
    void FlushReplayStep(Quenta::Orm::IOrmEntityManager& entityManager,
                         Quenta::Orm::IOrmObject* pObject, bool bRemove);
    void ProceedInsert(Quenta::Orm::IOrmEntityManager& entityManager, const WString& objectName,
                       const WString& state);
    void ProceedDelete(Quenta::Orm::IOrmEntityManager& entityManager, const WString& objectName,
                       long objectId);
    void ProceedUpdate(Quenta::Orm::IOrmEntityManager& entityManager, const WString& objectName,
                       long objectId, const WString& state);

    // The object's values joined by ",", each "," inside a value written as "&separator;";
    // current values, or the values last loaded or written.
    static WString GetObjectStateText(Quenta::Orm::IOrmObject* pObject,
                                      const Quenta::Orm::ModelMap::CEntityMap& entity,
                                      bool bCurrent);
    static bool SetObjectStateText(Quenta::Orm::IOrmObject* pObject,
                                   const Quenta::Orm::ModelMap::CEntityMap& entity,
                                   const WString& state);
    // "(NULL)" gives 2147483646, an empty key 0.
    static long GetObjectId(Quenta::Orm::IOrmObject* pObject);

Q_SIGNALS:
    void onUndoRedoLogChanged(bool bEnableBack, bool bEnableForward);

private:
    class CReplayScope;
    friend class CReplayScope;

    CUndoRedoLogic();
    CUndoRedoLogic(const CUndoRedoLogic&) = delete;
    CUndoRedoLogic& operator=(const CUndoRedoLogic&) = delete;

    void ReplayTransaction(Quenta::Orm::IOrmEntityManager& entityManager, long projectId,
                           long transactionId, bool bIsUndo, bool bMoveCursor);

    std::map<long, bool> m_enabledProjects;
    bool m_bReplaying = false;
    // The replay that records what its steps changed in memory, while one runs.
    CReplayScope* m_pReplay = nullptr;
};

} // namespace Logic
