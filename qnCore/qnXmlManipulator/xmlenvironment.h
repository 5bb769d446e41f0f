// Process-wide XML library set-up and the per-thread error text and pending exception.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

namespace Quenta {

struct exception;

class CXmlEnvironment
{
public:
    // Created on first use; also installs the library callbacks on the calling thread.
    static CXmlEnvironment& Instance();

    // Gives one wrapper operation an empty error record: what was pending before is set aside
    // and put back at the end, and what the operation recorded but did not raise is dropped.
    // So no operation fails on another's error, and nested operations keep their caller's.
    class CErrorScope
    {
    public:
        CErrorScope();
        ~CErrorScope();
        CErrorScope(const CErrorScope&) = delete;
        CErrorScope& operator=(const CErrorScope&) = delete;

    private:
        Quenta::exception* m_pPending;
        String::CSmartString<wchar_t>* m_pErrorText;
    };

    // Library callbacks: they only record, nothing ever unwinds through the library.
    static void CollectGenericError(void* context, const char* format, ...);
    static void OnStructuredError(void* context, xmlError* record);

    void AppendErrorText(const String::CSmartString<wchar_t>& text);
    // The collected text, then cleared; "(NULL)" when the thread has none.
    String::CSmartString<wchar_t> TakeErrorText();
    void SetPendingException(const Quenta::exception& e);
    void ThrowPendingException();
    bool HasPendingException() const;
    void ClearPendingException();

private:
    CXmlEnvironment();
    ~CXmlEnvironment();
    static void TearDown();
    static void InstallThreadCallbacks();

    struct Private;
    Private* m_d;
};

} // namespace Quenta
