// "GfsSupport": carries the packed-store loader of a script session to the bindings that read
// "gfs://" files.
#pragma once

#include <QtCore/QObject>
#include <QtScript/QScriptable>

class QScriptEngine;

namespace Quenta
{

class CGfsLoader;

namespace QtScript
{

class CGfsSupportPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    // The loader is not owned and must outlive the engine.
    explicit CGfsSupportPrototype(Quenta::CGfsLoader* loader, QObject* parent = nullptr)
        : QObject(parent), m_pLoader(loader)
    {
    }

    // The loader of the engine's "GfsSupport", or null when the global is missing, null or
    // another kind of object.
    static Quenta::CGfsLoader* GetGfsLoader(QScriptEngine* engine);
    Quenta::CGfsLoader* GetLoader() const { return m_pLoader; }

public Q_SLOTS:
    // The store is there whenever this object is.
    bool HasSupport() { return true; }

private:
    Quenta::CGfsLoader* m_pLoader;
};

} // namespace QtScript
} // namespace Quenta
