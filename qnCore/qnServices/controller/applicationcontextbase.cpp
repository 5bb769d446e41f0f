#include <qnCore/qnServices/controller/applicationcontextbase.h>

#include <qnCore/qnServices/controller/controllercollection.h>

namespace Quenta {

CApplicationContextBase::CApplicationContextBase()
    : m_pControllers(new Services::CControllerCollection())
{
}

CApplicationContextBase::~CApplicationContextBase()
{
    delete m_pControllers;
    m_pControllers = nullptr;
}

} // namespace Quenta
