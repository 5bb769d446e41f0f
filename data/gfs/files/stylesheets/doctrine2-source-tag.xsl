<?xml version="1.0" encoding="UTF-8"?>
<!--
    Marks one Doctrine 2 source (a PHP syntax tree, the XML form of a YAML mapping or an XML
    mapping) with the file it came from, so that the later stages, which see many sources
    merged, still know each one's folder, bundle and syntax. Layout text of syntax trees is
    dropped on the way: only the namespace, the imports and the classes matter.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:t="urn:doctrine2-import:source" exclude-result-prefixes="t">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:param name="file"/>
    <xsl:param name="folder"/>
    <xsl:param name="bundle"/>
    <xsl:param name="format"/>

    <xsl:template match="/*">
        <xsl:copy>
            <xsl:copy-of select="@*"/>
            <xsl:attribute name="t:file"><xsl:value-of select="$file"/></xsl:attribute>
            <xsl:attribute name="t:folder"><xsl:value-of select="$folder"/></xsl:attribute>
            <xsl:attribute name="t:bundle"><xsl:value-of select="$bundle"/></xsl:attribute>
            <xsl:attribute name="t:format"><xsl:value-of select="$format"/></xsl:attribute>
            <xsl:apply-templates select="node()"/>
        </xsl:copy>
    </xsl:template>

    <xsl:template match="new-line|indent|whitespace|system-mark|annotations-orignal-location"/>

    <!-- A fully qualified annotation ("@\Doctrine\ORM\Mapping\Entity") names the same class. -->
    <xsl:template match="annotation/@full-name[starts-with(., '\')]">
        <xsl:attribute name="full-name"><xsl:value-of select="substring(., 2)"/></xsl:attribute>
    </xsl:template>

    <xsl:template match="node()|@*">
        <xsl:copy>
            <xsl:apply-templates select="node()|@*"/>
        </xsl:copy>
    </xsl:template>
</xsl:stylesheet>
