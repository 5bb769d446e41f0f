// Typed lookup of a controller from anywhere, through the registered application.
#pragma once

#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnServices/controller/controllercollection.h>

namespace Quenta {
namespace Services {

template <class T> T& GetApplicationController()
{
    return IApplicationAccess::Instance()
        .GetApplicationContext()
        ->GetControllerCollection()
        ->template GetController<T>();
}

} // namespace Services
} // namespace Quenta
