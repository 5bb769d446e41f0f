// One QApplication for the widgets' test program. It is made before any test runs (see
// widgetapplication.cpp), so that no test makes a plain QGuiApplication first.
#pragma once

#include <QApplication>

namespace DiagramTest
{

inline QApplication& WidgetApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

} // namespace DiagramTest
