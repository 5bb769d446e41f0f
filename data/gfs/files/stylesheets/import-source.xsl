<?xml version="1.0" encoding="UTF-8"?>
<!--
    Wraps one source document of an import together with what the import script knows of it:
    its path, the folder recorded as the module's import path and the module it belongs to.
    Several wrapped sources merged into one document (MLTools.XmlMergeFiles) thus keep their
    own values for the framework's stylesheet. The root's name and namespace are recorded too,
    so that a script can tell a document of another kind from its framework's.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:param name="source-path" select="''"/>
    <xsl:param name="import-path" select="''"/>
    <xsl:param name="module" select="''"/>

    <xsl:template match="/">
        <import-source root="{local-name(*)}" root-namespace="{namespace-uri(*)}"
                       path="{$source-path}" import-path="{$import-path}" module="{$module}">
            <xsl:copy-of select="*"/>
        </import-source>
    </xsl:template>
</xsl:stylesheet>
