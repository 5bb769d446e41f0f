// The script engine of one project session: every script object of the program is registered
// in it before the configuration's scripts run, and it knows the names of the configuration's
// four script functions.
#pragma once

#include <Logic/tblaProjectSession/importreport.h>

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CGfsLoader;
} // namespace Quenta

namespace Logic
{

class IProjectSerializer;

enum TenmScriptType {
    ScriptTypeImport = 0,
    ScriptTypeExport = 1,
    ScriptTypeFileScanner = 2,
    ScriptTypeModuleInfo = 3
};

class CTblaProjectScriptSession : public QObject
{
    Q_OBJECT

public:
    // The core objects, the program parser's classes, "CTblaApplication" and "ImportReport" are
    // registered; "GfsSupport" only with an archive loader (not owned; it must outlive the
    // session).
    explicit CTblaProjectScriptSession(Quenta::CGfsLoader* pArchiveLoader);
    ~CTblaProjectScriptSession() override;

    CTblaProjectScriptSession(const CTblaProjectScriptSession&) = delete;
    CTblaProjectScriptSession& operator=(const CTblaProjectScriptSession&) = delete;

    // The function name of the type; any type but 0 to 3 fails with "Unknown script type %d".
    String::CSmartString<wchar_t> GetScriptFunction(TenmScriptType type) const;
    // Written by the script service from the project configuration right after construction.
    void SetScriptFunction(TenmScriptType type, const String::CSmartString<wchar_t>& name);

    QScriptEngine* GetScriptEngine() { return &m_engine; }

    // Rethrows, unchanged, the failure that a binding call or a signal handler stored during
    // the last evaluate or call, and drops the script error that carried it; nothing when none
    // is stored. The engine stays usable.
    void RethrowStoredFailure();

    // The project loading and saving of the project script object; until the service hands
    // one in, both fail.
    void SetProjectSerializer(const boost::shared_ptr<IProjectSerializer>& pSerializer);
    IProjectSerializer& GetProjectSerializer() const { return *m_pSerializer; }

    // What the scripts' "ImportReport" recorded in this session.
    const stImportReport& GetImportReport() const { return m_importReport; }

private Q_SLOTS:
    // A script function called as a signal handler threw: the failure is stored for the code
    // that runs the script, never thrown through the engine.
    void OnEngineHandlerException(const QScriptValue& exception);

private:
    String::CSmartString<wchar_t>& ScriptFunction(int type);

    // Before the engine: the engine's "ImportReport" object refers to it until it goes.
    stImportReport m_importReport;
    QScriptEngine m_engine;
    String::CSmartString<wchar_t> m_strImportFunction;
    String::CSmartString<wchar_t> m_strExportFunction;
    String::CSmartString<wchar_t> m_strFileScannerFunction;
    String::CSmartString<wchar_t> m_strModuleInfoFunction;
    boost::shared_ptr<IProjectSerializer> m_pSerializer;
};

} // namespace Logic
