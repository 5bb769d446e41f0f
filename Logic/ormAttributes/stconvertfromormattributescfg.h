#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Logic
{

// Settings of a conversion of ORM-attribute elements into XML attributes or child elements.
struct stConvertFromOrmAttributesCfg {
    enum TenmConvertType {
        enmConvertToAttributes = 0,
        enmConvertToChildElements = 1,
    };

    // An XPath predicate for the selection (not for one that ends in "orm-attributes").
    String::CSmartString<wchar_t> strMask;
    // The ORM-attribute elements to convert, relative to the source element.
    String::CSmartString<wchar_t> strXpath{L"orm-attributes/attribute"};
    // Only attributes of this class kind ("scalar", "group", "struct", "container"); empty: all.
    String::CSmartString<wchar_t> strClassKindFilter;
    int enmConvertType = enmConvertToAttributes;
};

} // namespace Logic
