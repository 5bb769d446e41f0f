// "CTblaApplication": the application object of the configuration's scripts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptable>

namespace TblaScript
{

class CTblaApplicationPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit CTblaApplicationPrototype(QObject* pParent = nullptr) : QObject(pParent) {}

public Q_SLOTS:
    // Kept for the scripts that call it; the console program has no application file to load.
    void LoadApplication(const QString& strInputFileName);
};

} // namespace TblaScript
