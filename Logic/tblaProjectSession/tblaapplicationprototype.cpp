/*
 * Defines a script slot that accepts a file name and does nothing.
 */
#include <Logic/tblaProjectSession/tblaapplicationprototype.h>

namespace TblaScript
{

void CTblaApplicationPrototype::LoadApplication(const QString&) {}

} // namespace TblaScript
