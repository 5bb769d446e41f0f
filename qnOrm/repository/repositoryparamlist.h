#pragma once

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

#include <variant>

#include <list>

namespace Quenta
{
namespace Orm
{

class IOrmObject;
class IOrmObjectPrimaryKey;

namespace ModelMap
{
class CIndexMap;
}

// One key part: 0 a key reference, 1 an object reference (both for that key's current values in
// key-column order, not owned), 2 a plain value.
typedef std::variant<IOrmObjectPrimaryKey*, IOrmObject*, Quenta::CVariantValue> TRepositoryParam;

// The key parts of one lookup, in the order of the key's or index's columns.
class CRepositoryParamList : public std::list<TRepositoryParam>
{
public:
    // Appends the values as plain values up to the first that holds no value (the null
    // alternative); a null marker such as the int 2147483646 is a value and is kept.
    explicit CRepositoryParamList(Quenta::CVariantValue first = Quenta::CVariantValue(),
                                  Quenta::CVariantValue second = Quenta::CVariantValue(),
                                  Quenta::CVariantValue third = Quenta::CVariantValue());

    void AddValue(const Quenta::CVariantValue& value) { push_back(TRepositoryParam(value)); }
    void AddObject(IOrmObject* pObject) { push_back(TRepositoryParam(pObject)); }
    void AddKey(IOrmObjectPrimaryKey* pKey) { push_back(TRepositoryParam(pKey)); }

    // Appends every part as plain values: references as their key's current values, a null
    // reference as one value holding nothing. Always true.
    bool ExpandToValues(CRepositoryParamList& values) const;
    // Whether a query by the index can match: false at the first value that is null for a
    // column that does not allow NULL. The list must hold plain values only (else
    // std::bad_variant_access); a list of another length than the index throws.
    bool IsParamListQueryable(const ModelMap::CIndexMap& index) const;
    // The key text: parts joined by "#", a key without value as "UQID-n", a null as "(NULL)".
    void CreateKeyText(String::CSmartString<wchar_t>& text) const;
    // The same, with the texts of the index's case-insensitive columns folded as the identity
    // map files them.
    void CreateKeyText(String::CSmartString<wchar_t>& text,
                       const ModelMap::CIndexMap* pIndex) const;
};

namespace Utility
{

// True when no part is null: no null reference, no reference to a key without value, no null
// value (the null alternative or a type's null marker). An empty list answers true.
bool AreAllKeyValuesSet(const CRepositoryParamList& list);

} // namespace Utility
} // namespace Orm
} // namespace Quenta
