// The script session: the objects a fresh engine holds, the four function names, and failures
// of signal handlers that reach the code running the script instead of unwinding through the
// engine.
#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include "sessiontestsupport.h"

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaapplicationprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/gfssupportprototype.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtScript/QScriptEngine>

#include <string>

namespace
{

using Logic::CTblaProjectScriptSession;
using SessionTest::Eval;
using SessionTest::FailureOf;
using SessionTest::Text;

} // namespace

// Uses a script session made without an archive loader, which is the one condition for GfsSupport
// to be left out.
TEST(CTblaProjectScriptSession, AFreshEngineHoldsEveryScriptObjectButGfsSupport)
{
    SessionTest::stScriptSession made;
    CTblaProjectScriptSession& session = *made.pSession;
    // Each name is tested with typeof, which answers "undefined" for a global that does not exist
    // instead of throwing, so one missing object does not hide the others.
    const char* globals[] = {"CFileEnumerator",
                             "CFileEnumeratorNotifier",
                             "FileTools",
                             "StringTools",
                             "MLTools",
                             "CTemporaryFile",
                             "CTemporaryDirectory",
                             "MessageCenter",
                             "CodeGeneratorTools",
                             "UnitTestTools",
                             "CPhpManipulator",
                             "CAstMergeRules",
                             "CProgramAnnotationsDetector",
                             "CTblaApplication"};
    for (const char* name : globals)
        EXPECT_NE("undefined", Text(session, (std::string("typeof ") + name).c_str())) << name;
    // The rule constants are looked up on CAstMergeRules itself, without making an instance.
    const char* constants[] = {"RULE_MERGE", "RULE_KEEP", "RULE_KEEP_SKIP_CHILD", "RULE_UNDEFINED"};
    for (const char* name : constants)
        EXPECT_EQ("number", Text(session, (std::string("typeof CAstMergeRules.") + name).c_str()))
            << name;
    EXPECT_EQ("undefined", Text(session, "typeof GfsSupport"));
    // The lookup by engine has to agree with what scripts see: no global object and no loader.
    EXPECT_EQ(nullptr,
              Quenta::QtScript::CGfsSupportPrototype::GetGfsLoader(session.GetScriptEngine()));
}

TEST(CTblaProjectScriptSession, AnArchiveLoaderBringsGfsSupportOverIt)
{
    // Declared before the script session and so destroyed after it. The loader keeps the address
    // of "none" and the engine that of the loader, so this order keeps both valid for as long as
    // the engine lives.
    Quenta::CGfsEncoderDecoredNone none;
    Quenta::CGfsLoader loader(&none);
    SessionTest::stScriptSession made(&loader);
    CTblaProjectScriptSession& session = *made.pSession;
    EXPECT_EQ("object", Text(session, "typeof GfsSupport"));
    EXPECT_TRUE(Eval(session, "GfsSupport.HasSupport()").toBool());
    // The address must be the same, which shows that the engine refers to the caller's loader and
    // not to a copy.
    EXPECT_EQ(&loader,
              Quenta::QtScript::CGfsSupportPrototype::GetGfsLoader(session.GetScriptEngine()));
    EXPECT_EQ("object", Text(session, "typeof CTblaApplication"));
}

TEST(CTblaProjectScriptSession, TheApplicationObjectIsOwnedByTheEngine)
{
    // A QPointer turns null when its object is destroyed, so it can be tested after the engine is
    // gone without touching freed memory.
    QPointer<QObject> application;
    {
        // The inner block ends the script session, and with it the engine, before the last check.
        SessionTest::stScriptSession made;
        CTblaProjectScriptSession& session = *made.pSession;
        application = Eval(session, "CTblaApplication").toQObject();
        // The cast gives null both for a missing object and for one of another type, so this
        // single check covers both.
        ASSERT_NE(nullptr, qobject_cast<TblaScript::CTblaApplicationPrototype*>(application));
        // Accepted and ignored.
        EXPECT_TRUE(
            Eval(session, "CTblaApplication.LoadApplication('/no/such/file.xml')").isUndefined());
    }
    EXPECT_TRUE(application.isNull());
}

TEST(CTblaProjectScriptSession, KeepsTheFourFunctionNamesByType)
{
    SessionTest::stScriptSession made;
    CTblaProjectScriptSession& session = *made.pSession;
    // The order matches that of the names further down; the loops pair the two arrays by index.
    const Logic::TenmScriptType types[] = {Logic::ScriptTypeImport, Logic::ScriptTypeExport,
                                           Logic::ScriptTypeFileScanner,
                                           Logic::ScriptTypeModuleInfo};
    for (Logic::TenmScriptType type : types) {
        // A name that was never set is empty but not null, so callers can test its length right
        // away.
        EXPECT_FALSE(session.GetScriptFunction(type).IsNull()) << type;
        EXPECT_EQ(0, session.GetScriptFunction(type).GetLength()) << type;
    }
    const wchar_t* names[] = {L"importSchema", L"exportSchema", L"scanFiles", L"moduleInfo"};
    // All four names are set before any is read, so a type that shared its storage with another
    // would show up as a wrong name.
    for (int i = 0; i < 4; ++i)
        session.SetScriptFunction(types[i], names[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(String::ConvertToStdString(names[i]),
                  String::ConvertToStdString(session.GetScriptFunction(types[i])))
            << i;
}

TEST(CTblaProjectScriptSession, AnUnknownTypeFailsWithItsNumber)
{
    SessionTest::stScriptSession made;
    CTblaProjectScriptSession& session = *made.pSession;
    for (int type : {-1, 4}) {
        // Caught by hand instead of through FailureOf, because the header attached to the
        // exception is checked as well as its message.
        try {
            session.GetScriptFunction(static_cast<Logic::TenmScriptType>(type));
            // Without this line a call that does not throw would pass unnoticed.
            ADD_FAILURE() << "no exception for " << type;
        } catch (const Quenta::exception& e) {
            EXPECT_EQ("Unknown script type " + std::to_string(type),
                      String::ConvertToStdString(e.GetErrorMessage()));
            // Gives a null pointer if no header was attached, hence the assertion before it is
            // dereferenced. The header leaves out the number, so it reads the same for -1 and for
            // 4.
            const String::CSmartString<wchar_t>* header =
                boost::get_error_info<Quenta::errinfo_message_header>(e);
            ASSERT_NE(nullptr, header);
            EXPECT_EQ("Unknown script type", String::ConvertToStdString(*header));
        }
    }
    // The setter refuses an unknown type just as the getter does, instead of dropping the name.
    EXPECT_EQ("Unknown script type 7", FailureOf([&]() {
                  session.SetScriptFunction(static_cast<Logic::TenmScriptType>(7), L"f");
              }));
}

TEST(CTblaProjectScriptSession, ASignalHandlerThatThrowsReachesTheCaller)
{
    SessionTest::stScriptSession made;
    CTblaProjectScriptSession& session = *made.pSession;
    QScriptEngine& engine = *session.GetScriptEngine();
    // A plain QObject is enough, since changing its name emits objectNameChanged. It stands on the
    // stack and the engine does not own it.
    QObject emitter;
    engine.globalObject().setProperty(QStringLiteral("emitter"), engine.newQObject(&emitter));
    // The handler counts before it throws, so "calls" tells how often it ran even though each run
    // fails.
    Eval(session, "var calls = 0;"
                  "emitter.objectNameChanged.connect(function(name) {"
                  "    ++calls; throw new Error('handler ' + name); })");

    // Emitted by the program between two scripts.
    emitter.setObjectName(QStringLiteral("first"));
    // setObjectName itself returned normally: the handler's error was only stored, and this call
    // is what throws it.
    EXPECT_EQ("QtScript OnEngineHandlerException failed with error [Error: handler first]",
              FailureOf([&]() { session.RethrowStoredFailure(); }));
    // Rethrowing clears the stored failure, so a second call finds nothing and the same error is
    // not reported twice.
    EXPECT_EQ("no failure", FailureOf([&]() { session.RethrowStoredFailure(); }));

    // Emitted inside a script: the script does not run on as if nothing had failed.
    EXPECT_EQ("QtScript OnEngineHandlerException failed with error [Error: handler second]",
              FailureOf([&]() { Eval(session, "emitter.objectName = 'second'; calls += 10"); }));
    // One for each of the two emissions. Had the second script run on after its failing handler,
    // the addition would have made it 12.
    EXPECT_EQ(2, Eval(session, "calls").toInt32());
    EXPECT_EQ("usable", Text(session, "'usable'"));
    // The engine must not keep an exception of its own, or later code that asks it would take an
    // old error for a new one.
    EXPECT_FALSE(engine.hasUncaughtException());
}

TEST(CTblaProjectScriptSession, WithoutASerializerLoadingAndSavingAreNotAvailable)
{
    SessionTest::stScriptSession made;
    CTblaProjectScriptSession& session = *made.pSession;
    const std::string expected = "Not available in this build";
    // The session pointer is empty and the file need not exist, because the call has to fail
    // before it uses either.
    EXPECT_EQ(expected, FailureOf([&]() {
                  session.GetProjectSerializer().LoadProjectFromFile(
                      boost::shared_ptr<Logic::CTblaProjectSession>(),
                      Quenta::CFilePath(L"/p/a.tbla2"), false);
              }));
    EXPECT_EQ(expected, FailureOf([&]() {
                  session.GetProjectSerializer().SaveProject(
                      boost::shared_ptr<Logic::CTblaProjectSession>(),
                      Quenta::CFilePath(L"/p/a.tbla2"), false, true, false, true);
              }));
    // Handing back none keeps a serializer that fails the same way.
    session.SetProjectSerializer(boost::shared_ptr<Logic::IProjectSerializer>());
    // GetProjectSerializer is used as an object and not tested for null, so there must be one
    // behind it even after an empty pointer was set.
    EXPECT_EQ(expected, FailureOf([&]() {
                  session.GetProjectSerializer().LoadProjectFromFile(
                      boost::shared_ptr<Logic::CTblaProjectSession>(),
                      Quenta::CFilePath(L"/p/a.tbla2"), true);
              }));
}
