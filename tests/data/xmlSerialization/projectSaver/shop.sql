-- The project of the saver tests. {DIR} is the test's folder; ids, uids and uuids are fixed so
-- that the saved files can be compared with the golden files beside this one.
INSERT INTO [MvcFramework](id, name) VALUES (1, 'symfony');
INSERT INTO [OrmFramework](id, name) VALUES (1, 'doctrine2');
INSERT INTO [ProjectCfg](id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1);
INSERT INTO [ImportExportFormat](id, name, isFile, caption, projectCfg_id) VALUES
    (1, 'yaml-dir', 0, 'YAML folder', 1), (2, 'xml-file', 1, 'XML file', 1);
INSERT INTO [InheritanceType](id, name, caption, projectCfg_id) VALUES (1, 'single', 'Single table', 1);
INSERT INTO [AttributeType](id, section, class, name, type, exportTag, parentAttributeType_id, ownerProjectCfg_id) VALUES
    (1, 'root', 'struct', 'PROJECT', NULL, NULL, NULL, 1),
    (2, 'orm', 'attribute', 'table', 'string', 'tbl', 1, 1),
    (10, 'root', 'struct', 'ENTITY', NULL, NULL, NULL, 1),
    (11, 'orm', 'attribute', 'table', 'string', 'tbl', 10, 1),
    (12, 'orm', 'indexed', 'options', NULL, 'opt', 10, 1),
    (13, 'orm', 'attribute', 'option', 'string', NULL, 12, 1),
    (20, 'root', 'struct', 'ASSOCIATION', NULL, NULL, NULL, 1),
    (21, 'orm', 'unordered', 'cascade', NULL, NULL, 20, 1),
    (22, 'orm', 'attribute', 'value', 'string', NULL, 21, 1),
    (30, 'root', 'struct', 'FIELD', NULL, NULL, NULL, 1),
    (31, 'orm', 'attribute', 'column', 'string', NULL, 30, 1),
    (40, 'root', 'struct', 'MODULE', NULL, NULL, NULL, 1),
    (41, 'orm', 'attribute', 'bundle', 'string', NULL, 40, 1),
    (50, 'root', 'struct', 'COMMENT', NULL, NULL, NULL, 1),
    (70, 'root', 'struct', 'MANYTOMANY', NULL, NULL, NULL, 1),
    (71, 'orm', 'attribute', 'table', 'string', NULL, 70, 1),
    (80, 'root', 'struct', 'REGION', NULL, NULL, NULL, 1),
    (81, 'orm', 'struct', 'prefix', '/PROJECT', NULL, 80, 1);
-- The project's objects; what comes before is its configuration.
INSERT INTO [Attribute](id, [key], value, attribute_id, attributeType_id, ownerProject_id) VALUES
    (1, NULL, NULL, NULL, 1, 1), (2, NULL, 'shop_', 1, 2, 1),
    (10, NULL, NULL, NULL, 10, 1), (11, NULL, 'customers & co <x>', 10, 11, 1),
    (12, NULL, NULL, 10, 12, 1), (13, 'charset', 'utf8', 12, 13, 1), (14, 'engine', NULL, 12, 13, 1),
    (20, NULL, NULL, NULL, 20, 1), (21, NULL, NULL, 20, 21, 1), (22, NULL, 'persist', 21, 22, 1),
    (23, NULL, 'remove', 21, 22, 1),
    (30, NULL, NULL, NULL, 30, 1), (31, NULL, 'cust_id', 30, 31, 1),
    (40, NULL, NULL, NULL, 40, 1), (41, NULL, 'sales', 40, 41, 1),
    (50, NULL, NULL, NULL, 50, 1),
    (60, NULL, NULL, NULL, 40, 1), (61, NULL, 'catalog', 60, 41, 1),
    (70, NULL, NULL, NULL, 70, 1), (71, NULL, 'members', 70, 71, 1),
    (80, NULL, NULL, NULL, 80, 1), (81, NULL, NULL, 80, 81, 1);
INSERT INTO [Project](id, name, description, fullFileName, visSizeX, visSizeY, visSizeX2, visSizeY2, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, projectCfg_id, attribute_id) VALUES
    (1, 'Shop', NULL, '{DIR}/shop.tabula2', 1000, 800, 1200, 900, 1, 'p-1', 0, 0, 1, 1);
INSERT INTO [Module](id, name, description, externalStoragePath, importExportPath, visSizeX, visSizeY, visSizeX2, visSizeY2, visPositionX, visPositionY, visBkColor, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, attribute_id, importExportFormat_id) VALUES
    (1, 'Sales', 'Orders & customers', NULL, '{DIR}/import/sales', 10, 10, 500, 400, 20, 30, '16777215', 11, 'm-1', 0, 1, 1, 40, 1),
    (2, 'Catalog', NULL, '{DIR}/modules/catalog.module.xml', '{DIR}/modules/schema/catalog.xml', 5, 5, 300, 200, 600, 30, NULL, 12, 'm-2', 0, 1, 1, 60, 2);
INSERT INTO [Region](id, caption, description, visSizeX, visSizeY, visSizeX2, visSizeY2, visPositionX, visPositionY, visBkColor, uid, uuid, tmpDirtyFlag, ownerProject_id, module_id, region_id, attribute_id) VALUES
    (1, 'Front', 'Where customers are', 0, 0, 400, 300, 40, 50, '65280', 21, 'r-1', 0, 1, 1, NULL, 80),
    (2, 'Inner', NULL, 0, 0, 200, 150, 60, 70, NULL, 22, 'r-2', 0, 1, 1, 1, NULL),
    (3, 'Innermost', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 23, 'r-3', 0, 1, 1, 2, NULL),
    (4, 'Side', '', NULL, NULL, NULL, NULL, 300, 40, NULL, 24, 'r-4', 0, 1, 1, NULL, NULL);
INSERT INTO [Comment](id, caption, description, visSizeX, visSizeY, visSizeX2, visSizeY2, visPositionX, visPositionY, visBkColor, visTxtColor, uid, uuid, tmpDirtyFlag, ownerProject_id, module_id, attribute_id, region_id) VALUES
    (1, 'Outside', 'at module level', 0, 0, 100, 40, 450, 20, '16777088', '0', 31, 'c-1', 0, 1, 1, 50, NULL),
    (2, 'Inside', NULL, NULL, NULL, NULL, NULL, 70, 80, NULL, NULL, 32, 'c-2', 0, 1, 1, NULL, 2),
    (3, 'Deep', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 33, 'c-3', 0, 1, 1, NULL, 3);
INSERT INTO [Entity](id, name, description, innerLoadOrder, visSizeX, visSizeY, visSizeX2, visSizeY2, visPositionX, visPositionY, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id, attribute_id, region_id) VALUES
    (1, 'Customer', 'A buyer', 2, 0, 0, 120, 80, 100, 100, 41, 'e-1', 0, 1, 1, 10, 2),
    (2, 'Order', NULL, 1, 0, 0, 120, 60, 300, 100, 42, 'e-2', 0, 1, 1, NULL, NULL),
    (3, 'VipCustomer', NULL, 3, NULL, NULL, NULL, NULL, 100, 250, 43, 'e-3', 0, 1, 1, NULL, 3),
    (4, 'CustomerGroup', NULL, 4, NULL, NULL, NULL, NULL, NULL, NULL, 44, 'e-4', 0, 1, 1, NULL, NULL),
    (5, 'Group', NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, 45, 'e-5', 0, 1, 1, NULL, 1),
    (6, 'Straße', 'Größe & Maß', 6, NULL, NULL, NULL, NULL, NULL, NULL, 46, 'e-6', 0, 1, 1, NULL, NULL),
    (7, 'Product', NULL, 1, 0, 0, 100, 50, 10, 10, 47, 'e-7', 0, 2, 1, NULL, NULL),
    (8, 'Category', NULL, 2, NULL, NULL, NULL, NULL, 10, 100, 48, 'e-8', 0, 2, 1, NULL, NULL);
INSERT INTO [Field](id, name, description, type, containerType, size, required, [unique], primaryKey, [autoIncrement], defaultValue, enumValues, scale, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, ownerProject_id, attribute_id) VALUES
    (1, 'id', NULL, 'integer', NULL, NULL, 1, 1, 1, 1, NULL, NULL, NULL, 0, 101, 'f-1', 0, 1, 1, 30),
    (2, 'name', '(NULL)', 'string', NULL, 0, 1, 0, 0, 0, '', NULL, NULL, 1, 102, 'f-2', 0, 1, 1, NULL),
    (3, 'kind', '', 'string', 'array', 16, NULL, NULL, NULL, NULL, 'new', 'new,vip', -1, 2, 103, 'f-3', 0, 1, 1, NULL),
    (4, 'id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 104, 'f-4', 0, 2, 1, NULL),
    (5, 'customer_id', NULL, 'integer', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 105, 'f-5', 0, 2, 1, NULL),
    (6, 'customer_kind', NULL, 'string', NULL, 16, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, 106, 'f-6', 0, 2, 1, NULL),
    (7, 'discount', NULL, 'decimal', NULL, 5, NULL, NULL, NULL, NULL, NULL, NULL, 2, 0, 107, 'f-7', 0, 3, 1, NULL),
    (8, 'customer_id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 108, 'f-8', 0, 4, 1, NULL),
    (9, 'group_id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 1, 109, 'f-9', 0, 4, 1, NULL),
    (10, 'id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 110, 'f-10', 0, 5, 1, NULL),
    (11, 'größe', NULL, 'integer', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 111, 'f-11', 0, 6, 1, NULL),
    (12, 'id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 112, 'f-12', 0, 7, 1, NULL),
    (13, 'category_id', NULL, 'integer', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 113, 'f-13', 0, 7, 1, NULL),
    (14, 'id', NULL, 'integer', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 114, 'f-14', 0, 8, 1, NULL);
INSERT INTO [Index](id, name, description, [unique], uid, tmpDirtyFlag, entity_id, ownerProject_id, attribute_id) VALUES
    (1, 'ix_name', NULL, 1, 201, 0, 1, 1, NULL), (2, 'ix_kind', '', 0, 202, 0, 1, 1, NULL);
INSERT INTO [IndexField](id, uid, tmpDirtyFlag, index_id, field_id, ownerProject_id, attribute_id) VALUES
    (1, 211, 0, 1, 2, 1, NULL), (2, 212, 0, 1, 3, 1, NULL), (3, 213, 0, 2, 3, 1, NULL);
INSERT INTO [Association](id, caption, description, ownerAlias, inverseAlias, visCaption1PositionX, visCaption1PositionY, visCaption2PositionX, visCaption2PositionY, visCenterPositionX, visCenterPositionY, visSplitted, uid, uuid, tmpDirtyFlag, fromEntity_id, toEntity_id, ownerProject_id, attribute_id) VALUES
    (1, 'places', NULL, 'customer', 'orders', 210, 90, 150, 95, 200, 110, 1, 301, 'a-1', 0, 2, 1, 1, 20),
    (2, NULL, NULL, 'category', NULL, NULL, NULL, NULL, NULL, 40, 60, 0, 302, 'a-2', 0, 7, 8, 1, NULL);
INSERT INTO [AssociationField](id, uid, tmpDirtyFlag, association_id, fromField_id, toField_id, ownerProject_id) VALUES
    (1, 311, 0, 1, 5, 1, 1), (2, 312, 0, 1, 6, 3, 1), (3, 313, 0, 2, 13, 14, 1);
INSERT INTO [InheritanceParent](id, description, discriminatorValueBase, uid, uuid, tmpDirtyFlag, baseEntity_id, ownerProject_id, attribute_id, discriminatorField_id, inheritanceType_id) VALUES
    (1, NULL, 'customer', 401, 'ip-1', 0, 1, 1, NULL, 3, 1);
INSERT INTO [InheritanceChild](id, discriminatorValue, caption, description, visCaption1PositionX, visCaption1PositionY, visCaption2PositionX, visCaption2PositionY, visCenterPositionX, visCenterPositionY, visSplitted, uid, uuid, tmpDirtyFlag, inheritanceParent_id, childEntity_id, ownerProject_id) VALUES
    (1, 'vip', 'is a', NULL, 105, 200, NULL, NULL, 110, 190, 0, 411, 'ic-1', 0, 1, 3, 1);
INSERT INTO [ManyToManyAssociation](id, caption, description, uid, uuid, tmpDirtyFlag, manyToManyEntity_id, attribute_id, ownerProject_id) VALUES
    (1, 'membership', NULL, 501, 'mm-1', 0, 4, 70, 1);
INSERT INTO [ManyToManyAssociationEntity](id, alias, isOwningSide, visCaption1PositionX, visCaption1PositionY, visCaption2PositionX, visCaption2PositionY, visCenterPositionX, visCenterPositionY, visSplitted, uid, uuid, tmpDirtyFlag, manyToManyAssociation_id, destinationEntity_id, ownerProject_id, attribute_id) VALUES
    (1, 'customers', 0, NULL, NULL, NULL, NULL, 150, 300, 0, 511, 'mme-1', 0, 1, 1, 1, NULL),
    (2, 'groups', 0, NULL, NULL, NULL, NULL, 250, 300, 1, 512, 'mme-2', 0, 1, 5, 1, NULL);
INSERT INTO [ManyToManyAssociationField](id, uid, tmpDirtyFlag, fromField_id, toField_id, ownerProject_id, manyToManyAssociationEntity_id) VALUES
    (1, 521, 0, 8, 1, 1, 1), (2, 522, 0, 9, 10, 1, 2);
