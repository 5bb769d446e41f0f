// Lists of paths or wide strings as a QStringList, in their order.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QStringList>

#include <list>

namespace Quenta {
namespace QtExt {

QStringList ConvertToQStringList(const std::list<Quenta::CFilePath>& paths);
QStringList ConvertToQStringList(const std::list<String::CSmartString<wchar_t>>& texts);

} // namespace QtExt
} // namespace Quenta
