#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Logic
{

// Settings of a conversion of XML into ORM-attribute elements; the conversion changes them as it
// descends (the wrapper is made once, nested levels select their own nodes).
struct stConvertToOrmAttributesCfg {
    // Put the new elements into one new "orm-attributes" element under the target.
    bool bEncapsule = false;
    // An XPath predicate that narrows every selection, at every level.
    String::CSmartString<wchar_t> strMask;
    // What to convert, relative to the element converted.
    String::CSmartString<wchar_t> strXpath;
};

} // namespace Logic
