// A project model database with one configuration whose attribute types make a small tree
// under the root type "ENTITY", for the tests of the attribute-tree operations.
#pragma once

#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/schema/attributetags.h>
#include <OrmModel/schema/attributetypetags.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnCore/qnCommon/exception.h>

#include <boost/exception/get_error_info.hpp>

#include <functional>
#include <string>

namespace AttributeTreeTest
{

typedef String::CSmartString<wchar_t> WString;

// Narrows library text so that expectations can compare it with plain char literals and print it
// when they differ.
inline std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// The message, and the title after " | " when there is one.
inline std::string MessageOf(const std::function<void()>& call)
{
    // Turns just Quenta::exception into text. An exception of another type passes through to the
    // test, which then fails on it instead of comparing a message.
    try {
        call();
    } catch (const Quenta::exception& e) {
        std::string text = N(e.GetErrorMessage());
        // The title is optional error info: the lookup gives a null pointer when none was
        // attached, and the result is then the bare message. A test that expects "a | b" therefore
        // checks both parts at once.
        if (const WString* pTitle = boost::get_error_info<Quenta::errinfo_message_header>(e))
            text += " | " + N(*pTitle);
        return text;
    }
    // Reached when the call returns normally, so a test that expects a message fails with this
    // readable text.
    return "no failure";
}

// Project 1 with configuration 1 (doctrine, symfony), module 1 and entities 1 and 2.
struct stProjectEntitiesDb : OrmModelTest::stModelDatabase {
    // Rows go in before the rows that name them: the frameworks, the configuration, the project,
    // the module, then the entities. Neither entity is given an attribute_id, so both start
    // without a root attribute.
    stProjectEntitiesDb()
    {
        Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
        Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
        Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
        Exec("INSERT INTO Project (id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
             "projectCfg_id) VALUES (1, 'P', 1, 'p-1', 0, 0, 1)");
        Exec("INSERT INTO Module (id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
             "VALUES (1, 'M', 2, 'm-1', 0, 1, 1)");
        Exec("INSERT INTO Entity (id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
             "VALUES (1, 'E1', 10, 'e-1', 0, 1, 1), (2, 'E2', 11, 'e-2', 0, 1, 1)");
    }
};

// stProjectEntitiesDb, and types under the root type 1 "ENTITY": 10 struct "table" > 11 string
// "name"; 20 indexed "options" > 21 string "option"; 30 ordered "columns" > 31 struct "column" >
// 32 string "type".
struct stAttributeTreeDb : stProjectEntitiesDb {
    // Parents are inserted before their children, and the last argument is the parent's id. 0
    // makes "ENTITY" the one type here without a parent.
    stAttributeTreeDb()
    {
        Type(1, "root", "struct", "ENTITY", "", 0);
        Type(10, "orm", "struct", "table", "", 1);
        Type(11, "orm", "attribute", "name", "string", 10);
        Type(20, "orm", "indexed", "options", "", 1);
        Type(21, "orm", "attribute", "option", "string", 20);
        Type(30, "orm", "ordered", "columns", "", 1);
        Type(31, "orm", "struct", "column", "", 30);
        Type(32, "orm", "attribute", "type", "string", 31);
    }
    // An empty type and a zero parent or referred id are stored as NULL. The texts are put between
    // quotes as they are, so they must not contain a single quote.
    void Type(int id, const std::string& section, const std::string& cls, const std::string& name,
              const std::string& type, int parent, int referred = 0)
    {
        Exec("INSERT INTO AttributeType (id, section, class, name, type, parentAttributeType_id, "
             "referredAttributeType_id, ownerProjectCfg_id) VALUES (" +
             std::to_string(id) + ", '" + section + "', '" + cls + "', '" + name + "', " +
             (type.empty() ? std::string("NULL") : "'" + type + "'") + ", " +
             (parent ? std::to_string(parent) : std::string("NULL")) + ", " +
             (referred ? std::to_string(referred) : std::string("NULL")) + ", 1)");
    }
    // A stored attribute row; parent and root 0 for none.
    void Row(int id, int type, int parent, int root, const std::string& key = std::string(),
             const std::string& value = std::string())
    {
        // Empty text becomes NULL, so this helper cannot store an empty string as key or value.
        // For example, Row(5, 31, 4, 1, "0") writes the values (5, '0', NULL, 4, 31, 1, 1).
        auto text = [](const std::string& t) { return t.empty() ? "NULL" : "'" + t + "'"; };
        auto number = [](int n) { return n ? std::to_string(n) : std::string("NULL"); };
        Exec("INSERT INTO Attribute (id, key, value, attribute_id, attributeType_id, "
             "ownerProject_id, rootAttribute_id) VALUES (" +
             std::to_string(id) + ", " + text(key) + ", " + text(value) + ", " + number(parent) +
             ", " + std::to_string(type) + ", 1, " + number(root) + ")");
    }
    OrmModel::TSingle<OrmModel::CAttribute> A(int id)
    {
        return Load<OrmModel::CAttribute, OrmModel::OrmAttribute::Attribute>(id);
    }
    OrmModel::TSingle<OrmModel::CAttributeType> T(int id)
    {
        return Load<OrmModel::CAttributeType, OrmModel::OrmAttribute::AttributeType>(id);
    }
    OrmModel::TSingle<OrmModel::CProjectCfg> Cfg()
    {
        return Load<OrmModel::CProjectCfg, OrmModel::ProjectConfiguration::ProjectCfg>(1);
    }
    // The result of Rows ends in a line break; stoi reads the leading digits and stops there.
    int Count() { return std::stoi(Rows("SELECT count(*) FROM Attribute")); }
};

} // namespace AttributeTreeTest
