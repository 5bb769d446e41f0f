// Fixtures of the ORM-attribute XML tests: a project with its configuration in the in-memory
// model database, attribute types read from configuration XML, and attribute trees as text.
#pragma once

#include "modeldatabasesupport.h"

#include <Logic/xmlSerialization/configurationLoaders/cfgAttribute/tblaattributetypeloader.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AttributeXmlTest
{

using ConfigurationTest::Narrow;
using ConfigurationTest::Wide;
// TSingle is used below as a handle to a model object, with Get() giving the plain pointer that
// Attach takes and IsEmpty() telling an unset one.
typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;
typedef OrmModel::TSingle<OrmModel::CAttributeType> TAttributeType;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

// The attribute types of the tests, below the root type ENTITY.
inline std::string EntityTypes()
{
    // ENTITY covers a plain attribute, a struct, scalar containers, a container with structs of
    // its own and two containers that refer to another type. COMMON has to stay a top-level
    // sibling of ENTITY, because a type that starts with '/' is looked up from the top of the
    // section; without COMMON, 'behaviours' and 'named' would refer to nothing and the load would
    // fail.
    return "<struct name='ENTITY'>"
           "<attribute name='table' type='string'/>"
           "<struct name='options'><attribute name='engine' type='string'/>"
           "<attribute name='charset' type='string'/></struct>"
           "<indexed name='params' type='string'/>"
           "<unordered name='tags' type='string'/>"
           "<ordered name='steps' type='string'/>"
           "<ordered name='phases' type='integer'/>"
           "<unordered name='kinds'><struct name='k1'><attribute name='x' type='string'/>"
           "</struct><struct name='k2'/></unordered>"
           "<ordered name='behaviours' type='/COMMON'/>"
           "<indexed name='named' type='/COMMON'/>"
           "<group name='extra' export-tag='ext'><attribute name='note' type='string'/></group>"
           "</struct>"
           "<struct name='COMMON'><attribute name='a' type='string'/></struct>";
}

// A stored project "Shop" with its configuration, whose attribute types are read from the
// given global-configuration content.
struct stAttributeModel {
    // The default content suits tests that need no types of their own. A caller that passes types
    // gives the inner content of attribute-types, as the wrapper elements are added below.
    explicit stAttributeModel(const std::string& types = EntityTypes())
        : manager(database.EntityManager())
    {
        // Objects are attached from the bottom up: the frameworks, then the configuration that
        // refers to them, then the project that refers to the configuration.
        OrmModel::TSingle<OrmModel::COrmFramework> orm;
        orm.CreateIfEmpty()->SetName(L"Doctrine");
        manager.Attach(orm.Get());
        OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
        mvc.CreateIfEmpty()->SetName(L"Symfony");
        manager.Attach(mvc.Get());
        projectCfg.CreateIfEmpty();
        projectCfg->SetOrm(orm);
        projectCfg->SetMvc(mvc);
        manager.Attach(projectCfg.Get());
        project.CreateIfEmpty();
        project->SetName(L"Shop");
        project->SetProjectCfg(projectCfg);
        manager.Attach(project.Get());
        XmlSerialization::CTblaAttributeTypeLoader loader(manager, projectCfg);
        Quenta::CXmlManipulator document;
        // EXPECT is used since the fatal ASSERT macros return from the function and cannot stand
        // in a constructor. A parse failure is therefore recorded and the constructor goes on.
        EXPECT_TRUE(document.LoadFromString(
            Wide("<configuration><global-configuration><attribute-types>" + types +
                 "</attribute-types></global-configuration></configuration>")
                .c_str(),
            L"gfs://a.tbla2.cfg.xml"));
        loader.LoadAttributeTypes(document.GetRootElement(), L"//global-configuration");
        // The types and the objects attached above are flushed together, before a test gets hold
        // of the model.
        manager.Flush();
    }

    // The path is looked up among the types of this model's own configuration.
    TAttributeType Type(const std::string& path)
    {
        return OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager).GetByPath(
            projectCfg, String::CSmartString<wchar_t>(Wide(path).c_str()));
    }

    // Members are initialised in the order of declaration, so database has to stand before
    // manager, which is bound to a manager that database hands out. Destruction runs the other
    // way, so the object handles go before the database.
    ConfigurationTest::CModelDatabase database;
    Quenta::Orm::IOrmEntityManager& manager;
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
    OrmModel::TSingle<OrmModel::CProject> project;
};

// A parsed document that keeps its elements alive.
struct stDocument {
    // The XML text is added to the failure message, because a bad document does not stop the test
    // here.
    explicit stDocument(const std::string& xml)
    {
        EXPECT_TRUE(document.LoadFromString(Wide(xml).c_str(), L"test.xml")) << xml;
    }
    TElement Root() { return document.GetRootElement(); }
    std::string Text() { return Narrow(document.SaveToString(true)); }

    Quenta::CXmlManipulator document;
};

// A null text and an empty one stay apart in the expected values: null gives "(null)", empty gives
// "".
inline std::string Show(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? std::string("(null)") : Narrow(text);
}

// One line per attribute below the root, depth first in child order: the type names from the
// root down, each with "[key]" when set, then "=value" when set.
inline void AppendTree(const TAttribute& attribute, const std::string& prefix,
                       std::vector<std::string>& lines)
{
    OrmModel::TCollection<OrmModel::CAttribute> children = attribute->GetChildAttributes(false);
    for (unsigned int i = 0; i < children.GetCount(); ++i) {
        TAttribute child = children.Get(i);
        TAttributeType type = child->GetAttributeType(false);
        // An attribute without a type still gets a line, with "?" in place of the name.
        std::string line = prefix + (type.IsEmpty() ? std::string("?") : Show(type->GetName()));
        if (!child->GetKey().IsNull())
            line += "[" + Show(child->GetKey()) + "]";
        // The path is taken before the value is added, so descendants show the keys above them but
        // not the values. A child "a" with key "k" and value "v" gives "a[k]=v", and its own child
        // "b" starts with "a[k]/b".
        const std::string path = line;
        if (!child->GetValue().IsNull())
            line += "=" + Show(child->GetValue());
        lines.push_back(line);
        AppendTree(child, path + "/", lines);
    }
}

// The root has no line of its own, so a root without children gives an empty vector.
inline std::vector<std::string> Tree(const TAttribute& root)
{
    std::vector<std::string> lines;
    AppendTree(root, "", lines);
    return lines;
}

inline std::string Message(const Quenta::exception& e)
{
    return ConfigurationTest::Message(e);
}

// get_error_info answers a null pointer when the exception carries no header, which shows here as
// "(none)".
inline std::string Title(const Quenta::exception& e)
{
    const String::CSmartString<wchar_t>* pTitle =
        boost::get_error_info<Quenta::errinfo_message_header>(e);
    return pTitle == nullptr ? std::string("(none)") : Narrow(*pTitle);
}

// Works like Title, for the trace text attached to the exception.
inline std::string Trace(const Quenta::exception& e)
{
    const String::CSmartString<wchar_t>* pTrace =
        boost::get_error_info<Quenta::errinfo_message_trace>(e);
    return pTrace == nullptr ? std::string("(none)") : Narrow(*pTrace);
}

} // namespace AttributeXmlTest
