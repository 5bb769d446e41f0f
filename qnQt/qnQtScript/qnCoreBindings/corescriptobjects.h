// Puts the core tool bindings into a script engine, before any script text is evaluated.
#pragma once

class QScriptEngine;

namespace Quenta
{

class CGfsLoader;

namespace QtScript
{

// The core objects under their global names, in their fixed order.
void RegisterCoreScriptObjects(QScriptEngine* engine);
// "GfsSupport" with the session's packed-store loader (not owned; it must outlive the engine).
void RegisterGfsSupport(QScriptEngine* engine, Quenta::CGfsLoader* loader);

} // namespace QtScript
} // namespace Quenta
