// What the session tests share: the Qt application a script engine needs, evaluation as the
// script service runs it, and the message of a failure.
#pragma once

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <Logic/configurationTolvi/applicationcontext.h>

#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtScript/QScriptEngine>

#include <exception>
#include <string>
#include <vector>

namespace SessionTest
{

inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_Logic_tblaProjectSession";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

// A script session made after the application.
struct stScriptSession {
    explicit stScriptSession(Quenta::CGfsLoader* pLoader = nullptr)
        : pSession((EnsureApplication(), new Logic::CTblaProjectScriptSession(pLoader)))
    {
    }
    ~stScriptSession() { delete pSession; }
    stScriptSession(const stScriptSession&) = delete;
    stScriptSession& operator=(const stScriptSession&) = delete;

    Logic::CTblaProjectScriptSession* Release()
    {
        Logic::CTblaProjectScriptSession* p = pSession;
        pSession = nullptr;
        return p;
    }

    Logic::CTblaProjectScriptSession* pSession;
};

// Evaluates UTF-8 script text as the script service does: a stored failure is rethrown after
// the call.
inline QScriptValue Eval(Logic::CTblaProjectScriptSession& session, const std::string& program)
{
    const QScriptValue result =
        session.GetScriptEngine()->evaluate(QString::fromUtf8(program.c_str()));
    session.RethrowStoredFailure();
    return result;
}

inline std::string Text(Logic::CTblaProjectScriptSession& session, const std::string& program)
{
    return Eval(session, program).toString().toStdString();
}

// The message of the exception the call throws, or "no failure".
template <class TCall> std::string FailureOf(TCall call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    } catch (const std::exception& e) {
        // The transcoders refuse bad text with utfcpp's own exceptions.
        return e.what();
    }
    return "no failure";
}

// One project configuration with its two frameworks, in memory; settings and projects are
// added on demand.
struct stConfiguration {
    stConfiguration()
    {
        mvc.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(L"Without MVC"));
        orm.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(L"Doctrine"));
        cfg.CreateIfEmpty();
        cfg->SetMvc(mvc);
        cfg->SetOrm(orm);
        objects = {mvc.Get(), orm.Get(), cfg.Get()};
    }

    void AddSetting(const wchar_t* name, const wchar_t* value)
    {
        OrmModel::TSingle<OrmModel::CCustomSetting> setting;
        setting.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(name));
        setting->SetValue(String::CSmartString<wchar_t>(value));
        setting->SetProjectCfg(cfg);
        objects.push_back(setting.Get());
    }

    // A configuration of its own over the same frameworks: a configuration owns one project.
    OrmModel::TSingle<OrmModel::CProjectCfg> AddConfiguration()
    {
        OrmModel::TSingle<OrmModel::CProjectCfg> other;
        other.CreateIfEmpty()->SetMvc(mvc);
        other->SetOrm(orm);
        objects.push_back(other.Get());
        return other;
    }

    // A project of the fixture's configuration; a null file name leaves the column null.
    OrmModel::TSingle<OrmModel::CProject> AddProject(const wchar_t* fullFileName)
    {
        return AddProject(fullFileName, cfg);
    }

    OrmModel::TSingle<OrmModel::CProject>
    AddProject(const wchar_t* fullFileName, const OrmModel::TSingle<OrmModel::CProjectCfg>& owner)
    {
        OrmModel::TSingle<OrmModel::CProject> project;
        project.CreateIfEmpty()->SetName(String::CSmartString<wchar_t>(L"shop"));
        project->SetFullFileName(String::CSmartString<wchar_t>(fullFileName));
        project->SetProjectCfg(owner);
        // Uid and uuid are unique keys: every project of the fixture gets its own.
        const int uid = 100 + ++projects;
        project->SetUid(uid);
        project->SetUuid(String::CSmartString<wchar_t>(std::to_wstring(uid).c_str()));
        objects.push_back(project.Get());
        return project;
    }

    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg;
    int projects = 0;
    // What Store attaches, in the order made.
    std::vector<Quenta::Orm::IOrmObject*> objects;
};

// The model database, made before and ended after the objects that live in it.
struct stContext {
    stContext() : context(Logic::ApplicationContextInMemoryModel, nullptr) {}
    Logic::CApplicationContext context;
};

// The configuration in the model database: Store attaches what was added and flushes.
struct stModel : stContext, stConfiguration {
    Quenta::Orm::IOrmEntityManager& Manager() { return context.GetEntityManager(); }

    void Store()
    {
        for (Quenta::Orm::IOrmObject* pObject : objects)
            Manager().Attach(pObject);
        objects.clear();
        Manager().Flush();
    }
};

} // namespace SessionTest
