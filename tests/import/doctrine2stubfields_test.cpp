// The stub fields stylesheet of the Doctrine 2 import names every column that an index or the
// owning end of an association names and no field of its entity maps, wherever in the project
// document that entity lies: in the module at hand or in another one.
#include "importfixture.h"

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>

using namespace ImportTest;

namespace
{

// The warnings text that the stylesheet gives for a project document of the modules.
std::string StubFieldsText(const std::string& modules)
{
    // The modules are pasted as markup, so a case must hold well-formed elements, and the one
    // tabula root around them lets two modules stand side by side in one document.
    const boost::shared_ptr<Quenta::CXmlManipulator> stubs =
        TransformText("doctrine2-stub-fields.xsl", "<tabula>" + modules + "</tabula>");
    // No expected text equals this one, so a failed transformation also fails the cases that
    // expect an empty text.
    if (!stubs)
        return "(no document)";
    return Narrow(stubs->GetValueByXPath(L"/stubs/@text"));
}

// One line of the warnings text, without a line break at its end: a case with several lines puts
// "\n" between them. With "Account", "legacy" and "an index" it gives "Entity [Account] has no
// mapped field [legacy] that an index names: it is added without a type".
std::string StubLine(const std::string& entity, const std::string& field, const std::string& by)
{
    return "Entity [" + entity + "] has no mapped field [" + field + "] that " + by +
           " names: it is added without a type";
}

// An empty text means that every column named is mapped and no stub is expected.
struct stStubCase
{
    const char* what;
    std::string modules;
    std::string text;
};

} // namespace

TEST(Doctrine2StubFields, NamesTheColumnsThatNoFieldOfTheirEntityMaps)
{
    // Maps id and code, so an association from code expects no line and one from owner_id does.
    // The closing tag has to stay last: the first case cuts its 9 characters, "</entity>", to add
    // an index inside the entity.
    const std::string account = "<entity name=\"Account\"><field name=\"id\"/>"
                                "<field name=\"code\"/></entity>";
    // In the last case the association stands before the entity, yet its column x comes after y
    // and z: the kind of object goes before the place in the document.
    const stStubCase cases[] = {
        {"an index of a mapped field",
         "<module name=\"A\">" + account.substr(0, account.size() - 9) +
             "<index><index-field name=\"code\"/></index></entity></module>",
         ""},
        {"an index of no field",
         "<module name=\"A\"><entity name=\"Account\"><field name=\"id\"/>"
         "<index><index-field name=\"legacy\"/></index></entity></module>",
         StubLine("Account", "legacy", "an index")},
        {"an association from an entity of its module",
         "<module name=\"A\">" + account +
             "<association from=\"Account\" to=\"Account\"><association-field from=\"code\" "
             "to=\"id\"/></association></module>",
         ""},
        {"an association from an entity of another module",
         "<module name=\"A\">" + account + "</module><module name=\"B\"><association "
             "from=\"Account\" to=\"Account\"><association-field from=\"code\" to=\"id\"/>"
             "</association></module>",
         ""},
        {"an association of no field, its entity in another module",
         "<module name=\"A\">" + account + "</module><module name=\"B\"><association "
             "from=\"Account\" to=\"Account\"><association-field from=\"owner_id\" to=\"id\"/>"
             "</association></module>",
         StubLine("Account", "owner_id", "an association")},
        {"an index of a field that the entity's name and the field's, joined, also name",
         "<module name=\"A\"><entity name=\"a\"><field name=\"b|c\"/></entity>"
         "<entity name=\"a|b\"><index><index-field name=\"c\"/></index></entity></module>",
         ""},
        {"the indexes first, then the associations, each in document order",
         "<module name=\"A\"><association from=\"Account\" to=\"Account\"><association-field "
         "from=\"x\" to=\"id\"/></association><entity name=\"Account\"><field name=\"id\"/>"
         "<index><index-field name=\"y\"/></index><index><index-field name=\"z\"/></index>"
         "</entity></module>",
         StubLine("Account", "y", "an index") + "\n" + StubLine("Account", "z", "an index") +
             "\n" + StubLine("Account", "x", "an association")},
    };
    // Each case is a document and a transformation of its own, and a failed one doesn't stop those
    // after it.
    for (const stStubCase& item : cases)
        EXPECT_EQ(item.text, StubFieldsText(item.modules)) << item.what;
}
