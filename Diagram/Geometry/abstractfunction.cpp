/*
 * Numbers function objects from 1 upward as constructed, giving SerialLess its creation order.
 */
#include <Diagram/Geometry/abstractfunction.h>

namespace Function {

namespace {
uint64_t NextSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}
} // namespace

CAbstract::CAbstract() : m_serial(NextSerial()) {}

CAbstract::~CAbstract() = default;

} // namespace Function
