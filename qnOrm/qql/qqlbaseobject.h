#pragma once

#include <qnCore/qnDataStructures/metadata/baseobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The common base of every QQL node.
class QqlBaseObject : public Quenta::Metadata::BaseObject
{
public:
    ~QqlBaseObject() override = default;

protected:
    // The value of the composite nodes that print an empty value rather than none.
    static String::CSmartString<wchar_t> EmptyText() { return String::CSmartString<wchar_t>(L""); }
    static String::CSmartString<wchar_t> NullText()
    {
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
