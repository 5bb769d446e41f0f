/*
 * Builds a two-part name, splitting a single dotted text when the second text is empty.
 */
#include <qnOrm/qql/objectname.h>

namespace Quenta {
namespace Orm {
namespace Qql {

ObjectName::ObjectName(const String::CSmartString<wchar_t>& first,
                       const String::CSmartString<wchar_t>& second)
{
    String::CSmartString<wchar_t> firstText = first;
    String::CSmartString<wchar_t> secondText = second;
    // With "a.b.c" and an empty second text the parts become "a.b" and "c"; a null second text is
    // stored unsplit.
    if (!second.IsNull() && second.IsEmpty() && !first.IsNull() && first.Find(L".") >= 0) {
        secondText = first.RightOfLast(L".");
        firstText = first.LeftOfLast(L".");
    }
    Part<0>().Set(ObjectNameFirstPart(firstText));
    Part<1>().Set(ObjectNameSecondPart(secondText));
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
