<?xml version="1.0" encoding="UTF-8"?>
<!--
    Doctrine 2 YAML mappings, in the XML form of YAML, each wrapped by import-source.xsl and
    merged, in Doctrine 2's XML mapping vocabulary: one doctrine-mapping for each YAML file, in a
    copy of its wrapper, with one entity, mapped-superclass or embeddable for each top-level
    entry of those types.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:y="urn:quenta:yaml-in-xml"
                exclude-result-prefixes="y">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:template match="/">
        <doctrine-mappings>
            <xsl:for-each select="//import-source[YAML]">
                <import-source xmlns="" path="{@path}" import-path="{@import-path}"
                               module="{@module}" format="doctrine2-yaml">
                    <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
                        <xsl:apply-templates select="YAML/y:element[y:element[@name = 'type'] = 'entity' or
                            y:element[@name = 'type'] = 'mappedSuperclass' or
                            y:element[@name = 'type'] = 'embeddable']"/>
                    </doctrine-mapping>
                </import-source>
            </xsl:for-each>
        </doctrine-mappings>
    </xsl:template>

    <!-- The text of a scalar entry; YAML's null is no value. -->
    <xsl:template name="scalar">
        <xsl:param name="node"/>
        <xsl:if test="string($node) != '(NULL)'"><xsl:value-of select="$node"/></xsl:if>
    </xsl:template>

    <!-- The entries named as the mapping's attributes, those of the list, under their names in
         the XML vocabulary. -->
    <xsl:template match="y:element" mode="attribute">
        <xsl:variable name="name">
            <xsl:choose>
                <xsl:when test="@name = 'repositoryClass'">repository-class</xsl:when>
                <xsl:when test="@name = 'inheritanceType'">inheritance-type</xsl:when>
                <xsl:when test="@name = 'targetEntity'">target-entity</xsl:when>
                <xsl:when test="@name = 'inversedBy'">inversed-by</xsl:when>
                <xsl:when test="@name = 'mappedBy'">mapped-by</xsl:when>
                <xsl:when test="@name = 'referencedColumnName'">referenced-column-name</xsl:when>
                <xsl:when test="@name = 'onDelete'">on-delete</xsl:when>
                <xsl:when test="@name = 'columnDefinition'">column-definition</xsl:when>
                <xsl:when test="@name = 'columnPrefix'">column-prefix</xsl:when>
                <xsl:when test="@name = 'orphanRemoval'">orphan-removal</xsl:when>
                <xsl:when test="@name = 'associationKey'">id</xsl:when>
                <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:if test="not(y:element | y:sequence) and string(.) != '(NULL)'">
            <xsl:attribute name="{$name}"><xsl:value-of select="."/></xsl:attribute>
        </xsl:if>
    </xsl:template>

    <xsl:template match="y:element" mode="options">
        <options>
            <xsl:for-each select="y:element">
                <option name="{@name}"><xsl:value-of select="."/></option>
            </xsl:for-each>
        </options>
    </xsl:template>

    <xsl:template match="YAML/y:element">
        <xsl:variable name="type" select="y:element[@name = 'type']"/>
        <xsl:variable name="element">
            <xsl:choose>
                <xsl:when test="$type = 'mappedSuperclass'">mapped-superclass</xsl:when>
                <xsl:otherwise><xsl:value-of select="$type"/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:element name="{$element}">
            <xsl:attribute name="name">
                <xsl:choose>
                    <xsl:when test="starts-with(@name, '\')"><xsl:value-of select="substring(@name, 2)"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
                </xsl:choose>
            </xsl:attribute>
            <xsl:apply-templates select="y:element[@name = 'table' or @name = 'repositoryClass' or
                                         @name = 'inheritanceType']" mode="attribute"/>
            <xsl:apply-templates select="y:element[@name = 'options']" mode="options"/>
            <xsl:if test="y:element[@name = 'indexes']">
                <indexes>
                    <xsl:apply-templates select="y:element[@name = 'indexes']/y:element |
                                         y:element[@name = 'indexes']/y:sequence/y:item" mode="index">
                        <xsl:with-param name="element" select="'index'"/>
                    </xsl:apply-templates>
                </indexes>
            </xsl:if>
            <xsl:if test="y:element[@name = 'uniqueConstraints']">
                <unique-constraints>
                    <xsl:apply-templates select="y:element[@name = 'uniqueConstraints']/y:element |
                                         y:element[@name = 'uniqueConstraints']/y:sequence/y:item" mode="index">
                        <xsl:with-param name="element" select="'unique-constraint'"/>
                    </xsl:apply-templates>
                </unique-constraints>
            </xsl:if>
            <xsl:for-each select="y:element[@name = 'discriminatorColumn']">
                <discriminator-column>
                    <xsl:apply-templates select="y:element" mode="attribute"/>
                </discriminator-column>
            </xsl:for-each>
            <xsl:for-each select="y:element[@name = 'discriminatorMap']">
                <discriminator-map>
                    <xsl:for-each select="y:element">
                        <discriminator-mapping value="{@name}" class="{.}"/>
                    </xsl:for-each>
                </discriminator-map>
            </xsl:for-each>
            <xsl:for-each select="y:element[@name = 'id']/y:element">
                <xsl:choose>
                    <xsl:when test="y:element[@name = 'associationKey'] = 'true'"/>
                    <xsl:otherwise>
                        <id name="{@name}">
                            <xsl:apply-templates select="y:element[@name != 'generator' and @name != 'options']" mode="attribute"/>
                            <xsl:apply-templates select="y:element[@name = 'options']" mode="options"/>
                            <xsl:for-each select="y:element[@name = 'generator']">
                                <generator strategy="{y:element[@name = 'strategy']}"/>
                            </xsl:for-each>
                        </id>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:for-each>
            <xsl:for-each select="y:element[@name = 'fields']/y:element">
                <field name="{@name}">
                    <xsl:apply-templates select="y:element[@name != 'options']" mode="attribute"/>
                    <xsl:apply-templates select="y:element[@name = 'options']" mode="options"/>
                </field>
            </xsl:for-each>
            <xsl:for-each select="y:element[@name = 'embedded']/y:element">
                <embedded name="{@name}">
                    <xsl:apply-templates select="y:element" mode="attribute"/>
                </embedded>
            </xsl:for-each>
            <xsl:variable name="keys" select="y:element[@name = 'id']/y:element[y:element[@name = 'associationKey'] = 'true']/@name"/>
            <xsl:apply-templates select="y:element[@name = 'oneToOne' or @name = 'manyToOne' or
                                         @name = 'oneToMany' or @name = 'manyToMany']/y:element" mode="relation">
                <xsl:with-param name="keys" select="$keys"/>
            </xsl:apply-templates>
        </xsl:element>
    </xsl:template>

    <!-- An index by its name, or an item of a list of unnamed ones. -->
    <xsl:template match="y:element | y:item" mode="index">
        <xsl:param name="element"/>
        <xsl:element name="{$element}">
            <xsl:if test="self::y:element">
                <xsl:attribute name="name"><xsl:value-of select="@name"/></xsl:attribute>
            </xsl:if>
            <xsl:attribute name="columns">
                <xsl:variable name="columns" select="y:element[@name = 'columns']"/>
                <xsl:choose>
                    <xsl:when test="$columns/y:sequence">
                        <xsl:for-each select="$columns/y:sequence/y:item">
                            <xsl:if test="position() > 1">,</xsl:if>
                            <xsl:value-of select="normalize-space(.)"/>
                        </xsl:for-each>
                    </xsl:when>
                    <xsl:otherwise><xsl:value-of select="translate($columns, ' ', '')"/></xsl:otherwise>
                </xsl:choose>
            </xsl:attribute>
        </xsl:element>
    </xsl:template>

    <xsl:template match="y:element" mode="relation">
        <xsl:param name="keys"/>
        <xsl:variable name="kind" select="../@name"/>
        <xsl:variable name="element">
            <xsl:choose>
                <xsl:when test="$kind = 'oneToOne'">one-to-one</xsl:when>
                <xsl:when test="$kind = 'manyToOne'">many-to-one</xsl:when>
                <xsl:when test="$kind = 'oneToMany'">one-to-many</xsl:when>
                <xsl:otherwise>many-to-many</xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:element name="{$element}">
            <xsl:attribute name="field"><xsl:value-of select="@name"/></xsl:attribute>
            <xsl:if test="@name = $keys"><xsl:attribute name="id">true</xsl:attribute></xsl:if>
            <xsl:apply-templates select="y:element[@name = 'targetEntity' or @name = 'inversedBy' or
                                         @name = 'mappedBy']" mode="attribute"/>
            <xsl:if test="y:element[@name = 'joinColumn' or @name = 'joinColumns']">
                <join-columns>
                    <xsl:apply-templates select="y:element[@name = 'joinColumn']" mode="join-column"/>
                    <xsl:apply-templates select="y:element[@name = 'joinColumns']/y:element" mode="join-column">
                        <xsl:with-param name="named" select="true()"/>
                    </xsl:apply-templates>
                </join-columns>
            </xsl:if>
            <xsl:for-each select="y:element[@name = 'joinTable']">
                <join-table>
                    <xsl:apply-templates select="y:element[@name = 'name']" mode="attribute"/>
                    <xsl:if test="y:element[@name = 'joinColumns']">
                        <join-columns>
                            <xsl:apply-templates select="y:element[@name = 'joinColumns']/y:element" mode="join-column">
                                <xsl:with-param name="named" select="true()"/>
                            </xsl:apply-templates>
                        </join-columns>
                    </xsl:if>
                    <xsl:if test="y:element[@name = 'inverseJoinColumns']">
                        <inverse-join-columns>
                            <xsl:apply-templates select="y:element[@name = 'inverseJoinColumns']/y:element" mode="join-column">
                                <xsl:with-param name="named" select="true()"/>
                            </xsl:apply-templates>
                        </inverse-join-columns>
                    </xsl:if>
                </join-table>
            </xsl:for-each>
        </xsl:element>
    </xsl:template>

    <!-- One join column: the entry's key is its name in a list of join columns. -->
    <xsl:template match="y:element" mode="join-column">
        <xsl:param name="named" select="false()"/>
        <join-column>
            <xsl:if test="$named and not(y:element[@name = 'name'])">
                <xsl:attribute name="name"><xsl:value-of select="@name"/></xsl:attribute>
            </xsl:if>
            <xsl:apply-templates select="y:element" mode="attribute"/>
        </join-column>
    </xsl:template>
</xsl:stylesheet>
