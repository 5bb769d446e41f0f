// The project-file reader tests' fixture: the model database with one configuration, project
// and module files written in a private folder, the progress lines, and a text dump of the model
// tables (sorted rows with names in place of keys).
#pragma once

#include "../configurationtestsupport.h"

#include <support/queryrows.h>

#include <Logic/configurationTolvi/applicationcontext.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LoaderTest
{

using ConfigurationTest::Message;
using ConfigurationTest::Narrow;
using ConfigurationTest::Wide;

typedef String::CSmartString<wchar_t> WString;

// The progress lines sent to "status" and "operation" while it lives, as "channel: text".
class CProgressRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    // Registers this object with the process-wide message center, first as an output and then on
    // the direct channel of the template source. The center is handed this very object, so the
    // recorder has to stay in place until its destructor disconnects it.
    CProgressRecorder()
    {
        namespace MC = Quenta::MessageCenter;
        MC::CMessageCenter& center = MC::CMessageCenter::Instance();
        MC::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        center.AddOutput(this, false, nullptr);
        center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, builtIns.m_directChannel,
                                                *this);
    }
    // Disconnects in the destructor body, which runs before the members are destroyed, so lines
    // still exists for as long as messages can arrive.
    ~CProgressRecorder() override
    {
        Quenta::MessageCenter::CMessageCenter::Instance().DisconnectMessageOutput(*this);
    }
    // Stores each message that reaches this output and does no filtering by channel name itself. A
    // message with channel status and text Done is kept as "status: Done".
    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        auto channel = message.parameters.find(WString(L"channel"));
        // A message without a channel parameter is kept under "?", so it still shows in lines
        // instead of being lost.
        const std::string name =
            channel != message.parameters.end() ? Narrow(channel->second) : std::string("?");
        lines.push_back(name + ": " + message.text.GetNarrowLenient().c_str());
    }
    // Compares the whole line, channel prefix included, so a text alone does not match.
    bool Has(const std::string& line) const
    {
        for (const std::string& text : lines) {
            if (text == line)
                return true;
        }
        return false;
    }
    // Counts exact matches, which lets a test tell a line sent once from one that was repeated.
    int Count(const std::string& line) const
    {
        int count = 0;
        for (const std::string& text : lines)
            count += text == line ? 1 : 0;
        return count;
    }

    // Kept in order of arrival, so tests can check the sequence as well.
    std::vector<std::string> lines;
};

// Every row of the query, values joined by "|"; SQL NULL reads "(NULL)".
inline std::vector<std::string> QueryRows(Quenta::Orm::IOrmEntityManager& manager,
                                          const std::string& sql)
{
    // The query runs on the manager's connection and reads the tables themselves, not the objects
    // that the manager holds.
    return TolviTest::QueryRows(*manager.GetConnection(), sql);
}

// The title is written even if the query returns nothing, so an empty table reads "Region:" and a
// whole dump has the same sections each time. Rows are indented by two spaces.
inline std::string DumpTable(Quenta::Orm::IOrmEntityManager& manager, const std::string& title,
                             const std::string& sql)
    {
        std::string text = title + ":\n";
        for (const std::string& row : QueryRows(manager, sql))
            text += "  " + row + "\n";
        return text;
    }

    // The model tables as sorted text, keys shown by the names they lead to.
inline std::string DumpModel(Quenta::Orm::IOrmEntityManager& manager)
    {
        // The order of the sections below and of the columns in each query is part of the text
        // that tests compare with, so a change to either alters every expected dump. Each query
        // sorts by names, because keys depend on the order of insertion.
        std::string text;
        text += DumpTable(manager, "Module", "SELECT m.name, m.description, m.externalStoragePath, "
                                "m.importExportPath FROM [Module] m ORDER BY m.name");
        // The module is joined strictly and the region loosely: an entity outside any region is
        // still listed, with (NULL) as its region.
        text += DumpTable(manager, "Entity", "SELECT m.name || '.' || e.name, e.description, e.innerLoadOrder, "
                                "r.caption FROM [Entity] e JOIN [Module] m ON e.module_id = m.id "
                                "LEFT JOIN [Region] r ON e.region_id = r.id "
                                "ORDER BY m.name, e.name");
        text += DumpTable(manager, "Field", "SELECT e.name || '.' || f.name, f.description, f.type, "
                               "f.containerType, f.size, f.scale, f.required, f.[unique], "
                               "f.primaryKey, f.[autoIncrement], f.defaultValue, f.enumValues "
                               "FROM [Field] f JOIN [Entity] e ON f.entity_id = e.id "
                               "ORDER BY e.name, f.name");
        // The fields are gathered in a subquery, so an index without fields keeps its row and
        // shows (NULL) as its list. Index and unique are SQL keywords and need the brackets.
        text += DumpTable(manager, "Index", "SELECT e.name || '.' || i.name, i.description, i.[unique], "
                               "(SELECT group_concat(f.name, ',') FROM [IndexField] x JOIN [Field] "
                               "f ON x.field_id = f.id WHERE x.index_id = i.id) FROM [Index] i "
                               "JOIN [Entity] e ON i.entity_id = e.id ORDER BY e.name, i.name");
        // Starts from the base side and gives one row for each child. A base with two children
        // appears twice, and one without children appears once with (NULL) as the derived name.
        text += DumpTable(manager, "Inheritance",
                      "SELECT b.name, d.name, p.discriminatorValueBase, t.name, df.name, "
                      "c.discriminatorValue, c.caption FROM [InheritanceParent] p "
                      "JOIN [Entity] b ON p.baseEntity_id = b.id "
                      "LEFT JOIN [InheritanceChild] c ON c.inheritanceParent_id = p.id "
                      "LEFT JOIN [Entity] d ON c.childEntity_id = d.id "
                      "LEFT JOIN [InheritanceType] t ON p.inheritanceType_id = t.id "
                      "LEFT JOIN [Field] df ON p.discriminatorField_id = df.id "
                      "ORDER BY b.name, d.name");
        // Joins the table to itself: r is the region and o the one around it, so the third column
        // is (NULL) for a top-level region.
        text += DumpTable(manager, "Region", "SELECT m.name, r.caption, o.caption, r.description FROM [Region] "
                                "r JOIN [Module] m ON r.module_id = m.id LEFT JOIN [Region] o ON "
                                "r.region_id = o.id ORDER BY m.name, r.caption");
        text += DumpTable(manager, "Comment", "SELECT m.name, c.caption, r.caption, c.description FROM "
                                 "[Comment] c JOIN [Module] m ON c.module_id = m.id LEFT JOIN "
                                 "[Region] r ON c.region_id = r.id ORDER BY m.name, c.caption");
        // Field pairs are written as from=to and joined by commas within one column. ORDER BY 1
        // sorts by the combined "from->to" text.
        text += DumpTable(manager, "Association",
                      "SELECT fe.name || '->' || te.name, a.caption, a.ownerAlias, a.inverseAlias, "
                      "(SELECT group_concat(ff.name || '=' || tf.name, ',') FROM "
                      "[AssociationField] x JOIN [Field] ff ON x.fromField_id = ff.id JOIN [Field] "
                      "tf ON x.toField_id = tf.id WHERE x.association_id = a.id) FROM "
                      "[Association] a JOIN [Entity] fe ON a.fromEntity_id = fe.id JOIN [Entity] "
                      "te ON a.toEntity_id = te.id ORDER BY 1");
        // Gives one row for each side of the association. The loose joins keep an association that
        // has no sides yet, and sorting by join entity, destination and owning flag fixes the
        // order when both sides lead to the same entity.
        text += DumpTable(manager, "ManyToMany",
                      "SELECT j.name, d.name, s.isOwningSide, s.alias, (SELECT "
                      "group_concat(ff.name || '=' || tf.name, ',') FROM "
                      "[ManyToManyAssociationField] x JOIN [Field] ff ON x.fromField_id = ff.id "
                      "JOIN [Field] tf ON x.toField_id = tf.id WHERE "
                      "x.manyToManyAssociationEntity_id = s.id) FROM [ManyToManyAssociation] a "
                      "JOIN [Entity] j ON a.manyToManyEntity_id = j.id LEFT JOIN "
                      "[ManyToManyAssociationEntity] s ON s.manyToManyAssociation_id = a.id LEFT "
                      "JOIN [Entity] d ON s.destinationEntity_id = d.id ORDER BY 1, 2, 3");
        return text;
    }

// The model database with a stored configuration; projects are made on demand.
class CLoaderModel
{
public:
    // Works on an in-memory model, so nothing is left behind between tests. The configuration is
    // linked to both frameworks before the one Flush writes all three, which gives every project
    // made later a stored configuration to refer to.
    CLoaderModel() : m_context(Logic::ApplicationContextInMemoryModel, nullptr)
    {
        mvc.CreateIfEmpty()->SetName(WString(L"symfony"));
        orm.CreateIfEmpty()->SetName(WString(L"doctrine"));
        cfg.CreateIfEmpty()->SetMvc(mvc);
        cfg->SetOrm(orm);
        Manager().Attach(mvc.Get());
        Manager().Attach(orm.Get());
        Manager().Attach(cfg.Get());
        Manager().Flush();
    }

    Quenta::Orm::IOrmEntityManager& Manager() { return m_context.GetEntityManager(); }

    // A new project of the configuration, not yet attached.
    OrmModel::TSingle<OrmModel::CProject> NewProject(const std::string& fullFileName = "")
    {
        // The file name is set only when one is given, so a project made without it has no value
        // there instead of an empty text.
        OrmModel::TSingle<OrmModel::CProject> project;
        project.CreateIfEmpty()->SetProjectCfg(cfg);
        if (!fullFileName.empty())
            project->SetFullFileName(WString(Wide(fullFileName).c_str()));
        return project;
    }

    // For statements that return no rows; Rows() is the way to read.
    void Exec(const std::string& sql)
    {
        Manager().GetConnection()->ExecuteNonQuery(Wide(sql).c_str(), nullptr);
    }

    // Every row of the query, values joined by "|"; SQL NULL reads "(NULL)".
    std::vector<std::string> Rows(const std::string& sql) { return QueryRows(Manager(), sql); }

    // The model tables as sorted text, keys shown by the names they lead to.
    std::string Dump() { return DumpModel(Manager()); }

    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg;

private:
    // Declared after the three handles, so it is built last and destroyed first, while mvc, orm
    // and cfg still exist.
    Logic::CApplicationContext m_context;
};

// A document parsed from text, whose root element a reader gets.
struct stDocument {
    explicit stDocument(const std::string& xml)
    {
        // A parse error is reported with the XML text but does not end the test. The fatal ASSERT
        // form returns from its function and cannot be used in a constructor.
        EXPECT_TRUE(document.LoadFromString(WString(Wide(xml).c_str()), L"test.xml")) << xml;
    }
    boost::shared_ptr<Quenta::CXmlElement> Root() { return document.GetRootElement(); }
    Quenta::CXmlManipulator document;
};

// The message of the exception the call throws, or "no failure".
template <class TCall> std::string FailureOf(TCall call)
{
    // Catches only the library's own exception type; anything else passes through and fails the
    // test. A call that throws nothing yields "no failure", so a comparison with an expected
    // message then fails with readable text.
    try {
        call();
    } catch (const Quenta::exception& e) {
        return Message(e);
    }
    return "no failure";
}

// Loads the project document text into a new project of the model through a preloader that
// takes the document over, and flushes.
inline OrmModel::TSingle<OrmModel::CProject>
LoadDocument(CLoaderModel& model, const std::string& xml,
             const std::string& projectFile = "/projects/shop.tabula2")
{
    // Bad XML only marks the test as failed here, and the load still goes on. Exceptions from the
    // preloader or the loader are not caught, which is what lets FailureOf wrap this call.
    stDocument source(xml);
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadDocument(source.document, false);
    // Each call makes another project, so loading twice into one model adds a second project
    // instead of updating the first.
    OrmModel::TSingle<OrmModel::CProject> project = model.NewProject(projectFile);
    // Mode 0 is the one that reuses stored objects of the same name.
    XmlSerialization::CProjectLoader loader(model.Manager(), 0);
    loader.LoadProject(preloader, project, true);
    // Returned so that callers can go on from the loaded objects, as stStoredProject does to reach
    // its module.
    return project;
}

} // namespace LoaderTest
