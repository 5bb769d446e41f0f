// One QGuiApplication for the whole test program, for the tests that draw or measure text.
#pragma once

#include <QGuiApplication>

namespace DiagramTest
{

inline QGuiApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      ? qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      : new QGuiApplication(argc, argv);
    return *app;
}

} // namespace DiagramTest
