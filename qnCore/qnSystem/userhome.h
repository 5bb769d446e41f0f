// The user's home folder, the base of every per-user folder.
#pragma once

#include <string>

namespace Quenta {

// HOME when it is an absolute path, else the home the password database gives the user; empty
// when neither gives one (the root folder is no home): no per-user folder can be built then.
std::string UserHomeFolder();

// Sets HOME from the password database when it gives no home as above, so that every
// per-user location (Qt's among them) is built from the user's home and none from the root
// folder; before any thread. Answers whether a home is known.
bool SettleHomeVariable();

// The per-user folder that the variable (an XDG one) names when it is an absolute path, else the
// home's folder below (".local/state"); empty without either.
std::string PerUserFolder(const char* variable, const char* belowHome);

} // namespace Quenta
