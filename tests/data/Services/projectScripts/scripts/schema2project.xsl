<?xml version="1.0" encoding="UTF-8"?>
<!-- The merged schema files of the "Generated" framework as a project document: one module
     with an entity for each table and a field for each column. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:output method="xml" indent="yes"/>
    <xsl:template match="/">
        <tabula format-version="650" orm="Generated">
            <module name="Main">
                <xsl:for-each select="merged-xml-file/schema/table">
                    <entity name="{@name}">
                        <xsl:for-each select="column">
                            <field name="{@name}" type="{@type}">
                                <xsl:if test="@primary = 'yes'">
                                    <xsl:attribute name="primary">true</xsl:attribute>
                                </xsl:if>
                            </field>
                        </xsl:for-each>
                    </entity>
                </xsl:for-each>
            </module>
        </tabula>
    </xsl:template>
</xsl:stylesheet>
