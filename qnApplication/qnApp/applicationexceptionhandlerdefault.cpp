/*
 * Answers false from each of the five handlers, whatever the exception, validator result, receiver
 * or event, and without looking at the arguments. Nothing is reported, stored or thrown here, so
 * the result alone tells the caller that the problem is still unhandled.
 */
#include <qnApplication/qnApp/applicationexceptionhandlerdefault.h>

namespace Quenta {

bool CApplicationExceptionHandlerDefault::HandleStdException(const std::exception&, QObject*,
                                                             QEvent*)
{
    return false;
}

bool CApplicationExceptionHandlerDefault::HandleBoostException(const boost::exception&, QObject*,
                                                               QEvent*)
{
    return false;
}

bool CApplicationExceptionHandlerDefault::HandleQuentaException(const Quenta::exception&, QObject*,
                                                                QEvent*)
{
    return false;
}

bool CApplicationExceptionHandlerDefault::HandleValidatorResult(
    const Services::CValidatorResultHolder&, QObject*, QEvent*)
{
    return false;
}

bool CApplicationExceptionHandlerDefault::HandleUnknownException(QObject*, QEvent*)
{
    return false;
}

} // namespace Quenta
