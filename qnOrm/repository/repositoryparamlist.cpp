/*
 * Turns a mixed list of key references, object references and plain values into the two forms a
 * lookup needs: a flat list of column values for a query and one key text for the identity map.
 * Both walk the parts in order and resolve references through KeyOf, so a key of several columns
 * can stand for several values. The null and length checks leave the list unchanged.
 */
#include <qnOrm/repository/repositoryparamlist.h>

#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/hashHelper/keyhashcreator.h>
#include <qnOrm/utility/ormexception.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

namespace
{

// Null for a null reference of either kind. Not to be called for a plain value, as the second
// std::get would throw.
const IOrmObjectPrimaryKey* KeyOf(const TRepositoryParam& part)
{
    if (part.index() == 0)
        return std::get<IOrmObjectPrimaryKey*>(part);
    IOrmObject* pObject = std::get<IOrmObject*>(part);
    return pObject != nullptr ? &pObject->GetPrimaryKey() : nullptr;
}

} // namespace

CRepositoryParamList::CRepositoryParamList(Quenta::CVariantValue first,
                                           Quenta::CVariantValue second,
                                           Quenta::CVariantValue third)
{
    // The first gap ends the list, also with a value after it: (1, nothing, 3) keeps only 1.
    for (const Quenta::CVariantValue* pValue : {&first, &second, &third}) {
        if (Quenta::HoldsNoValue(*pValue))
            break;
        AddValue(*pValue);
    }
}

bool CRepositoryParamList::ExpandToValues(CRepositoryParamList& values) const
{
    for (const TRepositoryParam& part : *this) {
        if (part.index() == 2) {
            values.push_back(part);
            continue;
        }
        const IOrmObjectPrimaryKey* pKey = KeyOf(part);
        if (pKey == nullptr) {
            // One value only, since without a key the number of its columns is unknown here: a
            // null reference to a two-column key comes out one value short.
            values.AddValue(Quenta::CVariantValue());
            continue;
        }
        for (const IOrmObjectProperty* pProperty : pKey->GetKeyProperties())
            values.AddValue(pProperty->GetValueAsVariant(enmSerializationModeCurrent));
    }
    return true;
}

bool CRepositoryParamList::IsParamListQueryable(const ModelMap::CIndexMap& index) const
{
    auto part = begin();
    auto field = index.GetFields().begin();
    const auto fieldsEnd = index.GetFields().end();
    for (; part != end() && field != fieldsEnd; ++part, ++field) {
        const Quenta::CVariantValue& value = std::get<Quenta::CVariantValue>(*part);
        // Returns before the lengths are compared: a null in a column that forbids it answers
        // false even for a list of the wrong length.
        if (!(*field)->AllowsNull() && Quenta::IsNullVariant(value))
            return false;
    }
    // Both ends have to be reached together; a surplus on either side means that values and
    // columns do not pair up.
    if (part != end() || field != fieldsEnd) {
        QN_THROW(MakeOrmException(L"Inconsist list of variants and size of index",
                                  L"Error while checking list of variant-values in index field "
                                  L"list. Different list sizes"));
    }
    return true;
}

void CRepositoryParamList::CreateKeyText(String::CSmartString<wchar_t>& text) const
{
    CreateKeyText(text, nullptr);
}

void CRepositoryParamList::CreateKeyText(String::CSmartString<wchar_t>& text,
                                         const ModelMap::CIndexMap* pIndex) const
{
    // Which items fold, by the position of their column in the index.
    std::vector<bool> folded;
    if (pIndex != nullptr) {
        for (const ModelMap::CFieldMap* pField : pIndex->GetFields())
            folded.push_back(!pField->IsCaseSensitive());
    }
    // Without an index the vector is empty and nothing folds; an item beyond the last column is
    // not folded either.
    auto IsFolded = [&folded](size_t item) { return item < folded.size() && folded[item]; };

    Utility::KeyHashCreator hash(enmSerializationModeCurrent,
                                 Utility::KeyHashCreator::NullModeAsValue);
    size_t item = 0;
    for (const TRepositoryParam& part : *this) {
        if (part.index() == 2) {
            hash.HashItem(std::get<Quenta::CVariantValue>(part), IsFolded(item));
            ++item;
            continue;
        }
        const IOrmObjectPrimaryKey* pKey = KeyOf(part);
        if (pKey == nullptr) {
            hash.HashNull();
            ++item;
            continue;
        }
        // For an index over a two-column parent key and a name, the parent moves item from 0 to 2,
        // so the name finds its own flag in folded[2] and not that of the second key column.
        hash.HashPrimaryKey(pKey);
        // A key stands for its columns, also while it is written as one "UQID-n".
        item += pKey->GetKeyProperties().empty() ? 1 : pKey->GetKeyProperties().size();
    }
    text = hash.GetKey();
}

namespace Utility
{

bool AreAllKeyValuesSet(const CRepositoryParamList& list)
{
    for (const TRepositoryParam& part : list) {
        if (part.index() == 2) {
            if (Quenta::IsNullVariant(std::get<Quenta::CVariantValue>(part)))
                return false;
            continue;
        }
        const IOrmObjectPrimaryKey* pKey = KeyOf(part);
        if (pKey == nullptr || pKey->IsNull())
            return false;
    }
    return true;
}

} // namespace Utility
} // namespace Orm
} // namespace Quenta
