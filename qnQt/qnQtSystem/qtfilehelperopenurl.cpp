// The one file helper that needs Qt's GUI layer, in a unit of its own: a program that opens no
// address links neither it nor the GUI layer.
#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace Quenta {
namespace QtExt {

bool CQtFileHelper::OpenUrl(const TString& url)
{
    return QDesktopServices::openUrl(QUrl(String::ToQString(url)));
}

} // namespace QtExt
} // namespace Quenta
