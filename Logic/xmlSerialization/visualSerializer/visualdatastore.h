// The visual records of one visual data serializer: per object uuid the visual values under
// their XML attribute names.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <list>
#include <map>
#include <vector>

namespace XmlSerialization
{

struct stVisualObjectRecord {
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> TAttributes;

    // The value under the XML attribute name; the empty text when the record lacks it.
    String::CSmartString<wchar_t> GetAttribute(const String::CSmartString<wchar_t>& name) const;

    TAttributes attributes;
    // The name of the record's child element in a "visual-data" element.
    String::CSmartString<wchar_t> elementName = String::CSmartString<wchar_t>(L"");
};

struct stVisualDataStore {
    typedef std::map<String::CSmartString<wchar_t>, stVisualObjectRecord*> TRecordMap;

    // Records are only appended, so the references of both maps stay valid.
    std::list<stVisualObjectRecord> records;
    TRecordMap allRecords;
    // Those made since the current file began.
    TRecordMap currentFileRecords;

    // The visual columns of one entity of the model map: the property's position and its XML
    // attribute name, worked out once for all objects of the entity.
    struct stVisualColumn {
        unsigned int position;
        String::CSmartString<wchar_t> attributeName;
    };
    std::map<const void*, std::vector<stVisualColumn>> visualColumns;
};

} // namespace XmlSerialization
