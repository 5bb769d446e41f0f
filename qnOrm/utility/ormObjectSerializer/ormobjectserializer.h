#pragma once

#include <qnOrm/interfaces/ormtypes.h>

#include <qnCore/qnString/smartstring.h>

#include <map>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

namespace ModelMap
{
class CEntityMap;
}

namespace Utility
{

// Writes the column values of one object as texts and back, without the database (the undo
// journal records object states with it). Column order is the entity's column order; a null
// value reads "(NULL)".
class COrmObjectSerializer
{
public:
    typedef std::vector<String::CSmartString<wchar_t>> TTextList;
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TTextMap;

    // The values in column order, mode 1 current or 2 original; a property whose loaded flag is
    // set reads "(NULL)" with bSkipLoaded. Always true.
    static bool SerializeObjectToList(const ModelMap::CEntityMap& entity, IOrmObject* pObject,
                                      TTextList& texts, TenmSerializationMode mode,
                                      bool bSkipLoaded);
    // Column name to text; throws "Integrity error, different size of field names and values"
    // when the object has another number of values than the entity has columns.
    static bool SerializeObjectToMap(const ModelMap::CEntityMap& entity, IOrmObject* pObject,
                                     TTextMap& texts, TenmSerializationMode mode);
    // The key values joined by ",".
    static String::CSmartString<wchar_t> SerializePrimaryKeyToString(IOrmObject* pObject,
                                                                     TenmSerializationMode mode);
    // Key, data and foreign-key values back from the texts of the list form (for an entity whose
    // columns are in that order); surplus texts are ignored, too few throw before anything changes.
    static void DeserializeObjectFromList(IOrmObject* pObject, const TTextList& texts,
                                          bool bSkipLoaded);
};

} // namespace Utility
} // namespace Orm
} // namespace Quenta
