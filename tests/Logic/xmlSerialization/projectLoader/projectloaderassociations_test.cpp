/*
 * Checks how the project loader turns association and many-to-many elements into rows, including
 * the entities, fields and owning flags that a document leaves out. Documents are built from
 * module fragments by Project and loaded through LoadDocument, while single elements go straight
 * to a TLoader. Results are read as SQL rows or as the association part of the model's dump.
 * Tables of cases create a new model on every pass, because their queries read whole tables and
 * rows of an earlier case would mix in.
 */
#include "projectloadertestsupport.h"

#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectloadermanytomany.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

using namespace LoaderTest;

namespace
{

typedef XmlSerialization::CProjectLoader TLoader;

std::string Project(const std::string& modules)
{
    return "<tabula name='p'>" + modules + "</tabula>";
}

// Cuts the dump from the association heading to its end, so the many-to-many section that follows
// is included. The heading must be present: find would otherwise return npos, and substr would
// throw std::out_of_range.
std::string Associations(CLoaderModel& model)
{
    std::string text = model.Dump();
    const size_t start = text.find("Association:\n");
    return text.substr(start);
}

} // namespace

// The association stands between two many-to-many elements. Reading in plain document order would
// create Link1 first; the expected ids start with Order and Customer, which shows that
// associations are handled in a pass before the many-to-many elements.
TEST(CProjectLoaderAssociations, AModuleReadsItsAssociationsBeforeItsManyToMany)
{
    CLoaderModel model;
    LoadDocument(model, Project("<module name='Main'>"
                                "<many-to-many mn-entity='Link1'><many-to-many-entity name='X'/>"
                                "<many-to-many-entity name='Y'/></many-to-many>"
                                "<association from='Order' to='Customer'/>"
                                "<many-to-many mn-entity='Link2'><many-to-many-entity name='X'/>"
                                "<many-to-many-entity name='Y'/></many-to-many></module>"));
    // Entities named nowhere else are made in reading order.
    EXPECT_EQ((std::vector<std::string>{"Order", "Customer", "Link1", "X", "Y", "Link2"}),
              model.Rows("SELECT name FROM Entity ORDER BY id"));
    // Entities made on the way belong to the module whose element named them. X and Y are named by
    // both links but stored once, so there are six rows, not eight.
    EXPECT_EQ((std::vector<std::string>{"Main|Customer", "Main|Link1", "Main|Link2", "Main|Order",
                                        "Main|X", "Main|Y"}),
              model.Rows("SELECT m.name, e.name FROM Entity e JOIN Module m ON e.module_id = m.id "
                         "ORDER BY e.name"));
}

TEST(CProjectLoaderAssociations, AssociationsNestedInEntitiesReadLikeModuleLevelOnes)
{
    CLoaderModel model;
    // Saved files nest both kinds in the entity they start at; imports put them in the module.
    LoadDocument(model,
                 Project("<module name='Main'>"
                         "<entity name='User'><field name='id' primary='true'/>"
                         "<field name='group_id'/>"
                         "<association from='User' to='Group' caption='saved'>"
                         "<association-field from='group_id' to='id'/></association></entity>"
                         "<entity name='Group'><field name='id' primary='true'/></entity>"
                         "<entity name='UserGroup'><field name='u'/><field name='g'/>"
                         "<many-to-many mn-entity='UserGroup'>"
                         "<many-to-many-entity name='User' owning-side='true'>"
                         "<many-to-many-field from='u' to='id'/></many-to-many-entity>"
                         "<many-to-many-entity name='Group' owning-side='false'>"
                         "<many-to-many-field from='g' to='id'/></many-to-many-entity>"
                         "</many-to-many></entity>"
                         "<association from='Group' to='User' caption='imported'>"
                         "<association-field from='owner_id' to='id'/></association>"
                         "<many-to-many mn-entity='Member'><many-to-many-entity name='User'/>"
                         "<many-to-many-entity name='Group'/></many-to-many>"
                         "</module>"));
    // Nested and module-level elements end up in the same form, told apart here by caption and
    // link entity. Group had no owner_id field and Member was not declared, so those were created
    // as well. Member's sides also state no owner: the first one, User, gets flag 1 and Group gets
    // 0.
    EXPECT_EQ(
        "Association:\n  Group->User|imported|(NULL)|(NULL)|owner_id=id\n"
        "  User->Group|saved|(NULL)|(NULL)|group_id=id\n"
        "ManyToMany:\n  Member|Group|0|(NULL)|Group_id=id\n  Member|User|1|(NULL)|User_id=id\n"
        "  UserGroup|Group|0|(NULL)|g=id\n  UserGroup|User|1|(NULL)|u=id\n",
        Associations(model));
}

// Order in module A refers to Customer, which is declared in B. Associations must therefore wait
// until the entities of all modules are read; otherwise Customer would be created in A, without
// the key that the empty association-field needs.
TEST(CProjectLoaderAssociations, AnAssociationReachesAnEntityOfALaterModule)
{
    CLoaderModel model;
    LoadDocument(model, Project("<module name='A'><entity name='Order'><field name='customer_id'/>"
                                "</entity><association from='Order' to='Customer'>"
                                "<association-field/></association></module>"
                                "<module name='B'><entity name='Customer'>"
                                "<field name='id' primary='true'/></entity></module>"));
    EXPECT_EQ("Association:\n  Order->Customer|(NULL)|(NULL)|(NULL)|customer_id=id\nManyToMany:\n",
              Associations(model));
    // Customer appears once and under B, so the reference from A did not make a second one.
    EXPECT_EQ((std::vector<std::string>{"A|Order", "B|Customer"}),
              model.Rows("SELECT m.name, e.name FROM Entity e JOIN Module m ON e.module_id = m.id "
                         "ORDER BY m.name"));
}

TEST(CProjectLoaderAssociations, MissingFieldNamesAreCompletedFromNamesAndKeys)
{
    // The cases show how a missing `from` is found. The candidates are the destination's name and
    // two snake-case forms of it, each followed by the key name. The two forms differ only on runs
    // of capitals: URLAlias gives urlalias_id and u_r_l_alias_id, and the former wins if both
    // fields exist. The suffix is "id" unless `to` is written, so to='code' looks for
    // user_group_code. A missing `to` becomes the destination's only key, and two keys are an
    // error.
    struct stCase {
        const char* destination; // its name and its fields
        const char* source;      // the from entity's fields
        const char* field;       // the association-field's attributes
        const char* expected;    // from=to, or the failure
    } cases[] = {
        {"<entity name='UserGroup'><field name='id' primary='1'/></entity>",
         "<field name='UserGroup_id'/>", "", "UserGroup_id=id"},
        {"<entity name='UserGroup'><field name='id' primary='1'/></entity>",
         "<field name='user_group_id'/>", "", "user_group_id=id"},
        {"<entity name='URLAlias'><field name='id' primary='1'/></entity>",
         "<field name='urlalias_id'/><field name='u_r_l_alias_id'/>", "", "urlalias_id=id"},
        {"<entity name='URLAlias'><field name='id' primary='1'/></entity>",
         "<field name='u_r_l_alias_id'/>", "", "u_r_l_alias_id=id"},
        // The key of the destination named otherwise: the candidates still use "id".
        {"<entity name='UserGroup'><field name='code' primary='1'/></entity>",
         "<field name='user_group_id'/>", "", "user_group_id=code"},
        {"<entity name='UserGroup'><field name='code' primary='1'/></entity>",
         "<field name='user_group_code'/>", "to='code'", "user_group_code=code"},
        {"<entity name='UserGroup'><field name='code' primary='1'/></entity>", "", "from='gid'",
         "gid=code"},
        {"<entity name='UserGroup'/>", "<field name='user_group_id'/>", "", "user_group_id=id"},
        {"<entity name='UserGroup'><field name='a' primary='1'/><field name='b' primary='1'/>"
         "</entity>",
         "<field name='user_group_id'/>", "",
         "Association from [Owner] to [UserGroup] doesn't have filled `to` field but "
         "destination entity has more than one PK"},
        {"<entity name='UserGroup'><field name='id' primary='1'/></entity>", "<field name='x'/>",
         "",
         "In association from [Owner] to [UserGroup] is missing `from` field. Following "
         "automatic fields not found [UserGroup_id,user_group_id,user_group_id]"},
    };
    for (const stCase& test : cases) {
        CLoaderModel model;
        // The destination's name is not part of the case table. It is recognized from the entity
        // text, so a case with a third name would need this expression extended.
        const std::string document = Project(
            std::string("<module name='Main'>") + test.destination + "<entity name='Owner'>" +
            test.source + "</entity>" + "<association from='Owner' to='" +
            (std::string(test.destination).find("URLAlias") != std::string::npos ? "URLAlias"
                                                                                 : "UserGroup") +
            "'><association-field " + test.field + "/></association></module>");
        // FailureOf returns the failure's message, or "no failure" if nothing was thrown. Error
        // cases and successful ones can thus share a single expected column.
        std::string result = FailureOf([&] { LoadDocument(model, document); });
        if (result == "no failure") {
            const std::vector<std::string> rows =
                model.Rows("SELECT ff.name || '=' || tf.name FROM AssociationField x JOIN Field ff "
                           "ON x.fromField_id = ff.id JOIN Field tf ON x.toField_id = tf.id");
            // An association without a field row is reported as "none", which also avoids indexing
            // an empty result.
            result = rows.empty() ? "none" : rows[0];
        }
        EXPECT_EQ(test.expected, result)
            << test.destination << " " << test.source << " " << test.field;
    }
}

// Tag declares no key, so an id field is created on it for the association to refer to. On the
// other side tag_id is found among Post's existing fields and reused, which is why Post still has
// one field.
TEST(CProjectLoaderAssociations, ADestinationWithoutKeyGetsAnIdFieldFromTheTemplate)
{
    CLoaderModel model;
    LoadDocument(model, Project("<module name='Main'><entity name='Tag'/>"
                                "<entity name='Post'><field name='tag_id'/></entity>"
                                "<association from='Post' to='Tag'><association-field/>"
                                "</association></module>"));
    EXPECT_EQ((std::vector<std::string>{"Post|tag_id", "Tag|id"}),
              model.Rows("SELECT e.name, f.name FROM Field f JOIN Entity e ON f.entity_id = e.id "
                         "ORDER BY e.name"));
    EXPECT_EQ("Association:\n  Post->Tag|(NULL)|(NULL)|(NULL)|tag_id=id\nManyToMany:\n",
              Associations(model));
}

// A child of single-table inheritance keeps its rows in its root's table: the fields its
// associations refer to are looked for up to that root, through parents that name no type; a
// child of any other kind of inheritance has a table, and a key, of its own.
TEST(CProjectLoaderAssociations, ASingleTableChildsAssociationsReferToItsRootsFields)
{
    // A chain of three: GallerySlot derives from ImageSlot, which derives from Slot. Only Slot
    // states the inheritance type; ImageSlot is itself a parent but names none, so the search has
    // to pass through it. Its field 'code' gives the chain a column that does not belong to the
    // root.
    const std::string slots = "<entity name='Slot'><field name='id' primary='true'/>"
                              "<inheritance-parent type='column_aggregation'/></entity>"
                              "<entity name='ImageSlot'><field name='path'/>"
                              "<field name='code' unique='true'/><inheritance-parent/>"
                              "<inheritance-child derived-from='Slot'/></entity>"
                              "<entity name='GallerySlot'>"
                              "<inheritance-child derived-from='ImageSlot'/></entity>";
    const std::string caption = "<entity name='Caption'><field name='slot_id'/></entity>";
    // The list of all fields matters as much as the referenced one, because a wrong search would
    // create an extra id on a child. With to='id' on GallerySlot the search climbs to Slot.id and
    // adds nothing. If Slot has no key, the new id goes to Slot, not to ImageSlot. The joined case
    // is the opposite: Car gets an id of its own although Vehicle has one. For the many-to-many,
    // the link field is named after the child, GallerySlot_id, but refers to Slot.id.
    struct stCase {
        const char* what;
        std::string modules;
        const char* expected; // the referenced field, then every entity's fields
    } cases[] = {
        {"two levels up",
         "<module name='M'>" + slots + caption +
             "<association from='Caption' to='GallerySlot'>"
             "<association-field from='slot_id' to='id'/></association></module>",
         "Slot.id|Caption.slot_id,ImageSlot.code,ImageSlot.path,Slot.id"},
        {"no key named",
         "<module name='M'>" + slots + caption +
             "<association from='Caption' to='ImageSlot'>"
             "<association-field from='slot_id'/></association></module>",
         "Slot.id|Caption.slot_id,ImageSlot.code,ImageSlot.path,Slot.id"},
        {"the child's own column",
         "<module name='M'>" + slots + caption +
             "<association from='Caption' to='GallerySlot'>"
             "<association-field from='slot_id' to='code'/>"
             "</association></module>",
         "ImageSlot.code|Caption.slot_id,ImageSlot.code,ImageSlot.path,Slot.id"},
        {"the root in a later module",
         "<module name='A'>" + caption +
             "<association from='Caption' to='GallerySlot'>"
             "<association-field from='slot_id' to='id'/></association></module>"
             "<module name='B'>" +
             slots + "</module>",
         "Slot.id|Caption.slot_id,ImageSlot.code,ImageSlot.path,Slot.id"},
        {"a root without a key",
         "<module name='M'><entity name='Slot'><inheritance-parent type='SINGLE_TABLE'/>"
         "</entity><entity name='ImageSlot'><inheritance-child derived-from='Slot'/></entity>" +
             caption +
             "<association from='Caption' to='ImageSlot'><association-field from='slot_id'/>"
             "</association></module>",
         "Slot.id|Caption.slot_id,Slot.id"},
        {"joined",
         "<module name='M'><entity name='Vehicle'><field name='id' primary='true'/>"
         "<inheritance-parent type='JOINED'/></entity><entity name='Car'>"
         "<inheritance-child derived-from='Vehicle'/></entity>"
         "<entity name='Trip'><field name='car_id'/></entity>"
         "<association from='Trip' to='Car'><association-field from='car_id' to='id'/>"
         "</association></module>",
         "Car.id|Car.id,Trip.car_id,Vehicle.id"},
        {"a side without fields",
         "<module name='M'>" + slots +
             "<entity name='Album'><field name='id' primary='true'/>"
             "</entity><many-to-many mn-entity='AlbumSlot'>"
             "<many-to-many-entity name='Album'/>"
             "<many-to-many-entity name='GallerySlot'/></many-to-many>"
             "</module>",
         "Album.id,Slot.id|Album.id,AlbumSlot.Album_id,AlbumSlot.GallerySlot_id,ImageSlot.code,"
         "ImageSlot.path,Slot.id"},
    };
    for (const stCase& test : cases) {
        CLoaderModel model;
        const std::string result = FailureOf([&] { LoadDocument(model, Project(test.modules)); });
        // A fatal check: after a failed load the rows would say nothing about the search, so the
        // test stops with the case's name.
        ASSERT_EQ("no failure", result) << test.what;
        // Folds the rows of a query into one comma-separated text, so that a whole table fits into
        // the expected string.
        auto joined = [&](const std::string& sql) {
            std::string text;
            for (const std::string& row : model.Rows(sql))
                text += (text.empty() ? "" : ",") + row;
            return text;
        };
        // Targets are collected from associations and many-to-many sides alike, which lets one
        // query serve both kinds of case. The many-to-many case yields two of them, Album.id and
        // Slot.id.
        const std::string referenced =
            joined("SELECT e.name || '.' || f.name FROM (SELECT toField_id AS id FROM "
                   "AssociationField UNION ALL SELECT toField_id FROM ManyToManyAssociationField) "
                   "x JOIN Field f ON f.id = x.id JOIN Entity e ON e.id = f.entity_id ORDER BY "
                   "e.name");
        const std::string fields = joined("SELECT e.name || '.' || f.name FROM Field f JOIN "
                                          "Entity e ON e.id = f.entity_id ORDER BY e.name, f.name");
        EXPECT_EQ(test.expected, referenced + "|" + fields) << test.what;
    }
}

// A new association needs both ends, while one found by uid already has them, so its element may
// leave them out.
TEST(CProjectLoaderAssociations, FromAndToAreRequiredUnlessFoundByUid)
{
    {
        // The inner block ends this model before the next one is created, so the failed load
        // leaves nothing for the second half to trip over.
        CLoaderModel model;
        EXPECT_EQ("Association from [Order] to [(NULL)] doesn't have filled from/to entity",
                  FailureOf([&] {
                      LoadDocument(model, Project("<module name='M'><association from='Order'/>"
                                                  "</module>"));
                  }));
    }
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project = LoadDocument(
        model, Project("<module name='M'><association from='Order' to='Customer' caption='c'/>"
                       "</module>"));
    // There is exactly one association, so the first row is the one to update.
    const std::string uid = model.Rows("SELECT uid FROM Association")[0];
    TLoader loader(model.Manager(), 0);
    // The element mixes attributes that an update takes over with parts that it ignores: the
    // caption is emptied and the owner alias set, but the new destination and the
    // association-field have no effect.
    stDocument update("<association uid='" + uid +
                      "' to='Other' caption='' "
                      "owner-alias='orders'><association-field from='x' to='y'/></association>");
    OrmModel::TSingle<OrmModel::CModule> module = project->GetModules(false).Get(0);
    loader.LoadObjectByType(update.Root(), Quenta::Orm::COrmObjectSingleContainer(module), true);
    // The ends are still Order and Customer, the caption is now empty rather than null, and the
    // last column shows that no field pair was added.
    EXPECT_EQ("Association:\n  Order->Customer||orders|(NULL)|(NULL)\nManyToMany:\n",
              Associations(model));
    // "Other" was not created either: the ignored `to` attribute leaves no stray entity behind.
    EXPECT_EQ((std::vector<std::string>{"Customer", "Order"}),
              model.Rows("SELECT name FROM Entity ORDER BY name"));
}

// Elements with the same mn-entity are merged into the first one, side by side. User has no fields
// there, so its side is taken from the duplicate together with the alias "members". Group already
// has the field g, so it keeps its own side and gains neither h nor the alias. The duplicate's
// caption and its side Extra are lost.
TEST(CProjectLoaderAssociations, DuplicateManyToManyElementsAreMergedByTheirMnEntity)
{
    stDocument source(
        "<tabula><module name='M'>"
        "<many-to-many mn-entity='UserGroup'><many-to-many-entity name='User'/>"
        "<many-to-many-entity name='Group'><many-to-many-field from='g' to='id'/>"
        "</many-to-many-entity></many-to-many>"
        "<many-to-many mn-entity='UserGroup' caption='dropped'>"
        "<many-to-many-entity name='User' alias='members'><many-to-many-field from='u' to='id'/>"
        "</many-to-many-entity>"
        "<many-to-many-entity name='Group' alias='groups'><many-to-many-field from='h' to='id'/>"
        "</many-to-many-entity><many-to-many-entity name='Extra'/></many-to-many>"
        "<many-to-many><many-to-many-entity name='A'/><many-to-many-entity "
        "name='B'/></many-to-many>"
        "<many-to-many><many-to-many-entity name='C'/><many-to-many-entity "
        "name='D'/></many-to-many>"
        "</module></tabula>");
    CLoaderModel model;
    TLoader loader(model.Manager(), 0);
    XmlSerialization::CProjectLoaderManyToMany manyToMany(loader);
    // This step works on the document alone, before any object exists, so the result is checked as
    // XML and not as rows. The two elements without mn-entity stay apart: a missing name does not
    // count as an equal one.
    manyToMany.PreLoadProcessing(source.document);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<tabula><module name=\"M\">"
              "<many-to-many mn-entity=\"UserGroup\"><many-to-many-entity name=\"User\" "
              "alias=\"members\"><many-to-many-field from=\"u\" to=\"id\"/></many-to-many-entity>"
              "<many-to-many-entity name=\"Group\"><many-to-many-field from=\"g\" to=\"id\"/>"
              "</many-to-many-entity></many-to-many>"
              "<many-to-many><many-to-many-entity name=\"A\"/><many-to-many-entity name=\"B\"/>"
              "</many-to-many><many-to-many><many-to-many-entity name=\"C\"/>"
              "<many-to-many-entity name=\"D\"/></many-to-many></module></tabula>\n",
              Narrow(source.document.SaveToString(true)));
}

TEST(CProjectLoaderAssociations, TheOwningSideIsChosenAndWrittenBack)
{
    // Only the first two sides take part. With three sides and no flags, X becomes the owner, Y
    // does not, and Z is neither stored nor written to. Explicit flags that agree are kept. The
    // text "yes" does not count as true, so Y is rewritten to "false". An element with a single
    // side yields no rows, and its attribute stays as it was.
    struct stCase {
        const char* sides;
        const char* expected; // the sides' owning flags and the texts written back
    } cases[] = {
        {"<many-to-many-entity name='X'/><many-to-many-entity name='Y'/><many-to-many-entity "
         "name='Z'/>",
         "X=1,Y=0|true,false,(NULL)"},
        {"<many-to-many-entity name='X' owning-side='false'/><many-to-many-entity name='Y' "
         "owning-side='true'/>",
         "X=0,Y=1|false,true"},
        {"<many-to-many-entity name='X' owning-side='true'/><many-to-many-entity name='Y' "
         "owning-side='yes'/>",
         "X=1,Y=0|true,false"},
        {"<many-to-many-entity name='X' owning-side='true'/>", "none|true"},
    };
    for (const stCase& test : cases) {
        CLoaderModel model;
        stDocument source(Project(std::string("<module name='M'><many-to-many mn-entity='J'>") +
                                  test.sides + "</many-to-many></module>"));
        // The preloader is created here and not left to LoadDocument, because the attributes
        // written back are read from its document after the load.
        XmlSerialization::CProjectPreloader preloader;
        preloader.PreloadDocument(source.document, false);
        OrmModel::TSingle<OrmModel::CProject> project = model.NewProject("/p/x.tabula2");
        TLoader loader(model.Manager(), 0);
        loader.LoadProject(preloader, project, true);
        std::string flags;
        for (const std::string& row :
             model.Rows("SELECT d.name || '=' || s.isOwningSide FROM ManyToManyAssociationEntity "
                        "s JOIN Entity d ON s.destinationEntity_id = d.id ORDER BY d.name"))
            flags += (flags.empty() ? "" : ",") + row;
        // Gathers the owning-side texts in document order, while the flags above are sorted by
        // entity name. A side without the attribute adds "(NULL)" to the list.
        std::string written;
        const boost::shared_ptr<Quenta::CXmlElement::ElementList> sides =
            preloader.GetDocument().SelectElements(L"//many-to-many-entity");
        for (const boost::shared_ptr<Quenta::CXmlElement>& side : *sides)
            written += (written.empty() ? "" : ",") + Narrow(side->GetAttribute(L"owning-side"));
        // An empty flag list reads "none", which keeps the case without stored sides visible in
        // the comparison.
        EXPECT_EQ(test.expected, (flags.empty() ? std::string("none") : flags) + "|" + written)
            << test.sides;
    }
}

// Group has two keys, so its side gets two fields. User's side finds the existing field Userid,
// the name and key joined without an underscore, and uses it instead of adding User_id.
TEST(CProjectLoaderAssociations, SidesWithoutFieldsGetOneForEachKeyOfTheirDestination)
{
    CLoaderModel model;
    LoadDocument(model,
                 Project("<module name='M'>"
                         "<entity name='User'><field name='id' primary='true' type='integer' "
                         "size='11'/></entity>"
                         "<entity name='Group'><field name='id' primary='true' type='bigint' "
                         "size='20'/><field name='code' primary='true' type='string' size='8'/>"
                         "</entity>"
                         "<entity name='Member'><field name='Userid'/></entity>"
                         "<many-to-many mn-entity='Member'><many-to-many-entity name='User'/>"
                         "<many-to-many-entity name='Group'/></many-to-many>"
                         "<many-to-many><many-to-many-entity name='App\\Model\\Tag'/>"
                         "<many-to-many-entity name='App\\Model\\Post'/></many-to-many>"
                         "</module>"));
    // Created fields copy the type and size of the key they refer to: bigint 20 for Group_id,
    // string 8 for Group_code. The reused Userid is not altered, so its type and size stay null
    // even though the key is an integer of size 11.
    EXPECT_EQ((std::vector<std::string>{"Group_code|string|8", "Group_id|bigint|20",
                                        "Userid|(NULL)|(NULL)"}),
              model.Rows("SELECT f.name, f.type, f.size FROM Field f JOIN Entity e ON "
                         "f.entity_id = e.id WHERE e.name = 'Member' ORDER BY f.name"));
    // Without mn-entity the link entity is named from the last parts of the two namespaced names,
    // Tag and Post, giving TagPost. Neither of those entities has a key, so their sides have no
    // fields.
    EXPECT_EQ("Association:\n"
              "ManyToMany:\n  Member|Group|0|(NULL)|Group_id=id,Group_code=code\n"
              "  Member|User|1|(NULL)|Userid=id\n"
              "  TagPost|App\\Model\\Post|0|(NULL)|(NULL)\n"
              "  TagPost|App\\Model\\Tag|1|(NULL)|(NULL)\n",
              Associations(model));
}

// Loads the elements one at a time, in the way a caller does who updates part of a project. Each
// kind needs its own parent: associations and many-to-many elements take the module, and a side
// takes the many-to-many it belongs to.
TEST(CProjectLoaderAssociations, SingleAssociationElementsLoadUnderTheirParents)
{
    CLoaderModel model;
    OrmModel::TSingle<OrmModel::CProject> project =
        LoadDocument(model, Project("<module name='M'><entity name='User'>"
                                    "<field name='id' primary='true'/></entity></module>"));
    OrmModel::TSingle<OrmModel::CModule> module = project->GetModules(false).Get(0);
    const Quenta::Orm::COrmObjectSingleContainer parent(module);
    TLoader loader(model.Manager(), 0);

    // Post is not declared anywhere; loading the association creates it in the parent module.
    stDocument association("<association from='Post' to='User'/>");
    OrmModel::TSingle<OrmModel::CAssociation> made(
        loader.LoadObjectByType(association.Root(), parent, true));
    ASSERT_TRUE(made);
    EXPECT_EQ("User", Narrow(made->GetToEntity(false)->GetName()));

    stDocument manyToMany("<many-to-many mn-entity='Likes'><many-to-many-entity name='User'/>"
                          "<many-to-many-entity name='Post'/></many-to-many>");
    OrmModel::TSingle<OrmModel::CManyToManyAssociation> likes(
        loader.LoadObjectByType(manyToMany.Root(), parent, true));
    ASSERT_TRUE(likes);
    EXPECT_EQ(2u, likes->GetManyToManyEntities(false).GetCount());

    // This side is added to the many-to-many made just before, so the handle returned by that load
    // is passed on as the parent.
    stDocument side("<many-to-many-entity name='Tag' alias='tags' owning-side='false'/>");
    OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> tags(
        loader.LoadObjectByType(side.Root(), Quenta::Orm::COrmObjectSingleContainer(likes), true));
    ASSERT_TRUE(tags);
    EXPECT_EQ("tags", Narrow(tags->GetAlias()));
    // Tag was named only by a side whose parent is a many-to-many, yet it is stored in M, the
    // module of that association.
    EXPECT_EQ((std::vector<std::string>{"M|Likes", "M|Post", "M|Tag", "M|User"}),
              model.Rows("SELECT m.name, e.name FROM Entity e JOIN Module m ON e.module_id = m.id "
                         "ORDER BY e.name"));

    // Without its many-to-many a side has no owner, and the load is refused before anything is
    // created for it.
    EXPECT_EQ("Invalid CProjectLoader usage. objManyToMany isn't initialized.", FailureOf([&] {
                  loader.LoadObjectByType(side.Root(), Quenta::Orm::COrmObjectSingleContainer(),
                                          false);
              }));
    // The specific loaders check the tag themselves. Calling one directly with the other kind of
    // element fails, so the check does not depend on going through LoadObjectByType.
    EXPECT_EQ("Invalid element [association] for many-to-many load",
              FailureOf([&] { loader.LoadManyToMany(association.Root(), module); }));
    EXPECT_EQ("Invalid element [many-to-many] for associations load",
              FailureOf([&] { loader.LoadAssociation(manyToMany.Root(), module); }));
}

// Runs one project that touches every table in the list below, to catch an object type that is
// saved without its dirty flag or stays queued after the load.
TEST(CProjectLoaderAssociations, AFullLoadWritesEveryRowDirtyAndLeavesNothingQueued)
{
    CLoaderModel model;
    // Every listed table needs a row from this document. The many-to-many fields come from User's
    // side alone, because User has a key and Post has none.
    LoadDocument(model,
                 Project("<module name='A' uuid='a'><entity name='User'>"
                         "<field name='id' primary='true'/><field name='kind'/>"
                         "<index name='byKind'><index-field name='kind'/></index>"
                         "<inheritance-parent discriminator-field='kind' type='SINGLE_TABLE'/>"
                         "</entity><entity name='Admin'><inheritance-child derived-from='User'/>"
                         "</entity><comment caption='note'/><region caption='R'>"
                         "<entity-ref name='Admin'/></region></module>"
                         "<module name='B'><entity name='Post'><field name='user_id'/></entity>"
                         "<association from='Post' to='User'><association-field/></association>"
                         "<many-to-many mn-entity='PostUser'><many-to-many-entity name='User'/>"
                         "<many-to-many-entity name='Post'/></many-to-many></module>"));
    EXPECT_TRUE(model.Manager().GetUnitOfWork()->IsEmpty());
    // Index is an SQL keyword, hence the brackets around that table name.
    for (const char* table :
         {"Project", "Module", "Entity", "Field", "[Index]", "IndexField", "InheritanceParent",
          "InheritanceChild", "Region", "Comment", "Association", "AssociationField",
          "ManyToManyAssociation", "ManyToManyAssociationEntity", "ManyToManyAssociationField"}) {
        // The comparison gives 1 for a dirty row, so the sum counts the dirty ones. A null flag
        // adds nothing and makes the sum fall short of the count.
        const std::vector<std::string> rows =
            model.Rows(std::string("SELECT count(*), sum(tmpDirtyFlag = 1) FROM ") + table);
        ASSERT_EQ(1u, rows.size()) << table;
        // Over an empty table count is 0 and sum is null. That is reported separately, since a
        // table without rows would prove nothing about the flag.
        EXPECT_NE("0|(NULL)", rows[0]) << table << " has no rows";
        const std::string count = rows[0].substr(0, rows[0].find('|'));
        // All rows are dirty when both numbers agree: the two modules must give "2|2".
        EXPECT_EQ(count + "|" + count, rows[0]) << table;
    }
}
