/*
 * Owns the script engine of a project session and prepares it: the constructor registers the core,
 * parser, application and report objects before a script can run. It also keeps the names of the
 * four script functions and the serializer that script calls use. Failures travel through the
 * engine's failure store: an error in a signal handler is turned into an exception there, and
 * RethrowStoredFailure brings a stored one back to the C++ caller once the script has returned.
 */
#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <Logic/tblaProjectSession/importreportprototype.h>
#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaapplicationprototype.h>

#include <qnLibraries/qnProgramParser2/qtScript/programparserscriptobjects.h>

#include <qnQt/qnQtScript/qnCoreBindings/corescriptobjects.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnQt/qnQtScript/qtScriptHelper/scriptfailurestore.h>

#include <qnCore/qnCommon/exception.h>

#include <QtCore/QVector>

namespace Logic
{

namespace
{

typedef Quenta::QtScript::CQtScriptHelper H;

} // namespace

CTblaProjectScriptSession::CTblaProjectScriptSession(Quenta::CGfsLoader* pArchiveLoader)
    : QObject(nullptr), m_strImportFunction(L""), m_strExportFunction(L""),
      m_strFileScannerFunction(L""), m_strModuleInfoFunction(L""),
      m_pSerializer(new IProjectSerializer())
{
    // Qt Script emits this signal when a script function connected to a Qt signal throws, where no
    // C++ caller waits for the error.
    connect(&m_engine, &QScriptEngine::signalHandlerException, this,
            &CTblaProjectScriptSession::OnEngineHandlerException);
    Quenta::QtScript::RegisterCoreScriptObjects(&m_engine);
    ProgramParser2::QtScript::RegisterProgramParserScriptObjects(&m_engine);
    // The object gets no QObject parent; script ownership leaves its deletion to the engine, and
    // the global property keeps it reachable.
    m_engine.globalObject().setProperty(
        QStringLiteral("CTblaApplication"),
        m_engine.newQObject(new TblaScript::CTblaApplicationPrototype(),
                            QScriptEngine::ScriptOwnership));
    // The object keeps a reference to m_importReport, so that member has to exist for as long as
    // scripts can run in this engine.
    m_engine.globalObject().setProperty(
        QStringLiteral("ImportReport"),
        m_engine.newQObject(new TblaScript::CImportReportPrototype(m_importReport),
                            QScriptEngine::ScriptOwnership));
    if (pArchiveLoader)
        Quenta::QtScript::RegisterGfsSupport(&m_engine, pArchiveLoader);
}

CTblaProjectScriptSession::~CTblaProjectScriptSession() = default;

// Returns a reference into the session, so that the getter and the setter share one mapping and
// reject an unknown type with the same exception.
String::CSmartString<wchar_t>& CTblaProjectScriptSession::ScriptFunction(int type)
{
    switch (type) {
    case ScriptTypeImport:
        return m_strImportFunction;
    case ScriptTypeExport:
        return m_strExportFunction;
    case ScriptTypeFileScanner:
        return m_strFileScannerFunction;
    case ScriptTypeModuleInfo:
        return m_strModuleInfoFunction;
    default:
        break;
    }
    QN_THROW(Quenta::exception(true) << Quenta::errinfo_message_header(L"Unknown script type")
                                     << Quenta::MakeErrorMessage(L"Unknown script type %d", type));
}

String::CSmartString<wchar_t>
CTblaProjectScriptSession::GetScriptFunction(TenmScriptType type) const
{
    // A copy: the caller may keep it past a later change of the name.
    const String::CSmartString<wchar_t>& name =
        const_cast<CTblaProjectScriptSession*>(this)->ScriptFunction(static_cast<int>(type));
    return String::CSmartString<wchar_t>(name.c_str());
}

void CTblaProjectScriptSession::SetScriptFunction(TenmScriptType type,
                                                  const String::CSmartString<wchar_t>& name)
{
    ScriptFunction(static_cast<int>(type)) = name;
}

void CTblaProjectScriptSession::RethrowStoredFailure()
{
    Quenta::QtScript::CScriptFailureStore* pStore =
        Quenta::QtScript::CScriptFailureStore::Find(&m_engine);
    // No store or an empty one means that nothing failed, so this can be called after a successful
    // run as well.
    if (!pStore || !pStore->HasFailure())
        return;
    // The script error raised for the failure would otherwise be reported once more.
    m_engine.clearExceptions();
    // Comes last because the exception leaves the function here; a step placed after it would not
    // run.
    Quenta::QtScript::CScriptFailureStore::RethrowStored(&m_engine);
}

void CTblaProjectScriptSession::SetProjectSerializer(
    const boost::shared_ptr<IProjectSerializer>& pSerializer)
{
    // Null brings back the base serializer that throws, so m_pSerializer can be used without a
    // null test, as after construction.
    m_pSerializer =
        pSerializer ? pSerializer : boost::shared_ptr<IProjectSerializer>(new IProjectSerializer());
}

void CTblaProjectScriptSession::OnEngineHandlerException(const QScriptValue& exception)
{
    // Both ways out below need a real C++ exception, so the script error is wrapped in one. An
    // error with the text "x" gives "QtScript OnEngineHandlerException failed with error [x]".
    auto raise = [&exception]() {
        // Only for the message: a lone surrogate becomes U+FFFD instead of a second failure.
        const QVector<uint> units = exception.toString().toUcs4();
        const QString text = QString::fromUcs4(units.constData(), units.size());
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"QtScript OnEngineHandlerException failed with error [%ts]",
                     H::ToWide(text).c_str()));
    };
    QScriptContext* pContext = m_engine.currentContext();
    if (pContext) {
        H::RunGuarded(pContext, raise);
        return;
    }
    // With no context there is no script to raise the error in. The exception is thrown and caught
    // at once so that current_exception has something to store; it must not escape, since Qt does
    // not support exceptions passing through its signal delivery. It waits in the store for
    // RethrowStoredFailure.
    try {
        raise();
    } catch (...) {
        Quenta::QtScript::CScriptFailureStore::Attach(&m_engine)->Store(
            std::current_exception(), QStringLiteral("QtScript OnEngineHandlerException failed"));
    }
}

} // namespace Logic
