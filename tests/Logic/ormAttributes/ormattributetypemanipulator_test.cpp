/*
 * Builds a small tree of attribute types in a test database and checks which child types
 * GetAvailableChilds offers for each type id. The names found are joined with commas, so a row
 * such as {61, "a,b"} pins both the choice and its order.
 */
#include <Logic/ormAttributes/ormattributetypemanipulator.h>

#include "attributetreedb.h"

#include <gtest/gtest.h>

using AttributeTreeTest::MessageOf;
using AttributeTreeTest::N;
using Logic::COrmAttributeTypeManipulator;

TEST(COrmAttributeTypeManipulator, OffersItemTypesOfContainersOnly)
{
    AttributeTreeTest::stAttributeTreeDb db;
    db.Type(50, "orm", "ordered", "strings", "string", 1);
    db.Type(60, "orm", "unordered", "tables", "/ENTITY/table", 1, 10);
    db.Type(62, "orm", "group", "grp", "", 1);
    db.Type(63, "orm", "attribute", "b", "string", 62);
    // Added after b, yet expected before it: the members of a group come back by name, not by id
    // or order of creation.
    db.Type(64, "orm", "attribute", "a", "string", 62);
    db.Type(61, "orm", "indexed", "grouped", "/ENTITY/grp", 1, 62);
    db.Type(65, "orm", "ordered", "names", "/ENTITY/table/name", 1, 11);
    const struct {
        int type;
        const char* names;
    } cases[] = {
        {50, ""}, {30, "column"}, {20, "option"}, {60, "table"}, {61, "a,b"},
        {10, ""}, {62, ""},       {11, ""},       {1, ""},
    };
    for (const auto& c : cases) {
        std::string names;
        for (const auto* pElement : COrmAttributeTypeManipulator::GetAvailableChilds(
                 db.manager, static_cast<long>(c.type))) {
            auto* pType = dynamic_cast<OrmModel::CAttributeType*>(pElement->m_pElement);
            names += (names.empty() ? "" : ",") + N(pType->GetName());
        }
        // The id is streamed because the loop would otherwise hide which row failed.
        EXPECT_EQ(c.names, names) << c.type;
    }
    // An id that is not in the database gives an empty list, whereas a container whose item type
    // can't be listed throws.
    EXPECT_EQ(0u, COrmAttributeTypeManipulator::GetAvailableChilds(db.manager, 999L).GetCount());
    EXPECT_EQ(
        "Unknown attribute type for enumerating child [class: [attribute], type: [string]]",
        MessageOf([&] { COrmAttributeTypeManipulator::GetAvailableChilds(db.manager, 65L); }));
}
