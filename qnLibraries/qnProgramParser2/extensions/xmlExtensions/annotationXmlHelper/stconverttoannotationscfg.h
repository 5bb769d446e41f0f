#pragma once

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconvertannotationcfgbase.h>

#include <set>

namespace ProgramParser2
{

// Settings of one conversion of plain XML into annotation elements. The one-time fields
// (bEncapsule, bAlwaysCreate, strName) are cleared once the container is prepared.
struct stConvertToAnnotationsCfg : stConvertAnnotationCfgBase {
    stConvertToAnnotationsCfg()
        : stConvertAnnotationCfgBase(NameConversionToCamelCase), strAnnotationElement(L"annotation")
    {
    }

    bool bEncapsule = false;
    bool bAlwaysCreate = false;
    // The container created around the items; empty: the items go into the target.
    Text strName;
    // "annotation", "annotation-key-value" or any other element name.
    Text strAnnotationElement;
    // XPath predicate added to every selection.
    Text strMask;
    Text strXpath;
    // A child element of the source whose attributes and child elements are converted.
    Text strElement;
    // Element names that become nested annotations rather than key-value arrays.
    std::set<Text> setAsAnnotation;
};

} // namespace ProgramParser2
