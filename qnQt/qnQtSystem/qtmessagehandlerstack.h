// A process-wide stack of Qt message handlers: a pop restores what the matching push replaced.
#pragma once

#include <QtCore/QtGlobal>

namespace Quenta {
namespace QtExt {

// Installs the handler and remembers the one it replaced.
void PushQtMessageHandler(QtMessageHandler handler);
// Installs Qt's own output and remembers the handler it replaced.
void PushDefaultQtMessageHandler();
// Reinstalls the last remembered handler and returns the one that was current; an empty stack
// changes nothing and returns null.
QtMessageHandler PopQtMessageHandler();

} // namespace QtExt
} // namespace Quenta
