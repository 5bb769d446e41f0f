#pragma once

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconvertfromannotationscfg.h>
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconverttoannotationscfg.h>

struct _xsltTransformContext;
struct _xmlNode;

namespace ProgramParser2
{

// The XSLT extension module of the annotation conversions: seven extension elements and one
// function under the annotations namespace URI. Registered once by the application's start-up.
class CAnnotationXmlHelperXslt
{
public:
    // The one URI of the module; every stylesheet of the application data uses it.
    static constexpr const char* kNamespaceUri = "urn:tolvi:xslt:annotations";

    static const char* GetNamespaceUri() { return kNamespaceUri; }
    static void RegisterXsltExtension();
    // Called by libxslt for each transformation that uses the namespace.
    static void* InitializeXsltModule(struct _xsltTransformContext* context,
                                      const unsigned char* uri);

    static void InitializeCfgForConvertXmlToAnnotationElements(
        struct _xsltTransformContext* context, struct _xmlNode* node, struct _xmlNode* instruction,
        stConvertToAnnotationsCfg& cfg);
    static void ConvertAnnotationElementsToXmlNodesCfg(struct _xsltTransformContext* context,
                                                       struct _xmlNode* node,
                                                       struct _xmlNode* instruction,
                                                       stConvertFromAnnotationsCfg& cfg);
};

} // namespace ProgramParser2
