// The project session: its configuration is required, its project given once, objects loaded
// by their ids, and what it owns.
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include "locatorfake.h"
#include "sessiontestsupport.h"

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <gtest/gtest.h>

#include <QtCore/QPointer>

#include <memory>
#include <string>

namespace
{

using Logic::CTblaProjectSession;
using SessionTest::FailureOf;
typedef String::CSmartString<wchar_t> WString;

// Converts for comparison. A null string comes out as "(NULL)" and an empty one as "", so the two
// stay apart in the expected values.
std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// Supplies the model and a locator that knows a single file. Tests fill the model and call Store
// themselves before they make a session.
struct stSessionFixture : SessionTest::stModel {
    stSessionFixture() : locator({WString(L"php.js")}, clones) {}

    // An empty project is allowed here; the session can be given one later through SetProject.
    std::unique_ptr<CTblaProjectSession> Make(const OrmModel::TSingle<OrmModel::CProject>& project)
    {
        // Owns the script session until the constructor below has succeeded; only then does
        // Release leave it to the new session.
        SessionTest::stScriptSession script;
        std::unique_ptr<CTblaProjectSession> session(new CTblaProjectSession(
            locator, Manager(), script.pSession, cfg, project));
        script.Release();
        return session;
    }

    // Declared before the locator, which is constructed with it and counts its clones here.
    int clones = 0;
    SessionTest::CLocatorFake locator;
};

} // namespace

TEST(CTblaProjectSession, RefusesAMissingConfigurationAndLeavesTheScriptSessionToTheCaller)
{
    stSessionFixture f;
    // Made here and not through Make, because the test needs the script session after the
    // constructor has failed.
    SessionTest::stScriptSession script;
    EXPECT_EQ("Missing ProjectCfg in CTblaProjectSession constructor", FailureOf([&]() {
                  CTblaProjectSession session(f.locator, f.Manager(), script.pSession,
                                              OrmModel::TSingle<OrmModel::CProjectCfg>(),
                                              OrmModel::TSingle<OrmModel::CProject>());
              }));
    // Still the caller's, and still alive.
    EXPECT_EQ(0, script.pSession->GetScriptFunction(Logic::ScriptTypeImport).GetLength());
}

TEST(CTblaProjectSession, WithoutAProjectAnswersEmptyAndNullUntilOneIsSet)
{
    stSessionFixture f;
    // The project is in the stored model but is not handed to the session, so the session must not
    // find it by itself.
    OrmModel::TSingle<OrmModel::CProject> project = f.AddProject(L"/home/user/shop/shop.tbla2");
    f.Store();
    std::unique_ptr<CTblaProjectSession> session = f.Make(OrmModel::TSingle<OrmModel::CProject>());

    EXPECT_TRUE(session->GetProject().IsEmpty());
    // Null and not merely empty: this tells a session without a project from one whose project has
    // no file name.
    EXPECT_TRUE(session->GetProjectFileName().IsNull());
    EXPECT_EQ("(NULL)", N(session->GetProjectFileName()));
    EXPECT_TRUE(session->GetProjectDirectory().IsNull());
    EXPECT_EQ(f.cfg.Get(), session->GetProjectCfg().Get());

    // Accepted because the session has no project yet; the file name and directory asked for below
    // then come from this project.
    session->SetProject(project);
    EXPECT_EQ(project.Get(), session->GetProject().Get());
    EXPECT_EQ("/home/user/shop/shop.tbla2", N(session->GetProjectFileName()));
    EXPECT_EQ("/home/user/shop", N(session->GetProjectDirectory()));
}

TEST(CTblaProjectSession, AProjectIsGivenOnceAndNeverReplaced)
{
    stSessionFixture f;
    OrmModel::TSingle<OrmModel::CProject> first = f.AddProject(L"/a/first.tbla2");
    // Another configuration's project: each configuration owns one.
    OrmModel::TSingle<OrmModel::CProject> second =
        f.AddProject(L"/b/second.tbla2", f.AddConfiguration());
    f.Store();
    std::unique_ptr<CTblaProjectSession> session = f.Make(first);
    EXPECT_EQ(first.Get(), session->GetProject().Get());

    // Giving the same project again changes nothing and is not an error.
    EXPECT_EQ("no failure", FailureOf([&]() { session->SetProject(first); }));
    EXPECT_EQ("Can't change Project in Project session",
              FailureOf([&]() { session->SetProject(second); }));
    // The refused call must leave the first project in place, along with the directory taken from
    // it.
    EXPECT_EQ(first.Get(), session->GetProject().Get());
    EXPECT_EQ("/a", N(session->GetProjectDirectory()));
}

TEST(CTblaProjectSession, AProjectWithoutAFileNameHasNoDirectory)
{
    stSessionFixture f;
    OrmModel::TSingle<OrmModel::CProject> project = f.AddProject(L"");
    f.Store();
    std::unique_ptr<CTblaProjectSession> session = f.Make(project);
    // The file name is empty while the directory is null. Scripts get an empty string for that
    // null directory.
    EXPECT_EQ("", N(session->GetProjectFileName()));
    EXPECT_TRUE(session->GetProjectDirectory().IsNull());
}

TEST(CTblaProjectSession, KeepsItsOwnCloneOfTheLocatorAndTheConfigurationsSettings)
{
    stSessionFixture f;
    f.AddSetting(L"php/version", L"5.4");
    f.Store();
    std::unique_ptr<CTblaProjectSession> session = f.Make(OrmModel::TSingle<OrmModel::CProject>());
    // The constructor makes exactly one clone.
    EXPECT_EQ(1, f.clones);
    EXPECT_NE(static_cast<XmlSerialization::IConfigurationLocator*>(&f.locator),
              session->GetConfigurationLocator().get());
    // Two calls return the same object, and the count below stays at 1, so asking for the locator
    // does not clone it again.
    EXPECT_EQ(session->GetConfigurationLocator().get(), session->GetConfigurationLocator().get());
    EXPECT_EQ(1, f.clones);
    EXPECT_TRUE(session->GetConfigurationLocator()->LocateFile(WString(L"php.js")));

    // Starts as false, so the check for true shows that GetValue set it. The setting was stored
    // without the leading slash and is asked for with one.
    bool found = false;
    EXPECT_EQ("5.4", N(session->GetSettingsStorage().GetValue(WString(L"/php/version"), found)));
    EXPECT_TRUE(found);
    EXPECT_EQ(&f.Manager(), &session->GetEntityManager());
}

TEST(CTblaProjectSession, DeletesItsScriptSessionAndKeepsTheModelObjects)
{
    stSessionFixture f;
    OrmModel::TSingle<OrmModel::CProject> project = f.AddProject(L"/a/shop.tbla2");
    f.Store();
    // Copied while the session is alive, to be compared with the project's id after the session is
    // gone.
    const int projectId = project->GetId();
    QPointer<Logic::CTblaProjectScriptSession> script;
    {
        std::unique_ptr<CTblaProjectSession> session = f.Make(project);
        script = session->GetScriptSession();
        // Makes sure the pointer was set at first; otherwise the null after the block would prove
        // nothing about deletion.
        ASSERT_FALSE(script.isNull());
    }
    EXPECT_TRUE(script.isNull());
    EXPECT_EQ(projectId, project->GetId());
}
