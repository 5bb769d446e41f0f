#include <qnCore/qnXmlManipulator/xmlenvironment.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnCommon/exception.h>

#include <boost/thread/tss.hpp>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace Quenta {

struct CXmlEnvironment::Private
{
    boost::thread_specific_ptr<String::CSmartString<wchar_t>> errorText;
    boost::thread_specific_ptr<Quenta::exception> pending;
};

namespace {

std::atomic<CXmlEnvironment*> g_pEnvironment{ nullptr };
bool g_bDestroyed = false;

std::mutex& CreationMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The library's handlers are per-thread settings; each thread installs them once.
thread_local bool t_bCallbacksInstalled = false;

} // namespace

CXmlEnvironment::CXmlEnvironment() : m_d(new Private) {}

CXmlEnvironment::~CXmlEnvironment()
{
    delete m_d;
}

void CXmlEnvironment::InstallThreadCallbacks()
{
    if (t_bCallbacksInstalled)
        return;
    t_bCallbacksInstalled = true;
    xmlKeepBlanksDefault(0);
    xmlSetGenericErrorFunc(nullptr, &CXmlEnvironment::CollectGenericError);
}

CXmlEnvironment& CXmlEnvironment::Instance()
{
    CXmlEnvironment* environment = g_pEnvironment.load(std::memory_order_acquire);
    if (environment == nullptr) {
        // Worker threads may be the first to parse.
        const std::lock_guard<std::mutex> lock(CreationMutex());
        environment = g_pEnvironment.load(std::memory_order_relaxed);
        if (environment == nullptr) {
            const bool bRecreation = g_bDestroyed;
            environment = new CXmlEnvironment();
            xmlInitParser();
            // Threads that never touch the environment still collect instead of printing.
            xmlThrDefSetGenericErrorFunc(nullptr, &CXmlEnvironment::CollectGenericError);
            g_pEnvironment.store(environment, std::memory_order_release);
            if (!bRecreation)
                std::atexit(&CXmlEnvironment::TearDown);
        }
    }
    InstallThreadCallbacks();
    return *environment;
}

void CXmlEnvironment::TearDown()
{
    const std::lock_guard<std::mutex> lock(CreationMutex());
    CXmlEnvironment* environment = g_pEnvironment.load(std::memory_order_acquire);
    if (environment == nullptr)
        return;
    // An exception never leaves the exit clean-up: a pending one is dropped here.
    try {
        environment->ClearPendingException();
        environment->m_d->errorText.reset();
    } catch (...) {
    }
    xmlCleanupParser();
    g_pEnvironment.store(nullptr, std::memory_order_release);
    g_bDestroyed = true;
    delete environment;
}

CXmlEnvironment::CErrorScope::CErrorScope()
{
    Private* d = Instance().m_d;
    m_pPending = d->pending.release();
    m_pErrorText = d->errorText.release();
}

CXmlEnvironment::CErrorScope::~CErrorScope()
{
    Private* d = Instance().m_d;
    d->pending.reset(m_pPending);
    d->errorText.reset(m_pErrorText);
}

void CXmlEnvironment::CollectGenericError(void* context, const char* format, ...)
{
    if (format == nullptr)
        return;
    try {
        va_list args;
        va_start(args, format);
        va_list copy;
        va_copy(copy, args);
        const int needed = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string text;
        if (needed > 0) {
            std::vector<char> buffer(static_cast<size_t>(needed) + 1);
            std::vsnprintf(buffer.data(), buffer.size(), format, args);
            text.assign(buffer.data(), static_cast<size_t>(needed));
        }
        va_end(args);
        if (!text.empty())
            Instance().AppendErrorText(XmlManipulatorInternals::FromUtf8(text.c_str()));
    } catch (...) {
        // Nothing may unwind through the library.
    }
}

void CXmlEnvironment::OnStructuredError(void* context, xmlError* record)
{
    try {
        if (record != nullptr && record->level == XML_ERR_WARNING) {
            // A warning does not fail the operation; its text rides along with the next error.
            std::string text = "Warning: ";
            text += record->message != nullptr ? record->message : "(NULL)";
            Instance().AppendErrorText(XmlManipulatorInternals::FromUtf8(text.c_str()));
            return;
        }
        CXmlManipulator::SetPendingXmlError(L"XmlManipulator error", L"Structured error handler", record);
    } catch (...) {
        // Nothing may unwind through the library.
    }
}

void CXmlEnvironment::AppendErrorText(const String::CSmartString<wchar_t>& text)
{
    String::CSmartString<wchar_t>* collected = m_d->errorText.get();
    if (collected == nullptr) {
        collected = new String::CSmartString<wchar_t>();
        m_d->errorText.reset(collected);
    }
    collected->Append(text.c_str());
    const int length = collected->GetLength();
    if (length == 0 || collected->c_str()[length - 1] != L'\n')
        collected->Append(L"\n");
}

String::CSmartString<wchar_t> CXmlEnvironment::TakeErrorText()
{
    String::CSmartString<wchar_t>* collected = m_d->errorText.get();
    if (collected == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    String::CSmartString<wchar_t> result = *collected;
    collected->Empty();
    return result;
}

void CXmlEnvironment::SetPendingException(const Quenta::exception& e)
{
    m_d->pending.reset(new Quenta::exception(e));
}

void CXmlEnvironment::ThrowPendingException()
{
    Quenta::exception* pending = m_d->pending.release();
    if (pending == nullptr)
        return;
    Quenta::exception e(*pending);
    delete pending;
    String::CSmartString<wchar_t> text = TakeErrorText();
    if (!text.IsNullOrEmpty())
        Quenta::AddExceptionTrace(e, L"\nERR: %ts\n", text.c_str());
    QN_THROW(e);
}

bool CXmlEnvironment::HasPendingException() const
{
    return m_d->pending.get() != nullptr;
}

void CXmlEnvironment::ClearPendingException()
{
    m_d->pending.reset();
}

} // namespace Quenta
