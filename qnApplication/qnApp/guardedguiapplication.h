// The GUI application object of the framework's Qt application, in a unit of its own: a program
// that never measures or draws text links neither it nor Qt's GUI layer.
#pragma once

class QCoreApplication;

namespace Quenta {

class CQuentaApplicationQtApp;

// A QGuiApplication whose events go through the owner's guarded delivery, on the "offscreen"
// platform when QT_QPA_PLATFORM is unset.
QCoreApplication* CreateGuardedGuiApplication(CQuentaApplicationQtApp& owner, int& argc,
                                              char** argv);

} // namespace Quenta
