/*
 * Relays progress messages to the trace output and checks that the framework catalogue is
 * complete. SetVerbose connects this object to the message center, which then delivers each
 * message to WriteMessage. The self-check takes another path: the model configuration controller
 * fills a local datapack, and the expected names are looked up in it. The object stays known to
 * the message center from the first switch to verbose until its destructor, however often verbose
 * is turned off and on.
 */
#include <Controllers/Application/tolviapplicationcontroller.h>

#include <Controllers/Configurations/modeltblacfgcontroller.h>

#include <qnApplication/qnControllers/versioncheck.h>

#include <qnOrm/dbConnection/connection/sqliteconnection.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <sqlite3.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const long kNoFilter = 2147483646;
const wchar_t* const kExpectedOrms[] = {L"Doctrine", L"Doctrine2", L"Propel", L"CakePHP"};
const wchar_t* const kExpectedMvcs[] = {L"Symfony", L"Zend Framework"};
// The trace layer's named progress sources, besides the templated messages.
const wchar_t* const kProgressSources[] = {L"status", L"operation"};

// The array's length is deduced, so a name added to a list is checked without any other change.
// The message needs one %ts, which takes the missing name. The first miss throws, so later names
// are not looked at.
template <std::size_t N>
void CheckNames(Quenta::Services::CDatapack& datapack, const wchar_t* const (&names)[N],
                const wchar_t* message)
{
    for (const wchar_t* name : names) {
        if (!datapack.FindRowWithValue(WString(L"name"), WString(name)))
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(message, name));
    }
}

} // namespace

CTolviApplicationController::CTolviApplicationController()
    : m_bOutputAdded(false), m_bVerbose(false)
{
}

CTolviApplicationController::~CTolviApplicationController()
{
    // An exception that leaves a destructor ends the process, so both steps stand inside the try.
    try {
        // Cuts the connections first and removes the output second. m_bOutputAdded is still true
        // after this call, because switching off only disconnects.
        SetVerbose(false);
        if (m_bOutputAdded)
            Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(*this, nullptr);
    } catch (...) {
        // The message center may already be going at process exit; nothing is connected then.
    }
}

// Two flags carry the state: m_bOutputAdded says the message center knows this object, m_bVerbose
// says the sources are attached. For the calls on, off, on, the output is added once and the
// sources are attached twice.
void CTolviApplicationController::SetVerbose(bool bOn)
{
    Quenta::MessageCenter::CMessageCenter& center =
        Quenta::MessageCenter::CMessageCenter::Instance();
    if (!bOn) {
        // Tests m_bOutputAdded and not m_bVerbose, so connections left by an attempt that threw
        // half way are cut too.
        if (m_bOutputAdded)
            center.DisconnectMessageOutput(*this);
        m_bVerbose = false;
        return;
    }
    // A second switch on must not attach the same sources again.
    if (m_bVerbose)
        return;
    if (!m_bOutputAdded) {
        center.AddOutput(this, false, nullptr);
        // Set only after AddOutput has returned; if that throws, the destructor has no output to
        // remove.
        m_bOutputAdded = true;
    }
    Quenta::MessageCenter::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, builtIns.m_directChannel,
                                            *this);
    // A name for which the message center gives no source is passed over without an error.
    for (const wchar_t* name : kProgressSources) {
        if (Quenta::MessageCenter::CMessageSourceSimple* pSource =
                center.GetOrCreateNamedSource(name))
            center.AttachMessageSourceChannelOutput(*pSource, builtIns.m_directChannel, *this);
    }
    // Comes last, so a failed attach leaves the flag false and a later call tries again.
    m_bVerbose = true;
}

void CTolviApplicationController::WriteMessage(
    const Quenta::MessageCenter::stMessageInfoCourier& message)
{
    const WString line = message.text.GetWideLenient() + L"\n";
    if (!Quenta::Debug::IsTraceInProgress()) {
        // The line is an argument of "%ls" and not the format itself, so a percent sign in a
        // message stays plain text.
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", line.c_str());
        return;
    }
    // Delivered from inside a trace, whose guard drops nested traces: the line goes to the
    // user-visible source directly, under the lock the delivery already holds.
    const Quenta::stLocationInfo location =
        message.location != nullptr ? *message.location : Quenta::stLocationInfo();
    Quenta::MessageCenter::CMessageCenter::Instance().GetBuiltIns().m_traceSource.Send(
        &location, line.c_str());
}

// The checks reach the catalogue only through this virtual method and its MVC twin, so a derived
// class can supply other lists.
void CTolviApplicationController::RetrieveOrmFrameworks(Quenta::Services::CDatapack& datapack)
{
    GetController<CModelTblaCfgController>().RetrieveAvailableOrmFrameworks(datapack, kNoFilter,
                                                                            true, true);
}

void CTolviApplicationController::RetrieveMvcFrameworks(Quenta::Services::CDatapack& datapack)
{
    GetController<CModelTblaCfgController>().RetrieveAvailableMvcFrameworks(datapack, kNoFilter,
                                                                            true);
}

void CTolviApplicationController::CheckAvailableOrms()
{
    QN_TRACEA(Quenta::Debug::TraceTypeUser, "Testing ORM frameworks...\n");
    Quenta::Services::CContainerDatapack datapack(true);
    RetrieveOrmFrameworks(datapack);
    CheckNames(datapack, kExpectedOrms, L"Can't find ORM framework [%ts] in app configuration");
}

void CTolviApplicationController::CheckAvailableMvcs()
{
    QN_TRACEA(Quenta::Debug::TraceTypeUser, "Testing MVC frameworks...\n");
    Quenta::Services::CContainerDatapack datapack(true);
    RetrieveMvcFrameworks(datapack);
    CheckNames(datapack, kExpectedMvcs, L"Can't find MVC framework [%ts] in app configuration");
}

void CTolviApplicationController::SelfCheck()
{
    // The steps run in this order, and an exception in one skips those after it.
    CApplicationController::SelfCheck();
    CheckAvailableOrms();
    CheckAvailableMvcs();
    // The SQLite the database layer loaded against the one the build saw.
    stVersionCheck(stVersionCheck::CheckCompiled, Quenta::Database::GetSqliteVersionText().c_str(),
                   SQLITE_VERSION, "Sqlite");
}

} // namespace Services
