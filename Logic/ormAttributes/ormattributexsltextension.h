#pragma once

struct _xsltTransformContext;

namespace Logic
{

// The XSLT extension module of the ORM-attribute conversions: six extension elements and the
// function "ExistsOrmAttributeByFullName" under one namespace URI, for every stylesheet the
// program runs. Registered once by the application's start-up.
class COrmAttributeXmlHelperXslt
{
public:
    // The one URI of the module; every stylesheet of the application data uses it.
    static constexpr const char* kNamespaceUri = "urn:tolvi:xslt:orm-attributes";

    static const char* GetNamespaceUri() { return kNamespaceUri; }
    static void RegisterXsltExtension();
    // Called by libxslt for each transformation that uses the namespace; keeps no module data.
    static void* InitXsltExtension(struct _xsltTransformContext* context, const unsigned char* uri);
};

} // namespace Logic
