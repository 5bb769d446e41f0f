/*
 * Checks how associations, inheritance and many-to-many relations become lines of the ERD diagram,
 * and how changed line positions return to the database. A test writes rows with plain SQL, lets a
 * serializer fill the fixture's diagram, then finds the result by uid and compares ends, captions,
 * symbols and context menus. Tables have to be filled before lines, because a line looks up the
 * tables at its ends and fails when one is missing. For the way back, the line goes with its row's
 * model object to SaveDiagramObject, and a flush must follow before SQL can read the columns.
 */
#include "diagramserializertablefixture.h"

#include <Logic/diagramLogic/diagramserializerassociation.h>
#include <Logic/diagramLogic/diagramserializercomment.h>
#include <Logic/diagramLogic/diagramserializerfield.h>
#include <Logic/diagramLogic/diagramserializerinheritance.h>
#include <Logic/diagramLogic/diagramserializerlines.h>
#include <Logic/diagramLogic/diagramserializermanytomany.h>
#include <Logic/diagramLogic/diagramserializermanytomanyassociation.h>
#include <Logic/diagramLogic/diagramserializerproject.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/foreignkeysymbol.h>
#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>

#include <qnOrm/utility/statictypeof.h>

using namespace DiagramSerializerTest;
using Diagram::ERD::CForeignKey;
using Diagram::ERD::CInheritance;
using Diagram::ERD::CTable;
using Diagram::ERD::CTableChildManyToManyRelation;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

// The tables of the table fixture with their lines, and: association 2 from C to A without
// fields; association 3 from A to B whose from-field A.id is unique and required; association 4
// from B to C with the unique B.id as from-field twice. Inheritance child 1 (uid 801) from B to
// C. Junction entity J (id 4, uid 304) carries many-to-many association 1 (uid 701, caption
// "links") to A (link uid 711) and C (link uid 712).
class CLineSerializers : public CTableFixture
{
protected:
    // The base fixture's constructor has already run here, so these rows can refer to entities 1
    // to 3 (tables A, B and C) and to fields 1 and 8. They go in with tmpDirtyFlag 0; a test that
    // wants a row seen as changed sets the flag itself. Uids follow the ids, 600 + id for
    // associations and 710 + id for many-to-many links, and the tests calculate names from that.
    CLineSerializers()
    {
        Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id, "
            "visPositionX, visPositionY) VALUES (4, 'J', 304, 'e-4', 0, 1, 1, 700, 300)");
        // Association 2 gets a caption position with an X but no Y, and a complete centre.
        // Associations 3 and 4 get no positions at all, so the tests also cover lines that were
        // never placed.
        Run("INSERT INTO [Association](id, caption, uid, uuid, tmpDirtyFlag, fromEntity_id, "
            "toEntity_id, ownerProject_id, visCaption1PositionX, visCaption1PositionY, "
            "visCenterPositionX, visCenterPositionY) VALUES "
            "(2, NULL, 602, 'a-2', 0, 3, 1, 1, 15, NULL, 4, 5), "
            "(3, 'parent', 603, 'a-3', 0, 1, 2, 1, NULL, NULL, NULL, NULL), "
            "(4, 'twice', 604, 'a-4', 0, 2, 3, 1, NULL, NULL, NULL, NULL)");
        // Field 8 is A.id and field 1 is B.id. Association 2 gets no row here, which makes it the
        // case without fields.
        Run("INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, "
            "toField_id, ownerProject_id) VALUES (3, 613, 0, 3, 8, 1, 1), "
            "(4, 614, 0, 4, 1, 8, 1), (5, 615, 0, 4, 1, 8, 1)");
        Run("INSERT INTO [InheritanceParent](id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
            "ownerProject_id) VALUES (1, 851, 'ip-1', 0, 2, 1)");
        Run("INSERT INTO [InheritanceChild](id, caption, uid, uuid, tmpDirtyFlag, "
            "inheritanceParent_id, childEntity_id, ownerProject_id, visSplitted, "
            "visCenterPositionX, visCenterPositionY) VALUES "
            "(1, 'kind', 801, 'ic-1', 0, 1, 3, 1, 0, 7, 8)");
        Run("INSERT INTO [ManyToManyAssociation](id, caption, uid, uuid, tmpDirtyFlag, "
            "manyToManyEntity_id, ownerProject_id) VALUES (1, 'links', 701, 'mn-1', 0, 4, 1)");
        Run("INSERT INTO [ManyToManyAssociationEntity](id, isOwningSide, uid, uuid, tmpDirtyFlag, "
            "manyToManyAssociation_id, destinationEntity_id, ownerProject_id, "
            "visCaption1PositionX, visCaption1PositionY) VALUES "
            "(1, 1, 711, 'mne-1', 0, 1, 1, 1, 3, 4), (2, 0, 712, 'mne-2', 0, 1, 3, 1, NULL, NULL)");
    }
    // Gives the two end symbols as "source,target", so that one string comparison covers both. The
    // tests pair source 0 with a unique from-field and 2 with one that isn't, and target 1 with a
    // required from-field. A required, non-unique field therefore reads "2,1".
    static std::string Kinds(CForeignKey* line)
    {
        return std::to_string(line->GetSourceKindSymbol()->kind) + "," +
               std::to_string(line->GetTargetKindSymbol()->kind);
    }
    // The cast drops the fraction towards zero, as saving does: -3.9 becomes -3, and -0.5 becomes
    // 0 without a sign. An undefined position gets a word of its own, so it can't be mistaken for
    // 0,0.
    static std::string Text(const Diagram::CPosition& p)
    {
        return p.IsUndefined() ? "undefined"
                               : std::to_string(static_cast<int>(p.GetX())) + "," +
                                     std::to_string(static_cast<int>(p.GetY()));
    }

    // The argument is the read-only flag. With true the context menus have three items and no
    // remove item; the test that needs the editable form makes its own serializers with false.
    Logic::CDiagramSerializerAssociation associations{true};
    Logic::CDiagramSerializerInheritance inheritance{true};
    Logic::CDiagramSerializerManyToMany manyToMany{true};
    Logic::CDiagramSerializerManyToManyAssociation links{true};
};

} // namespace

TEST_F(CLineSerializers, AssociationsJoinTheirTablesWithEndSymbolsFromTheFromFields)
{
    // This has to come first: the association fill finds both end tables by uid and throws when it
    // can't.
    FillTables();
    Fill(associations);
    // Associations 3 and 4 have no stored positions, yet filling them leaves the flag off, so
    // lines without positions don't cause a rearrangement.
    EXPECT_FALSE(bRearrange);
    struct stLine {
        int uid;
        int from;
        int to;
        const char* kinds;
    };
    // Required but not unique; no fields; unique and required; two unique fields.
    for (const stLine& l : std::vector<stLine>{{601, 302, 301, "2,1"},
                                               {602, 303, 301, "2,0"},
                                               {603, 301, 302, "0,1"},
                                               {604, 302, 303, "0,1"}}) {
        CForeignKey* line = Find<CForeignKey>(l.uid);
        ASSERT_NE(nullptr, line) << l.uid;
        EXPECT_EQ(Find<CTable>(l.from), line->GetSourceTable());
        EXPECT_EQ(Find<CTable>(l.to), line->GetTargetTable());
        EXPECT_EQ(l.kinds, Kinds(line)) << l.uid;
        EXPECT_EQ(Diagram::ERD::ErdType::Association, line->GetTypeCode());
        // The qualified call takes CObject's own GetName, whatever a derived class declares under
        // that name. The name holds the row id and not the uid: uid 603 gives "ASSOCIATION|3", and
        // the external id is 3 too.
        EXPECT_EQ("ASSOCIATION|" + std::to_string(l.uid - 600),
                  line->Diagram::CObject::GetName().toStdString());
        EXPECT_EQ(l.uid - 600, line->GetExternalId());
    }
    CForeignKey* customer = Find<CForeignKey>(601);
    EXPECT_EQ("customer", customer->GetCaption().toStdString());
    EXPECT_TRUE(customer->GetCaptionShown());
    // No caption: not shown.
    CForeignKey* bare = Find<CForeignKey>(602);
    EXPECT_FALSE(bare->GetCaptionShown());
    EXPECT_EQ("", bare->GetCaption().toStdString());
    EXPECT_EQ((std::vector<std::string>{"2/37/AssociationEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(customer));
}

// Comparing pointers is the point of this test: a changed caption has to update the line object
// that is already in the diagram, while a changed end table leads to another line under the same
// uid.
TEST_F(CLineSerializers, AssociationLineIsReusedWhileItsEndsStayAndReplacedWhenOneChanges)
{
    FillTables();
    Fill(associations);
    CForeignKey* line = Find<CForeignKey>(601);
    // The dirty flag is set together with the new value because the fill that follows is the one
    // for changed rows.
    Run("UPDATE [Association] SET caption = 'client', tmpDirtyFlag = 1 WHERE id = 1");
    Fill(associations, true);
    EXPECT_EQ(line, Find<CForeignKey>(601));
    EXPECT_EQ("client", line->GetCaption().toStdString());
    // Still three items. If the menu were added again on reuse, there would be six.
    EXPECT_EQ(3u, MenuItems(line).size());
    // An empty caption keeps the earlier text and hides it.
    Run("UPDATE [Association] SET caption = '', tmpDirtyFlag = 1 WHERE id = 1");
    Fill(associations, true);
    EXPECT_EQ("client", line->GetCaption().toStdString());
    EXPECT_FALSE(line->GetCaptionShown());
    // A new to-entity: a new line under the same id, with its own menu.
    Run("UPDATE [Association] SET toEntity_id = 3, tmpDirtyFlag = 1 WHERE id = 1");
    Fill(associations, true);
    // The line is looked up afresh, and the earlier pointer isn't used from here on, since the
    // object behind it has been replaced.
    CForeignKey* replaced = Find<CForeignKey>(601);
    ASSERT_NE(nullptr, replaced);
    EXPECT_EQ(Find<CTable>(303), replaced->GetTargetTable());
    EXPECT_EQ(3u, MenuItems(replaced).size());
}

TEST_F(CLineSerializers, AssociationPositionsAreWrittenBackTruncatedOrNull)
{
    FillTables();
    Fill(associations);
    // Line 2 shows no caption, so it keeps the caption positions it is given.
    CForeignKey* line = Find<CForeignKey>(602);
    // An undefined position has to be written as NULL in both columns. The row starts with 15 and
    // NULL, so the expected pair of NULLs also shows that the old X is cleared.
    line->SetCaptionPosition(Diagram::CPosition::Undefined);
    // Values chosen to tell truncation from rounding: 12.7 and -3.9 must be stored as 12 and -3,
    // where rounding would give 13 and -4.
    line->SetSecondCaptionPosition(Diagram::CPosition(12.7, -3.9));
    // The expected centre is read from the line itself and not assumed to be the 4,5 of the row,
    // so the test compares what the line holds at the moment of saving.
    const Diagram::CPosition center = line->GetCenterPosition();
    Quenta::Orm::COrmObjectSingleContainer association =
        ModelObject(StaticTypeOf<PM::Association>(), 602);
    ASSERT_FALSE(association.IsEmpty());
    associations.SaveDiagramObject(line, association);
    // The save changes the model object; the flush brings the change to the database, where the
    // plain SELECT below can see it.
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"(NULL)|(NULL)|12|-3|" +
                                        std::to_string(static_cast<int>(center.GetX())) + "|" +
                                        std::to_string(static_cast<int>(center.GetY()))}),
              Rows("SELECT visCaption1PositionX, visCaption1PositionY, visCaption2PositionX, "
                   "visCaption2PositionY, visCenterPositionX, visCenterPositionY FROM "
                   "[Association] WHERE id = 2"));
    // One argument is wrong at a time. Here the line is right and the model object is empty; in
    // the next check the model object is right and a table is passed as the line. The two messages
    // tell which argument was refused.
    Quenta::Orm::COrmObjectSingleContainer empty;
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              FailureOf([&] { associations.SaveDiagramObject(line, empty); }));
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { associations.SaveDiagramObject(Find<CTable>(301), association); }));
}

TEST_F(CLineSerializers, AHalfNullCaptionPairIsUndefinedAndReachesACaptionBoxAsZero)
{
    FillTables();
    Run("UPDATE [Association] SET visCaption1PositionX = 15, visCaption1PositionY = NULL "
        "WHERE id = 1");
    Fill(associations);
    CForeignKey* line = Find<CForeignKey>(601);
    // What the line reports depends on whether it has a caption box: with one, the undefined
    // position has turned into 0,0; without one, it stays undefined. Both outcomes are accepted.
    EXPECT_EQ(line->GetCaptionBox() != nullptr ? "0,0" : "undefined",
              Text(line->GetCaptionPosition()));
    // This reads the position straight from the query result, before a caption box can change it.
    // Row 0 may be whichever association comes first: 1 and 2 have an X without a Y, 3 and 4 have
    // neither, so caption1 is undefined in each of them.
    EXPECT_EQ("undefined",
              Text(Logic::stDiagramLinePositions::Read(Load(associations), 0).caption1));
}

TEST_F(CLineSerializers, ALineWhoseTableIsMissingFailsAndARowWithoutUidFailsEvenWhenClean)
{
    FillTables();
    // Takes table C out of the diagram while its row stays in the database. Associations 2 and 4
    // and the inheritance child end there, so both fills below must fail with uid 303.
    Find<CTable>(303)->RemoveHierarchy();
    EXPECT_EQ("Invalid parent object UUID [303]", FailureOf([&] { Fill(associations); }));
    // Association 1 joins B and A and was made before the failure. A fill that throws doesn't take
    // back the lines it has already added.
    EXPECT_NE(nullptr, Find<CForeignKey>(601));
    EXPECT_EQ("Invalid parent object UUID [303]", FailureOf([&] { Fill(inheritance); }));
    // The dirty flag is left at 0 on purpose. Table C is still missing as well, yet the error
    // reported is the one about the uid.
    Run("UPDATE [Association] SET uid = 0 WHERE id = 1");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              FailureOf([&] { Fill(associations); }));
}

TEST_F(CLineSerializers, InheritanceRunsFromTheBaseTableToTheDerivedTable)
{
    FillTables();
    Fill(inheritance);
    CInheritance* line = Find<CInheritance>(801);
    ASSERT_NE(nullptr, line);
    // The source is table B, the base entity named by the InheritanceParent row, and the target is
    // C, the child entity of the InheritanceChild row. The line therefore needs both rows.
    EXPECT_EQ(Find<CTable>(302), line->GetSourceTable());
    EXPECT_EQ(Find<CTable>(303), line->GetTargetTable());
    EXPECT_EQ(Diagram::ERD::ErdType::InheritanceChild, line->GetTypeCode());
    EXPECT_EQ("INHERITANCE|1", line->Diagram::CObject::GetName().toStdString());
    EXPECT_EQ("kind", line->GetCaption().toStdString());
    EXPECT_TRUE(line->GetCaptionShown());
    EXPECT_FALSE(line->IsSplitted());
    EXPECT_EQ("7,8", Text(line->GetCenterPosition()));
    EXPECT_EQ((std::vector<std::string>{"2/37/InheritanceEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(line));
    // Found again with the same ends: no second menu.
    Run("UPDATE [InheritanceChild] SET tmpDirtyFlag = 1");
    Fill(inheritance, true);
    EXPECT_EQ(line, Find<CInheritance>(801));
    EXPECT_EQ(3u, MenuItems(line).size());

    // The fractions show the truncation again: 40.9 must be stored as 40 and -0.5 as 0.
    line->SetCenterPosition(Diagram::CPosition(40.9, -0.5));
    Quenta::Orm::COrmObjectSingleContainer child =
        ModelObject(StaticTypeOf<PM::InheritanceChild>(), 801);
    ASSERT_FALSE(child.IsEmpty());
    inheritance.SaveDiagramObject(line, child);
    manager.Flush();
    // The expected string depends on the line having taken the new centre. If it hadn't, "?" would
    // be expected, which no pair of stored numbers can equal, so the check fails in that case too
    // instead of passing by accident.
    EXPECT_EQ(
        (std::vector<std::string>{Text(line->GetCenterPosition()) == "40,0" ? "40|0" : "?"}),
        Rows("SELECT visCenterPositionX || '|' || visCenterPositionY FROM [InheritanceChild]"));
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { inheritance.SaveDiagramObject(Find<CForeignKey>(601), child); }));
}

TEST_F(CLineSerializers, ManyToManyLineInTheJunctionTableNamesTheDestinations)
{
    FillTables();
    Fill(manyToMany);
    CTableChildManyToManyRelation* line = Find<CTableChildManyToManyRelation>(701);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(Find<CTable>(304), line->GetOwningTable());
    const std::string text = line->GetText().toStdString();
    // Both orders are accepted, because the test doesn't rely on which of the two destinations is
    // read first.
    EXPECT_TRUE(text == "A <--> C" || text == "C <--> A") << text;
    EXPECT_EQ("manyToMany", line->GetIconName().toStdString());
    EXPECT_EQ(Diagram::ERD::ErdType::ManyToManyAssociation, line->GetTypeCode());
    EXPECT_EQ("MANYTOMANY|1", line->Diagram::CObject::GetName().toStdString());
    EXPECT_EQ(1, line->GetExternalId());
    EXPECT_EQ((std::vector<std::string>{"2/37/ManyToManyEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(line));
    // Found again on a second fill.
    Run("UPDATE [ManyToManyAssociation] SET tmpDirtyFlag = 1");
    Fill(manyToMany, true);
    EXPECT_EQ(line, Find<CTableChildManyToManyRelation>(701));
    EXPECT_EQ(3u, MenuItems(line).size());
    // Starts as true so that the check two lines on proves the call itself sets it to false when
    // the line already exists.
    bool created = true;
    EXPECT_EQ(line, manyToMany.GetOrCreateRelationLine(Find<CTable>(304), 701, created));
    EXPECT_FALSE(created);
    Logic::CDiagramSerializerObjectBase::TTypeList types;
    manyToMany.GetChildTypes(types);
    // Comparing vectors of const char* compares addresses and not text. This works because
    // StaticTypeOf returns the same pointer for the same type.
    EXPECT_EQ((std::vector<const char*>{StaticTypeOf<PM::ManyToManyAssociationEntity>()}),
              std::vector<const char*>(types.begin(), types.end()));
    // The junction table missing fails with its uid.
    Find<CTable>(304)->RemoveHierarchy();
    EXPECT_EQ("Invalid parent object UUID [304]", FailureOf([&] { Fill(manyToMany); }));
}

TEST_F(CLineSerializers, ManyToManyLinksAreForeignKeyLinesOfType11)
{
    FillTables();
    Fill(manyToMany);
    Fill(links);
    for (int uid : {711, 712}) {
        CForeignKey* line = Find<CForeignKey>(uid);
        ASSERT_NE(nullptr, line) << uid;
        EXPECT_EQ(Diagram::ERD::ErdType::ManyToManyAssociationEntity, line->GetTypeCode());
        EXPECT_EQ(Find<CTable>(304), line->GetSourceTable());
        // The link rows have no caption of their own; the text comes from the many-to-many
        // association they belong to, and so both lines show "links".
        EXPECT_EQ("links", line->GetCaption().toStdString());
        EXPECT_TRUE(line->GetCaptionShown());
        // The same symbols as an association without fields, for both links, although only 711 is
        // marked as the owning side.
        EXPECT_EQ("2,0", Kinds(line));
        EXPECT_EQ("MANYTOMANYENTITY|" + std::to_string(uid - 710),
                  line->Diagram::CObject::GetName().toStdString());
    }
    EXPECT_EQ(Find<CTable>(301), Find<CForeignKey>(711)->GetTargetTable());
    EXPECT_EQ(Find<CTable>(303), Find<CForeignKey>(712)->GetTargetTable());
    EXPECT_EQ((std::vector<std::string>{"2/37/ManyToManyEntityEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(Find<CForeignKey>(711)));
    EXPECT_FALSE(bRearrange);

    CForeignKey* line = Find<CForeignKey>(712);
    line->SetCenterPosition(Diagram::CPosition(12.7, -3.9));
    Quenta::Orm::COrmObjectSingleContainer link =
        ModelObject(StaticTypeOf<PM::ManyToManyAssociationEntity>(), 712);
    ASSERT_FALSE(link.IsEmpty());
    links.SaveDiagramObject(line, link);
    manager.Flush();
    EXPECT_EQ(
        (std::vector<std::string>{Text(line->GetCenterPosition()) == "12,-3" ? "12|-3" : "?"}),
        Rows("SELECT visCenterPositionX || '|' || visCenterPositionY FROM "
             "[ManyToManyAssociationEntity] WHERE id = 2"));
    // A model object of another type, an Association, is offered with a valid link line. The test
    // asks only that the save fails and leaves the message open; "no failure" is what FailureOf
    // returns when nothing is thrown.
    Quenta::Orm::COrmObjectSingleContainer association =
        ModelObject(StaticTypeOf<PM::Association>(), 601);
    EXPECT_NE("no failure", FailureOf([&] { links.SaveDiagramObject(line, association); }));

    // A destination without a table fails with its uid.
    Find<CTable>(303)->RemoveHierarchy();
    EXPECT_EQ("Invalid parent object UUID [303]", FailureOf([&] { Fill(links); }));
}

TEST_F(CLineSerializers, WithoutTheReadOnlyFlagTheRemoveItemsAreAdded)
{
    FillTables();
    // Local serializers take the place of the fixture's read-only ones. The only difference
    // expected in the menus is the remove item, which comes second, directly after the edit item.
    Logic::CDiagramSerializerAssociation associationEditable(false);
    Logic::CDiagramSerializerInheritance inheritanceEditable(false);
    Logic::CDiagramSerializerManyToMany manyToManyEditable(false);
    Logic::CDiagramSerializerManyToManyAssociation linkEditable(false);
    Fill(associationEditable);
    Fill(inheritanceEditable);
    Fill(manyToManyEditable);
    Fill(linkEditable);
    EXPECT_EQ((std::vector<std::string>{"2/37/AssociationEdit/", "2/33/AssociationRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(Find<CForeignKey>(601)));
    EXPECT_EQ((std::vector<std::string>{"2/37/InheritanceEdit/", "2/33/InheritanceRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(Find<CInheritance>(801)));
    EXPECT_EQ((std::vector<std::string>{"2/37/ManyToManyEdit/", "2/33/ManyToManyRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(Find<CTableChildManyToManyRelation>(701)));
    EXPECT_EQ(
        (std::vector<std::string>{"2/37/ManyToManyEntityEdit/", "2/33/ManyToManyEntityRemove/",
                                  "1/33/LocateObject/", "2/34//MultipleRemove"}),
        MenuItems(Find<CForeignKey>(712)));
}

TEST_F(CLineSerializers, EveryTypeFillsOneFreshDiagramInLoadOrder)
{
    AttachEditor();
    Logic::CDiagramSerializerProject project(true);
    Logic::CDiagramSerializerComment comments(true);
    Logic::CDiagramSerializerField fields(true);
    // Parents come before what they contain: project, modules, regions, tables, then fields and
    // lines. The vector holds plain pointers to locals and fixture members and owns none of them.
    std::vector<Logic::CDiagramSerializerObjectBase*> order = {
        &project, &modules,      &regions,    &comments, &entities,
        &fields,  &associations, &manyToMany, &links,    &inheritance};
    for (Logic::CDiagramSerializerObjectBase* serializer : order)
        EXPECT_EQ("no failure", FailureOf([&] { Fill(*serializer); }))
            << serializer->GetOrmTypeName();
    EXPECT_TRUE(bRearrange);
    // Arranging goes the other way round, from the last type to the project, so that the areas of
    // contained objects are known before those of their containers. Placing the whole tree with
    // areas.Arrange comes after that, and initialisation last.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        Arrange(**it);
    areas.Arrange(nullptr, 0);
    // Every area object got an area below the project's.
    for (int uid : {101, 102, 201, 202, 301, 302, 303, 304, 501, 502})
        EXPECT_NE(nullptr, areas.FindArea(uid)) << uid;
    // The project's area, uid 100, is the root of the area tree, which a parent id of 0 stands
    // for.
    EXPECT_EQ(0, areas.FindArea(100)->parentId);
    initter.InitializeAll();
    EXPECT_TRUE(Find<CTable>(302)->IsInitialised());
}

TEST_F(CLineSerializers, ADiagramThatShowsNoMenusGetsItsAreasTablesAndLinesWithoutThem)
{
    // Has to be set before the first fill, because menus are attached while the objects are being
    // made.
    model->SetContextMenus(false);
    FillTables();
    Fill(associations);
    Fill(inheritance);
    Fill(manyToMany);
    Fill(links);
    // Loaded as ever, only without menus.
    ASSERT_NE(nullptr, Find<CForeignKey>(601));
    EXPECT_EQ(Find<CTable>(302), Find<CForeignKey>(601)->GetSourceTable());
    EXPECT_EQ("customer", Find<CForeignKey>(601)->GetCaption().toStdString());
    const std::vector<Diagram::CObject*> objects{model->FindObjectByName("MODULE|1"),
                                                 model->FindObjectByName("REGION|1"),
                                                 Find<CTable>(301),
                                                 Find<CTable>(304),
                                                 Find<CForeignKey>(601),
                                                 Find<CInheritance>(801),
                                                 Find<CTableChildManyToManyRelation>(701),
                                                 Find<CForeignKey>(712)};
    for (size_t i = 0; i < objects.size(); ++i) {
        // Stops at a missing object, so that an empty menu list below can't come from an object
        // that was never loaded.
        ASSERT_NE(nullptr, objects[i]) << i;
        EXPECT_TRUE(MenuItems(objects[i]).empty()) << i;
    }
}
