#include <qnCore/qnServices/controller/applicationaccess.h>

#include <qnCore/qnCommon/exception.h>

#include <atomic>

namespace Quenta {

namespace {
std::atomic<IApplicationAccess*> g_application{nullptr};
}

IApplicationAccess::~IApplicationAccess()
{
    IApplicationAccess* self = this;
    g_application.compare_exchange_strong(self, nullptr);
}

IApplicationAccess& IApplicationAccess::Instance()
{
    IApplicationAccess* application = g_application.load();
    if (application == nullptr)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Quenta Application isn't initialized"));
    return *application;
}

bool IApplicationAccess::HasInstance() { return g_application.load() != nullptr; }

void IApplicationAccess::SetInstance(IApplicationAccess* application)
{
    g_application.store(application);
}

} // namespace Quenta
