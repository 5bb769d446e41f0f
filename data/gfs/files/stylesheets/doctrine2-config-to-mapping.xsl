<?xml version="1.0" encoding="UTF-8"?>
<!--
    The resolve_target_entities of the ORM's configuration in Doctrine's configuration files (YAML in its XML form, or the
    XML of a Symfony service container), each wrapped by import-source.xsl and merged: one
    t:resolve for each interface that the configuration maps to an entity class, and one
    t:naming-strategy for each naming strategy it names.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:t="urn:doctrine2-import:source"
                xmlns:y="urn:quenta:yaml-in-xml"
                exclude-result-prefixes="y">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:template match="/">
        <doctrine-mappings>
            <xsl:for-each select="//import-source//y:element[@name = 'doctrine']/y:element[@name = 'orm']/y:element[@name = 'resolve_target_entities']/y:element">
                <xsl:variable name="interface" select="normalize-space(@name)"/>
                <t:resolve interface="{substring($interface, 1 + starts-with($interface, '\'))}"
                           class="{normalize-space(.)}"/>
            </xsl:for-each>
            <xsl:for-each select="//import-source//*[local-name() = 'orm']/*[local-name() = 'resolve-target-entity'][@interface]">
                <xsl:variable name="interface" select="normalize-space(@interface)"/>
                <t:resolve interface="{substring($interface, 1 + starts-with($interface, '\'))}"
                           class="{normalize-space(.)}"/>
            </xsl:for-each>
            <!-- The naming strategy of the ORM or of one of its entity managers, as a service id. -->
            <xsl:variable name="orm" select="//import-source//y:element[@name = 'doctrine']/y:element[@name = 'orm']"/>
            <xsl:for-each select="$orm/y:element[@name = 'naming_strategy'] |
                                  $orm/y:element[@name = 'entity_managers']/y:element/y:element[@name = 'naming_strategy'] |
                                  //import-source//*[local-name() = 'orm']/@naming-strategy |
                                  //import-source//*[local-name() = 'orm']/*[local-name() = 'entity-manager']/@naming-strategy">
                <t:naming-strategy service="{normalize-space(.)}"/>
            </xsl:for-each>
        </doctrine-mappings>
    </xsl:template>
</xsl:stylesheet>
