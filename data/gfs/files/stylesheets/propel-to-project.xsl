<?xml version="1.0" encoding="UTF-8"?>
<!--
    Turns the merged Propel schemas of an application into one project document.

    Input: a "merged-xml-file" root holding one "import-source" element per schema file (see
    import-source.xsl), each with the file's "database" element. Sources whose root is no
    Propel database are left out.

    Output: a "tabula" root with one module per module name that the sources carry (schemas of
    the same module merge), written the way the project loader reads it: entities with their
    fields, indexes and inheritance, the module's associations and many-to-many associations
    beside them, and the ORM attributes "table", "class", "on-delete" and "behaviors".

    An entity is named by the table's phpName, else by its name in camel case as Propel names
    classes. A name that an earlier table of another module already took gets the module's
    name in front. Foreign keys name tables: the table of that name in the same module wins,
    then the first of that name anywhere; a table that no schema declares becomes an empty
    entity of the referring module, so that every entity named by a relation is declared.

    Entries that name nothing (a table, column or foreign key without a name, a reference
    without both columns) are left out, so that no schema makes the load fail.

    With the parameter "output" set to "renamed" the result lists the renamed entities instead
    (one "renamed" element each), for the script to report.
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common"
                exclude-result-prefixes="exsl">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:param name="import-format" select="'propel-xml'"/>
    <xsl:param name="output" select="'project'"/>

    <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>

    <xsl:key name="source-by-module" match="import-source" use="@module"/>
    <xsl:key name="missing-by-module-and-table" match="foreign-key"
             use="concat(ancestor::import-source/@module, '|', @foreignTable)"/>
    <!-- A table's "../behavior" would walk every table beside it, for each table. -->
    <xsl:key name="behavior-by-database" match="database/behavior[@name != '']" use="generate-id(..)"/>

    <xsl:variable name="sources"
                  select="/merged-xml-file/import-source[@root = 'database' and @root-namespace = '']"/>

    <!-- Every table with its module and the name its class would have on its own. -->
    <xsl:variable name="tables-rtf">
        <xsl:for-each select="$sources/database/table[@name != '' or @phpName != '']">
            <table id="{generate-id()}" module="{ancestor::import-source/@module}" table="{@name}">
                <xsl:attribute name="base">
                    <xsl:apply-templates select="." mode="class-name"/>
                </xsl:attribute>
            </table>
        </xsl:for-each>
    </xsl:variable>
    <xsl:key name="table-by-base" match="table" use="@base"/>

    <!-- The same with the entity name, unique across the project. -->
    <xsl:variable name="entities-rtf">
        <xsl:for-each select="exsl:node-set($tables-rtf)/table">
            <xsl:variable name="first" select="key('table-by-base', @base)[1]"/>
            <entity id="{@id}" module="{@module}" table="{@table}" base="{@base}">
                <xsl:attribute name="name">
                    <xsl:choose>
                        <xsl:when test="$first/@module = @module">
                            <xsl:value-of select="@base"/>
                        </xsl:when>
                        <xsl:otherwise>
                            <xsl:call-template name="camel-case">
                                <xsl:with-param name="text"
                                                select="translate(@module, '.-\/ ', '_____')"/>
                            </xsl:call-template>
                            <xsl:value-of select="@base"/>
                        </xsl:otherwise>
                    </xsl:choose>
                </xsl:attribute>
            </entity>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="entities" select="exsl:node-set($entities-rtf)"/>
    <xsl:key name="entity-by-id" match="entity" use="@id"/>
    <xsl:key name="entity-by-table" match="entity" use="@table"/>

    <xsl:template match="/">
        <xsl:choose>
            <xsl:when test="$output = 'renamed'">
                <renamed-entities>
                    <xsl:for-each select="$entities/entity[@name != @base]">
                        <renamed module="{@module}" table="{@table}" name="{@name}"/>
                    </xsl:for-each>
                </renamed-entities>
            </xsl:when>
            <xsl:otherwise>
                <tabula>
                    <xsl:for-each
                        select="$sources[generate-id() = generate-id(key('source-by-module', @module)[1])]">
                        <xsl:call-template name="module">
                            <xsl:with-param name="module" select="@module"/>
                        </xsl:call-template>
                    </xsl:for-each>
                </tabula>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- One module of all the sources that carry its name; the first one gives the folder. -->
    <xsl:template name="module">
        <xsl:param name="module"/>
        <xsl:variable name="tables"
                      select="key('source-by-module', $module)/database/table[@name != '' or @phpName != '']"/>
        <xsl:variable name="cross-references"
                      select="$tables[@isCrossRef = 'true' and count(foreign-key[@foreignTable != '']) = 2]"/>
        <module name="{$module}" import-format="{$import-format}" import-path="{@import-path}">
            <xsl:apply-templates select="$tables" mode="entity"/>
            <xsl:apply-templates
                select="$tables/column[@inheritance = 'single' and @name != ''][1]/inheritance"
                mode="entity"/>
            <xsl:for-each
                select="$tables/foreign-key[@foreignTable != ''][generate-id() = generate-id(key('missing-by-module-and-table', concat($module, '|', @foreignTable))[1])]">
                <xsl:variable name="target" select="@foreignTable"/>
                <xsl:for-each select="$entities">
                    <xsl:if test="not(key('entity-by-table', $target))">
                        <entity>
                            <xsl:attribute name="name">
                                <xsl:call-template name="camel-case">
                                    <xsl:with-param name="text" select="$target"/>
                                </xsl:call-template>
                            </xsl:attribute>
                            <orm-attributes>
                                <attribute name="table"><xsl:value-of select="$target"/></attribute>
                            </orm-attributes>
                        </entity>
                    </xsl:if>
                </xsl:for-each>
            </xsl:for-each>
            <xsl:apply-templates
                select="$tables[count(. | $cross-references) != count($cross-references)]/foreign-key[@foreignTable != '']"
                mode="association"/>
            <xsl:apply-templates select="$cross-references" mode="many-to-many"/>
        </module>
    </xsl:template>

    <!-- Entities -->

    <xsl:template match="table" mode="entity">
        <xsl:variable name="name">
            <xsl:apply-templates select="." mode="entity-name"/>
        </xsl:variable>
        <entity name="{$name}">
            <xsl:copy-of select="@description"/>
            <xsl:apply-templates select="column[@name != '']" mode="field"/>
            <xsl:apply-templates select="index | unique" mode="index"/>
            <xsl:for-each select="column[@inheritance = 'single' and @name != ''][1]">
                <inheritance-parent discriminator-field="{@name}" type="single">
                    <xsl:for-each select="inheritance[not(@extends)]">
                        <xsl:variable name="class">
                            <xsl:call-template name="last-segment">
                                <xsl:with-param name="text" select="@class"/>
                            </xsl:call-template>
                        </xsl:variable>
                        <xsl:variable name="own">
                            <xsl:apply-templates select="../.." mode="class-name"/>
                        </xsl:variable>
                        <xsl:if test="$class = $name or $class = $own">
                            <xsl:attribute name="discriminator-value-base">
                                <xsl:value-of select="@key"/>
                            </xsl:attribute>
                        </xsl:if>
                    </xsl:for-each>
                </inheritance-parent>
            </xsl:for-each>
            <orm-attributes>
                <attribute name="table"><xsl:value-of select="@name"/></attribute>
                <attribute name="class">
                    <xsl:apply-templates select="." mode="class-with-namespace">
                        <xsl:with-param name="class">
                            <xsl:apply-templates select="." mode="class-name"/>
                        </xsl:with-param>
                    </xsl:apply-templates>
                </attribute>
                <!-- The database's behaviours apply to every table that doesn't name them. -->
                <xsl:variable name="behaviors"
                              select="key('behavior-by-database', generate-id(..))[not(@name = current()/behavior/@name)] | behavior[@name != '']"/>
                <xsl:if test="$behaviors">
                    <attribute name="behaviors">
                        <xsl:for-each select="$behaviors">
                            <attribute name="value"><xsl:value-of select="@name"/></attribute>
                        </xsl:for-each>
                    </attribute>
                </xsl:if>
            </orm-attributes>
        </entity>
    </xsl:template>

    <!-- A class of single-table inheritance other than the table's own: an entity without
         fields of its own, derived from the class it extends (the table's when none). -->
    <xsl:template match="inheritance" mode="entity">
        <xsl:variable name="table" select="../.."/>
        <xsl:variable name="base">
            <xsl:apply-templates select="$table" mode="entity-name"/>
        </xsl:variable>
        <xsl:variable name="own">
            <xsl:apply-templates select="$table" mode="class-name"/>
        </xsl:variable>
        <xsl:variable name="name">
            <xsl:call-template name="last-segment">
                <xsl:with-param name="text" select="@class"/>
            </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$name != $base and $name != $own and $name != ''">
            <xsl:variable name="extends">
                <xsl:call-template name="last-segment">
                    <xsl:with-param name="text" select="@extends"/>
                </xsl:call-template>
            </xsl:variable>
            <xsl:variable name="classes">
                <xsl:for-each select="../inheritance">
                    <xsl:text>|</xsl:text>
                    <xsl:call-template name="last-segment">
                        <xsl:with-param name="text" select="@class"/>
                    </xsl:call-template>
                </xsl:for-each>
                <xsl:text>|</xsl:text>
            </xsl:variable>
            <entity name="{$name}">
                <!-- A class that others extend is a base too, without a column of its own. -->
                <xsl:variable name="extended">
                    <xsl:for-each select="../inheritance[@extends]">
                        <xsl:variable name="parent">
                            <xsl:call-template name="last-segment">
                                <xsl:with-param name="text" select="@extends"/>
                            </xsl:call-template>
                        </xsl:variable>
                        <xsl:if test="$parent = $name">yes</xsl:if>
                    </xsl:for-each>
                </xsl:variable>
                <xsl:if test="$extended != ''">
                    <inheritance-parent type="single"/>
                </xsl:if>
                <inheritance-child>
                    <xsl:attribute name="derived-from">
                        <xsl:choose>
                            <xsl:when test="$extends != '' and $extends != $base and $extends != $own and contains($classes, concat('|', $extends, '|'))">
                                <xsl:value-of select="$extends"/>
                            </xsl:when>
                            <xsl:otherwise>
                                <xsl:value-of select="$base"/>
                            </xsl:otherwise>
                        </xsl:choose>
                    </xsl:attribute>
                    <xsl:attribute name="discriminator-value">
                        <xsl:value-of select="@key"/>
                    </xsl:attribute>
                </inheritance-child>
                <orm-attributes>
                    <attribute name="table"><xsl:value-of select="$table/@name"/></attribute>
                    <attribute name="class">
                        <xsl:apply-templates select="$table" mode="class-with-namespace">
                            <xsl:with-param name="class" select="$name"/>
                        </xsl:apply-templates>
                    </attribute>
                </orm-attributes>
            </entity>
        </xsl:if>
    </xsl:template>

    <xsl:template match="column" mode="field">
        <xsl:variable name="column" select="@name"/>
        <field name="{@name}">
            <xsl:copy-of select="@description"/>
            <xsl:copy-of select="@type"/>
            <xsl:copy-of select="@size"/>
            <xsl:copy-of select="@scale"/>
            <xsl:choose>
                <xsl:when test="@defaultValue">
                    <xsl:attribute name="default"><xsl:value-of select="@defaultValue"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@defaultExpr">
                    <xsl:attribute name="default"><xsl:value-of select="@defaultExpr"/></xsl:attribute>
                </xsl:when>
            </xsl:choose>
            <xsl:if test="@valueSet">
                <xsl:attribute name="enum-values"><xsl:value-of select="@valueSet"/></xsl:attribute>
            </xsl:if>
            <xsl:call-template name="flag">
                <xsl:with-param name="name" select="'required'"/>
                <xsl:with-param name="value" select="@required"/>
            </xsl:call-template>
            <xsl:if test="../unique[count(unique-column) = 1]/unique-column[@name = $column]">
                <xsl:attribute name="unique">true</xsl:attribute>
            </xsl:if>
            <xsl:call-template name="flag">
                <xsl:with-param name="name" select="'primary'"/>
                <xsl:with-param name="value" select="@primaryKey"/>
            </xsl:call-template>
            <xsl:call-template name="flag">
                <xsl:with-param name="name" select="'auto-increment'"/>
                <xsl:with-param name="value" select="@autoIncrement"/>
            </xsl:call-template>
        </field>
    </xsl:template>

    <!-- Indexes and unique keys; an unnamed one is named as Propel names it. -->
    <xsl:template match="index | unique" mode="index">
        <index>
            <xsl:attribute name="name">
                <xsl:choose>
                    <xsl:when test="@name != ''">
                        <xsl:value-of select="@name"/>
                    </xsl:when>
                    <xsl:when test="self::unique">
                        <xsl:value-of select="concat(../@name, '_U_', count(preceding-sibling::unique) + 1)"/>
                    </xsl:when>
                    <xsl:otherwise>
                        <xsl:value-of select="concat(../@name, '_I_', count(preceding-sibling::index) + 1)"/>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:attribute>
            <xsl:if test="self::unique">
                <xsl:attribute name="unique">true</xsl:attribute>
            </xsl:if>
            <xsl:for-each select="(index-column | unique-column)[@name != '']">
                <index-field name="{@name}"/>
            </xsl:for-each>
        </index>
    </xsl:template>

    <!-- Relations -->

    <xsl:template match="foreign-key" mode="association">
        <association>
            <xsl:attribute name="from">
                <xsl:apply-templates select=".." mode="entity-name"/>
            </xsl:attribute>
            <xsl:attribute name="to">
                <xsl:apply-templates select="." mode="target-name"/>
            </xsl:attribute>
            <xsl:if test="@phpName">
                <xsl:attribute name="owner-alias"><xsl:value-of select="@phpName"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="@refPhpName">
                <xsl:attribute name="inverse-alias"><xsl:value-of select="@refPhpName"/></xsl:attribute>
            </xsl:if>
            <xsl:for-each select="reference[@local != '' and @foreign != '']">
                <association-field from="{@local}" to="{@foreign}"/>
            </xsl:for-each>
            <xsl:variable name="on-delete">
                <xsl:call-template name="on-delete">
                    <xsl:with-param name="value" select="translate(@onDelete, $lower, $upper)"/>
                </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$on-delete != ''">
                <orm-attributes>
                    <attribute name="on-delete"><xsl:value-of select="$on-delete"/></attribute>
                </orm-attributes>
            </xsl:if>
        </association>
    </xsl:template>

    <!-- A cross-reference table joins the targets of its two foreign keys; the first owns. -->
    <xsl:template match="table" mode="many-to-many">
        <many-to-many>
            <xsl:attribute name="mn-entity">
                <xsl:apply-templates select="." mode="entity-name"/>
            </xsl:attribute>
            <xsl:for-each select="foreign-key[@foreignTable != '']">
                <many-to-many-entity>
                    <xsl:attribute name="name">
                        <xsl:apply-templates select="." mode="target-name"/>
                    </xsl:attribute>
                    <xsl:attribute name="owning-side">
                        <xsl:value-of select="position() = 1"/>
                    </xsl:attribute>
                    <xsl:choose>
                        <xsl:when test="@refPhpName">
                            <xsl:attribute name="alias"><xsl:value-of select="@refPhpName"/></xsl:attribute>
                        </xsl:when>
                        <xsl:when test="@phpName">
                            <xsl:attribute name="alias"><xsl:value-of select="@phpName"/></xsl:attribute>
                        </xsl:when>
                    </xsl:choose>
                    <xsl:for-each select="reference[@local != '' and @foreign != '']">
                        <many-to-many-field from="{@local}" to="{@foreign}"/>
                    </xsl:for-each>
                </many-to-many-entity>
            </xsl:for-each>
        </many-to-many>
    </xsl:template>

    <xsl:template name="on-delete">
        <xsl:param name="value"/>
        <xsl:choose>
            <xsl:when test="$value = 'CASCADE' or $value = 'RESTRICT'">
                <xsl:value-of select="$value"/>
            </xsl:when>
            <xsl:when test="$value = 'SETNULL' or $value = 'SET NULL'">SET NULL</xsl:when>
            <xsl:when test="$value = 'NONE' or $value = 'NO ACTION'">NO ACTION</xsl:when>
        </xsl:choose>
    </xsl:template>

    <!-- Names -->

    <xsl:template match="table" mode="class-name">
        <xsl:choose>
            <xsl:when test="@phpName != ''">
                <xsl:value-of select="@phpName"/>
            </xsl:when>
            <xsl:otherwise>
                <xsl:call-template name="camel-case">
                    <xsl:with-param name="text" select="@name"/>
                </xsl:call-template>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="table" mode="entity-name">
        <xsl:variable name="id" select="generate-id()"/>
        <xsl:for-each select="$entities">
            <xsl:value-of select="key('entity-by-id', $id)/@name"/>
        </xsl:for-each>
    </xsl:template>

    <!-- The entity of the table a foreign key names: the one of the same module first. -->
    <xsl:template match="foreign-key" mode="target-name">
        <xsl:variable name="target" select="@foreignTable"/>
        <xsl:variable name="module" select="ancestor::import-source/@module"/>
        <xsl:for-each select="$entities">
            <xsl:variable name="candidates" select="key('entity-by-table', $target)"/>
            <xsl:choose>
                <xsl:when test="$candidates[@module = $module]">
                    <xsl:value-of select="$candidates[@module = $module][1]/@name"/>
                </xsl:when>
                <xsl:when test="$candidates">
                    <xsl:value-of select="$candidates[1]/@name"/>
                </xsl:when>
                <xsl:otherwise>
                    <xsl:call-template name="camel-case">
                        <xsl:with-param name="text" select="$target"/>
                    </xsl:call-template>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:for-each>
    </xsl:template>

    <!-- The PHP class with its namespace: the table's own (absolute with a leading "\",
         else below the database's), else the database's. -->
    <xsl:template match="table" mode="class-with-namespace">
        <xsl:param name="class"/>
        <xsl:variable name="database" select="../@namespace"/>
        <xsl:variable name="namespace">
            <xsl:choose>
                <xsl:when test="starts-with(@namespace, '\')">
                    <xsl:value-of select="substring(@namespace, 2)"/>
                </xsl:when>
                <xsl:when test="@namespace != '' and $database != ''">
                    <xsl:value-of select="concat($database, '\', @namespace)"/>
                </xsl:when>
                <xsl:when test="@namespace != ''">
                    <xsl:value-of select="@namespace"/>
                </xsl:when>
                <xsl:otherwise>
                    <xsl:value-of select="$database"/>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:if test="$namespace != ''">
            <xsl:value-of select="concat($namespace, '\')"/>
        </xsl:if>
        <xsl:value-of select="$class"/>
    </xsl:template>

    <!-- "order_line" gives "OrderLine": underscores dropped, each word capitalised. -->
    <xsl:template name="camel-case">
        <xsl:param name="text"/>
        <xsl:variable name="word">
            <xsl:choose>
                <xsl:when test="contains($text, '_')">
                    <xsl:value-of select="substring-before($text, '_')"/>
                </xsl:when>
                <xsl:otherwise>
                    <xsl:value-of select="$text"/>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:value-of select="translate(substring($word, 1, 1), $lower, $upper)"/>
        <xsl:value-of select="translate(substring($word, 2), $upper, $lower)"/>
        <xsl:if test="contains($text, '_')">
            <xsl:call-template name="camel-case">
                <xsl:with-param name="text" select="substring-after($text, '_')"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- The class name after the last "\" or "." of a qualified name. -->
    <xsl:template name="last-segment">
        <xsl:param name="text"/>
        <xsl:variable name="plain" select="translate($text, '\', '.')"/>
        <xsl:choose>
            <xsl:when test="contains($plain, '.')">
                <xsl:call-template name="last-segment">
                    <xsl:with-param name="text" select="substring-after($plain, '.')"/>
                </xsl:call-template>
            </xsl:when>
            <xsl:otherwise>
                <xsl:value-of select="$plain"/>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- Propel's booleans: written only when true. -->
    <xsl:template name="flag">
        <xsl:param name="name"/>
        <xsl:param name="value"/>
        <xsl:variable name="text" select="translate($value, $upper, $lower)"/>
        <xsl:if test="$text = 'true' or $text = '1' or $text = 'yes'">
            <xsl:attribute name="{$name}">true</xsl:attribute>
        </xsl:if>
    </xsl:template>
</xsl:stylesheet>
