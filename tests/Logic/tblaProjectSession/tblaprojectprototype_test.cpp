// The project script object: what scripts read of the session, the arguments its loading and
// saving hand to the serializer, and failures that reach the code running the script whether
// or not the script caught them.
#include <Logic/tblaProjectSession/tblaprojectprototype.h>

#include "locatorfake.h"
#include "sessiontestsupport.h"

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnode.h>

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

namespace
{

using SessionTest::Eval;
using SessionTest::FailureOf;
using SessionTest::Text;
typedef String::CSmartString<wchar_t> WString;

// Records every call as one line; a save to "full.tbla2" fails like a full disk.
class CRecordingSerializer : public Logic::IProjectSerializer
{
public:
    bool LoadProjectFromFile(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                             const Quenta::CFilePath& file, bool bUpdate) override
    {
        // Kept as a raw pointer, so recording a call does not extend the session's life; the tests
        // only compare these addresses.
        sessions.push_back(pSession.get());
        calls.push_back("load " + String::ConvertToStdString(file.GetPath()) +
                        (bUpdate ? " update" : " no-update"));
        return true;
    }
    // Records the root of the tree it is given, which it takes.
    bool LoadReadProject(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                         const Quenta::CFilePath& file, Quenta::CXmlManipulator& read,
                         bool bUpdate) override
    {
        sessions.push_back(pSession.get());
        // The document moves into a local manipulator that ends with this call, so the root name
        // below is read from "taken" and no longer from "read".
        Quenta::CXmlManipulator taken;
        taken.TakeDocumentFrom(read);
        calls.push_back("read " + String::ConvertToStdString(file.GetPath()) + " <" +
                        String::ConvertToStdString(taken.GetRootElement()->GetName()) + ">" +
                        (bUpdate ? " update" : " no-update"));
        return true;
    }
    bool SaveProject(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                     const Quenta::CFilePath& file, bool bWithAttributeTypeDetails,
                     bool bKeepStoragePaths, bool bSaveVisualData, bool bMarkSaved) override
    {
        // Recorded before the name is checked, so a save that fails adds a session but no line to
        // "calls"; after such a failure the two lists differ in length.
        sessions.push_back(pSession.get());
        const std::string name = String::ConvertToStdString(file.GetPath());
        if (name == "/p/full.tbla2")
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Can't write file [%ts]", file.GetPath().c_str()));
        // The four digits follow the parameter order: attribute type details, storage paths,
        // visual data, mark saved. "1101" therefore means everything but visual data.
        calls.push_back("save " + name + " " + Flag(bWithAttributeTypeDetails) +
                        Flag(bKeepStoragePaths) + Flag(bSaveVisualData) + Flag(bMarkSaved));
        return true;
    }

    static std::string Flag(bool b) { return b ? "1" : "0"; }

    std::vector<std::string> calls;
    std::vector<Logic::CTblaProjectSession*> sessions;
};

// Builds a stored model, a session over it, the recording serializer and the script object, which
// scripts reach as the global "project". The session owns the script session and its engine, while
// the fixture owns the script object.
struct stPrototypeFixture : SessionTest::stModel {
    // An empty or a null name is passed on to the project unchanged, which the test of the empty
    // root directory relies on.
    explicit stPrototypeFixture(const wchar_t* fullFileName = L"/home/user/shop/shop.tbla2")
        : locator({WString(L"doctrine.js"), WString(L"\U0001F600.js")}, clones)
    {
        // One key is added without a leading slash and the next one with it, so the lookups can be
        // tried against both stored forms.
        AddSetting(L"php/version", L"5.4");
        AddSetting(L"/output", L"\U0001F600 out");
        OrmModel::TSingle<OrmModel::CProject> project = AddProject(fullFileName);
        // Settings and project must be stored before this point, because the session below is
        // built from the finished model.
        Store();
        // The holder keeps the script session until the project session has been constructed. If
        // that constructor throws, the holder still cleans up; once it succeeds, Release gives up
        // the ownership so that the object is not deleted twice.
        SessionTest::stScriptSession script;
        pSession.reset(new Logic::CTblaProjectSession(locator, Manager(), script.pSession, cfg,
                                                      project));
        pScript = script.Release();
        pSerializer.reset(new CRecordingSerializer());
        pScript->SetProjectSerializer(pSerializer);
        // Created with new and wrapped without an ownership argument, so Qt leaves the deletion to
        // C++ and the engine never deletes it.
        pPrototype = new TblaScript::CTblaProjectPrototype(pSession);
        QScriptEngine& engine = *pScript->GetScriptEngine();
        engine.globalObject().setProperty(QStringLiteral("project"),
                                          engine.newQObject(pPrototype));
    }
    // The body runs before the members are destroyed, so the script object goes while pSession
    // still keeps the engine alive. A test that deletes the object itself must set the pointer to
    // null first, which makes this a no-op.
    ~stPrototypeFixture() { delete pPrototype; }

    Logic::CTblaProjectScriptSession& Script() { return *pScript; }

    // Declared ahead of the locator, which receives it in its constructor; members are initialized
    // in the order of declaration, so the count is already zero by then.
    int clones = 0;
    SessionTest::CLocatorFake locator;
    boost::shared_ptr<Logic::CTblaProjectSession> pSession;
    Logic::CTblaProjectScriptSession* pScript = nullptr;
    boost::shared_ptr<CRecordingSerializer> pSerializer;
    TblaScript::CTblaProjectPrototype* pPrototype = nullptr;
};

} // namespace

TEST(CTblaProjectPrototype, TheRootDirectoryIsTheFolderOfTheProjectFile)
{
    stPrototypeFixture f;
    EXPECT_EQ("/home/user/shop", Text(f.Script(), "project.GetProjectRootDirectory()"));
}

TEST(CTblaProjectPrototype, AProjectWithoutAFileNameHasAnEmptyRootDirectory)
{
    // The cast gives both elements the type const wchar_t*; with a bare nullptr the element type
    // of the list could not be deduced.
    for (const wchar_t* name : {L"", static_cast<const wchar_t*>(nullptr)}) {
        stPrototypeFixture f(name);
        // Asking for the type as well makes sure that the script gets a real string, not null or
        // undefined.
        EXPECT_EQ("string", Text(f.Script(), "typeof project.GetProjectRootDirectory()"));
        EXPECT_EQ("", Text(f.Script(), "project.GetProjectRootDirectory()"));
    }
}

TEST(CTblaProjectPrototype, LocatesConfigurationFilesThroughTheSessionsLocator)
{
    stPrototypeFixture f;
    EXPECT_EQ("/configurations/doctrine.js",
              Text(f.Script(), "project.LocateConfigurationFileName('doctrine.js')"));
    // The doubled backslashes leave the escapes to the script engine, which joins the two
    // surrogates into one character. The expected text holds the same character as four UTF-8
    // bytes.
    EXPECT_EQ("/configurations/\xF0\x9F\x98\x80.js",
              Text(f.Script(), "project.LocateConfigurationFileName('\\uD83D\\uDE00.js')"));
    // Not found: an empty name, not a failure.
    EXPECT_EQ("", Text(f.Script(), "project.LocateConfigurationFileName('missing.js')"));
    EXPECT_EQ("string", Text(f.Script(), "typeof project.LocateConfigurationFileName('x')"));
}

TEST(CTblaProjectPrototype, ReadsCustomSettingsWithOrWithoutTheirLeadingSlash)
{
    stPrototypeFixture f;
    // The model stores "php/version" and "/output", and each is asked for in both forms. An
    // unknown key and an empty key both give empty text instead of a failure.
    const struct {
        const char* key;
        const char* value;
    } rows[] = {{"/php/version", "5.4"},
                {"php/version", "5.4"},
                {"output", "\xF0\x9F\x98\x80 out"},
                {"/output", "\xF0\x9F\x98\x80 out"},
                {"missing", ""},
                {"", ""}};
    for (const auto& row : rows) {
        // The key is pasted between single quotes without escaping, so a row must not contain a
        // quote or a backslash.
        const std::string program =
            std::string("project.GetProjectSettingsValue('") + row.key + "')";
        EXPECT_EQ(row.value, Text(f.Script(), program)) << row.key;
    }
    // This text is the value of "/output" and not a key, so nothing is found: an empty string has
    // length 0, and 0 + 2 gives 2. An undefined result would fail on reading its length.
    EXPECT_EQ(2, Eval(f.Script(), "project.GetProjectSettingsValue('\\uD83D\\uDE00 out')"
                                  ".length + 2").toInt32());
}

TEST(CTblaProjectPrototype, MapsTheScriptsArgumentsOntoTheSerializer)
{
    stPrototypeFixture f;
    // Covers the calls with and without their optional argument. Left out, the update flag of a
    // load is false, and the third argument of a save counts as true.
    Eval(f.Script(), "project.LoadProject('/p/a.tbla2');"
                     "project.LoadProject('/p/b.tbla2', true);"
                     "project.LoadProject('/p/c.tbla2', false);"
                     "project.SaveProjectToSpecificFile('/p/d.tbla2', true);"
                     "project.SaveProjectToSpecificFile('/p/e.tbla2', false);"
                     "project.SaveProjectToSpecificFile('/p/f.tbla2', true, false);"
                     "project.SaveProjectToSpecificFile('/p/g.tbla2', false, true);");
    // The second argument of a save becomes the first digit and the third becomes the second
    // digit: "d" with true alone gives 1101, "f" with true, false gives 1001. Scripts have no say
    // in the last two digits, which stay 0 and 1 here.
    const std::vector<std::string> expected = {
        "load /p/a.tbla2 no-update", "load /p/b.tbla2 update", "load /p/c.tbla2 no-update",
        "save /p/d.tbla2 1101",      "save /p/e.tbla2 0101",   "save /p/f.tbla2 1001",
        "save /p/g.tbla2 0101"};
    EXPECT_EQ(expected, f.pSerializer->calls);
    // Each of the recorded calls must have received the very session the script object was made
    // with, not a copy.
    for (Logic::CTblaProjectSession* pSession : f.pSerializer->sessions)
        EXPECT_EQ(f.pSession.get(), pSession);
}

TEST(CTblaProjectPrototype, AnUncaughtFailureReachesTheCallerWithItsMessage)
{
    stPrototypeFixture f;
    // The script stops at the failing save, so "after" keeps the 0 it was given first; the check
    // below reads it back from the same engine.
    EXPECT_EQ("Can't write file [/p/full.tbla2]", FailureOf([&]() {
                  Eval(f.Script(), "var after = 0;"
                                   "project.SaveProjectToSpecificFile('/p/full.tbla2', true);"
                                   "after = 1;");
              }));
    // The engine goes on with the next script.
    EXPECT_EQ(0, Eval(f.Script(), "after").toInt32());
    Eval(f.Script(), "project.LoadProject('/p/next.tbla2')");
    // The serializer throws before it records the failed save, so the load is the only line.
    EXPECT_EQ(std::vector<std::string>{"load /p/next.tbla2 no-update"}, f.pSerializer->calls);
}

TEST(CTblaProjectPrototype, AFailureCaughtByTheScriptStillReachesTheCaller)
{
    stPrototypeFixture f;
    // The script's catch block sees the error, yet Eval still throws it once the script has ended,
    // so a script can't hide a failed save from the program.
    EXPECT_EQ("Can't write file [/p/full.tbla2]", FailureOf([&]() {
                  Eval(f.Script(), "var seen = 'nothing';"
                                   "try { project.SaveProjectToSpecificFile('/p/full.tbla2', true); }"
                                   "catch (e) { seen = e.message; }"
                                   // Further calls of the same run fail the same way.
                                   "try { project.LoadProject('/p/later.tbla2'); }"
                                   "catch (e) { seen += ' | ' + e.message; }");
              }));
    // The first half comes from the save. The second comes from the load, which repeats the stored
    // failure instead of reporting one of its own.
    EXPECT_EQ("Can't write file [/p/full.tbla2] | Can't write file [/p/full.tbla2]",
              Text(f.Script(), "seen"));
    // The save threw before it was recorded, and the load was turned away before it reached the
    // serializer.
    EXPECT_TRUE(f.pSerializer->calls.empty());
}

TEST(CTblaProjectPrototype, WithoutASerializerLoadingFailsAsNotAvailable)
{
    stPrototypeFixture f;
    // An empty pointer takes away the recorder that the fixture had set.
    f.pScript->SetProjectSerializer(boost::shared_ptr<Logic::IProjectSerializer>());
    EXPECT_EQ("Not available in this build",
              FailureOf([&]() { Eval(f.Script(), "project.LoadProject('/p/a.tbla2')"); }));
    EXPECT_EQ("Not available in this build", FailureOf([&]() {
                  Eval(f.Script(), "project.SaveProjectToSpecificFile('/p/a.tbla2', true)");
              }));
}

TEST(CTblaProjectPrototype, TextThatIsNoValidUtf16IsRefused)
{
    stPrototypeFixture f;
    EXPECT_EQ("Invalid UTF-16", FailureOf([&]() {
                  Eval(f.Script(), "project.LocateConfigurationFileName('bad\\uD800.js')");
              }));
    // The empty answer is the ordinary one for a file that is not found, which shows that the
    // earlier failure does not stick to the next run.
    EXPECT_EQ("", Text(f.Script(), "project.LocateConfigurationFileName('missing.js')"));
}

TEST(CTblaProjectPrototype, CalledFromTheProgramFailuresAreThrownDirectly)
{
    stPrototypeFixture f;
    // No script is running here, so the exception comes straight out of the method without passing
    // through the engine or Eval.
    EXPECT_EQ("Can't write file [/p/full.tbla2]", FailureOf([&]() {
                  f.pPrototype->SaveProjectToSpecificFile(QStringLiteral("/p/full.tbla2"), true);
              }));
    EXPECT_EQ("/home/user/shop", f.pPrototype->GetProjectRootDirectory().toStdString());
}

TEST(CTblaProjectPrototype, HoldsItsSessionAlive)
{
    stPrototypeFixture f;
    // Watches the session without counting as an owner.
    boost::weak_ptr<Logic::CTblaProjectSession> weak = f.pSession;
    // The test takes the script object over and clears the fixture's pointer, so that it can
    // choose the moment of deletion and the fixture's destructor has nothing left to delete.
    TblaScript::CTblaProjectPrototype* pPrototype = f.pPrototype;
    f.pPrototype = nullptr;
    // The engine belongs to the session; the script object is dropped first.
    f.pScript->GetScriptEngine()->globalObject().setProperty(QStringLiteral("project"),
                                                             QScriptValue());
    // From here on the script object holds the only reference to the session.
    f.pSession.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ("/home/user/shop", pPrototype->GetProjectRootDirectory().toStdString());
    // Releases the last reference, so the session ends here together with its script session and
    // engine. f.pScript must not be used after this line.
    delete pPrototype;
    EXPECT_TRUE(weak.expired());
}

namespace
{

// A held project document as the markup tools hand it to scripts, as the global "document".
std::string HoldDocument(stPrototypeFixture& f)
{
    boost::shared_ptr<Quenta::CXmlManipulator> tree(new Quenta::CXmlManipulator);
    tree->LoadFromBuffer(String::CSmartString<char>("<tabula><module name=\"m\"/></tabula>"));
    std::unique_ptr<Quenta::CTemporaryFile> file(new Quenta::CTemporaryFile(L"import", L".tabula2"));
    // Read before the file is moved into the held document below; afterwards this pointer is
    // empty.
    const std::string path = String::ConvertToStdString(file->GetFileName().GetPath());
    QScriptEngine& engine = *f.Script().GetScriptEngine();
    engine.globalObject().setProperty(
        QStringLiteral("document"),
        Quenta::QtScript::CHeldXmlDocument::Wrap(
            &engine, Quenta::QtScript::CHeldXmlDocument::Hold(tree, std::move(file))));
    return path;
}

} // namespace

TEST(CTblaProjectPrototype, AHeldProjectDocumentIsWrittenAndItsTreeHandedToTheLoader)
{
    stPrototypeFixture f;
    const std::string path = HoldDocument(f);
    Eval(f.Script(), "project.LoadProjectDocument(document)");
    // "read" instead of "load" shows that the tree in memory was handed over, and "<tabula>" that
    // it arrived with its root element.
    EXPECT_EQ(std::vector<std::string>{"read " + path + " <tabula> no-update"}, f.pSerializer->calls);
    EXPECT_EQ(f.pSession.get(), f.pSerializer->sessions.at(0));
    // The project's file holds the document all the same.
    Quenta::CXmlManipulator written;
    // Stops the test if the file can't be read, since the node selected below would then be
    // missing. The recorder has taken the tree, so this content can only come from the file.
    ASSERT_TRUE(written.LoadFromFile(String::ConvertToWide(path).c_str()));
    EXPECT_EQ("m", String::ConvertToStdString(
                       written.SelectSingleNode(L"/tabula/module/@name")->GetText()));
}

TEST(CTblaProjectPrototype, AProjectDocumentWithoutItsTreeIsReadFromItsFile)
{
    stPrototypeFixture f;
    const std::string path = HoldDocument(f);
    // Written, then let go, as a script does before listing renamed entities.
    Eval(f.Script(), "document.GetFileName(); document.Free(); project.LoadProjectDocument(document)");
    // With the tree gone, only the path is left to pass on, so the call arrives as an ordinary
    // load from a file.
    EXPECT_EQ(std::vector<std::string>{"load " + path + " no-update"}, f.pSerializer->calls);
    // What is no held document is refused before anything is loaded.
    EXPECT_EQ("LoadProjectDocument takes a document of the markup tools", FailureOf([&]() {
                  Eval(f.Script(), "project.LoadProjectDocument('/p/a.tbla2')");
              }));
    // Still the one load from above: the refused path string, although it looks like a file name,
    // did not reach the serializer.
    EXPECT_EQ(1u, f.pSerializer->calls.size());
}
