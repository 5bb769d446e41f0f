#pragma once

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconvertannotationcfgbase.h>

#include <boost/shared_ptr.hpp>

#include <set>

namespace ProgramParser2
{

// Settings of one conversion of annotation elements into attributes and child elements.
struct stConvertFromAnnotationsCfg : stConvertAnnotationCfgBase {
    typedef std::set<const void*> TConvertedNodes;

    enum TenmConvertMode {
        // Key-values become attributes.
        ConvertModeAttributes = 0,
        // Key-values, arrays and values become child elements.
        ConvertModeElements = 1,
        // Simple key-values become attributes, the rest child elements.
        ConvertModeElementsAndAttributes = 2
    };

    stConvertFromAnnotationsCfg()
        : stConvertAnnotationCfgBase(NameConversionToSeparated),
          strXpath(L"annotations/annotation"), pConvertedNodes(new TConvertedNodes)
    {
    }

    Text strMask;
    Text strChildMask;
    Text strXpath;
    // Only the annotations of this full name are selected.
    Text strFullName;
    Text strEncapsuler;
    Text strEncapsulerNs;
    int enmConvertMode = ConvertModeAttributes;
    std::map<Text, Text> mapDefaultValues;
    // The library nodes already converted in this conversion; shared by the child levels.
    boost::shared_ptr<TConvertedNodes> pConvertedNodes;
};

} // namespace ProgramParser2
