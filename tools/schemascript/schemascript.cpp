// Build-time tool: writes the statements that create the project model's tables as a C++ source,
// made by the SQLite generator and stylesheet that the program's model database uses, so that a
// run creates its tables without turning their commands into SQL first.
#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/dbConnection/connection/sqliteadapter.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <qnQt/qnQtCommon/qtresourcefile.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnSystem/processlocale.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One wide literal a line of the script; anything but printable ASCII goes as a hex escape that
// ends its literal, so a following hex digit is not read into it.
std::string WideLiterals(const String::CSmartString<wchar_t>& script)
{
    std::ostringstream out;
    bool bOpen = false;
    for (const wchar_t* p = script.c_str(); *p != 0; ++p) {
        if (!bOpen) {
            out << "\n            L\"";
            bOpen = true;
        }
        const wchar_t c = *p;
        if (c == L'\n') {
            out << "\\n\"";
            bOpen = false;
        } else if (c == L'"' || c == L'\\') {
            out << '\\' << static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out << static_cast<char>(c);
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\x%lx\"", static_cast<unsigned long>(c));
            out << escape;
            bOpen = false;
        }
    }
    if (bOpen)
        out << '"';
    return out.str();
}

std::string Source(const std::vector<String::CSmartString<wchar_t>>& statements)
{
    std::string list;
    for (const String::CSmartString<wchar_t>& statement : statements)
        list += "\n        L\"\"" + WideLiterals(statement) + ",";
    return "// Made at build time by tolvi-schema-script from the project model and the SQLite\n"
           "// stylesheet; not to be edited.\n"
           "#include <Logic/configurationTolvi/projectschemascript.h>\n\n"
           "namespace Configuration {\n\n"
           "const wchar_t* const* ProjectSchemaStatements()\n{\n"
           "    static const wchar_t* const statements[] = {" +
           list +
           "\n        nullptr};\n    return statements;\n}\n\n} // namespace Configuration\n";
}

// Unchanged text leaves the file alone, so nothing that includes or compiles it is redone.
bool WriteIfChanged(const char* path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == text)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 1;
    }
    try {
        Quenta::SetProcessLocale();
        Quenta::Orm::Qql::QqlStylesheets::Register();
        Quenta::Database::Adapters::SqliteAdapter adapter;
        Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple cache;
        Quenta::Orm::Qql::CQqlQueryGenerator generator(
            adapter, Quenta::QtExt::OpenQtResourceFile(Quenta::Orm::Qql::QqlStylesheets::kSqlite),
            cache);
        const Quenta::Orm::ModelMap::CModelMap& map = OrmModel::BuildProjectModelMap();
        const Quenta::Orm::ModelMap::CModelObjectStaticMap staticMap(&map);
        const Quenta::Orm::ModelMap::CModelEntityPriorityLevel levels(&map);
        const std::vector<String::CSmartString<wchar_t>> statements =
            Quenta::Orm::CDatabaseCreator(generator, map, staticMap, levels).GetCreateStatements();
        if (statements.empty() || !WriteIfChanged(argv[1], Source(statements))) {
            std::fprintf(stderr, "%s: can't write the schema script\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const Quenta::exception& e) {
        std::fprintf(stderr, "%s\n",
                     String::ConvertToStdString(e.GetDiagnosticInformation()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
