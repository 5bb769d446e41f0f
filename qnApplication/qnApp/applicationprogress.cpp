/*
 * Ties the progress of the application singleton to the lifetime of objects: a scope pairs
 * BeginProgress with one EndProgress, and a hold adds one and takes it back.
 */
#include <qnApplication/qnApp/applicationprogresshold.h>
#include <qnApplication/qnApp/applicationprogressscope.h>

#include <qnApplication/qnApp/quentaapplication.h>

namespace Quenta {

CApplicationProgressScope::CApplicationProgressScope(const String::CSmartString<wchar_t>& text)
    : m_bEnded(false)
{
    CApplication::Instance().BeginProgress(text);
}

CApplicationProgressScope::~CApplicationProgressScope()
{
    try {
        End();
    } catch (...) {
        // The application may already be gone at the end of a run.
    }
}

void CApplicationProgressScope::End()
{
    if (m_bEnded)
        return;
    // Set before the call, so that the destructor does not end the progress again if EndProgress
    // throws.
    m_bEnded = true;
    CApplication::Instance().EndProgress();
}

CApplicationProgressHold::CApplicationProgressHold()
{
    CApplication::Instance().AdjustProgress(1);
}

CApplicationProgressHold::~CApplicationProgressHold()
{
    // An exception that left a destructor would terminate the process.
    try {
        CApplication::Instance().AdjustProgress(-1);
    } catch (...) {
    }
}

} // namespace Quenta
