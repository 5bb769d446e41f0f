#include <qnApplication/qnApp/fontconfigwarmup.h>

#include <fontconfig/fontconfig.h>

namespace Quenta
{

// The font database asks for the same current configuration; whichever thread comes first
// loads it, and a second one takes the loaded one.
CFontConfigWarmUp::CFontConfigWarmUp() : m_thread([] { FcInit(); }) {}

CFontConfigWarmUp::~CFontConfigWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace Quenta
