#pragma once

#include <qnCore/qnCommon/exception.h>

namespace Quenta
{
namespace Orm
{

// The exception of an ORM failure: a title (none when null) and a wide printf-style detail
// ("%ts" a wide string, "%s" a narrow one). The throw site adds its location through QN_THROW.
Quenta::exception MakeOrmException(const wchar_t* title, const wchar_t* format, ...);

} // namespace Orm
} // namespace Quenta
