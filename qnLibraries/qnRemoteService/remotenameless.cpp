#include <qnLibraries/qnRemoteService/remotenameless.h>

namespace Quenta {
namespace RemoteService {

bool stRemoteNameLess::operator()(const String::CSmartString<char>& a,
                                  const String::CSmartString<char>& b) const
{
    const bool bNullA = a.IsNull();
    const bool bNullB = b.IsNull();
    if (bNullA || bNullB)
        return bNullA && !bNullB;
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    const int na = a.GetLength();
    const int nb = b.GetLength();
    const int n = na > nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        const signed char ca = i < na ? static_cast<signed char>(pa[i]) : 0;
        const signed char cb = i < nb ? static_cast<signed char>(pb[i]) : 0;
        if (ca != cb)
            return ca < cb;
    }
    // Equal up to zero bytes: the shorter first keeps the order strict.
    return na < nb;
}

} // namespace RemoteService
} // namespace Quenta
