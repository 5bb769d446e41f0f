// The model database of the model-object service tests, with the project-loader stand-in.
#pragma once

#include <tests/OrmModel/modeldatabase.h>

#include "Services/projectloaderstandin.h"

#include <Logic/elementTemplates/ielementobjectloader.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <boost/exception/get_error_info.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ModelObjectsTest
{

typedef String::CSmartString<wchar_t> WString;
using Quenta::Orm::COrmObjectSingleContainer;
typedef OrmModel::ProjectModel PM;
using LoaderStandIn::Loads;

inline std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

inline std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return N(e.GetErrorMessage());
    }
    return "no failure";
}

// Project 1 "P" (uid 1) of configuration 1 (frameworks "doctrine" and "symfony"), module 1,
// entity 1 with the fields "Name" and "Name9"; templates: "field"/"create"/"named" gives
// "Name", "field"/"create"/"nine" gives "Name9", "project"/"update"/"none" sets the
// description from the {project} mark.
struct stServicesDb : OrmModelTest::stModelDatabase {
    LoaderStandIn::stRegistered loader;
    stServicesDb()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Exec("INSERT INTO Project (id, name, description, fullFileName, uid, uuid, tmpDirtyFlag, "
             "tmpModifiedFlag, projectCfg_id) VALUES (1, 'P', 'd', '/p/p.tbla', 1, 'p-1', 0, 0, "
             "1), (2, 'Q', NULL, NULL, 2, 'p-2', 0, 0, 1)");
        Exec("INSERT INTO Module (id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
             "VALUES (1, 'M', 3, 'm-1', 0, 1, 1)");
        Exec("INSERT INTO Entity (id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
             "VALUES (1, 'E', 10, 'e-1', 0, 1, 1)");
        Exec("INSERT INTO Field (id, name, sortOrder, uid, uuid, tmpDirtyFlag, entity_id, "
             "ownerProject_id) VALUES (1, 'Name', 0, 20, 'f-1', 0, 1, 1), "
             "(2, 'Name9', 1, 21, 'f-2', 0, 1, 1)");
        Exec("INSERT INTO Template (id, element, useCase, selector, content, projectCfg_id) "
             "VALUES (1, 'field', 'create', 'named', '<field name=\"Name\" type=\"string\"/>', 1), "
             "(2, 'field', 'create', 'nine', '<field name=\"Name9\"/>', 1), "
             "(3, 'project', 'update', 'none', '<project description=\"about {project}\"/>', 1), "
             "(4, 'field', 'create', 'anonymous', '<field type=\"integer\"/>', 1)");
    }

    OrmModel::TSingle<OrmModel::CProject> Project(int id)
    {
        return Load<OrmModel::CProject, PM::Project>(id);
    }
    OrmModel::TSingle<OrmModel::CEntity> Entity(int id)
    {
        return Load<OrmModel::CEntity, PM::Entity>(id);
    }
};

} // namespace ModelObjectsTest
