/*
 * Drives the undo/redo journal against a real SQLite model database and checks what lands in its
 * tables. Changes go through the entity manager inside transactions, where the model's hooks write
 * UndoRedoAction rows. DoUndoRedo then replays those rows backwards or forwards and keeps its
 * position in UndoRedoState. The tests compare the model rows, the journal, that position and the
 * emitted signals after a step. The journal is a singleton shared by the tests, so the fixture
 * switches its project on after setup and off again at the end.
 */
#include <Logic/modelLogic/undoredologic.h>

#include <Logic/configurationTolvi/sqliteproductiondatabaseconfiguration.h>

#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/imodelstaticmap.h>

#include <qnApplication/qnApp/iapplicationdatabaseconfiguration.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Logic::CUndoRedoLogic;
typedef String::CSmartString<wchar_t> WString;
typedef Quenta::SmartObject3::CMemoryManagerGraphImpl MM;
typedef std::pair<bool, bool> TSignal;

// The comma collides with the separator of the journal's state text, and the single quotes with
// SQL string literals, so a round trip of this value exercises both kinds of escaping.
const WString kQuotedDescription(L"orders, \"open\" and 'closed'");

// A new model object with two handles to it: pObject for direct calls and for the entity manager,
// holder for the setters that take a container. Nothing here deletes pObject; its lifetime is left
// to the container.
template <class T> struct Held {
    Held() : pObject(new T()) { holder.Attach(pObject); }
    T* operator->() const { return pObject; }
    T* pObject;
    Quenta::SmartObject3::CSingleContainer<T, MM, Quenta::Orm::IOrmObject> holder;
};

// Every column a value of its own, so that NOT NULL and unique columns take the rows.
void FillColumns(Quenta::Orm::IOrmObject& object)
{
    // Static, so numbering runs on across objects and tests in the process. The first property
    // filled gets "7001", the next "7002", and text properties receive the digits as text.
    static int next = 7000;
    for (Quenta::Orm::IOrmObjectProperty* pProperty : object.GetPropertyList())
        pProperty->SetValueFromString(WString(std::to_wstring(++next).c_str()));
}

std::string Text(const WString& text)
{
    return String::ConvertToStdString(text);
}

WString Wide(const std::string& text)
{
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

// The model database with a project and a module, journalling on for the project and the
// journal's received recorded.
class CUndoRedoLogicTest : public ::testing::Test
{
protected:
    // The reference is to an object that outlives the fixture, so whatever is switched on or
    // connected here has to be undone in the destructor.
    CUndoRedoLogicTest() : journal(CUndoRedoLogic::GetInstance())
    {
        static_cast<Quenta::Orm::IApplicationDatabaseConfiguration&>(configuration)
            .CreateDatabase(bundle, true);

        cfg->SetMvc(mvc.holder);
        cfg->SetOrm(orm.holder);
        project->SetProjectCfg(cfg.holder);
        module->SetProject(project.holder);
        module->SetOwnerProject(project.holder);
        // Listed so that an object comes after those it refers to: the configuration after both
        // frameworks, the project after the configuration, the module after the project.
        for (Quenta::Orm::IOrmObject* pObject : std::vector<Quenta::Orm::IOrmObject*>{
                 mvc.pObject, orm.pObject, cfg.pObject, project.pObject, module.pObject}) {
            FillColumns(*pObject);
            manager.Attach(pObject);
        }
        // Flushing comes before journalling is enabled, so these five setup rows stay out of the
        // journal and tests can count UndoRedoAction rows from zero. The project's key is read
        // only once its row has been written.
        manager.Flush();
        projectId = project->GetId();
        journal.SetUndoRedoEnabled(projectId, true);
        // The lambda runs directly within the emitting call, so received is up to date as soon as
        // a journal call returns. Without a context object Qt cannot drop the connection when the
        // fixture dies, hence the stored handle.
        connection = QObject::connect(
            &journal, &CUndoRedoLogic::onUndoRedoLogChanged,
            [this](bool bBack, bool bForward) { received.push_back(TSignal(bBack, bForward)); });
    }

    ~CUndoRedoLogicTest() override
    {
        // Disconnecting comes first: the lambda holds this, and no signal may reach received once
        // the fixture is gone. The project is then switched off so that the singleton does not
        // carry it into the next test.
        QObject::disconnect(connection);
        journal.SetUndoRedoEnabled(projectId, false);
    }

    const Quenta::Orm::ModelMap::CEntityMap& Map(const Quenta::Orm::IOrmObject& object)
    {
        // The object's type must have an entity map in the model, because the lookup result is
        // dereferenced at once.
        return manager.GetModelStaticMap()
            ->GetModelElementByType<Quenta::Orm::ModelMap::CEntityMap>(object.GetObjectType());
    }

    // One transaction of the unit of work: the model's hooks journal what its flushes write.
    long Transaction(const std::function<void()>& body)
    {
        manager.BeginTransaction();
        // Read while the transaction is open, since this is the number that the journal rows
        // written by body carry. Callers compare it with transactionId and with the cursor.
        const long number = manager.GetConnection()->GetTransactionNumber();
        try {
            body();
        } catch (...) {
            // Rolling back before rethrowing closes the transaction level opened above, while the
            // error still reaches the test.
            manager.RollbackTransaction();
            throw;
        }
        manager.CommitTransaction();
        return number;
    }

    // Attach and Flush are the same calls as in Update; the manager tells a new object from a
    // changed one. Flushing per call gives one journal row and one signal per change, even when
    // several changes share a transaction.
    void Insert(Quenta::Orm::IOrmObject* pObject)
    {
        manager.Attach(pObject);
        manager.Flush();
    }

    void Update(Quenta::Orm::IOrmObject* pObject)
    {
        manager.Attach(pObject);
        manager.Flush();
    }

    void Delete(Quenta::Orm::IOrmObject* pObject)
    {
        manager.Remove(pObject);
        manager.Flush();
    }

    void NewEntity(Held<OrmModel::CEntity>& entity, const wchar_t* name)
    {
        // Filling comes first because it overwrites the listed properties; the name and
        // description set below would otherwise be replaced by numbers.
        FillColumns(*entity.pObject);
        entity->SetName(WString(name));
        entity->SetDescription(kQuotedDescription);
        entity->SetModule(module.holder);
        entity->SetOwnerProject(project.holder);
    }

    // The entity must be inserted before the field, as the field's row refers to the entity's key.
    void NewField(Held<OrmModel::CField>& field, Held<OrmModel::CEntity>& entity,
                  const wchar_t* name)
    {
        FillColumns(*field.pObject);
        field->SetName(WString(name));
        field->SetEntity(entity.holder);
        field->SetOwnerProject(project.holder);
    }

    // The first cell of a query of the test's own, or "<no row>".
    std::string Value(const std::string& sql)
    {
        Quenta::Database::CConnection& db = *manager.GetConnection();
        db.ExecuteQuery(Wide(sql).c_str());
        // The marker keeps a missing row distinct from an SQL NULL, which reads as "(NULL)", and
        // from an empty string. The cell is converted to a separate string before the result set
        // is cleared.
        const std::string value =
            db.GetRowCount() == 0 ? std::string("<no row>") : Text(db.GetValue(0u, 0u));
        db.ClearDataResult();
        return value;
    }

    std::string Cursor()
    {
        // The cursor is stored halfway between transaction numbers; transactions below it are
        // applied, those above it can be redone. Undoing transaction 12 gives "11.50", redoing it
        // gives "12.50". Two fixed decimals make the text comparable.
        return Value("SELECT printf('%.2f', transactionId) FROM UndoRedoState WHERE projectId = " +
                     std::to_string(projectId));
    }

    std::string Journal()
    {
        // Gives one string in order of writing, such as "10:Entity:insert 10:Field:insert
        // 11:Entity:update". As an aggregate it returns a row even for an empty journal, so that
        // case reads "(NULL)" and not "<no row>".
        return Value(
            "SELECT group_concat(transactionId || ':' || objectName || ':' || action, ' ') "
            "FROM (SELECT * FROM UndoRedoAction WHERE projectId = " +
            std::to_string(projectId) + " ORDER BY id)");
    }

    std::vector<TSignal> TakeSignals()
    {
        // Swapping leaves received empty, so the next check sees only the signals sent since this
        // call.
        std::vector<TSignal> taken;
        taken.swap(received);
        return taken;
    }

    CUndoRedoLogic& journal;
    Configuration::SqliteProductionDatabaseConfiguration configuration;
    // The bundle takes a non-const model map pointer while the builder returns a const reference,
    // hence the cast.
    Quenta::Orm::stOrmModelBundle bundle{
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), OrmModel::GetRepositoryMapInstance()};
    // Takes the addresses of configuration and bundle, so it must be declared after both: members
    // are built in this order and destroyed in reverse.
    Quenta::Orm::CEntityManager manager{&configuration, &bundle};
    Held<OrmModel::CMvcFramework> mvc;
    Held<OrmModel::COrmFramework> orm;
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    long projectId = 0;
    // In a pair, first says whether undo is possible and second whether redo is.
    std::vector<TSignal> received;
    QMetaObject::Connection connection;
};

std::string ErrorOf(const std::function<void()>& call)
{
    // Only the library's own exception becomes text; another type escapes and fails the test. A
    // call that does not throw yields "no error", which then shows up in the failed comparison.
    try {
        call();
    } catch (const Quenta::exception& e) {
        return Text(e.GetErrorMessage());
    }
    return "no error";
}

} // namespace

TEST_F(CUndoRedoLogicTest, WalksThreeTransactionsBackAndForth)
{
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CField> field;
    NewEntity(entity, L"Orders");
    NewField(field, entity, L"number");
    const long t1 = Transaction([&] {
        Insert(entity.pObject);
        Insert(field.pObject);
    });
    // Keys are kept as plain numbers because the third transaction deletes the field, while the
    // SQL checks go on looking for its row.
    const int entityId = entity->GetId();
    const int fieldId = field->GetId();
    const long t2 = Transaction([&] {
        entity->SetDescription(WString(L"renamed"));
        Update(entity.pObject);
        field->SetName(WString(L"total"));
        Update(field.pObject);
    });
    const long t3 = Transaction([&] { Delete(field.pObject); });
    const std::string id = std::to_string(entityId);
    const std::string fid = std::to_string(fieldId);
    const std::string n1 = std::to_string(t1), n2 = std::to_string(t2), n3 = std::to_string(t3);
    EXPECT_EQ(n1 + ":Entity:insert " + n1 + ":Field:insert " + n2 + ":Entity:update " + n2 +
                  ":Field:update " + n3 + ":Field:delete",
              Journal());
    // No cursor row means the model stands at the newest transaction, with nothing undone.
    EXPECT_EQ("<no row>", Cursor());
    // One signal per journalled change and not per transaction: two inserts, two updates and one
    // delete make five.
    EXPECT_EQ(std::vector<TSignal>(5, TSignal(true, false)), TakeSignals());
    // A comma inside a value is kept apart from the separators.
    EXPECT_NE("0", Value("SELECT count(*) FROM UndoRedoAction WHERE updatedState LIKE "
                         "'%&separator; \"open\" and ''closed''%'"));

    // Without a cursor there is nothing to redo.
    EXPECT_FALSE(journal.DoUndoRedo(manager, projectId, false));
    EXPECT_TRUE(TakeSignals().empty());

    // The last argument picks the direction: true undoes, false redoes. This step undoes the
    // delete, so the field returns with "total", the name it had when it was removed.
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_EQ(std::to_string(t3 - 1) + ".50", Cursor());
    EXPECT_EQ("total", Value("SELECT name FROM Field WHERE id = " + fid));
    EXPECT_EQ((std::vector<TSignal>{TSignal(true, true)}), TakeSignals());

    // Both updates of the second transaction are reverted in one step, the entity's description
    // and the field's name.
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_EQ(std::to_string(t2 - 1) + ".50", Cursor());
    EXPECT_EQ(Text(kQuotedDescription), Value("SELECT description FROM Entity WHERE id = " + id));
    EXPECT_EQ("number", Value("SELECT name FROM Field WHERE id = " + fid));

    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_EQ(std::to_string(t1 - 1) + ".50", Cursor());
    EXPECT_EQ("0", Value("SELECT count(*) FROM Entity WHERE id = " + id));
    EXPECT_EQ("0", Value("SELECT count(*) FROM Field WHERE id = " + fid));
    // Covers the last two undo steps. After the second one nothing older is left, so only redo
    // remains open; a further undo returns false and emits nothing.
    EXPECT_EQ((std::vector<TSignal>{TSignal(true, true), TSignal(false, true)}), TakeSignals());
    EXPECT_FALSE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_TRUE(TakeSignals().empty());

    // Redo re-creates the objects under their former keys, the quoted text unchanged.
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, false));
    EXPECT_EQ(n1 + ".50", Cursor());
    EXPECT_EQ(Text(kQuotedDescription), Value("SELECT description FROM Entity WHERE id = " + id));
    EXPECT_EQ("number", Value("SELECT name FROM Field WHERE id = " + fid));
    // The reference has to survive as well: the re-created field points at the entity's former
    // key.
    EXPECT_EQ(id, Value("SELECT entity_id FROM Field WHERE id = " + fid));
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, false));
    EXPECT_EQ("renamed", Value("SELECT description FROM Entity WHERE id = " + id));
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, false));
    // Redoing to the end leaves a cursor just above the last transaction and does not remove its
    // row, unlike a new change, which does.
    EXPECT_EQ(n3 + ".50", Cursor());
    EXPECT_EQ("0", Value("SELECT count(*) FROM Field WHERE id = " + fid));
    EXPECT_EQ(
        (std::vector<TSignal>{TSignal(true, true), TSignal(true, true), TSignal(true, false)}),
        TakeSignals());
    EXPECT_FALSE(journal.DoUndoRedo(manager, projectId, false));
    // The replay itself journals nothing.
    EXPECT_EQ("5", Value("SELECT count(*) FROM UndoRedoAction"));
    EXPECT_FALSE(journal.IsReplaying());
}

TEST_F(CUndoRedoLogicTest, UndoesATransactionNewestChangeFirstAndRedoesOldestFirst)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    const std::string id = std::to_string(entity->GetId());
    // Two updates of one row make the order visible. The journal holds original to "second", then
    // "second" to "third". Undoing the older row first would end at "second" instead of the
    // original text, and redoing the newer one first would end at "second" instead of "third".
    Transaction([&] {
        entity->SetDescription(WString(L"second"));
        Update(entity.pObject);
        entity->SetDescription(WString(L"third"));
        Update(entity.pObject);
    });

    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_EQ(Text(kQuotedDescription), Value("SELECT description FROM Entity WHERE id = " + id));
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, false));
    EXPECT_EQ("third", Value("SELECT description FROM Entity WHERE id = " + id));
}

TEST_F(CUndoRedoLogicTest, NewChangeAfterAnUndoDropsTheRedoTail)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    const long t2 = Transaction([&] {
        entity->SetDescription(WString(L"second"));
        Update(entity.pObject);
    });
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    // Discards the signals of the setup steps, so the check below sees only the one sent by the
    // new insert.
    TakeSignals();

    Held<OrmModel::CEntity> other;
    NewEntity(other, L"Customers");
    const long t3 = Transaction([&] { Insert(other.pObject); });
    // The undone update can no longer be redone once history branches: its row is deleted, the new
    // insert is recorded and the cursor row disappears.
    EXPECT_EQ("0", Value("SELECT count(*) FROM UndoRedoAction WHERE transactionId = " +
                         std::to_string(t2)));
    EXPECT_EQ("1", Value("SELECT count(*) FROM UndoRedoAction WHERE transactionId = " +
                         std::to_string(t3)));
    EXPECT_EQ("<no row>", Cursor());
    EXPECT_EQ((std::vector<TSignal>{TSignal(true, false)}), TakeSignals());
    // Emits the current state again without a change having been made, so a listener can ask for
    // it at will.
    journal.NotifyUndoRedoState(manager, projectId);
    EXPECT_EQ((std::vector<TSignal>{TSignal(true, false)}), TakeSignals());
    EXPECT_FALSE(journal.DoUndoRedo(manager, projectId, false));
}

TEST_F(CUndoRedoLogicTest, UpdateWithoutChangeWritesNothing)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    TakeSignals();
    // The object is attached and flushed with no property changed, so neither a row nor a signal
    // is added; the single row is the insert's.
    Transaction([&] { Update(entity.pObject); });
    EXPECT_EQ("1", Value("SELECT count(*) FROM UndoRedoAction"));
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(CUndoRedoLogicTest, RefusesWhatItCannotRecordOrReplay)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    EXPECT_EQ("Can't save state of NULL object", ErrorOf([&] {
                  journal.SaveObjectState(nullptr, projectId, CUndoRedoLogic::enmActionTypeInsert);
              }));
    // NewEntity only fills the object, so no manager knows it yet. No transaction is open either,
    // which shows that the manager check comes before the transaction check.
    EXPECT_EQ("Can't save state of object without attached Entity manager", ErrorOf([&] {
                  journal.SaveObjectState(entity.pObject, projectId,
                                          CUndoRedoLogic::enmActionTypeInsert);
              }));
    manager.Attach(entity.pObject);
    manager.Flush();
    // Project 77 was never switched on. The message names the project although no transaction is
    // open, so this check also precedes the transaction check.
    EXPECT_EQ("Project [77] doesn't have undo/redo turned on", ErrorOf([&] {
                  journal.SaveObjectState(entity.pObject, 77, CUndoRedoLogic::enmActionTypeUpdate);
              }));
    entity->SetDescription(WString(L"changed"));
    EXPECT_EQ("Object save isn't proceed inside the transaction", ErrorOf([&] {
                  journal.SaveObjectState(entity.pObject, projectId,
                                          CUndoRedoLogic::enmActionTypeUpdate);
              }));
    // Only the insert, journalled by its hook inside the flush's own transaction.
    EXPECT_EQ("1", Value("SELECT count(*) FROM UndoRedoAction"));

    // Rows of its own do not switch a project on.
    Transaction([&] { Update(entity.pObject); });
    journal.SetUndoRedoEnabled(projectId, false);
    EXPECT_FALSE(journal.IsUndoRedoEnabled(projectId));
    // For a project that is switched off a replay throws; the return value false is kept for
    // having nothing to undo or redo.
    EXPECT_EQ("Project [" + std::to_string(projectId) + "] doesn't have undo/redo turned on",
              ErrorOf([&] { journal.DoUndoRedo(manager, projectId, true); }));
    TakeSignals();
    journal.NotifyUndoRedoState(manager, projectId);
    // Journal rows still exist, but with journalling off neither direction is reported as
    // possible.
    EXPECT_EQ((std::vector<TSignal>{TSignal(false, false)}), TakeSignals());
}

TEST_F(CUndoRedoLogicTest, FailedReplayLeavesGuardPragmaJournalAndModelAsTheyWere)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    const std::string id = std::to_string(entity->GetId());
    const long t2 = Transaction([&] {
        entity->SetDescription(WString(L"second"));
        Update(entity.pObject);
    });
    // A later row of the same transaction that no replay knows: the update runs first when
    // redone, last when undone.
    manager.GetConnection()->ExecuteNonQuery(
        Wide("INSERT INTO UndoRedoAction(projectId,transactionId,objectName,objectId,action,"
             "originalState,updatedState) VALUES (" +
             std::to_string(projectId) + "," + std::to_string(t2) + ",'Entity'," + id +
             ",'rename','','')")
            .c_str());
    const std::string journalBefore = Journal();

    for (const char* pragma : {"ON", "OFF"}) {
        manager.GetConnection()->ExecuteNonQuery(
            Wide(std::string("PRAGMA foreign_keys = ") + pragma).c_str());
        const std::string expectedPragma = std::string(pragma) == "ON" ? "1" : "0";
        TakeSignals();
        EXPECT_EQ("Unknown operation [rename]",
                  ErrorOf([&] { journal.DoUndoRedo(manager, projectId, true); }));
        EXPECT_FALSE(journal.IsReplaying());
        EXPECT_EQ(expectedPragma, Value("PRAGMA foreign_keys"));
        EXPECT_EQ(journalBefore, Journal());
        EXPECT_EQ("<no row>", Cursor());
        EXPECT_EQ("second", Value("SELECT description FROM Entity WHERE id = " + id));
        EXPECT_TRUE(TakeSignals().empty());
        // Level zero shows that the failed replay closed the transaction it had opened.
        EXPECT_EQ(0, manager.GetConnection()->GetTransactionLevel());
    }

    // A redo that fails after its first step has run puts that step back, in memory too.
    journal.SaveTransactionCurrentState(manager, projectId, t2, true);
    EXPECT_EQ("Unknown operation [rename]",
              ErrorOf([&] { journal.DoUndoRedo(manager, projectId, false); }));
    EXPECT_EQ("second", Value("SELECT description FROM Entity WHERE id = " + id));
    EXPECT_EQ("second", Text(entity->GetDescription()));
    // The object in memory must not be left marked as changed, or a later flush could write the
    // abandoned step.
    EXPECT_FALSE(entity.pObject->IsModified(3));
    EXPECT_EQ(std::to_string(t2 - 1) + ".50", Cursor());
    EXPECT_EQ(journalBefore, Journal());
}

TEST_F(CUndoRedoLogicTest, ReplayClearsReferencesToRemovedRowsBeforeForeignKeysGoOn)
{
    Held<OrmModel::CImportExportFormat> format;
    FillColumns(*format.pObject);
    format->SetProjectCfg(cfg.holder);
    manager.Attach(format.pObject);
    manager.Flush();
    module->SetImportExportFormat(format.holder);
    manager.Attach(module.pObject);
    manager.Flush();
    const std::string moduleId = std::to_string(module->GetId());
    // Removed without a cascade while enforcement is off: the module still names it.
    manager.GetConnection()->ExecuteNonQuery(
        Wide("DELETE FROM ImportExportFormat WHERE id = " + std::to_string(format->GetId()))
            .c_str());
    // SQLite does not check existing rows when enforcement is switched on, so the module's
    // dangling reference stays in place until the replay deals with it.
    manager.GetConnection()->ExecuteNonQuery(L"PRAGMA foreign_keys = ON");

    Transaction([&] {
        module->SetDescription(WString(L"changed"));
        Update(module.pObject);
    });
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    EXPECT_EQ("1", Value("PRAGMA foreign_keys"));
    // The replay set the reference to NULL, as the row it named no longer exists and putting the
    // old key back would violate the constraint.
    EXPECT_EQ("(NULL)", Value("SELECT importExportFormat_id FROM Module WHERE id = " + moduleId));
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, false));
    EXPECT_EQ("changed", Value("SELECT description FROM Module WHERE id = " + moduleId));
    EXPECT_EQ("1", Value("PRAGMA foreign_keys"));
    EXPECT_EQ("<no row>", Value("PRAGMA foreign_key_check"));
}

TEST_F(CUndoRedoLogicTest, ClearingTheLogKeepsTheCursor)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    Transaction([&] {
        entity->SetDescription(WString(L"second"));
        Update(entity.pObject);
    });
    // Undoing first creates a cursor row; without it, the comparison after clearing would only
    // match "<no row>" with itself.
    ASSERT_TRUE(journal.DoUndoRedo(manager, projectId, true));
    const std::string cursor = Cursor();
    EXPECT_TRUE(journal.ClearUndoRedoLog(manager, projectId));
    EXPECT_EQ("0", Value("SELECT count(*) FROM UndoRedoAction"));
    EXPECT_EQ(cursor, Cursor());
    // The cursor alone is not enough to step back: with the action rows gone there is nothing to
    // replay.
    EXPECT_FALSE(journal.DoUndoRedo(manager, projectId, true));
}

TEST_F(CUndoRedoLogicTest, StateTextRoundTripKeepsCommasAndNulls)
{
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders, the big ones");
    const Quenta::Orm::ModelMap::CEntityMap& map = Map(*entity.pObject);
    const WString state = CUndoRedoLogic::GetObjectStateText(entity.pObject, map, true);
    // The comma of the name is written as "&separator;" while the space after it stays. The next
    // check confirms that no raw comma and space remain to be mistaken for a column boundary.
    EXPECT_NE(std::string::npos, Text(state).find("Orders&separator; the big ones"));
    EXPECT_EQ(std::string::npos, Text(state).find(", "));

    // Left unfilled on purpose, so its values can come only from the state text.
    Held<OrmModel::CEntity> copy;
    EXPECT_TRUE(CUndoRedoLogic::SetObjectStateText(copy.pObject, map, state));
    EXPECT_EQ("Orders, the big ones", Text(copy->GetName()));
    EXPECT_EQ(Text(kQuotedDescription), Text(copy->GetDescription()));
    // Comparing the complete texts covers the remaining columns too, beyond the two checked by
    // name.
    EXPECT_EQ(Text(state), Text(CUndoRedoLogic::GetObjectStateText(copy.pObject, map, true)));
    // The stored values of a new object are all missing; the key reads as none.
    EXPECT_EQ(2147483646L, CUndoRedoLogic::GetObjectId(entity.pObject));
}

TEST_F(CUndoRedoLogicTest, IsTheJournalOfTheModelHooks)
{
    // The hooks reach the journal through the interface, while tests enable projects on the
    // concrete class. Both must be the same object, or a project enabled on one would stay unknown
    // to the other; a failed cast gives null and fails here too.
    EXPECT_EQ(&journal, dynamic_cast<CUndoRedoLogic*>(&Logic::IUndoRedoJournal::GetInstance()));
    Held<OrmModel::CEntity> entity;
    NewEntity(entity, L"Orders");
    Transaction([&] { Insert(entity.pObject); });
    EXPECT_EQ("1", Value("SELECT count(*) FROM UndoRedoAction WHERE objectName = 'Entity' AND "
                         "action = 'insert' AND objectId = " +
                         std::to_string(entity->GetId())));

    // A project without journalling records nothing through the hooks.
    journal.SetUndoRedoEnabled(projectId, false);
    entity->SetDescription(WString(L"changed"));
    Transaction([&] { Update(entity.pObject); });
    // The count stays at the one insert while the description does change in the table: switching
    // journalling off stops the recording, not the write.
    EXPECT_EQ("1", Value("SELECT count(*) FROM UndoRedoAction"));
    EXPECT_EQ("changed", Value("SELECT description FROM Entity WHERE id = " +
                               std::to_string(entity->GetId())));
}
