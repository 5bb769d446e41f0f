<?xml version="1.0" encoding="UTF-8"?>
<!--
    The fields that the project loader would add without a type to a project document of the
    Doctrine 2 import: an index or the owning end of an association that names a column its
    entity does not have; and the notices the project stylesheet left in the document (an index
    drawn in part). One line for each in /stubs/@text, for the import's warnings.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:t="urn:doctrine2-import:source"
                exclude-result-prefixes="t">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:key name="field" match="entity/field" use="concat(../@name, '|', @name)"/>

    <!-- Each test looks first among the fields of the entity at hand, which hold the field
         nearly always: the key, whose table is a walk over the whole document, is built only
         for what that does not find. -->
    <xsl:template match="/">
        <xsl:variable name="lines-rtf">
            <xsl:for-each select="//entity/t:notice">
                <l text="{@text}"/>
            </xsl:for-each>
            <xsl:for-each select="//entity/index/index-field">
                <xsl:variable name="field" select="string(@name)"/>
                <xsl:if test="not(../../field[@name = $field]) and
                              not(key('field', concat(../../@name, '|', @name)))">
                    <l entity="{../../@name}" field="{@name}" by="an index"/>
                </xsl:if>
            </xsl:for-each>
            <xsl:for-each select="//association/association-field">
                <xsl:variable name="entity" select="string(../@from)"/>
                <xsl:variable name="field" select="string(@from)"/>
                <xsl:if test="not(../../entity[@name = $entity]/field[@name = $field]) and
                              not(key('field', concat(../@from, '|', @from)))">
                    <l entity="{../@from}" field="{@from}" by="an association"/>
                </xsl:if>
            </xsl:for-each>
        </xsl:variable>
        <stubs>
            <xsl:attribute name="text">
                <xsl:for-each select="exsl:node-set($lines-rtf)/l" xmlns:exsl="http://exslt.org/common">
                    <xsl:if test="position() > 1"><xsl:text>&#10;</xsl:text></xsl:if>
                    <xsl:choose>
                        <xsl:when test="@text"><xsl:value-of select="@text"/></xsl:when>
                        <xsl:otherwise>
                            <xsl:value-of select="concat('Entity [', @entity, '] has no mapped field [', @field, '] that ',
                                                         @by, ' names: it is added without a type')"/>
                        </xsl:otherwise>
                    </xsl:choose>
                </xsl:for-each>
            </xsl:attribute>
        </stubs>
    </xsl:template>
</xsl:stylesheet>
