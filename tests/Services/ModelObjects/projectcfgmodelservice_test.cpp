#include "modelservicefixture.h"

#include <Services/ModelObjects/projectcfgmodelservice.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CProjectCfgModelService;

TEST_F(CModelServiceTest, ProjectConfigurationLists)
{
    db.Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (2, 1, 1)");
    db.Exec("UPDATE Project SET projectCfg_id = 2 WHERE id = 2");
    db.Exec("INSERT INTO DataType (id, name, projectCfg_id) VALUES (3, 'integer', 2)");
    db.Exec("INSERT INTO InheritanceType (id, name, caption, projectCfg_id) VALUES "
            "(1, 'single', 'Single table', 1), (2, 'joined', NULL, 1)");
    CProjectCfgModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.GenerateDataTypesDatapack(db.manager, *datapack, 1, false));
    EXPECT_TRUE(service.GenerateDataTypesDatapack(db.manager, *datapack, 1, true));
    EXPECT_EQ("columns: id name\n\nid=1 name=integer\nid=2 name=string\n", DatapackText(*datapack));
    // Another project's configuration has a type of the same name: never mixed.
    service.GenerateDataTypesDatapack(db.manager, *datapack, 2, false);
    EXPECT_EQ("columns: id name\nid=3 name=integer\n", DatapackText(*datapack));

    boost::shared_ptr<Quenta::Services::CContainerDatapack> formats =
        Quenta::Services::CContainerDatapack::Create(true);
    service.GenerateImportExportFormatsDatapack(db.manager, *formats, 1, false);
    EXPECT_EQ("columns: id caption name isFile\nid=1 caption=SQL file name=sql isFile=1\n"
              "id=2 caption=YAML folder name=yaml isFile=0\n",
              DatapackText(*formats));

    boost::shared_ptr<Quenta::Services::CContainerDatapack> inheritance =
        Quenta::Services::CContainerDatapack::Create(true);
    service.GenerateInheritanceTypesDatapack(db.manager, *inheritance, 1, false);
    EXPECT_EQ("columns: id name caption\nid=1 name=single caption=Single table\nid=2 name=joined\n",
              DatapackText(*inheritance));
    EXPECT_EQ(Quenta::Services::enmColumnTypeHidden,
              inheritance->GetHeader().GetColumnDefinition(WString(L"name")).ColumnType);

    boost::shared_ptr<Quenta::Services::CContainerDatapack> containers =
        Quenta::Services::CContainerDatapack::Create(true);
    service.GenerateContainerTypesDatapack(db.manager, *containers, 1);
    EXPECT_EQ("columns: id name\n\n", DatapackText(*containers));
    db.Exec("INSERT INTO ContainerType (id, name, projectCfg_id) VALUES (1, 'array', 1)");
    service.GenerateContainerTypesDatapack(db.manager, *containers, 1);
    EXPECT_EQ("columns: id name\n\nid=1 name=array\n", DatapackText(*containers));
    // No project: the columns and the empty row only.
    service.GenerateContainerTypesDatapack(db.manager, *containers, 77);
    EXPECT_EQ("columns: id name\n\n", DatapackText(*containers));
}
