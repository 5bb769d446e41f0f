/*
 * Runs CQuentaApplicationQtTranslations inside a registered application whose settings file and
 * executable folder lie in a folder named after the running test. The fixture registers and
 * initializes the application before it creates the translations object, and undoes these steps in
 * reverse order. Tests copy .qm files out of the test resources, load them under chosen codes, and
 * check which code became active, what the language setting holds and which texts come back.
 * Warnings are read from a buffer attached to the process-wide message center. The last test needs
 * none of this and calls static functions of QTranslatorExt.
 */
#include <qnApplication/qnApp/qtranslatorext.h>
#include <qnApplication/qnApp/quentaapplication.h>
#include <qnApplication/qnApp/quentaapplicationqttranslations.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include "testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Quenta::CApplication;
using Quenta::CQuentaApplicationQtTranslations;
namespace fs = std::filesystem;

// The overrides depend on m_folder, which is not yet built while the CApplication constructor
// runs. They take effect for InitApplication, which SetUp calls once construction is over.
class CTranslationsTestApplication : public CApplication
{
public:
    CTranslationsTestApplication(int& argc, char** argv, const std::string& folder)
        : CApplication(argc, argv), m_folder(folder)
    {
        SetUseIniSettings(1);
    }
    ~CTranslationsTestApplication() override { delete m_pContext; }

    int ExecuteMainApplication() override { return 0; }
    Quenta::CApplicationContextBase* GetApplicationContext() override
    {
        // Created on first use and kept, so repeated calls return the same object until the
        // destructor deletes it.
        if (!m_pContext)
            m_pContext = new Quenta::CApplicationContextBase();
        return m_pContext;
    }
    // The file lies in the test's own folder because some language cases expect no stored value at
    // all, which a setting written by another test would spoil.
    Quenta::CFilePath GetSettingsIniPath() override
    {
        return Quenta::CFilePath(String::ConvertToWide(m_folder + "/tolvi.ini").c_str());
    }
    Quenta::CFilePath GetApplicationPath(bool bFile) override
    {
        const std::string path = bFile ? m_folder + "/app/tolvi" : m_folder + "/app";
        return Quenta::CFilePath(String::ConvertToWide(path).c_str());
    }

private:
    std::string m_folder;
    Quenta::CApplicationContextBase* m_pContext = nullptr;
};

// The system locale is the test's to choose.
class CTestTranslations : public CQuentaApplicationQtTranslations
{
public:
    // Must be set before LoadConfiguredLanguage. The default matches none of the codes loaded
    // here.
    QString systemLocale = QStringLiteral("C");

protected:
    QString GetSystemLocaleName() const override { return systemLocale; }
};

class CQtTranslationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        // Attached before the application is initialized, so that messages sent during its start
        // reach the buffer too.
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        // In a parameterized test the name contains a slash, as in
        // "ChoosesConfiguredSystemDefaultThenEnglish/ConfiguredLoaded", so the folder is nested.
        // create_directories makes the missing parents as well.
        m_folder = TolviTest::TempHome() + "/translations-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder + "/app/translations");
        // Points into the buffer of m_name, which therefore must not change while the application
        // uses its arguments.
        m_argv = {&m_name[0], nullptr};
        CTranslationsTestApplication* application =
            new CTranslationsTestApplication(m_argc, m_argv.data(), m_folder);
        CApplication::RegisterInstance(application);
        application->InitApplication();
        m_translations.reset(new CTestTranslations());
    }
    void TearDown() override
    {
        // The translations object was created on top of the initialized application, so it goes
        // first. The buffer has to leave the message center before the fixture destroys it, since
        // the center outlives each test.
        m_translations.reset();
        CApplication::RegisterInstance(nullptr);
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    // A fixture file copied out of the test's resources.
    std::string Extract(const char* resource, const std::string& target)
    {
        fs::create_directories(fs::path(target).parent_path());
        // QFile::copy refuses to overwrite, so a file left by an earlier call or run is removed
        // first.
        QFile::remove(QString::fromStdString(target));
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(resource), QString::fromStdString(target)));
        // The copy takes over the read-only permissions of the resource; this makes it writable
        // for its owner.
        QFile::setPermissions(QString::fromStdString(target),
                              QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    // The files go to "qm", outside the "translations" folder, so ListAvailableTranslations
    // doesn't pick them up and a test loads them by path.
    QString Shipped(const char* name)
    {
        return QString::fromStdString(
            Extract((std::string(":/TestTranslations/") + name).c_str(), m_folder + "/qm/" + name));
    }

    // The null default comes back when nothing is stored, which lets a test tell a missing value
    // from an empty one.
    String::CSmartString<wchar_t> Setting()
    {
        return Quenta::CSettings::Instance()->GetValue(
            CQuentaApplicationQtTranslations::GetLanguageSettingName(),
            String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)));
    }
    void SetSetting(const wchar_t* value)
    {
        Quenta::CSettings::Instance()->SetValue(
            CQuentaApplicationQtTranslations::GetLanguageSettingName(),
            String::CSmartString<wchar_t>(value));
    }
    std::string Output() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }

    std::string m_name = "tolvi";
    // A member rather than a local because CApplication takes the count by reference, and the
    // application lives until TearDown.
    int m_argc = 1;
    std::vector<char*> m_argv;
    std::string m_folder;
    std::unique_ptr<CTestTranslations> m_translations;
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
};

// The text returned when nothing was thrown differs from the messages the tests expect, so a
// missing exception shows up as a failed comparison. Exceptions of other types pass through and
// fail the test.
std::string ExceptionMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "(no exception)";
}

TEST_F(CQtTranslationsTest, ShippedFilesReplaceBuiltInOnesAndBadFilesAreSkipped)
{
    const std::string shipped = m_folder + "/app/translations";
    // Two levels down, to show that subfolders are searched. This file competes with a built-in
    // "de", whose text for "Hello" is "Hallo (eingebaut)".
    Extract(":/TestTranslations/tolvi_de.qm", shipped + "/deep/er/tolvi_de.qm");
    // A valid file, so only the upper-case suffix can be the reason that "it" is not found below.
    Extract(":/TestTranslations/tolvi_en.qm", shipped + "/tolvi_it.QM");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // folder is searched.
    std::ofstream(shipped + "/tolvi_xx.qm") << "not a translation";
    // Only the "translations" folder is searched, not the whole executable folder.
    Extract(":/TestTranslations/tolvi_en.qm", m_folder + "/app/tolvi_en.qm");

    m_translations->ListAvailableTranslations();

    EXPECT_TRUE(m_translations->HasTranslation("de"));
    // No "cs" file was copied, so this one is built in, and the directory check below is false for
    // it.
    EXPECT_TRUE(m_translations->HasTranslation("cs"));
    EXPECT_FALSE(m_translations->HasTranslation("xx"));
    EXPECT_FALSE(m_translations->HasTranslation("it"));
    EXPECT_FALSE(m_translations->HasTranslation("en"));
    EXPECT_TRUE(m_translations->IsApplicationDirectoryTranslation("de"));
    EXPECT_FALSE(m_translations->IsApplicationDirectoryTranslation("cs"));
    // "Hallo" without "(eingebaut)" proves that the text comes from the copied file.
    EXPECT_STREQ(m_translations->TranslateText("de", "TranslationTest", "Hello", nullptr).c_str(),
                 "Hallo");
    EXPECT_STREQ(m_translations->TranslateText("cs", "TranslationTest", "Hello", nullptr).c_str(),
                 "Ahoj");
    EXPECT_NE(Output().find("Warning: Can't load language file [" + shipped +
                            "/tolvi_xx.qm]; the file is skipped"),
              std::string::npos)
        << Output();
    // Listing only loads; no language becomes active by it.
    EXPECT_TRUE(m_translations->GetActiveCode().isEmpty());
}

struct stLanguageCase
{
    const char* name;
    const wchar_t* configured; // nullptr: no value
    const char* systemLocale;
    const char* defaultCode;
    std::vector<const char*> loaded;
    const char* expectedActive; // "" none
    const wchar_t* expectedSetting; // nullptr: still no value
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const stLanguageCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CLanguageChoiceTest : public CQtTranslationsTest,
                            public ::testing::WithParamInterface<stLanguageCase>
{
};

// A language that gets chosen is also written back: with "fr" configured but not loaded and the
// system at "de_CH", "de" becomes active and the setting changes from "fr" to "de".
TEST_P(CLanguageChoiceTest, ChoosesConfiguredSystemDefaultThenEnglish)
{
    const stLanguageCase& c = GetParam();
    if (c.configured)
        SetSetting(c.configured);
    // The same file serves for each code, since only the code matters to the choice. The last
    // argument is false so that loading doesn't activate anything beforehand.
    for (const char* code : c.loaded)
        m_translations->LoadTranslation(Shipped("tolvi_en.qm"), code, true, false);
    m_translations->systemLocale = QString::fromUtf8(c.systemLocale);

    m_translations->LoadConfiguredLanguage(QString::fromUtf8(c.defaultCode), true);

    EXPECT_EQ(m_translations->GetActiveCode().toStdString(), c.expectedActive);
    // An active code and an active translator must exist together or not at all; the right side is
    // true for a non-empty expected code.
    EXPECT_EQ(m_translations->GetActiveTranslator() != nullptr, *c.expectedActive != 0);
    const String::CSmartString<wchar_t> setting = Setting();
    if (c.expectedSetting == nullptr)
        EXPECT_TRUE(setting.IsNull()) << String::ConvertToStdString(setting);
    else
        EXPECT_EQ(String::ConvertToStdString(setting), String::ConvertToStdString(c.expectedSetting));
}

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation. In "NothingLoadable" only "cs" is loaded, which matches neither "pt_BR", "fr" nor
// English, so nothing is activated or stored.
INSTANTIATE_TEST_SUITE_P(
    Table, CLanguageChoiceTest,
    ::testing::Values(
        stLanguageCase{"ConfiguredMissingSystemMatches", L"fr", "de_CH", "", {"de", "en"}, "de", L"de"},
        stLanguageCase{"EmptySettingNoMatchEnglish", L"", "pt_BR", "", {"de", "en"}, "en", L"en"},
        stLanguageCase{"ConfiguredLoaded", L"cs", "de_CH", "", {"cs", "de", "en"}, "cs", L"cs"},
        stLanguageCase{"DefaultBeforeEnglish", nullptr, "pt_BR", "de", {"de", "en"}, "de", L"de"},
        stLanguageCase{"NothingLoadable", nullptr, "pt_BR", "fr", {"cs"}, "", nullptr}),
    [](const ::testing::TestParamInfo<stLanguageCase>& info) { return info.param.name; });

TEST_F(CQtTranslationsTest, ActivatingTheActiveCodeLeavesTheSettingAlone)
{
    m_translations->LoadTranslation(Shipped("tolvi_de.qm"), "de", true, true);
    EXPECT_EQ(String::ConvertToStdString(Setting()), "de");
    // A foreign value makes a write visible: had the next call stored the code again, "de" would
    // be back.
    SetSetting(L"changed elsewhere");
    m_translations->SetActiveTranslation("de", true);
    EXPECT_EQ(String::ConvertToStdString(Setting()), "changed elsewhere");
}

// Two candidates are tried, the whole code and then the part before the first underscore. For
// "zh_Hant_TW" these are "zh_Hant_TW" and "zh"; the middle form "zh_Hant" is not, even when it is
// loaded.
TEST_F(CQtTranslationsTest, FindsTheLongestLoadedPrefixCutAtTheFirstUnderscore)
{
    const QString file = Shipped("tolvi_en.qm");
    EXPECT_TRUE(m_translations->FindLoadedLanguage("zh_Hant_TW").isEmpty());
    m_translations->LoadTranslation(file, "zh_Hant", false, false);
    EXPECT_TRUE(m_translations->FindLoadedLanguage("zh_Hant_TW").isEmpty());
    m_translations->LoadTranslation(file, "zh", false, false);
    EXPECT_EQ(m_translations->FindLoadedLanguage("zh_Hant_TW").toStdString(), "zh");
    m_translations->LoadTranslation(file, "zh_Hant_TW", false, false);
    EXPECT_EQ(m_translations->FindLoadedLanguage("zh_Hant_TW").toStdString(), "zh_Hant_TW");
    EXPECT_TRUE(m_translations->FindLoadedLanguage("").isEmpty());
}

TEST_F(CQtTranslationsTest, UnknownCodesAndUnreadableFilesFail)
{
    EXPECT_EQ(ExceptionMessage([&] { m_translations->SetActiveTranslation("fr", true); }),
              "Language file for [fr] isn't loaded");
    EXPECT_EQ(ExceptionMessage([&] { m_translations->GetTranslationByCode("fr"); }),
              "Unknown language");
    const std::string missing = m_folder + "/none_fr.qm";
    // Loading a single file by path throws, whereas ListAvailableTranslations skips a bad file
    // with a warning.
    EXPECT_EQ(ExceptionMessage([&] {
                  m_translations->LoadTranslation(QString::fromStdString(missing), "fr", true, true);
              }),
              "Can't load language file [" + missing + "]");
    // A failed load must leave no entry behind under its code.
    EXPECT_FALSE(m_translations->HasTranslation("fr"));
}

TEST_F(CQtTranslationsTest, FrameworkTextsGoThroughTheActiveTranslator)
{
    Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
    // With no active language the source text comes back unchanged.
    EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"Hello")),
              "Hello");
    m_translations->ListAvailableTranslations();
    m_translations->SetActiveTranslation("de", true);
    EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"Hello")),
              "Hallo (eingebaut)");
    // Qt's own lookup has to agree with the framework's, so the active translator must be
    // installed in the application too.
    EXPECT_EQ(QCoreApplication::translate("TranslationTest", "Hello").toStdString(),
              "Hallo (eingebaut)");

    // A later file of the active code takes its place at once.
    m_translations->LoadTranslation(Shipped("tolvi_de.qm"), "de", true, false);
    // Holds although the last argument was false: replacing the file of the active code also
    // switches the active translator.
    EXPECT_EQ(m_translations->GetActiveTranslator(), m_translations->GetTranslationByCode("de").translator);
    EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"Hello")),
              "Hallo");
    EXPECT_EQ(QCoreApplication::translate("TranslationTest", "Hello").toStdString(), "Hallo");
    EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"Importing %ts")),
              "Importiere %ts");
}

// A translation is used only if its conversions equal those of the source in kind and order, since
// a printf-style call would otherwise read its arguments wrongly. "%d of %ts" against "%ts von %d"
// fails on order alone, and the source text is returned.
TEST_F(CQtTranslationsTest, TranslationsWithOtherConversionsAreRefusedOnce)
{
    m_translations->LoadTranslation(Shipped("tolvi_de.qm"), "de", true, true);
    Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
    // The second round repeats the refusal, so a warning given each time would appear twice in the
    // output.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"Error: %ts")),
                  "Error: %ts");
        EXPECT_EQ(String::ConvertToStdString(translations.Translate("TranslationTest", L"%d of %ts")),
                  "%d of %ts");
    }
    const std::string output = Output();
    const std::string warning = "Warning: translation of [Fehler: %ts %s] refused";
    const std::size_t first = output.find(warning);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(warning, first + 1), std::string::npos) << output;
    EXPECT_NE(output.find("Warning: translation of [%ts von %d] refused"), std::string::npos);
}

TEST_F(CQtTranslationsTest, TranslatorFillsDynamicWordsOnlyInItsMode)
{
    m_translations->LoadTranslation(Shipped("tolvi_de.qm"), "de", true, true);
    const QTranslatorExt* translator = m_translations->GetActiveTranslator();
    Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
    translations.AddDynamicWord(L"thing", L"entity");
    // An empty result is Qt's sign for "no translation", on which the caller falls back to the
    // source text.
    EXPECT_TRUE(translator->translate("TranslationTest", "Untranslated {{thing}}").isEmpty());
    EXPECT_EQ(translator->translate("TranslationTest", "Hello").toStdString(), "Hallo");

    const int previous = translations.GetDynamicWordsMode();
    translations.SetDynamicWordsMode(Quenta::CTranslations::DYNAMIC_WORDS_IN_QT_TRANSLATOR);
    // In this mode the translator must return the filled source text itself, as an empty result
    // would leave the word unreplaced.
    EXPECT_EQ(translator->translate("TranslationTest", "Untranslated {{thing}}").toStdString(),
              "Untranslated entity");
    EXPECT_EQ(translator->translate("TranslationTest", "Hello").toStdString(), "Hallo");
    // CTranslations is shared by the whole process, so the mode is put back for later tests.
    translations.SetDynamicWordsMode(previous);
}

TEST(QTranslatorExt, ListsPrintfConversionsInOrder)
{
    // "%%" is a literal percent sign and is not listed. "50% off" does yield "% o", because a
    // blank is a valid printf flag and "o" the octal conversion. "%1 files" yields nothing, as no
    // conversion letter follows the digit directly.
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"Error: %ts\n", {"%ts"}},
        {"100%% done in %d s", {"%d"}},
        {"%-5.2f|%lu|%2$s|%*d|%lls", {"%-5.2f", "%lu", "%2$s", "%*d", "%lls"}},
        {"%1 files, 100%", {}},
        {"50% off", {"% o"}},
        {"trailing %", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QTranslatorExt::GetFormatConversions(QString::fromUtf8(c.first)), c.second)
            << c.first;
    EXPECT_TRUE(QTranslatorExt::HasSameConversions("Importing %ts", "Importiere %ts"));
    EXPECT_FALSE(QTranslatorExt::HasSameConversions("Error: %ts", "Fehler: %s"));
}

} // namespace
