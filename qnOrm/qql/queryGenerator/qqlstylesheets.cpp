#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace: keep it global.
static int InitOrmResources()
{
    Q_INIT_RESOURCE(orm);
    return 0;
}

namespace Quenta {
namespace Orm {
namespace Qql {

void QqlStylesheets::Register()
{
    static const int registered = InitOrmResources();
    (void)registered;
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
