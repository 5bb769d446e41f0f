<?xml version="1.0" encoding="UTF-8"?>
<!--
    CakePHP model classes to a project document. Input: the syntax trees of the model and schema
    files in their XML form, each wrapped by stylesheets/import-source.xsl with its path, merged
    under one root.

    output "classes": one element "classes" whose text lists every class (no interface or trait)
    of every file, for the import script to read with one XPath: records separated by U+241E,
    fields by U+241F: the file's path, the class name, the class it extends, then pairs of a
    member variable's name and its declaration text.

    output "builds": one element "builds" whose text lists the statements of the bootstrap files
    that call App::build, in the same separators: the file's path, the statement's text.

    output "renamed": no entity is renamed here; the script reports the names it changed.

    output "project" (the default): the project document. The script reads the array literals
    the trees hold only as text and hands what it made of them in the parameters below, each a
    list of records in the same separators; an empty field is a value the model does not set.
      modules       name, import path
      entities      module, name, table, class, display field, database configuration, description
      fields        entity, name, type, size, scale, required, default, primary, auto-increment,
                    description
      indexes       entity, name, unique, field names separated by ","
      associations  module, from, to, owner alias, inverse alias, from field, to field (both
                    empty for an association that its conditions join)
      many-to-many  module, join entity, then two sides: entity, alias, owning, join field, key
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common"
                xmlns:str="http://exslt.org/strings"
                extension-element-prefixes="exsl str">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:param name="output" select="'project'"/>
    <xsl:param name="import-format" select="'cakephp-models'"/>
    <xsl:param name="modules" select="''"/>
    <xsl:param name="entities" select="''"/>
    <xsl:param name="fields" select="''"/>
    <xsl:param name="indexes" select="''"/>
    <xsl:param name="associations" select="''"/>
    <xsl:param name="many-to-many" select="''"/>

    <!-- The records of a list by their first field: a key finds those of the list it is called
         from, so each lookup is direct instead of a search of the whole list. -->
    <xsl:key name="by-first" match="r" use="f[1]"/>

    <xsl:variable name="RS" select="'&#x241E;'"/>
    <xsl:variable name="US" select="'&#x241F;'"/>

    <xsl:template match="/">
        <xsl:choose>
            <xsl:when test="$output = 'classes'">
                <classes>
                    <xsl:for-each select="/*/import-source">
                        <xsl:variable name="path" select="@path"/>
                        <xsl:for-each
                            select=".//class[not(@type = 'interface' or @type = 'trait')]">
                            <xsl:value-of select="concat($path, $US, @name, $US, @extends)"/>
                            <xsl:for-each select="variable">
                                <xsl:value-of select="concat($US, @name, $US, @content)"/>
                            </xsl:for-each>
                            <xsl:value-of select="$RS"/>
                        </xsl:for-each>
                    </xsl:for-each>
                </classes>
            </xsl:when>
            <xsl:when test="$output = 'builds'">
                <builds>
                    <xsl:for-each select="/*/import-source">
                        <xsl:variable name="path" select="@path"/>
                        <xsl:for-each select=".//unknown[contains(translate(@content, 'APBUILD', 'apbuild'), 'app::build')]">
                            <xsl:value-of select="concat($path, $US, @content, $RS)"/>
                        </xsl:for-each>
                    </xsl:for-each>
                </builds>
            </xsl:when>
            <xsl:when test="$output = 'renamed'">
                <renamed-entities/>
            </xsl:when>
            <xsl:otherwise>
                <xsl:call-template name="project"/>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- Splits a list into "r" elements of "f" elements; no record is empty. -->
    <xsl:template name="records">
        <xsl:param name="text"/>
        <xsl:for-each select="str:tokenize($text, $RS)">
            <r>
                <xsl:call-template name="fields">
                    <xsl:with-param name="text" select="concat(., $US)"/>
                </xsl:call-template>
            </r>
        </xsl:for-each>
    </xsl:template>

    <xsl:template name="fields">
        <xsl:param name="text"/>
        <xsl:if test="string-length($text) &gt; 0">
            <f><xsl:value-of select="substring-before($text, $US)"/></f>
            <xsl:call-template name="fields">
                <xsl:with-param name="text" select="substring-after($text, $US)"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <xsl:template name="split">
        <xsl:param name="text"/>
        <xsl:if test="string-length($text) &gt; 0">
            <f><xsl:value-of select="substring-before(concat($text, ','), ',')"/></f>
            <xsl:call-template name="split">
                <xsl:with-param name="text" select="substring-after($text, ',')"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- An attribute that is written only when its value is set. -->
    <xsl:template name="optional">
        <xsl:param name="name"/>
        <xsl:param name="value"/>
        <xsl:if test="string-length($value) &gt; 0">
            <xsl:attribute name="{$name}"><xsl:value-of select="$value"/></xsl:attribute>
        </xsl:if>
    </xsl:template>

    <xsl:template name="orm-attribute">
        <xsl:param name="name"/>
        <xsl:param name="value"/>
        <xsl:if test="string-length($value) &gt; 0">
            <attribute name="{$name}"><xsl:value-of select="$value"/></attribute>
        </xsl:if>
    </xsl:template>

    <xsl:template name="project">
        <xsl:variable name="moduleRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$modules"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="entityRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$entities"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="fieldRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$fields"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="indexRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$indexes"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="associationRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$associations"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="manyToManyRecords">
            <xsl:call-template name="records"><xsl:with-param name="text" select="$many-to-many"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="E" select="exsl:node-set($entityRecords)"/>
        <xsl:variable name="F" select="exsl:node-set($fieldRecords)"/>
        <xsl:variable name="I" select="exsl:node-set($indexRecords)"/>
        <xsl:variable name="A" select="exsl:node-set($associationRecords)"/>
        <xsl:variable name="M" select="exsl:node-set($manyToManyRecords)"/>
        <tabula>
            <xsl:for-each select="exsl:node-set($moduleRecords)/r">
                <xsl:variable name="module" select="string(f[1])"/>
                <module name="{$module}" import-format="{$import-format}" import-path="{f[2]}">
                    <xsl:for-each select="$E"><xsl:for-each select="key('by-first', $module)">
                        <xsl:variable name="entity" select="string(f[2])"/>
                        <entity name="{$entity}">
                            <xsl:call-template name="optional">
                                <xsl:with-param name="name" select="'description'"/>
                                <xsl:with-param name="value" select="f[7]"/>
                            </xsl:call-template>
                            <orm-attributes>
                                <xsl:call-template name="orm-attribute">
                                    <xsl:with-param name="name" select="'table'"/>
                                    <xsl:with-param name="value" select="f[3]"/>
                                </xsl:call-template>
                                <xsl:call-template name="orm-attribute">
                                    <xsl:with-param name="name" select="'class'"/>
                                    <xsl:with-param name="value" select="f[4]"/>
                                </xsl:call-template>
                                <xsl:call-template name="orm-attribute">
                                    <xsl:with-param name="name" select="'display-field'"/>
                                    <xsl:with-param name="value" select="f[5]"/>
                                </xsl:call-template>
                                <xsl:call-template name="orm-attribute">
                                    <xsl:with-param name="name" select="'use-db-config'"/>
                                    <xsl:with-param name="value" select="f[6]"/>
                                </xsl:call-template>
                            </orm-attributes>
                            <xsl:for-each select="$F"><xsl:for-each select="key('by-first', $entity)">
                                <field name="{f[2]}">
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'type'"/>
                                        <xsl:with-param name="value" select="f[3]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'size'"/>
                                        <xsl:with-param name="value" select="f[4]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'scale'"/>
                                        <xsl:with-param name="value" select="f[5]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'required'"/>
                                        <xsl:with-param name="value" select="f[6]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'default'"/>
                                        <xsl:with-param name="value" select="f[7]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'primary'"/>
                                        <xsl:with-param name="value" select="f[8]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'auto-increment'"/>
                                        <xsl:with-param name="value" select="f[9]"/>
                                    </xsl:call-template>
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'description'"/>
                                        <xsl:with-param name="value" select="f[10]"/>
                                    </xsl:call-template>
                                </field>
                            </xsl:for-each></xsl:for-each>
                            <xsl:for-each select="$I"><xsl:for-each select="key('by-first', $entity)">
                                <index name="{f[2]}">
                                    <xsl:call-template name="optional">
                                        <xsl:with-param name="name" select="'unique'"/>
                                        <xsl:with-param name="value" select="f[3]"/>
                                    </xsl:call-template>
                                    <xsl:variable name="columns">
                                        <xsl:call-template name="split">
                                            <xsl:with-param name="text" select="f[4]"/>
                                        </xsl:call-template>
                                    </xsl:variable>
                                    <xsl:for-each select="exsl:node-set($columns)/f">
                                        <index-field name="{.}"/>
                                    </xsl:for-each>
                                </index>
                            </xsl:for-each></xsl:for-each>
                        </entity>
                    </xsl:for-each></xsl:for-each>
                    <xsl:for-each select="$A"><xsl:for-each select="key('by-first', $module)">
                        <association from="{f[2]}" to="{f[3]}">
                            <xsl:call-template name="optional">
                                <xsl:with-param name="name" select="'owner-alias'"/>
                                <xsl:with-param name="value" select="f[4]"/>
                            </xsl:call-template>
                            <xsl:call-template name="optional">
                                <xsl:with-param name="name" select="'inverse-alias'"/>
                                <xsl:with-param name="value" select="f[5]"/>
                            </xsl:call-template>
                            <!-- None for an association joined by its conditions alone. -->
                            <xsl:if test="string-length(f[6]) &gt; 0">
                                <association-field from="{f[6]}" to="{f[7]}"/>
                            </xsl:if>
                        </association>
                    </xsl:for-each></xsl:for-each>
                    <xsl:for-each select="$M"><xsl:for-each select="key('by-first', $module)">
                        <many-to-many mn-entity="{f[2]}">
                            <xsl:call-template name="side">
                                <xsl:with-param name="fields" select="f[position() &gt;= 3 and position() &lt;= 7]"/>
                            </xsl:call-template>
                            <xsl:call-template name="side">
                                <xsl:with-param name="fields" select="f[position() &gt;= 8 and position() &lt;= 12]"/>
                            </xsl:call-template>
                        </many-to-many>
                    </xsl:for-each></xsl:for-each>
                </module>
            </xsl:for-each>
        </tabula>
    </xsl:template>

    <xsl:template name="side">
        <xsl:param name="fields"/>
        <many-to-many-entity name="{$fields[1]}" owning-side="{$fields[3]}">
            <xsl:call-template name="optional">
                <xsl:with-param name="name" select="'alias'"/>
                <xsl:with-param name="value" select="$fields[2]"/>
            </xsl:call-template>
            <many-to-many-field from="{$fields[4]}" to="{$fields[5]}"/>
        </many-to-many-entity>
    </xsl:template>
</xsl:stylesheet>
