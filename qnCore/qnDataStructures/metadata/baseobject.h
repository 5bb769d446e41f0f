#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Metadata {

// A tree node with a name and a value readable as text, printable as a compact text and as XML.
class BaseObject : public Quenta::Containers::ITreeObject
{
public:
    // Output forms of ToXml.
    enum
    {
        TO_STRING = 0,
        TO_XML = 1,
    };

    ~BaseObject() override = default;
    bool IsValid() const override { return true; }
    // Mode 0: the compact form "[...]"; mode 1: the XML form; other modes: "(NULL)".
    virtual String::CSmartString<wchar_t>& ToXml(String::CSmartString<wchar_t>& result, int mode,
                                                 int xmlOption, bool bWithValues) const;
    virtual const wchar_t* GetName() const = 0;
    virtual String::CSmartString<wchar_t> GetValueAsString() const;

    // A disabled node is left out, with its subtree, by the printing visitors.
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

private:
    bool m_bEnabled = true;
};

} // namespace Metadata
} // namespace Quenta
