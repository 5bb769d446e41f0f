/*
 * Defines the destructors of the manager base and the value store.
 */
#include <Diagram/Base/managervalue.h>

#include <Diagram/Base/manager.h>

namespace Diagram {

CManager::~CManager() = default;

CManagerValue::~CManagerValue() = default;

} // namespace Diagram
