// A project in the in-memory model database, a fresh ER diagram and the calls a diagram load
// makes on one serializer, for the serializer tests.
#pragma once

#include "../../Diagram/guiapplication.h"
#include "../../Diagram/testeditor.h"

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>
#include <Logic/diagramLogic/diagramserializerobjectbase.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Menu/contextmenu.h>
#include <Diagram/Menu/contextmenuitem.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DiagramSerializerTest
{

typedef String::CSmartString<wchar_t> WString;

inline WString Wide(const std::string& text)
{
    // Test texts are read as UTF-8, so SQL with characters beyond ASCII keeps them.
    return String::ConvertToWide(text.c_str(), -1, "UTF-8");
}

// The message of the framework exception the call throws, or "no failure".
inline std::string FailureOf(const std::function<void()>& call)
{
    // Only the framework's own exception type is turned into text. Another exception passes
    // through and fails the calling test.
    try {
        call();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "no failure";
}

// "kind/code/first/second" of each item of the object's own menu, in the order added.
inline std::vector<std::string> MenuItems(Diagram::CObject* object)
{
    std::vector<std::string> items;
    auto* menu = object->GetInterface<Diagram::IObjectContextMenu>();
    // An object without the menu interface gives the same empty list as an object with an empty
    // menu.
    if (menu == nullptr)
        return items;
    for (const Diagram::CContextMenuItem* item : menu->GetOwnMenu().GetChildren()) {
        // An item in group 1 with flags 33 and no alternative command reads 1/33/LocateObject/.
        // Two slashes in a row, as in 2/34//MultipleRemove, mean that the command name is empty
        // and only the alternative is set.
        items.push_back(std::to_string(item->GetGroup()) + "/" + std::to_string(item->GetFlags()) +
                        "/" + item->GetCommandName().toStdString() + "/" +
                        item->GetAlternativeCommandName().toStdString());
    }
    return items;
}

// The fake-metrics editor that also keeps the codes passed on to its view.
class CViewRecordingEditor : public DiagramTest::CFakeMetricsEditor
{
public:
    void ForwardToActiveWidget(int code) override { forwarded.push_back(code); }

    std::vector<int> forwarded;
};

// The progress lines traced to "status" while it lives.
class CStatusRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    // The message centre is shared by the whole process and is given this object by address, so
    // the recorder registers here and has to be disconnected before it dies.
    CStatusRecorder()
    {
        namespace MC = Quenta::MessageCenter;
        MC::CMessageCenter& center = MC::CMessageCenter::Instance();
        center.AddOutput(this, false, nullptr);
        MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        // Adding the output is followed by attaching it to the built-in template source and its
        // direct channel, the route on which the recorder listens.
        center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, builtIns.m_directChannel,
                                                *this);
    }
    ~CStatusRecorder() override
    {
        Quenta::MessageCenter::CMessageCenter::Instance().DisconnectMessageOutput(*this);
    }
    // A copy would have another address that was not registered, while its destructor would still
    // ask to disconnect it.
    CStatusRecorder(const CStatusRecorder&) = delete;
    CStatusRecorder& operator=(const CStatusRecorder&) = delete;

    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        // Messages without a channel parameter, or with one other than status, are dropped, so the
        // recorded lines hold nothing but progress texts.
        auto channel = message.parameters.find(WString(L"channel"));
        if (channel != message.parameters.end() &&
            String::ConvertToStdString(channel->second) == "status")
            lines.push_back(message.text.GetNarrowLenient().c_str());
    }

    std::vector<std::string> lines;
};

// The model database with one project (id 1, uid 100, "Shop") and a fresh diagram.
class CSerializerFixture : public ::testing::Test
{
protected:
    // Members are built in the order of their declaration: the context has to exist before its
    // entity manager is bound, and the manager before fixMissing takes it.
    CSerializerFixture()
        : context(Logic::ApplicationContextInMemoryModel, nullptr),
          manager(context.GetEntityManager()), model(new Diagram::ERD::CModel), fixMissing(manager)
    {
        DiagramTest::GuiApp();
        // The frameworks come before the configuration that refers to them, and AddProject in turn
        // relies on configuration 1.
        Run("INSERT INTO [MvcFramework](id, name) VALUES (1, 'symfony')");
        Run("INSERT INTO [OrmFramework](id, name) VALUES (1, 'doctrine')");
        Run("INSERT INTO [ProjectCfg](id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
    }
    // This runs while the editor and the context still exist, because members are destroyed after
    // the destructor's body.
    ~CSerializerFixture() override { model->RemoveHierarchy(); }

    void Run(const std::string& sql)
    {
        const std::string failure =
            FailureOf([&] { manager.GetConnection()->ExecuteNonQuery(Wide(sql).c_str()); });
        // A failed ASSERT leaves Run but not the test that called it; the statement is printed so
        // that the broken insert can be found. ASSERT also requires a function returning void.
        ASSERT_EQ("no failure", failure) << sql;
    }
    // Every row of the query, its values joined by "|"; NULL reads "(NULL)".
    std::vector<std::string> Rows(const std::string& sql)
    {
        Quenta::Database::CConnection& connection = *manager.GetConnection();
        std::vector<std::string> rows;
        // EXPECT is used because this function returns a value. The result is held by the
        // connection, so the loop copies the values out before another statement can run on it.
        EXPECT_TRUE(connection.ExecuteQuery(Wide(sql).c_str())) << sql;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row) {
            std::string text;
            for (unsigned int column = 0; column < connection.GetColumnCount(); ++column) {
                if (column > 0)
                    text += "|";
                text += String::ConvertToStdString(connection.GetValue(row, column));
            }
            rows.push_back(text);
        }
        return rows;
    }
    void AddProject(const std::string& extents = "NULL, NULL, NULL, NULL")
    {
        // The extents go into the statement as written, in the order left, top, right, bottom, so
        // a test can pass NULL for a single one. The row starts out dirty.
        Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
            "projectCfg_id, visSizeX, visSizeY, visSizeX2, visSizeY2) VALUES (1, 'Shop', 100, "
            "'p-1', 1, 0, 1, " +
            extents + ")");
    }

    // Builds the serializer's own query and runs it at once. The defaults ask for project 1 with
    // clean rows included; an unknown project id gives a result without rows.
    Quenta::Orm::XArrayResult Load(Logic::CDiagramSerializerObjectBase& serializer,
                                   bool bDirtyOnly = false, long projectId = 1)
    {
        Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
        serializer.BuildLoadQuery(builder, projectId, bDirtyOnly);
        return builder.CreateQuery().ExecuteQuery();
    }
    // Loads and fills as the loader does; the rearrangement flag is kept in bRearrange.
    void Fill(Logic::CDiagramSerializerObjectBase& serializer, bool bDirtyOnly = false)
    {
        Quenta::Orm::XArrayResult result = Load(serializer, bDirtyOnly);
        // Model, initter, flag and missing values belong to the fixture, so successive fills build
        // on each other. Parents have to be filled before the objects inside them.
        serializer.FillDiagram(*model, result, initter, bRearrange, fixMissing);
    }
    void Arrange(Logic::CDiagramSerializerObjectBase& serializer)
    {
        // The arranger gets a fresh load of the rows, clean ones included, together with the model
        // filled before.
        Quenta::Orm::XArrayResult result = Load(serializer, false);
        serializer.FillAutoArranger(*model, result, areas);
    }
    // The result is null both when the uid is not in the diagram and when the object found has
    // another type.
    template <class T> T* Find(int uid) { return dynamic_cast<T*>(model->FindObjectById(uid)); }
    // Text is measured with the fake metrics: 6 units a character, 12 high.
    void AttachEditor() { model->AttachEditor(&editor); }
    Quenta::Orm::COrmObjectSingleContainer ModelObject(const char* ormType, int uid)
    {
        // The object comes through the entity manager, so a change to it reaches Rows only after a
        // flush.
        return OrmModel::FetchRepository<OrmModel::CProjectRepository>(manager).GetObjectByUid(
            ormType, uid);
    }

    Logic::CApplicationContext context;
    Quenta::Orm::IOrmEntityManager& manager;
    CViewRecordingEditor editor;
    // A plain pointer: the destructor takes the model down with RemoveHierarchy, and no smart
    // pointer holds it.
    Diagram::ERD::CModel* model;
    Logic::stDiagramLoaderGroupInitter initter;
    Logic::CDiagramSerializerFixMissingValues fixMissing;
    Area::CAreaManager areas;
    bool bRearrange = false;
};

} // namespace DiagramSerializerTest
