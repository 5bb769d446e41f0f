#pragma once

#include <qnCore/qnDataStructures/metadata/baseobject.h>

namespace Quenta {
namespace Metadata {

// A named node without a value; base of the named value classes.
class NammedAtomObject : public BaseObject
{
public:
    explicit NammedAtomObject(const String::CSmartString<wchar_t>& name) : m_name(name) {}
    const wchar_t* GetName() const override { return m_name.c_str(); }

private:
    String::CSmartString<wchar_t> m_name;
};

} // namespace Metadata
} // namespace Quenta
