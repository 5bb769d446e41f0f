// The last place that sees an exception nobody caught, one operation per kind.
#pragma once

#include <qnCore/qnServices/utils/validatorresult.h>

#include <exception>

class QObject;
class QEvent;

namespace boost {
class exception;
}

namespace Quenta {

struct exception;

class IApplicationExceptionHandler
{
public:
    // true: handled, the caller may go on.
    virtual bool HandleStdException(const std::exception& e, QObject* receiver, QEvent* event) = 0;
    virtual bool HandleBoostException(const boost::exception& e, QObject* receiver,
                                      QEvent* event) = 0;
    virtual bool HandleQuentaException(const Quenta::exception& e, QObject* receiver,
                                       QEvent* event) = 0;
    virtual bool HandleValidatorResult(const Services::CValidatorResultHolder& result,
                                       QObject* receiver, QEvent* event) = 0;
    virtual bool HandleUnknownException(QObject* receiver, QEvent* event) = 0;

protected:
    // Handlers are owned by whoever pushed them, never deleted through this interface.
    ~IApplicationExceptionHandler() {}
};

} // namespace Quenta
