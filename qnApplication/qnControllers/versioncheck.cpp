/*
 * Compares two version texts inside a constructor and throws when they differ, so a completed
 * object means that they matched.
 */
#include <qnApplication/qnControllers/versioncheck.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

namespace Services
{

stVersionCheck::stVersionCheck(TenmCheckType type, const char* actual, const char* expected,
                               const char* name)
{
    // strcmp must not get a null pointer, so null counts as an empty text.
    const char* pActual = actual != nullptr ? actual : "";
    const char* pExpected = expected != nullptr ? expected : "";
    // Only identical texts pass; there is no ordering, so a newer library fails just as an older
    // one does.
    if (std::strcmp(pActual, pExpected) == 0)
        return;
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 "Invalid %s library version. %s [%s] instead [%s]", name != nullptr ? name : "",
                 type == CheckCompiled ? "Compiled with" : "Loaded", pActual, pExpected));
}

} // namespace Services
