// One cell of a datapack row: a current and an original text.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

namespace Quenta {
namespace Services {

class CDatapack;

class CDatapackColumn
{
public:
    explicit CDatapackColumn(CDatapack* datapack) : m_pDatapack(datapack) {}
    virtual ~CDatapackColumn() = default;

    virtual WSTR GetName() = 0;
    virtual void SetValueEx(const WSTR& current, const WSTR& original) = 0;
    virtual void SetValue(const WSTR& value, bool bOriginal) = 0;
    // Loads a value: both texts equal, so the cell is not modified.
    virtual void SetValue(const WSTR& value);
    virtual bool HasValue() = 0;
    virtual WSTR GetValue(bool bOriginal) = 0;
    virtual bool IsModified() = 0;
    virtual void AcceptChanges() = 0;
    virtual void SetCustomData(const WSTR& key, const WSTR& value);
    virtual WSTR GetCustomData(const WSTR& key);
    virtual bool HasCustomData(const WSTR& key);
    virtual void RemoveCustomData(const WSTR& key);

    CDatapack* GetDatapack() const { return m_pDatapack; }

protected:
    CDatapack* m_pDatapack;
};

} // namespace Services
} // namespace Quenta
