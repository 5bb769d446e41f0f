<?xml version="1.0" encoding="UTF-8"?>
<!--
    The syntax tree of one PHP file, reduced to what doctrine2-annotations-to-mapping.xsl reads:
    the layout text is dropped, and a fully qualified annotation ("@\Doctrine\ORM\Mapping\Entity")
    gets the full name of the same annotation imported or unprefixed.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:template match="new-line|indent|whitespace|system-mark|annotations-orignal-location"/>

    <xsl:template match="annotation/@full-name[starts-with(., '\')]">
        <xsl:attribute name="full-name"><xsl:value-of select="substring(., 2)"/></xsl:attribute>
    </xsl:template>

    <xsl:template match="node()|@*">
        <xsl:copy>
            <xsl:apply-templates select="node()|@*"/>
        </xsl:copy>
    </xsl:template>
</xsl:stylesheet>
