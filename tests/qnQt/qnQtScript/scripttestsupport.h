// An engine of the offscreen Qt application with the core bindings, and small file helpers.
#pragma once

#include "testsupport.h"

#include <qnQt/qnQtScript/qnCoreBindings/corescriptobjects.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtGui/QGuiApplication>
#include <QtScript/QScriptEngine>

#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

namespace ScriptTest
{

// Qt allows one application object per process, so an existing one is kept and later calls do
// nothing.
inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
    // static storage ensures this.
    static int argc = 1;
    static char name[] = "test_qnQt_qnQtScript";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Makes the application before the engine member exists.
struct stApplication {
    stApplication() { EnsureApplication(); }
};

struct stEngine : stApplication {
    stEngine() { Quenta::QtScript::RegisterCoreScriptObjects(&engine); }
    // Evaluates UTF-8 script text; a stored binding failure is rethrown.
    QScriptValue Eval(const std::string& script)
    {
        return Quenta::QtScript::CQtScriptHelper::EvaluateScript(
            &engine, String::ConvertToWide(script.c_str(), -1, "UTF-8"));
    }
    // Uses the script's own text conversion: true reads "true" and a missing value "undefined".
    std::string Text(const std::string& script) { return Eval(script).toString().toStdString(); }
    // Sets a global directly, so a path needs no escaping as it would inside script text.
    void Set(const char* name, const std::string& utf8)
    {
        engine.globalObject().setProperty(QString::fromLatin1(name),
                                          QString::fromUtf8(utf8.c_str()));
    }

    QScriptEngine engine;
};

inline std::string MakeFolder()
{
    // mkdtemp replaces the six X in place, hence the writable string. If it fails, the result is
    // an empty string.
    std::string pattern = TolviTest::TempHome() + "/script-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    // A file that can't be opened reads as empty text, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool Exists(const std::string& path)
{
    struct stat info;
    // lstat doesn't follow links, so a dangling link counts as existing; a directory does too.
    return lstat(path.c_str(), &info) == 0;
}

} // namespace ScriptTest
