// The handler at the bottom of every application's stack: it handles nothing.
#pragma once

#include <qnApplication/qnApp/iapplicationexceptionhandler.h>

namespace Quenta {

// Has no state of its own, so the answers do not depend on the order or number of calls. Receiver
// and event are not dereferenced, so either may be null. The override keywords make the build fail
// if a signature drifts from the interface.
class CApplicationExceptionHandlerDefault : public IApplicationExceptionHandler
{
public:
    virtual ~CApplicationExceptionHandlerDefault() {}

    bool HandleStdException(const std::exception& e, QObject* receiver, QEvent* event) override;
    bool HandleBoostException(const boost::exception& e, QObject* receiver,
                              QEvent* event) override;
    bool HandleQuentaException(const Quenta::exception& e, QObject* receiver,
                               QEvent* event) override;
    bool HandleValidatorResult(const Services::CValidatorResultHolder& result, QObject* receiver,
                               QEvent* event) override;
    bool HandleUnknownException(QObject* receiver, QEvent* event) override;
};

} // namespace Quenta
