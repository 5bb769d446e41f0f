// The shared import library (scripts/common.js) in an engine of its own with the core script
// objects: its naming helpers and the walk that leaves out the excluded folders.
#include "importfixture.h"

#include <qnQt/qnQtScript/qnCoreBindings/corescriptobjects.h>

#include <QtCore/QCoreApplication>
#include <QtScript/QScriptEngine>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace ImportTest;

namespace
{

// Each test gets an engine of its own, so a global that one test sets, such as app, can't reach
// another. SetUp leaves the library's globals in the engine and Eval then runs expressions against
// them.
class TolviImportLibrary : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_pEngine = std::make_unique<QScriptEngine>();
        Quenta::QtScript::RegisterCoreScriptObjects(m_pEngine.get());
        std::ifstream in(ArchiveFilesFolder() + "/scripts/common.js", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        m_pEngine->evaluate(QString::fromUtf8(text.str().c_str()));
        // A script that doesn't parse, or throws while it loads, stops here: a fatal failure in
        // SetUp keeps gtest from running the test body.
        ASSERT_FALSE(m_pEngine->hasUncaughtException())
            << m_pEngine->uncaughtException().toString().toStdString();
    }

    // A script error comes back as text beginning "error: ", so a comparison that fails shows the
    // exception beside the expected value.
    std::string Eval(const std::string& expression)
    {
        const QScriptValue value = m_pEngine->evaluate(QString::fromUtf8(expression.c_str()));
        if (m_pEngine->hasUncaughtException()) {
            const std::string text = "error: " + value.toString().toStdString();
            m_pEngine->clearExceptions();
            return text;
        }
        return value.toString().toStdString();
    }

    std::unique_ptr<QScriptEngine> m_pEngine;
};

} // namespace

TEST_F(TolviImportLibrary, NamesModules)
{
    // Backslashes are escaped twice, for C++ and for the script: four here are one in the value
    // the function gets, so the third case passes Acme\Shop\Model. A separator at the end adds no
    // empty part.
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"TolviImport.FirstFilled('', null, undefined, '(NULL)', 'shop', 'x')", "shop"},
        {"TolviImport.FirstFilled('', null)", ""},
        {"TolviImport.LastNamespacePart('Acme\\\\Shop\\\\Model')", "Model"},
        {"TolviImport.LastNamespacePart('Acme\\\\Shop\\\\')", "Shop"},
        {"TolviImport.LastNamespacePart('acme.shop')", "shop"},
        {"TolviImport.LastNamespacePart('Shop')", "Shop"},
        {"TolviImport.LastNamespacePart('')", ""},
        {"TolviImport.LastNamespacePart('(NULL)')", ""},
        {"TolviImport.FolderOf('/app/config/schema.xml')", "/app/config"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, Eval(c.expression)) << c.expression;
}

TEST_F(TolviImportLibrary, WalksTheFolderWithoutTheExcludedFoldersWhateverTheirCase)
{
    // The copy's root is the innermost folder, config, so two parents up is app.
    CFixtureCopy copy(FixtureFolder("propel") + "/broken/config", "app/src/config");
    const std::string app = std::filesystem::path(copy.Path()).parent_path().parent_path().string();
    // The last two only contain "test" within a longer name and must be found; the others must be
    // left out.
    for (const char* folder : {"vendor/a", "Vendor", "cache", "CACHE/x", ".git", ".svn",
                               "node_modules/m", "tests", "Tests/unit", "test", "Test/Case/Model",
                               "src/testing", "src/Contest"}) {
        std::filesystem::create_directories(app + "/" + folder);
        std::ofstream(app + "/" + folder + "/schema.xml") << "<database/>";
    }
    // This name doesn't match the pattern *schema.xml, while the next one does once case is
    // ignored.
    std::ofstream(app + "/src/other.xml") << "<database/>";
    std::ofstream(app + "/src/Shop.SCHEMA.XML") << "<database/>";

    EXPECT_EQ("vendor,cache,.git,.svn,node_modules,test,tests",
              Eval("TolviImport.EXCLUDED_FOLDERS.join(',')"));
    m_pEngine->globalObject().setProperty(QStringLiteral("app"), QString::fromUtf8(app.c_str()));
    // The order ignores case too: config, Contest, Shop, testing. By bytes, Contest and Shop would
    // come before config.
    EXPECT_EQ(app + "/src/config/schema.xml," + app + "/src/Contest/schema.xml," + app +
                  "/src/Shop.SCHEMA.XML," + app + "/src/testing/schema.xml",
              Eval("TolviImport.FindFiles(app, ['*schema.xml']).join(',')"));
    // The folder the scan is given is read whatever its name.
    EXPECT_EQ(app + "/Test/Case/Model/schema.xml",
              Eval("TolviImport.FindFiles(app + '/Test', ['*schema.xml']).join(',')"));
}
