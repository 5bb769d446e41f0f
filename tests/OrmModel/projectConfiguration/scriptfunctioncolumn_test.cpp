/*
 * Checks how a script function type and an object type together select a column name, or are
 * refused with a message. ColumnOf() folds both outcomes into one string, so a single table can
 * hold accepted and refused cases.
 */
#include <OrmModel/projectConfiguration/scriptfunctioncolumn.h>

#include <OrmModel/schema/datatypetags.h>
#include <OrmModel/schema/externalimportertags.h>
#include <OrmModel/schema/projectcfgtags.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

typedef OrmModel::ProjectConfiguration PC;
using Quenta::Orm::StaticTypeOf;

// The column, or "refused: <message>".
std::string ColumnOf(const char* objectType, const wchar_t* type)
{
    // Just Quenta::exception becomes text; an exception of another kind leaves the helper and
    // fails the test.
    try {
        return String::ConvertToStdString(
            OrmModel::GetScriptFunctionColumn(objectType, String::CSmartString<wchar_t>(type)));
    } catch (const Quenta::exception& e) {
        return "refused: " + String::ConvertToStdString(e.GetErrorMessage());
    }
}

// bImporter selects the external importer instead of the project configuration as the object type.
struct stCase {
    bool bImporter;
    const wchar_t* type;
    const char* expected;
};

TEST(ScriptFunctionColumn, KnownTypesNameTheirColumnsAndOthersAreRefused)
{
    // The postfix is cut off, the remaining words are capitalised and joined, and the prefix is
    // put in front: file-scanner-function gives scriptFunctionFileScanner. The postfix match is
    // case-sensitive, so import-Function is refused. The name is built before the column check,
    // which is why foo-function is refused with scriptFunctionFoo in its message.
    const stCase cases[] = {
        {false, L"import-function", "scriptFunctionImport"},
        {false, L"export-function", "scriptFunctionExport"},
        {false, L"file-scanner-function", "scriptFunctionFileScanner"},
        {false, L"get-module-info-function", "scriptFunctionGetModuleInfo"},
        {true, L"import-function", "scriptFunctionImport"},
        {true, L"export-function",
         "refused: Can't set script name to field [scriptFunctionExport]"},
        {true, L"file-scanner-function",
         "refused: Can't set script name to field [scriptFunctionFileScanner]"},
        {false, L"foo-function", "refused: Can't set script name to field [scriptFunctionFoo]"},
        // The first letter is upper-cased by the rule in any case.
        {false, L"Import-function", "scriptFunctionImport"},
        {false, L"import", "refused: Invalid script function def. Postfix `-function` required"},
        {false, L"import-Function",
         "refused: Invalid script function def. Postfix `-function` required"},
        {false, L"", "refused: Invalid script function def. Postfix `-function` required"},
    };
    for (const stCase& c : cases) {
        // Adds the type to a failure message, since the rows share one assertion.
        SCOPED_TRACE(String::ConvertToStdString(String::CSmartString<wchar_t>(c.type)));
        const char* objectType =
            c.bImporter ? StaticTypeOf<PC::ExternalImporter>() : StaticTypeOf<PC::ProjectCfg>();
        EXPECT_EQ(c.expected, ColumnOf(objectType, c.type));
    }
}

TEST(ScriptFunctionColumn, OtherObjectsHaveNoScriptFunctionColumns)
{
    // The type itself is well formed, so the refusal here comes from the object type alone.
    EXPECT_EQ("refused: Can't set script name to field [scriptFunctionImport]",
              ColumnOf(StaticTypeOf<PC::DataType>(), L"import-function"));
}

} // namespace
