// The kind-aware view of one cJSON item behind a JSON value; it never owns the item.
#pragma once

#include <qnCore/qnString/smartstring.h>

struct cJSON;

namespace Quenta {
namespace Json {

class CInternalBase
{
public:
    explicit CInternalBase(cJSON* item) : m_pItem(item) {}
    virtual ~CInternalBase() {}
    CInternalBase(const CInternalBase&) = delete;
    CInternalBase& operator=(const CInternalBase&) = delete;

    // 0 object, 1 array, 2 string, 3 bool, 4 number, 6 null.
    virtual int GetType() const;
    virtual int GetSize() const;
    // The first member whose name matches without regard to ASCII case; a null-kind wrapper
    // when there is none.
    virtual CInternalBase* GetItem(const wchar_t* name) const;
    // A negative index gives the first child.
    virtual CInternalBase* GetItem(int index) const;
    virtual String::CSmartString<wchar_t> GetString() const;
    // Both attach item to this item's children and hand back a wrapper of it.
    virtual CInternalBase* AddItem(cJSON* item, const wchar_t* name);
    virtual CInternalBase* AddItem(cJSON* item, const char* name);
    virtual CInternalBase* AddArrayItem(cJSON* item, bool bReturnWrapper);

    cJSON* GetNode() const { return m_pItem; }

    // The wrapper that fits the item's kind; a null item gives the null kind.
    static CInternalBase* Create(cJSON* item);

protected:
    cJSON* m_pItem;
};

} // namespace Json
} // namespace Quenta
