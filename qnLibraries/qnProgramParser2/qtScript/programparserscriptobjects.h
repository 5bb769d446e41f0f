// Puts the program parser's script classes into a script engine.
#pragma once

class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{

// "CPhpManipulator", "CAstMergeRules" and "CProgramAnnotationsDetector", in this order.
void RegisterProgramParserScriptObjects(QScriptEngine* engine);

} // namespace QtScript
} // namespace ProgramParser2
