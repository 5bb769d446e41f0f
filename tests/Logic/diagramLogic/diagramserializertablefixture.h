// A project with a module, a region, tables, fields and comments for the serializers of tables,
// table lines, comments and lines between tables.
#pragma once

#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramserializerentity.h>
#include <Logic/diagramLogic/diagramserializermodule.h>
#include <Logic/diagramLogic/diagramserializerregion.h>

namespace DiagramSerializerTest
{

// Module 1 (uid 101) holds region 1 (uid 201). Entity A (id 1, uid 301) lies in the region
// without a position; B (id 2, uid 302) in the module at (400, 50) with its bottom extent NULL;
// C (id 3, uid 303) in the module with all visual values. A has the key A.id (uid 408). B has
// the fields id (primary key, required, 401), customer_id (foreign key, required, 402), ref
// (primary and foreign key, not required, 403), name (required, 404), note (required NULL, 405),
// tags (string in an array, 406) and code (string(20), 407); customer_id and ref start the
// association fields of association 1 from B to A. Comment 1 (uid 501) lies in the region with
// no colours and no visual values; comment 2 (uid 502) in the module with all of them. Every row
// is clean.
class CTableFixture : public CSerializerFixture
{
protected:
    CTableFixture()
    {
        AddProject("0, 0, 1000, 800");
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
            "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, visBkColor) "
            "VALUES (1, 'Sales', 101, 'm-1', 0, 1, 1, 0, 0, 0, 0, 900, 700, '0'), "
            "(2, 'Stock', 102, 'm-2', 0, 1, 1, 0, 0, 0, 0, 900, 700, '0')");
        Run("INSERT INTO [Region](id, caption, uid, uuid, tmpDirtyFlag, ownerProject_id, "
            "module_id, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, "
            "visBkColor) VALUES (1, 'Orders', 201, 'r-1', 0, 1, 1, 50, 50, 0, 0, 300, 300, '0'), "
            "(2, 'Goods', 202, 'r-2', 0, 1, 2, 50, 50, 0, 0, 300, 300, '0')");
        Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id, "
            "region_id, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2) "
            "VALUES (1, 'A', 301, 'e-1', 0, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(2, 'B', 302, 'e-2', 0, 1, 1, NULL, 400, 50, 10, 10, 10, NULL), "
            "(3, 'C', 303, 'e-3', 0, 1, 1, NULL, 600, 50, 0, 0, 80, 40)");
        Run("INSERT INTO [Field](id, name, type, containerType, size, primaryKey, required, "
            "[unique], [autoIncrement], sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
            "ownerProject_id) VALUES "
            "(1, 'id', 'integer', NULL, NULL, 1, 1, 1, 1, 1, 401, 'f-1', 0, 2, 1), "
            "(2, 'customer_id', 'integer', NULL, NULL, 0, 1, 0, 0, 2, 402, 'f-2', 0, 2, 1), "
            "(3, 'ref', 'integer', NULL, NULL, 1, 0, 0, 0, 3, 403, 'f-3', 0, 2, 1), "
            "(4, 'name', 'string', NULL, 40, 0, 1, 0, 0, 4, 404, 'f-4', 0, 2, 1), "
            "(5, 'note', 'text', NULL, NULL, 0, NULL, 0, 0, 5, 405, 'f-5', 0, 2, 1), "
            "(6, 'tags', 'string', 'array', 0, 0, 0, 0, 0, 6, 406, 'f-6', 0, 2, 1), "
            "(7, 'code', 'string', NULL, 20, 0, 0, 0, 0, 7, 407, 'f-7', 0, 2, 1), "
            "(8, 'id', 'integer', NULL, NULL, 1, 1, 1, 0, 1, 408, 'f-8', 0, 1, 1)");
        Run("INSERT INTO [Association](id, caption, uid, uuid, tmpDirtyFlag, fromEntity_id, "
            "toEntity_id, ownerProject_id) VALUES (1, 'customer', 601, 'a-1', 0, 2, 1, 1)");
        Run("INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, "
            "toField_id, ownerProject_id) VALUES (1, 611, 0, 1, 2, 8, 1), (2, 612, 0, 1, 3, 8, 1)");
        Run("INSERT INTO [Comment](id, caption, description, uid, uuid, tmpDirtyFlag, "
            "ownerProject_id, module_id, region_id, visPositionX, visPositionY, visSizeX, "
            "visSizeY, visSizeX2, visSizeY2, visBkColor, visTxtColor) VALUES "
            "(1, 'Note', 'Orders are kept', 501, 'c-1', 0, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL), "
            "(2, 'Hint', 'See B', 502, 'c-2', 0, 1, 1, NULL, 700, 500, 0, 0, 100, 60, "
            "'4278255360', '16711680')");
    }
    // The module and region areas, as the loader fills them before the tables.
    void FillAreas()
    {
        Fill(modules);
        Fill(regions);
        bRearrange = false;
    }
    void FillTables()
    {
        FillAreas();
        Fill(entities);
        bRearrange = false;
    }

    Logic::CDiagramSerializerModule modules{true};
    Logic::CDiagramSerializerRegion regions{true};
    Logic::CDiagramSerializerEntity entities{true};
};

} // namespace DiagramSerializerTest
