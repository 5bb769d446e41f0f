/*
 * Pins the schema in the map from BuildProjectModelMap() by turning parts of it into text and
 * comparing that with literals. Totals() condenses the whole map into sorted counts, while
 * Columns() and KeyColumns() spell out single entities and unique keys that EntityNamed() finds by
 * name. Later tests build a static map and priority levels over the same map to check lookup by
 * tag and the order of inserts. The tests share that one map and read it without changing it, so
 * none depends on another having run first.
 */
#include <OrmModel/schema/projectmodelmap.h>

#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/modelMap/modelObjects/modulemap.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace MM = Quenta::Orm::ModelMap;
using Quenta::Orm::StaticTypeOf;

namespace
{

std::string N(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToStdString(text);
}

const MM::CEntityMap& EntityNamed(const char* name)
{
    // The reference points into the shared map, so it stays valid after the call, and looking up a
    // name twice gives the same address, which the tag test relies on. A misspelled name throws
    // and fails the calling test.
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        if (N(pEntity->GetName()) == name)
            return *pEntity;
    }
    throw std::runtime_error(std::string("no entity ") + name);
}

// Every count of the schema, one line each, so a difference shows all that moved.
std::string Totals(const MM::CModelMap& map)
{
    // The keys are kept sorted, so the text is in alphabetical order whatever order the entities
    // are visited in, and the expected literal has to follow it. A counter raised by zero still
    // gets a line, which is how "associations with a name: 0" appears.
    std::map<std::string, int> count;
    for (const MM::CEntityMap* pEntity : map.GetEntities()) {
        ++count["entities"];
        count["key columns"] += pEntity->GetPrimaryKeyList().GetCount();
        count["data columns"] += pEntity->GetDataFieldList().GetCount();
        count["columns"] += pEntity->GetFieldList().GetCount();
        // Counts the columns that are neither key nor data. Attribute has 7 fields, less 1 key and
        // 2 data columns, so 4 added foreign keys; a foreign key that is itself a key column, as
        // in MvcWithOrm, adds nothing here.
        count["added foreign-key columns"] += pEntity->GetFieldList().GetCount() -
                                              pEntity->GetPrimaryKeyList().GetCount() -
                                              pEntity->GetDataFieldList().GetCount();
        for (const MM::CFieldMap* pField : pEntity->GetDataFieldList()) {
            const std::string type = N(pField->GetDataType());
            count["data columns NOT NULL"] += !pField->AllowsNull();
            ++count["type " + type];
            // -1 stands for a column without a size. A sized column is counted twice, under its
            // plain type and under its size: of the 77 string columns, 9 have size 1024 and 17
            // have size 255, which leaves 51 without one.
            if (pField->GetSize() != -1)
                ++count["type " + type + " of size " + std::to_string(pField->GetSize())];
        }
        for (const MM::CAssociationMap* pAssociation : pEntity->GetOwnerAssociationList()) {
            ++count["associations"];
            count["associations with FK NULL"] += pAssociation->bOptional == 1;
            count["associations self-referring"] +=
                &pAssociation->GetInverseEntity() == &pAssociation->GetOwnerEntity();
            count["associations deferred"] += pAssociation->bDeferred;
            count["associations with a name"] += !pAssociation->GetName().IsEmpty();
            if (pAssociation->HasOwnerAlias()) {
                ++count["owner aliases"];
                count["owner aliases cascading"] += pAssociation->GetOwnerAlias().bCascadeRemove;
            }
            if (pAssociation->HasInverseAlias()) {
                ++count["inverse aliases"];
                count["inverse aliases cascading"] +=
                    pAssociation->GetInverseAlias().bCascadeRemove;
            }
        }
        for (const auto& entry : pEntity->GetIndexNames()) {
            ++count["unique keys"];
            for (const MM::CFieldMap* pField : entry.second->GetFields()) {
                ++count["unique key columns"];
                // Splits the key columns by whether they carry a foreign key, so the two counters
                // add up to "unique key columns": 24 + 46 = 70.
                ++count[pField->IsAssociationField() ? "unique key columns by association"
                                                     : "unique key columns by column"];
            }
        }
    }
    count["modules"] = static_cast<int>(map.GetModules().GetCount());
    std::ostringstream text;
    for (const auto& entry : count)
        text << entry.first << ": " << entry.second << "\n";
    return text.str();
}

// "name" with * for a key column, + for autoincrement, ? for NULL allowed, then the type.
std::string Columns(const MM::CEntityMap& entity)
{
    std::string text;
    for (const MM::CFieldMap* pField : entity.GetFieldList()) {
        text += text.empty() ? "" : " ";
        // The markers follow the name in a fixed order: a generated key reads id*+:integer, a
        // nullable column with a size reads key?:string(255).
        text += N(pField->GetName()) + (pField->IsPrimaryKey() ? "*" : "") +
                (pField->IsAutoIncrement() ? "+" : "") + (pField->AllowsNull() ? "?" : "") + ":" +
                N(pField->GetDataType());
        if (pField->GetSize() != -1)
            text += "(" + std::to_string(pField->GetSize()) + ")";
    }
    return text;
}

std::string KeyColumns(const MM::CIndexMap& key)
{
    std::string text;
    // Columns are listed in the key's own order, so a reordered key fails a comparison just as a
    // missing column does.
    for (const MM::CFieldMap* pField : key.GetFields())
        text += (text.empty() ? "" : ",") + N(pField->GetName());
    return text;
}

} // namespace

TEST(ProjectModelMap, HoldsTheTotalsOfTheSchema)
{
    // The numbers check each other: 35 key, 196 data and 74 added columns make the 305 columns,
    // and the types 9 + 1 + 90 + 77 + 19 make the 196 data columns. There are two more
    // associations than added columns because the two of MvcWithOrm use its key columns. These
    // sums should still hold after the literal is updated for a schema change.
    EXPECT_EQ("added foreign-key columns: 74\n"
              "associations: 76\n"
              "associations deferred: 2\n"
              "associations self-referring: 5\n"
              "associations with FK NULL: 22\n"
              "associations with a name: 0\n"
              "columns: 305\n"
              "data columns: 196\n"
              "data columns NOT NULL: 75\n"
              "entities: 34\n"
              "inverse aliases: 42\n"
              "inverse aliases cascading: 27\n"
              "key columns: 35\n"
              "modules: 4\n"
              "owner aliases: 76\n"
              "owner aliases cascading: 11\n"
              "type bool: 9\n"
              "type double: 1\n"
              "type integer: 90\n"
              "type string: 77\n"
              "type string of size 1024: 9\n"
              "type string of size 255: 17\n"
              "type text: 19\n"
              "unique key columns: 70\n"
              "unique key columns by association: 24\n"
              "unique key columns by column: 46\n"
              "unique keys: 49\n",
              Totals(OrmModel::BuildProjectModelMap()));
}

TEST(ProjectModelMap, ASecondCallReturnsTheSameMapUnchanged)
{
    const MM::CModelMap& first = OrmModel::BuildProjectModelMap();
    // The text is taken before the second call. Both references name the same object, so texts
    // made from them afterwards would match even if the second call had registered everything
    // again.
    const std::string totals = Totals(first);
    const MM::CModelMap& second = OrmModel::BuildProjectModelMap();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(totals, Totals(second));
}

TEST(ProjectModelMap, ModulesAndEntitiesInRegistrationOrder)
{
    // Each entry ends in a space, the last one included, and so does the expected text.
    std::string order;
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities())
        order += N(pEntity->GetModule().GetName()) + "." + N(pEntity->GetName()) + " ";
    EXPECT_EQ("OrmAttribute.Attribute OrmAttribute.AttributeType TblaConfiguration.OrmFramework "
              "TblaConfiguration.MvcFramework TblaConfiguration.MvcWithOrm "
              "TblaConfiguration.NewProjectImporter ProjectConfiguration.ContainerType "
              "ProjectConfiguration.ProjectCfg ProjectConfiguration.DataType "
              "ProjectConfiguration.ScriptFile ProjectConfiguration.ImportExportFormat "
              "ProjectConfiguration.InheritanceType ProjectConfiguration.ExternalImporter "
              "ProjectConfiguration.Template ProjectConfiguration.DynamicWord "
              "ProjectConfiguration.CustomSetting ProjectModel.Project ProjectModel.Module "
              "ProjectModel.Entity ProjectModel.Field ProjectModel.Association "
              "ProjectModel.AssociationField ProjectModel.Index ProjectModel.IndexField "
              "ProjectModel.ManyToManyAssociation ProjectModel.ManyToManyAssociationField "
              "ProjectModel.InheritanceParent ProjectModel.InheritanceChild "
              "ProjectModel.ManyToManyAssociationEntity ProjectModel.Region ProjectModel.Comment "
              "ProjectModel.DeletedObject ProjectModel.UndoRedoAction ProjectModel.UndoRedoState ",
              order);
}

TEST(ProjectModelMap, ColumnsOfTellingEntities)
{
    // Added foreign keys come after the data columns, and their NULL mark tells optional from
    // required: attribute_id? may be empty, attributeType_id may not. MvcWithOrm and UndoRedoState
    // have keys without autoincrement.
    const struct {
        const char* entity;
        const char* columns;
    } cases[] = {
        {"Attribute", "id*+:integer key?:string(255) value?:string(255) attribute_id?:integer "
                      "attributeType_id:integer ownerProject_id:integer rootAttribute_id?:integer"},
        {"MvcWithOrm", "mvcFramework_id*:integer ormFramework_id*:integer"},
        {"UndoRedoState", "projectId*:integer transactionId:double"},
        {"ProjectCfg", "id*+:integer scriptFunctionImport?:text scriptFunctionExport?:text "
                       "scriptFunctionFileScanner?:text scriptFunctionGetModuleInfo?:text "
                       "isDatatypeContainerSupport?:integer mvcFramework_id:integer "
                       "ormFramework_id:integer"},
        {"DynamicWord", "id*+:integer name:string value:string project_cfg_id:integer"},
        {"DeletedObject", "id*+:integer objectUid:integer ownerProject_id:integer"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entity);
        EXPECT_EQ(test.columns, Columns(EntityNamed(test.entity)));
    }
    const MM::CEntityMap& attribute = EntityNamed("Attribute");
    // Positions count from 0 over the full field list: id 0, key 1, value 2, attribute_id 3,
    // attributeType_id 4. Key, data and added columns share one numbering.
    EXPECT_EQ(4u, attribute.GetFieldByName(L"attributeType_id").GetColumnPosition());
    EXPECT_TRUE(attribute.IsSelfReferencing());

    // The two key columns are the foreign keys of Mvc and Orm; no column is added for them.
    const MM::CEntityMap& mvcWithOrm = EntityNamed("MvcWithOrm");
    EXPECT_TRUE(mvcWithOrm.IsPrimaryKeyAssociated());
    // Asserted, because an empty list would let the loop pass without checking anything and would
    // leave no first association for the alias check after it.
    ASSERT_EQ(2u, mvcWithOrm.GetOwnerAssociationList().GetCount());
    for (const MM::CAssociationMap* pAssociation : mvcWithOrm.GetOwnerAssociationList())
        EXPECT_TRUE(pAssociation->GetFields().GetByPosition(0).GetOwnerField().IsPrimaryKey());
    EXPECT_EQ("Mvc",
              N(mvcWithOrm.GetOwnerAssociationList().GetByPosition(0).GetOwnerAlias().GetName()));

    // The index name puts ProjectCfg last but the column projectCfg_id comes first, so the column
    // order cannot be read off the name. The next two keys do end in their foreign key.
    EXPECT_EQ(
        "projectCfg_id,element,useCase,selector",
        KeyColumns(
            EntityNamed("Template").GetIndexByName(L"ElementAndUseCaseAndSelectorAndProjectCfg")));
    EXPECT_EQ("name,project_cfg_id",
              KeyColumns(EntityNamed("DynamicWord").GetIndexByName(L"NameAndProjectCfg")));
    EXPECT_EQ("name,ownerProject_id",
              KeyColumns(EntityNamed("Module").GetIndexByName(L"NameAndProject")));
    EXPECT_EQ("name", KeyColumns(EntityNamed("OrmFramework").GetIndexByName(L"name")));
}

TEST(ProjectModelMap, DataColumnsIgnoreCaseAndKeysDoNot)
{
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        for (const MM::CFieldMap* pField : pEntity->GetFieldList()) {
            // The rule goes by a column's role and not by its type, so integer and double data
            // columns are expected to ignore case as well.
            const bool bData = !pField->IsPrimaryKey() && !pField->IsAssociationField();
            EXPECT_EQ(!bData, pField->IsCaseSensitive())
                << N(pEntity->GetName()) << "." << N(pField->GetName());
        }
    }
}

TEST(ProjectModelMap, DeferredCascadingAndToOneAliasesAsRegistered)
{
    std::string deferred;
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        for (const MM::CAssociationMap* pAssociation : pEntity->GetOwnerAssociationList()) {
            // The owner alias is read without asking HasOwnerAlias() first; the totals have 76
            // owner aliases for 76 associations, so each association has one.
            if (pAssociation->bDeferred)
                deferred +=
                    N(pEntity->GetName()) + "." + N(pAssociation->GetOwnerAlias().GetName()) + " ";
        }
    }
    EXPECT_EQ("Attribute.ParentAttribute Region.OwnerRegion ", deferred);

    // Region's ORM attribute stays when the region goes; Project's goes with the project.
    const auto cascades = [](const char* entity, const char* alias) {
        // The search goes by owner alias because the associations have no names of their own.
        for (const MM::CAssociationMap* pAssociation :
             EntityNamed(entity).GetOwnerAssociationList()) {
            if (N(pAssociation->GetOwnerAlias().GetName()) == alias)
                return pAssociation->GetOwnerAlias().bCascadeRemove;
        }
        // An unknown alias throws, so a misspelled name cannot pass for a false flag in the
        // EXPECT_FALSE checks.
        throw std::runtime_error(std::string("no alias ") + alias);
    };
    EXPECT_TRUE(cascades("Project", "OrmAttribute"));
    EXPECT_FALSE(cascades("Region", "OrmAttribute"));
    EXPECT_TRUE(cascades("ManyToManyAssociationEntity", "ManyToManyAssociation"));
    EXPECT_FALSE(cascades("Attribute", "ParentAttribute"));

    // The inverse alias Project registers on ProjectCfg lies under the target's tag.
    const MM::CModelObjectStaticMap staticMap(&OrmModel::BuildProjectModelMap());
    // Although the tag is nested in ProjectCfg, the alias it finds has Project as its entity and
    // ProjectCfg as its source entity, which is easy to read the wrong way round.
    const auto& ownerProject = staticMap.GetModelElementByType<MM::CAssociationAliasMap>(
        StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg::Associations::OwnerProject>());
    EXPECT_EQ("Project", N(ownerProject.GetEntity().GetName()));
    EXPECT_EQ("ProjectCfg", N(ownerProject.GetSourceEntity().GetName()));
    EXPECT_TRUE(ownerProject.IsOwnerDirection());
    EXPECT_FALSE(ownerProject.bCascadeRemove);
}

TEST(ProjectModelMap, ATagGivesOnePointerInTheModelLibraryAndHere)
{
    // The schema registered its tags inside the model library; this test takes them here.
    const MM::CEntityMap& project = EntityNamed("Project");
    // EXPECT_EQ on two C strings compares addresses, which is the point here, since the object
    // factory tells tags apart by address. The check on the full name wraps it in std::string and
    // so compares characters.
    EXPECT_EQ(StaticTypeOf<OrmModel::ProjectModel::Project>(), project.GetStaticType());
    EXPECT_EQ(StaticTypeOf<OrmModel::ProjectModel::Project::Uid>(),
              project.GetFieldByName(L"uid").GetStaticType());
    EXPECT_EQ("OrmModel::ProjectModel::Project", std::string(project.GetStaticType()));

    const MM::CModelObjectStaticMap staticMap(&OrmModel::BuildProjectModelMap());
    EXPECT_EQ(&EntityNamed("Attribute"), &staticMap.GetModelElementByType<MM::CEntityMap>(
                                             StaticTypeOf<OrmModel::OrmAttribute::Attribute>()));
    EXPECT_EQ(&project.GetIndexByName(L"Uuid"),
              &staticMap.GetModelElementByType<MM::CIndexMap>(
                  StaticTypeOf<OrmModel::ProjectModel::Project::Indexes::Uuid>()));
}

TEST(ProjectModelMap, PriorityLevelsOrderTheCommits)
{
    const MM::CModelEntityPriorityLevel levels(&OrmModel::BuildProjectModelMap());
    // Levels rise along the references: ProjectCfg needs both frameworks at 0 and gets 1000,
    // Project needs ProjectCfg and gets 2000, Attribute needs Project and gets 3000. The exact
    // values are pinned, so a new association may move several rows.
    const struct {
        const char* entity;
        long level;
    } cases[] = {
        {"OrmFramework", 0},
        {"MvcFramework", 0},
        {"NewProjectImporter", 0},
        {"UndoRedoAction", 0},
        {"UndoRedoState", 0},
        {"ProjectCfg", 1000},
        {"Project", 2000},
        {"Attribute", 3000},
        {"Module", 3001},
        {"Region", 4000},
        {"Entity", 4001},
        {"Comment", 4001},
        {"Field", 5000},
        {"InheritanceParent", 5001},
        {"AssociationField", 6000},
        {"ManyToManyAssociationField", 7000},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.level, levels.GetPrioritLevel(EntityNamed(test.entity))) << test.entity;
    // Every entity has a level, and every mandatory reference to another entity points down, so
    // inserts in ascending level never meet a missing row.
    for (const MM::CEntityMap* pEntity : OrmModel::BuildProjectModelMap().GetEntities()) {
        for (const MM::CAssociationMap* pAssociation : pEntity->GetOwnerAssociationList()) {
            // A self-reference is left out because an entity has one level and cannot lie above
            // itself. An optional reference is left out because the row can go in with NULL there.
            if (pAssociation->bOptional == 0 && &pAssociation->GetInverseEntity() != pEntity) {
                EXPECT_GT(levels.GetPrioritLevel(*pEntity),
                          levels.GetPrioritLevel(pAssociation->GetInverseEntity()))
                    << N(pEntity->GetName()) << " -> "
                    << N(pAssociation->GetInverseEntity().GetName());
            }
        }
    }
    // An entity left without a level would make this list shorter than the 34 entities.
    EXPECT_EQ(34u, levels.GetLevelList().size());
}
