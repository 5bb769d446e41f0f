<?xml version="1.0" encoding="UTF-8"?>
<!--
    Merged Doctrine 2 mappings (doctrine-mapping documents of Doctrine's XML vocabulary, each in
    the import-source wrapper of its file, whose "format" tells the syntax it was written in,
    XML when it is missing) as one project document. Doctrine's
    documented defaults fill what a mapping leaves out. Fields are named by their columns; the
    owning side of each relation writes it; a class mapped twice is taken from a mapping file
    before annotations, and a short class name already taken gets the module as a prefix.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:d="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:t="urn:doctrine2-import:source"
                xmlns:exsl="http://exslt.org/common"
                xmlns:str="http://exslt.org/strings"
                extension-element-prefixes="exsl str"
                exclude-result-prefixes="d t exsl str">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
    <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

    <!-- "renamed": the list of the renamed entities in place of the project document. -->
    <xsl:param name="output" select="''"/>
    <!-- The share of the modules that this run writes into the project document: part 0 to
         parts - 1, in module order, so that runs side by side write the parts of one project
         whose modules, joined in part order, are the whole. -->
    <xsl:param name="part" select="0"/>
    <xsl:param name="parts" select="1"/>

    <!-- The input holds a mapping file's mapping under its root and those made of other sources
         under their documents' roots: found in a few steps down, not in a walk of the whole
         input, which every part of the run would make again. -->
    <xsl:variable name="classes" select="(/*/import-source | /*/*/import-source)/d:doctrine-mapping/*[self::d:entity or self::d:mapped-superclass]"/>
    <xsl:variable name="root" select="/"/>

    <!-- Lookups by key: every class refers to others by name, so scans over all of them would
         make the import quadratic. The record keys hold in the record fragments, at their
         roots: each key walks every document it is asked of, the large input too. A record names
         its class by name and rank among the classes of that name, not by generate-id(), which
         keeps its ids in the input's nodes, where runs side by side over one input would meet
         each other's. The classes' keys start at the root, as $classes does; no blank follows a
         "|": an alternative that does not start with "/" is looked for everywhere. -->
    <xsl:key name="class-by-name" use="@name" match="/*/import-source/d:doctrine-mapping/*[self::d:entity or self::d:mapped-superclass]|/*/*/import-source/d:doctrine-mapping/*[self::d:entity or self::d:mapped-superclass]"/>
    <xsl:key name="record-by-fq" match="/r" use="@fq"/>
    <xsl:key name="record-by-short" match="/r" use="@short"/>
    <xsl:key name="record-by-module" match="/r" use="@module"/>
    <xsl:key name="unmapped-by-fq" match="/u" use="@fq"/>
    <xsl:key name="mapping-by-fq" match="/m" use="@fq"/>
    <xsl:key name="embeddable-by-name" use="@name" match="/*/import-source/d:doctrine-mapping/d:embeddable|/*/*/import-source/d:doctrine-mapping/d:embeddable"/>

    <!-- One record for each class that is mapped, in document order: the class, its rank among
         the classes of its name, its short name, its namespace and its module. -->
    <xsl:variable name="winners-rtf">
        <xsl:for-each select="$classes">
            <xsl:variable name="fq" select="@name"/>
            <xsl:variable name="same" select="key('class-by-name', $fq)"/>
            <!-- Only a name of several classes looks for the one mapped. -->
            <xsl:variable name="rank-rtf">
                <xsl:choose>
                    <xsl:when test="not($same[2])">1</xsl:when>
                    <xsl:otherwise>
                        <xsl:variable name="files" select="$same[not(ancestor::import-source[1]/@format = 'doctrine2-annotations')]"/>
                        <xsl:variable name="winner" select="($files | $same[not($files)])[1]"/>
                        <xsl:if test="count(. | $winner) = 1">
                            <xsl:for-each select="$same">
                                <xsl:if test="count(. | $winner) = 1"><xsl:value-of select="position()"/></xsl:if>
                            </xsl:for-each>
                        </xsl:if>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:variable>
            <!-- A string, not the fragment: the string of a fragment takes a buffer of 4 KB, and
                 the attribute made from it keeps that buffer while the records live. -->
            <xsl:variable name="rank" select="string($rank-rtf)"/>
            <xsl:if test="$rank != ''">
                <xsl:variable name="short" select="str:tokenize($fq, '\')[last()]"/>
                <!-- The name without its last part, empty for a name without a namespace. -->
                <xsl:variable name="namespace" select="substring($fq, 1, contains($fq, '\') * (string-length($fq) - string-length($short) - 1))"/>
                <r fq="{$fq}" rank="{$rank}" short="{$short}" namespace="{$namespace}">
                    <xsl:attribute name="module">
                        <xsl:call-template name="module-of">
                            <xsl:with-param name="namespace" select="$namespace"/>
                        </xsl:call-template>
                    </xsl:attribute>
                </r>
            </xsl:if>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="winners-root" select="exsl:node-set($winners-rtf)"/>
    <xsl:variable name="winners" select="$winners-root/r"/>

    <!-- The records with their project names: the first class of a short name keeps it. -->
    <xsl:variable name="entities-rtf">
        <xsl:for-each select="$winners">
            <xsl:copy>
                <xsl:copy-of select="@*"/>
                <xsl:attribute name="name">
                    <xsl:choose>
                        <xsl:when test="generate-id() != generate-id(key('record-by-short', @short)[1])">
                            <xsl:value-of select="concat(@module, '_', @short)"/>
                        </xsl:when>
                        <xsl:otherwise><xsl:value-of select="@short"/></xsl:otherwise>
                    </xsl:choose>
                </xsl:attribute>
            </xsl:copy>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="entities-root" select="exsl:node-set($entities-rtf)"/>
    <xsl:variable name="entities" select="$entities-root/r"/>

    <!-- The bundle that the namespace names (its segments up to the last one ending in "Bundle"
         before the class's own ones; that one alone below a "Bundle" segment),
         else the bundle folder of the file, else the namespace without a last "Entity",
         else the folder of the file. The context is the class element. -->
    <xsl:template name="module-of">
        <xsl:param name="namespace"/>
        <xsl:variable name="source" select="ancestor::import-source[1]"/>
        <xsl:variable name="segments" select="str:tokenize($namespace, '\')"/>
        <xsl:variable name="named" select="$segments[substring(., string-length(.) - 5) = 'Bundle']"/>
        <xsl:variable name="bundle" select="$named[string-length(.) > 6][last()]"/>
        <xsl:choose>
            <!-- "Vendor\Bundle\ContactBundle": the bundle is ContactBundle, as Symfony names it. -->
            <xsl:when test="$bundle and $bundle/preceding-sibling::*[. = 'Bundle']">
                <xsl:value-of select="$bundle"/>
            </xsl:when>
            <xsl:when test="$bundle">
                <xsl:variable name="count" select="count($bundle/preceding-sibling::*) + 1"/>
                <xsl:for-each select="$segments[position() &lt;= $count]"><xsl:value-of select="."/></xsl:for-each>
            </xsl:when>
            <xsl:when test="$named">
                <xsl:variable name="count" select="count($named[1]/preceding-sibling::*) + 1"/>
                <xsl:for-each select="$segments[position() &lt;= $count]"><xsl:value-of select="."/></xsl:for-each>
            </xsl:when>
            <xsl:when test="string($source/@module) != ''"><xsl:value-of select="$source/@module"/></xsl:when>
            <xsl:when test="$namespace != '' and $segments[last()] = 'Entity' and count($segments) > 1">
                <xsl:value-of select="substring($namespace, 1, string-length($namespace) - 7)"/>
            </xsl:when>
            <xsl:when test="$namespace != ''"><xsl:value-of select="$namespace"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="str:tokenize($source/@import-path, '/')[last()]"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- A class name of a mapping as Doctrine reads it: a name without a namespace is in the
         namespace of the class that names it. -->
    <xsl:template name="resolve">
        <xsl:param name="name"/>
        <xsl:param name="namespace"/>
        <xsl:choose>
            <xsl:when test="starts-with($name, '\')"><xsl:value-of select="substring($name, 2)"/></xsl:when>
            <xsl:when test="contains($name, '\') or $namespace = ''"><xsl:value-of select="$name"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat($namespace, '\', $name)"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The project name of a class: its entity's, else its short name. -->
    <xsl:template name="entity-name">
        <xsl:param name="fq"/>
        <xsl:for-each select="$entities-root">
            <xsl:choose>
                <xsl:when test="key('record-by-fq', $fq)"><xsl:value-of select="key('record-by-fq', $fq)/@name"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="str:tokenize($fq, '\')[last()]"/></xsl:otherwise>
            </xsl:choose>
        </xsl:for-each>
    </xsl:template>

    <xsl:template match="/">
        <xsl:choose>
            <xsl:when test="$output = 'renamed'">
                <renamed-entities>
                    <xsl:for-each select="$entities[@name != @short]">
                        <xsl:variable name="record" select="."/>
                        <renamed module="{@module}" name="{@name}">
                            <xsl:attribute name="table">
                                <xsl:for-each select="$root">
                                    <xsl:variable name="class" select="key('class-by-name', $record/@fq)[number($record/@rank)]"/>
                                    <xsl:choose>
                                        <xsl:when test="$class/@table"><xsl:value-of select="$class/@table"/></xsl:when>
                                        <xsl:otherwise><xsl:value-of select="$record/@short"/></xsl:otherwise>
                                    </xsl:choose>
                                </xsl:for-each>
                            </xsl:attribute>
                        </renamed>
                    </xsl:for-each>
                </renamed-entities>
            </xsl:when>
            <xsl:otherwise><xsl:call-template name="project"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- Only the project document needs these, so the list of renamed entities is spared them. -->
    <xsl:template name="project">
        <!-- The classes that owning relations name without mapping them, with the module of the
             first class that names each: they are declared there, without fields. -->
        <xsl:variable name="unmapped-rtf">
            <xsl:for-each select="$entities">
                <xsl:variable name="record" select="."/>
                <xsl:for-each select="$root">
                    <!-- Steps of a name each, not a test of every child: a self:: test costs the
                         XPath library a step of its own for each node it asks about. -->
                    <xsl:variable name="class" select="key('class-by-name', $record/@fq)[number($record/@rank)]"/>
                    <!-- A class has a record when a class of its name is mapped. A name with a
                         namespace and without a leading backslash is the target as it stands,
                         which spares most relations the resolving. -->
                    <xsl:for-each select="($class/d:many-to-one | $class/d:one-to-one | $class/d:many-to-many)[not(@mapped-by)][
                        not(contains(@target-entity, '\') and not(starts-with(@target-entity, '\')) and
                        key('class-by-name', @target-entity))]">
                        <xsl:variable name="target">
                            <xsl:call-template name="target"><xsl:with-param name="record" select="$record"/></xsl:call-template>
                        </xsl:variable>
                        <xsl:if test="not(key('class-by-name', $target))">
                            <u fq="{$target}" short="{str:tokenize($target, '\')[last()]}" module="{$record/@module}"/>
                        </xsl:if>
                    </xsl:for-each>
                </xsl:for-each>
            </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="unmapped" select="exsl:node-set($unmapped-rtf)/u[generate-id() = generate-id(key('unmapped-by-fq', @fq)[1])]"/>

        <!-- Every discriminator mapping of every entity, in the entities' order, by the class it
             names: what the entities derived from others look up. -->
        <xsl:variable name="mappings-rtf">
            <xsl:for-each select="$entities">
                <xsl:variable name="base" select="."/>
                <xsl:for-each select="$root">
                    <xsl:for-each select="key('class-by-name', $base/@fq)[number($base/@rank)]/d:discriminator-map/d:discriminator-mapping">
                        <xsl:variable name="mapped">
                            <xsl:call-template name="resolve">
                                <xsl:with-param name="name" select="@class"/>
                                <xsl:with-param name="namespace" select="$base/@namespace"/>
                            </xsl:call-template>
                        </xsl:variable>
                        <m fq="{$mapped}" base="{$base/@fq}" base-name="{$base/@name}" value="{@value}"/>
                    </xsl:for-each>
                </xsl:for-each>
            </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="mappings-root" select="exsl:node-set($mappings-rtf)"/>
        <xsl:variable name="modules" select="$entities[generate-id() = generate-id(key('record-by-module', @module)[1])]"/>
        <xsl:variable name="first-module" select="floor($part * count($modules) div $parts) + 1"/>
        <xsl:variable name="last-module" select="floor(($part + 1) * count($modules) div $parts)"/>
        <tabula>
            <xsl:for-each select="$modules[position() &gt;= $first-module and position() &lt;= $last-module]">
                <xsl:variable name="module" select="@module"/>
                <xsl:variable name="members" select="key('record-by-module', $module)"/>
                <xsl:variable name="first" select="."/>
                <xsl:for-each select="$root">
                <xsl:variable name="source" select="key('class-by-name', $first/@fq)[number($first/@rank)]/ancestor::import-source[1]"/>
                <module name="{$module}" import-path="{$source/@import-path}">
                    <xsl:attribute name="import-format">
                        <xsl:choose>
                            <xsl:when test="$source/@format"><xsl:value-of select="$source/@format"/></xsl:when>
                            <xsl:otherwise>doctrine2-xml</xsl:otherwise>
                        </xsl:choose>
                    </xsl:attribute>
                    <xsl:for-each select="$members">
                        <xsl:variable name="record" select="."/>
                        <xsl:for-each select="$root">
                            <xsl:apply-templates select="key('class-by-name', $record/@fq)[number($record/@rank)]" mode="entity">
                                <xsl:with-param name="record" select="$record"/>
                                <xsl:with-param name="mappings-root" select="$mappings-root"/>
                            </xsl:apply-templates>
                        </xsl:for-each>
                    </xsl:for-each>
                    <xsl:for-each select="$unmapped[@module = $module]">
                        <entity name="{@short}">
                            <orm-attributes><attribute name="class"><xsl:value-of select="@fq"/></attribute></orm-attributes>
                        </entity>
                    </xsl:for-each>
                    <xsl:for-each select="$members">
                        <xsl:variable name="record" select="."/>
                        <xsl:for-each select="$root">
                            <xsl:apply-templates select="key('class-by-name', $record/@fq)[number($record/@rank)]" mode="relations">
                                <xsl:with-param name="record" select="$record"/>
                            </xsl:apply-templates>
                        </xsl:for-each>
                    </xsl:for-each>
                </module>
                </xsl:for-each>
            </xsl:for-each>
        </tabula>
    </xsl:template>

    <!-- One entity with its fields, indexes and inheritance. -->
    <xsl:template match="d:entity|d:mapped-superclass" mode="entity">
        <xsl:param name="record"/>
        <xsl:param name="mappings-root"/>
        <xsl:variable name="class" select="."/>
        <xsl:variable name="table">
            <xsl:choose>
                <xsl:when test="@table"><xsl:value-of select="@table"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$record/@short"/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <entity name="{$record/@name}">
            <xsl:apply-templates select="d:options/d:option[@name = 'comment']" mode="description"/>
            <orm-attributes>
                <attribute name="class"><xsl:value-of select="@name"/></attribute>
                <attribute name="table"><xsl:value-of select="$table"/></attribute>
                <xsl:if test="@repository-class">
                    <attribute name="repository-class"><xsl:value-of select="@repository-class"/></attribute>
                </xsl:if>
                <xsl:if test="self::d:mapped-superclass">
                    <attribute name="mapped-superclass">true</attribute>
                </xsl:if>
            </orm-attributes>
            <xsl:apply-templates select="d:id | d:field" mode="field"/>
            <xsl:for-each select="d:embedded">
                <xsl:apply-templates select="." mode="embedded">
                    <xsl:with-param name="record" select="$record"/>
                </xsl:apply-templates>
            </xsl:for-each>
            <!-- Join columns that are no mapped field. -->
            <xsl:for-each select="(d:many-to-one | d:one-to-one)[not(@mapped-by)]">
                <xsl:apply-templates select="." mode="join-fields">
                    <xsl:with-param name="record" select="$record"/>
                </xsl:apply-templates>
            </xsl:for-each>
            <xsl:variable name="discriminator">
                <xsl:choose>
                    <xsl:when test="d:discriminator-column/@name"><xsl:value-of select="d:discriminator-column/@name"/></xsl:when>
                    <xsl:otherwise>dtype</xsl:otherwise>
                </xsl:choose>
            </xsl:variable>
            <xsl:if test="d:discriminator-map and not((d:id | d:field)[(@column | @name[not(../@column)]) = $discriminator])">
                <xsl:variable name="type">
                    <xsl:choose>
                        <xsl:when test="d:discriminator-column/@type"><xsl:value-of select="d:discriminator-column/@type"/></xsl:when>
                        <xsl:otherwise>string</xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <field name="{$discriminator}" type="{$type}" required="true" primary="false">
                    <xsl:choose>
                        <xsl:when test="d:discriminator-column/@length">
                            <xsl:attribute name="size"><xsl:value-of select="d:discriminator-column/@length"/></xsl:attribute>
                        </xsl:when>
                        <xsl:when test="$type = 'string'"><xsl:attribute name="size">255</xsl:attribute></xsl:when>
                    </xsl:choose>
                </field>
            </xsl:if>
            <xsl:variable name="indexes" select="d:indexes/d:index | d:unique-constraints/d:unique-constraint"/>
            <!-- A single-table root's index may name columns that only the entities below map:
                 those are drawn there, with their fields. -->
            <xsl:variable name="single-table" select="$indexes and @inheritance-type = 'SINGLE_TABLE' and d:discriminator-map"/>
            <xsl:variable name="own-columns">
                <xsl:if test="$single-table">
                    <xsl:apply-templates select="." mode="columns"/>
                    <xsl:value-of select="concat($discriminator, '|')"/>
                </xsl:if>
            </xsl:variable>
            <xsl:variable name="below-columns">
                <xsl:if test="$single-table">
                    <xsl:apply-templates select="key('class-by-name', d:discriminator-map/d:discriminator-mapping/@class)[
                        @name != $class/@name]" mode="columns"/>
                </xsl:if>
            </xsl:variable>
            <xsl:for-each select="$indexes">
                <xsl:variable name="kept" select="str:tokenize(@columns, ',')[not($single-table) or
                    contains($own-columns, concat('|', normalize-space(.), '|')) or
                    not(contains($below-columns, concat('|', normalize-space(.), '|')))]"/>
                <xsl:if test="$kept">
                    <xsl:apply-templates select="." mode="index">
                        <xsl:with-param name="table" select="$table"/>
                        <xsl:with-param name="columns" select="$kept"/>
                    </xsl:apply-templates>
                </xsl:if>
                <xsl:if test="$single-table">
                    <xsl:call-template name="single-table-index-notice">
                        <xsl:with-param name="entity" select="$record/@name"/>
                        <xsl:with-param name="table" select="$table"/>
                        <xsl:with-param name="own-columns" select="$own-columns"/>
                        <xsl:with-param name="below-columns" select="$below-columns"/>
                        <xsl:with-param name="below" select="key('class-by-name', $class/d:discriminator-map/d:discriminator-mapping/@class)[
                            @name != $class/@name]"/>
                    </xsl:call-template>
                </xsl:if>
            </xsl:for-each>
            <xsl:if test="@t:extends">
                <xsl:call-template name="single-table-indexes">
                    <xsl:with-param name="record" select="$record"/>
                    <xsl:with-param name="mappings-root" select="$mappings-root"/>
                </xsl:call-template>
            </xsl:if>
            <xsl:if test="(@inheritance-type = 'SINGLE_TABLE' or @inheritance-type = 'JOINED') and d:discriminator-map">
                <inheritance-parent type="{@inheritance-type}" discriminator-field="{$discriminator}">
                    <xsl:for-each select="d:discriminator-map/d:discriminator-mapping">
                        <xsl:variable name="mapped">
                            <xsl:call-template name="resolve">
                                <xsl:with-param name="name" select="@class"/>
                                <xsl:with-param name="namespace" select="$record/@namespace"/>
                            </xsl:call-template>
                        </xsl:variable>
                        <xsl:if test="$mapped = $class/@name">
                            <xsl:attribute name="discriminator-value-base"><xsl:value-of select="@value"/></xsl:attribute>
                        </xsl:if>
                    </xsl:for-each>
                </inheritance-parent>
            </xsl:if>
            <xsl:call-template name="inheritance-child">
                <xsl:with-param name="record" select="$record"/>
                <xsl:with-param name="mappings-root" select="$mappings-root"/>
            </xsl:call-template>
        </entity>
    </xsl:template>

    <!-- One index, of the columns given (texts). -->
    <xsl:template match="d:index | d:unique-constraint" mode="index">
        <xsl:param name="table"/>
        <xsl:param name="columns"/>
        <index unique="{boolean(self::d:unique-constraint)}">
            <xsl:attribute name="name">
                <xsl:call-template name="index-name"><xsl:with-param name="table" select="$table"/></xsl:call-template>
            </xsl:attribute>
            <xsl:for-each select="$columns">
                <index-field name="{normalize-space(.)}"/>
            </xsl:for-each>
        </index>
    </xsl:template>

    <!-- The columns of a class's own fields and of the join columns of its owning to-one
         relations, each followed by "|", after a "|". -->
    <xsl:template match="d:entity | d:mapped-superclass" mode="columns">
        <xsl:text>|</xsl:text>
        <xsl:for-each select="d:id | d:field">
            <xsl:value-of select="concat(@column | @name[not(../@column)], '|')"/>
        </xsl:for-each>
        <xsl:for-each select="(d:many-to-one | d:one-to-one)[not(@mapped-by)]">
            <xsl:variable name="columns-rtf"><xsl:call-template name="join-columns"/></xsl:variable>
            <xsl:for-each select="exsl:node-set($columns-rtf)/c">
                <xsl:value-of select="concat(@name, '|')"/>
            </xsl:for-each>
        </xsl:for-each>
    </xsl:template>

    <!-- The name of the index (the context), Doctrine's own where the mapping gives none. -->
    <xsl:template name="index-name">
        <xsl:param name="table"/>
        <xsl:choose>
            <xsl:when test="@name"><xsl:value-of select="@name"/></xsl:when>
            <xsl:when test="self::d:unique-constraint">
                <xsl:value-of select="concat($table, '_uniq_', count(preceding-sibling::d:unique-constraint) + 1)"/>
            </xsl:when>
            <xsl:otherwise>
                <xsl:value-of select="concat($table, '_idx_', count(preceding-sibling::d:index) + 1)"/>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- An index of a single-table root (the context) that names columns only the entities
         below map, and that no one of them takes whole: one entity holds one index, so it is
         drawn on the root without those columns, or left out when none is the root's. The
         import warns of it from the notice. -->
    <xsl:template name="single-table-index-notice">
        <xsl:param name="entity"/>
        <xsl:param name="table"/>
        <xsl:param name="own-columns"/>
        <xsl:param name="below-columns"/>
        <xsl:param name="below"/>
        <xsl:variable name="columns" select="str:tokenize(@columns, ',')"/>
        <xsl:variable name="dropped" select="$columns[not(contains($own-columns, concat('|', normalize-space(.), '|'))) and
            contains($below-columns, concat('|', normalize-space(.), '|'))]"/>
        <xsl:variable name="whole-below">
            <xsl:if test="count($dropped) = count($columns)">
                <xsl:for-each select="$below">
                    <xsl:variable name="child-columns"><xsl:apply-templates select="." mode="columns"/></xsl:variable>
                    <xsl:if test="not($columns[not(contains($child-columns, concat('|', normalize-space(.), '|')))])">x</xsl:if>
                </xsl:for-each>
            </xsl:if>
        </xsl:variable>
        <xsl:if test="$dropped and $whole-below = ''">
            <xsl:variable name="name">
                <xsl:call-template name="index-name"><xsl:with-param name="table" select="$table"/></xsl:call-template>
            </xsl:variable>
            <t:notice>
                <xsl:attribute name="text">
                    <xsl:value-of select="concat('Index [', $name, '] of entity [', $entity, '] names [')"/>
                    <xsl:for-each select="$dropped">
                        <xsl:if test="position() > 1">, </xsl:if>
                        <xsl:value-of select="normalize-space(.)"/>
                    </xsl:for-each>
                    <xsl:text>], which only the entities below it map: it is </xsl:text>
                    <xsl:choose>
                        <xsl:when test="count($dropped) = count($columns)">left out</xsl:when>
                        <xsl:otherwise>drawn without them</xsl:otherwise>
                    </xsl:choose>
                </xsl:attribute>
            </t:notice>
        </xsl:if>
    </xsl:template>

    <!-- On an entity below a single-table root, the root's indexes whose columns the root does
         not map and this entity maps, every one. -->
    <xsl:template name="single-table-indexes">
        <xsl:param name="record"/>
        <xsl:param name="mappings-root"/>
        <xsl:variable name="class" select="."/>
        <xsl:variable name="base">
            <xsl:for-each select="$mappings-root">
                <xsl:value-of select="key('mapping-by-fq', $record/@fq)[@base != $record/@fq][1]/@base"/>
            </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="root-class" select="key('class-by-name', string($base))[1]"/>
        <xsl:if test="$root-class[@inheritance-type = 'SINGLE_TABLE'][d:indexes/d:index | d:unique-constraints/d:unique-constraint]">
            <xsl:variable name="root-columns">
                <xsl:apply-templates select="$root-class" mode="columns"/>
                <xsl:value-of select="concat(string($root-class/d:discriminator-column/@name), '|dtype|')"/>
            </xsl:variable>
            <xsl:variable name="own-columns"><xsl:apply-templates select="$class" mode="columns"/></xsl:variable>
            <xsl:variable name="root-table">
                <xsl:choose>
                    <xsl:when test="$root-class/@table"><xsl:value-of select="$root-class/@table"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="str:tokenize($base, '\')[last()]"/></xsl:otherwise>
                </xsl:choose>
            </xsl:variable>
            <xsl:for-each select="$root-class/d:indexes/d:index | $root-class/d:unique-constraints/d:unique-constraint">
                <xsl:variable name="columns" select="str:tokenize(@columns, ',')"/>
                <xsl:if test="not($columns[contains($root-columns, concat('|', normalize-space(.), '|')) or
                              not(contains($own-columns, concat('|', normalize-space(.), '|')))])">
                    <xsl:apply-templates select="." mode="index">
                        <xsl:with-param name="table" select="$root-table"/>
                        <xsl:with-param name="columns" select="$columns"/>
                    </xsl:apply-templates>
                </xsl:if>
            </xsl:for-each>
        </xsl:if>
    </xsl:template>

    <!-- The discriminator map that names this class, on another entity: the class derives from
         the nearest mapped entity it extends when that is known, else from the map's entity. -->
    <xsl:template name="inheritance-child">
        <xsl:param name="record"/>
        <xsl:param name="mappings-root"/>
        <xsl:variable name="class" select="."/>
        <xsl:variable name="extends-rtf">
            <xsl:if test="$class/@t:extends">
                <xsl:for-each select="$entities-root"><xsl:copy-of select="key('record-by-fq', $class/@t:extends)"/></xsl:for-each>
            </xsl:if>
        </xsl:variable>
        <xsl:variable name="extends" select="exsl:node-set($extends-rtf)/r"/>
        <xsl:for-each select="$mappings-root">
            <xsl:for-each select="key('mapping-by-fq', $record/@fq)[@base != $record/@fq]">
                <inheritance-child discriminator-value="{@value}">
                    <xsl:attribute name="derived-from">
                        <xsl:choose>
                            <xsl:when test="$extends"><xsl:value-of select="$extends/@name"/></xsl:when>
                            <xsl:otherwise><xsl:value-of select="@base-name"/></xsl:otherwise>
                        </xsl:choose>
                    </xsl:attribute>
                </inheritance-child>
            </xsl:for-each>
        </xsl:for-each>
    </xsl:template>

    <xsl:template match="d:option" mode="description">
        <xsl:attribute name="description"><xsl:value-of select="."/></xsl:attribute>
    </xsl:template>

    <!-- A mapped field or id, its name the column (with a prefix for embedded fields). -->
    <xsl:template match="d:id | d:field" mode="field">
        <xsl:param name="prefix" select="''"/>
        <xsl:param name="embedded" select="false()"/>
        <!-- Texts, not fragments: every field passes here. @column else @name; @type else
             "string". -->
        <xsl:variable name="column" select="string(@column | @name[not(../@column)])"/>
        <xsl:variable name="type" select="concat(@type, substring('string', 1 div not(@type)))"/>
        <xsl:variable name="strategy" select="translate(d:generator/@strategy, $lower, $upper)"/>
        <xsl:variable name="id" select="boolean(self::d:id)"/>
        <field name="{concat($prefix, $column)}" type="{$type}"
               primary="{$id and not($embedded)}"
               required="{$id or not(@nullable = 'true')}"
               unique="{@unique = 'true'}"
               auto-increment="{$strategy = 'AUTO' or $strategy = 'IDENTITY' or $strategy = 'SEQUENCE'}">
            <xsl:choose>
                <xsl:when test="@length"><xsl:attribute name="size"><xsl:value-of select="@length"/></xsl:attribute></xsl:when>
                <xsl:when test="@precision"><xsl:attribute name="size"><xsl:value-of select="@precision"/></xsl:attribute></xsl:when>
                <xsl:when test="$type = 'string'"><xsl:attribute name="size">255</xsl:attribute></xsl:when>
            </xsl:choose>
            <xsl:if test="@scale"><xsl:attribute name="scale"><xsl:value-of select="@scale"/></xsl:attribute></xsl:if>
            <xsl:if test="d:options/d:option[@name = 'default']">
                <xsl:attribute name="default"><xsl:value-of select="d:options/d:option[@name = 'default']"/></xsl:attribute>
            </xsl:if>
            <xsl:apply-templates select="d:options/d:option[@name = 'comment']" mode="description"/>
            <xsl:variable name="options" select="d:options/d:option[@name != 'comment' and @name != 'default']"/>
            <xsl:if test="concat($prefix, $column) != @name or @column-definition or $options">
                <orm-attributes>
                    <xsl:if test="concat($prefix, $column) != @name">
                        <attribute name="property"><xsl:value-of select="@name"/></attribute>
                    </xsl:if>
                    <xsl:if test="@column-definition">
                        <attribute name="column-definition"><xsl:value-of select="@column-definition"/></attribute>
                    </xsl:if>
                    <!-- Other column options ("unsigned", "fixed", ...) under their own names. -->
                    <xsl:for-each select="$options">
                        <attribute name="{@name}"><xsl:value-of select="."/></attribute>
                    </xsl:for-each>
                </orm-attributes>
            </xsl:if>
        </field>
    </xsl:template>

    <!-- The fields of an embeddable, prefixed as Doctrine prefixes them by default. -->
    <xsl:template match="d:embedded" mode="embedded">
        <xsl:param name="record"/>
        <xsl:variable name="fq">
            <xsl:call-template name="resolve">
                <xsl:with-param name="name" select="@class"/>
                <xsl:with-param name="namespace" select="$record/@namespace"/>
            </xsl:call-template>
        </xsl:variable>
        <xsl:variable name="prefix">
            <xsl:choose>
                <xsl:when test="@column-prefix = 'false'"/>
                <xsl:when test="@column-prefix"><xsl:value-of select="@column-prefix"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="concat(@name, '_')"/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <!-- Every column of the embeddable, whatever else marks it: an id there keys nothing. -->
        <xsl:apply-templates select="key('embeddable-by-name', $fq)[1]/*[self::d:field or self::d:id]"
                             mode="field">
            <xsl:with-param name="prefix" select="$prefix"/>
            <xsl:with-param name="embedded" select="true()"/>
        </xsl:apply-templates>
    </xsl:template>

    <!-- The join columns of an owning relation, each with its name and referenced column. -->
    <xsl:template name="join-columns">
        <xsl:variable name="given" select="d:join-columns/d:join-column | d:join-column"/>
        <xsl:choose>
            <xsl:when test="$given">
                <xsl:for-each select="$given">
                    <c nullable="{@nullable}" on-delete="{@on-delete}">
                        <xsl:attribute name="name">
                            <xsl:choose>
                                <xsl:when test="@name"><xsl:value-of select="@name"/></xsl:when>
                                <xsl:otherwise><xsl:value-of select="concat(../../@field | ../@field, '_id')"/></xsl:otherwise>
                            </xsl:choose>
                        </xsl:attribute>
                        <xsl:attribute name="referenced">
                            <xsl:choose>
                                <xsl:when test="@referenced-column-name"><xsl:value-of select="@referenced-column-name"/></xsl:when>
                                <xsl:otherwise>id</xsl:otherwise>
                            </xsl:choose>
                        </xsl:attribute>
                    </c>
                </xsl:for-each>
            </xsl:when>
            <xsl:otherwise><c name="{concat(@field, '_id')}" referenced="id"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The type of a referenced column of a class: its field's, else integer. -->
    <xsl:template name="key-type">
        <xsl:param name="fq"/>
        <xsl:param name="column"/>
        <xsl:variable name="rank">
            <xsl:for-each select="$entities-root"><xsl:value-of select="key('record-by-fq', $fq)/@rank"/></xsl:for-each>
        </xsl:variable>
        <xsl:for-each select="$root">
        <xsl:variable name="target" select="key('class-by-name', $fq)[number($rank)]"/>
        <xsl:variable name="field" select="($target/d:id | $target/d:field)[@column = $column or (not(@column) and @name = $column)][1]"/>
        <xsl:choose>
            <xsl:when test="$field/@type"><xsl:value-of select="$field/@type"/></xsl:when>
            <xsl:when test="$field">string</xsl:when>
            <xsl:otherwise>integer</xsl:otherwise>
        </xsl:choose>
        </xsl:for-each>
    </xsl:template>

    <!-- The type of a referenced column as the "type" attribute, and its size as "size" when
         its field has one. -->
    <xsl:template name="key-type-and-size">
        <xsl:param name="fq"/>
        <xsl:param name="column"/>
        <xsl:variable name="rank">
            <xsl:for-each select="$entities-root"><xsl:value-of select="key('record-by-fq', $fq)/@rank"/></xsl:for-each>
        </xsl:variable>
        <xsl:for-each select="$root">
        <xsl:variable name="target" select="key('class-by-name', $fq)[number($rank)]"/>
        <xsl:variable name="field" select="($target/d:id | $target/d:field)[@column = $column or (not(@column) and @name = $column)][1]"/>
        <xsl:attribute name="type">
            <xsl:choose>
                <xsl:when test="$field/@type"><xsl:value-of select="$field/@type"/></xsl:when>
                <xsl:when test="$field">string</xsl:when>
                <xsl:otherwise>integer</xsl:otherwise>
            </xsl:choose>
        </xsl:attribute>
        <xsl:if test="$field/@length">
            <xsl:attribute name="size"><xsl:value-of select="$field/@length"/></xsl:attribute>
        </xsl:if>
        </xsl:for-each>
    </xsl:template>

    <xsl:template name="target">
        <xsl:param name="record"/>
        <xsl:call-template name="resolve">
            <xsl:with-param name="name" select="@target-entity"/>
            <xsl:with-param name="namespace" select="$record/@namespace"/>
        </xsl:call-template>
    </xsl:template>

    <xsl:template match="d:many-to-one | d:one-to-one" mode="join-fields">
        <xsl:param name="record"/>
        <xsl:variable name="class" select=".."/>
        <xsl:variable name="relation" select="."/>
        <xsl:variable name="target"><xsl:call-template name="target"><xsl:with-param name="record" select="$record"/></xsl:call-template></xsl:variable>
        <xsl:variable name="columns-rtf"><xsl:call-template name="join-columns"/></xsl:variable>
        <!-- A join column that an earlier association of the class writes is one field. -->
        <xsl:variable name="earlier-rtf">
            <xsl:for-each select="(preceding-sibling::d:many-to-one | preceding-sibling::d:one-to-one)[not(@mapped-by)]">
                <xsl:call-template name="join-columns"/>
            </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="earlier" select="exsl:node-set($earlier-rtf)/c/@name"/>
        <xsl:for-each select="exsl:node-set($columns-rtf)/c">
            <xsl:variable name="name" select="@name"/>
            <xsl:if test="not(($class/d:id | $class/d:field)[(@column | @name[not(../@column)]) = $name])
                          and not(preceding-sibling::c[@name = $name]) and not($name = $earlier)">
                <field name="{$name}" primary="{$relation/@id = 'true'}"
                       required="{$relation/@id = 'true' or @nullable = 'false'}"
                       unique="{boolean($relation/self::d:one-to-one)}">
                    <xsl:call-template name="key-type-and-size">
                        <xsl:with-param name="fq" select="$target"/>
                        <xsl:with-param name="column" select="@referenced"/>
                    </xsl:call-template>
                    <orm-attributes><attribute name="property"><xsl:value-of select="$relation/@field"/></attribute></orm-attributes>
                </field>
            </xsl:if>
        </xsl:for-each>
    </xsl:template>

    <!-- The associations and many-to-many relations that this class owns. -->
    <xsl:template match="d:entity|d:mapped-superclass" mode="relations">
        <xsl:param name="record"/>
        <xsl:for-each select="(d:many-to-one | d:one-to-one)[not(@mapped-by)]">
            <xsl:variable name="target"><xsl:call-template name="target"><xsl:with-param name="record" select="$record"/></xsl:call-template></xsl:variable>
            <xsl:variable name="columns-rtf"><xsl:call-template name="join-columns"/></xsl:variable>
            <association from="{$record/@name}" owner-alias="{@field}">
                <xsl:attribute name="to">
                    <xsl:call-template name="entity-name"><xsl:with-param name="fq" select="$target"/></xsl:call-template>
                </xsl:attribute>
                <xsl:if test="@inversed-by">
                    <xsl:attribute name="inverse-alias"><xsl:value-of select="@inversed-by"/></xsl:attribute>
                </xsl:if>
                <xsl:variable name="on-delete" select="exsl:node-set($columns-rtf)/c[@on-delete != ''][1]/@on-delete"/>
                <xsl:if test="$on-delete">
                    <orm-attributes>
                        <attribute name="on-delete"><xsl:value-of select="translate($on-delete, $lower, $upper)"/></attribute>
                    </orm-attributes>
                </xsl:if>
                <xsl:for-each select="exsl:node-set($columns-rtf)/c">
                    <association-field from="{@name}" to="{@referenced}"/>
                </xsl:for-each>
            </association>
        </xsl:for-each>
        <xsl:for-each select="d:many-to-many[not(@mapped-by)]">
            <xsl:variable name="target"><xsl:call-template name="target"><xsl:with-param name="record" select="$record"/></xsl:call-template></xsl:variable>
            <xsl:variable name="target-short" select="translate(str:tokenize($target, '\')[last()], $upper, $lower)"/>
            <xsl:variable name="own-short" select="translate($record/@short, $upper, $lower)"/>
            <xsl:variable name="table">
                <xsl:choose>
                    <xsl:when test="d:join-table/@name"><xsl:value-of select="d:join-table/@name"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="concat($own-short, '_', $target-short)"/></xsl:otherwise>
                </xsl:choose>
            </xsl:variable>
            <xsl:variable name="join-rtf">
                <xsl:call-template name="join-table-columns">
                    <xsl:with-param name="given" select="d:join-table/d:join-columns/d:join-column"/>
                    <xsl:with-param name="default" select="concat($own-short, '_id')"/>
                    <xsl:with-param name="fq" select="$record/@fq"/>
                </xsl:call-template>
            </xsl:variable>
            <xsl:variable name="inverse-rtf">
                <xsl:call-template name="join-table-columns">
                    <xsl:with-param name="given" select="d:join-table/d:inverse-join-columns/d:join-column"/>
                    <xsl:with-param name="default" select="concat($target-short, '_id')"/>
                    <xsl:with-param name="fq" select="$target"/>
                </xsl:call-template>
            </xsl:variable>
            <xsl:variable name="join" select="exsl:node-set($join-rtf)/c"/>
            <xsl:variable name="inverse" select="exsl:node-set($inverse-rtf)/c"/>
            <entity name="{$table}">
                <orm-attributes><attribute name="table"><xsl:value-of select="$table"/></attribute></orm-attributes>
                <xsl:for-each select="$join | $inverse">
                    <field name="{@name}" type="{@type}" primary="true" required="true"/>
                </xsl:for-each>
            </entity>
            <many-to-many mn-entity="{$table}">
                <many-to-many-entity name="{$record/@name}" owning-side="true" alias="{@field}">
                    <xsl:for-each select="$join">
                        <many-to-many-field from="{@name}" to="{@referenced}"/>
                    </xsl:for-each>
                </many-to-many-entity>
                <many-to-many-entity owning-side="false">
                    <xsl:attribute name="name">
                        <xsl:call-template name="entity-name"><xsl:with-param name="fq" select="$target"/></xsl:call-template>
                    </xsl:attribute>
                    <xsl:if test="@inversed-by">
                        <xsl:attribute name="alias"><xsl:value-of select="@inversed-by"/></xsl:attribute>
                    </xsl:if>
                    <xsl:for-each select="$inverse">
                        <many-to-many-field from="{@name}" to="{@referenced}"/>
                    </xsl:for-each>
                </many-to-many-entity>
            </many-to-many>
        </xsl:for-each>
    </xsl:template>

    <xsl:template name="join-table-columns">
        <xsl:param name="given"/>
        <xsl:param name="default"/>
        <xsl:param name="fq"/>
        <xsl:choose>
            <xsl:when test="$given">
                <xsl:for-each select="$given">
                    <xsl:variable name="referenced">
                        <xsl:choose>
                            <xsl:when test="@referenced-column-name"><xsl:value-of select="@referenced-column-name"/></xsl:when>
                            <xsl:otherwise>id</xsl:otherwise>
                        </xsl:choose>
                    </xsl:variable>
                    <c name="{@name}" referenced="{$referenced}">
                        <xsl:attribute name="type">
                            <xsl:call-template name="key-type">
                                <xsl:with-param name="fq" select="$fq"/>
                                <xsl:with-param name="column" select="$referenced"/>
                            </xsl:call-template>
                        </xsl:attribute>
                    </c>
                </xsl:for-each>
            </xsl:when>
            <xsl:otherwise>
                <c name="{$default}" referenced="id">
                    <xsl:attribute name="type">
                        <xsl:call-template name="key-type">
                            <xsl:with-param name="fq" select="$fq"/>
                            <xsl:with-param name="column" select="'id'"/>
                        </xsl:call-template>
                    </xsl:attribute>
                </c>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>
</xsl:stylesheet>
