// Shared by the fuzz targets whose readers need a Qt application object (script engines, Qt's
// file and network layers): one for the process, made before the reader's own objects.
#pragma once

#include <QtCore/QCoreApplication>

namespace TolviFuzz {

struct stApplication {
    stApplication() : application(argc, argv) {}
    int argc = 1;
    char name[6] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication application;
};

} // namespace TolviFuzz
