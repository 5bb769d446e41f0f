#include <qnCore/qnServices/controller/controllerbase.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace Services {

CControllerBase::CControllerBase(CControllerCollection* collection) : m_pCollection(collection) {}

CControllerBase::~CControllerBase() = default;

void CControllerBase::ThrowMissingCollection()
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Missing CollectionContainer for specified controller."));
}

} // namespace Services
} // namespace Quenta
