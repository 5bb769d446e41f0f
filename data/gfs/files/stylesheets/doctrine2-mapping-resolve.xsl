<?xml version="1.0" encoding="UTF-8"?>
<!--
    Merged Doctrine 2 mappings (every syntax, with the classes read from the PHP files and the
    resolve_target_entities of the configuration) completed as Doctrine completes its class
    metadata, for doctrine2-mapping-to-project.xsl:
    - an entity mapped by a mapping file gets the members of the mapped superclasses above it
      in the PHP class hierarchy and records the nearest mapped entity it extends (t:extends);
      mapped superclasses are no tables and are left out when a class read extends them; one
      that no class read extends stands as the table (the application makes it an entity at run
      time) with the members of the mapped superclasses above it, and counts as an entity that
      implements its interfaces, when its class is concrete and it names its table; one whose
      class is not read stands too, with a notice; any other is left out, and an association
      that ends on a mapped superclass left out ends on an empty entity, with a notice;
    - a property mapped twice (by a trait and the class, or by a class and a mapped superclass
      above it) is kept once, the class's own first; a property that a mapped entity above
      already maps is that entity's;
    - an <id association-key="true"/> makes its association part of the primary key;
    - an association's target is the entity that resolve_target_entities names for it, else
      the one mapped entity that implements it; an interface that neither names stays, with a
      notice;
    - of two many-to-many relations that both own one join table, each the other's reverse, the
      first is the owning side and the second its inverse side: one table;
    - inheritance types in any case; a root without a discriminator map gets Doctrine's default
      one (every entity below, by its short name in lower case); entities below a root that its
      map leaves out (abstract ones) are listed without a value; a class named twice is listed
      once.
    - with the underscore naming strategy of the configuration (number aware or not), a table,
      column, join column, join table or embedded prefix that the mapping leaves unnamed gets
      the name that the strategy gives it ("keyHandle" is the column key_handle); a strategy of
      the application's own, or several, leave Doctrine's default names, with a notice.
    The notices are the lines of /*/t:notices/@text.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:d="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:t="urn:doctrine2-import:source"
                xmlns:exsl="http://exslt.org/common"
                xmlns:str="http://exslt.org/strings"
                extension-element-prefixes="exsl str"
                exclude-result-prefixes="exsl str">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
    <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
    <xsl:variable name="root" select="/"/>
    <!-- The naming strategies that the configurations name: "underscore" where they name the
         underscore strategy alone, "number-aware" for its number-aware form, else "" for the
         default names (of Doctrine's default strategy, or where the sources cannot say). -->
    <xsl:variable name="strategies" select="/*/*/t:naming-strategy"/>
    <xsl:variable name="strategy-service" select="string($strategies[1]/@service)"/>
    <xsl:variable name="strategy">
        <xsl:if test="not($strategies[@service != $strategy-service])">
            <xsl:choose>
                <xsl:when test="$strategy-service = 'doctrine.orm.naming_strategy.underscore'">underscore</xsl:when>
                <xsl:when test="$strategy-service = 'doctrine.orm.naming_strategy.underscore_number_aware'">number-aware</xsl:when>
            </xsl:choose>
        </xsl:if>
    </xsl:variable>
    <!-- What a capital letter follows when the strategy puts "_" before it. -->
    <xsl:variable name="before-capital" select="concat($lower, substring('0123456789', 1, 10 * ($strategy = 'number-aware')))"/>
    <!-- Every mapping, where the keys find them. -->
    <xsl:variable name="mappings" select="/*/import-source/d:doctrine-mapping | /*/*/import-source/d:doctrine-mapping"/>

    <!-- The share of the root's children that this run writes: part 0 to parts - 1, in their
         order, so that runs side by side write the parts of one result whose root's children,
         joined in part order, are the whole; the first part writes the notices. Every part reads
         the whole input. -->
    <xsl:param name="part" select="0"/>
    <xsl:param name="parts" select="1"/>

    <!-- The input holds a mapping file's mapping under its root and those made of other sources
         under their documents' roots, beside the classes read and the targets configured. A key
         whose pattern starts at the root is found in a few steps down, not in a walk of the whole
         input, which every part of the run would make again for every key. No blank follows a
         "|": an alternative that does not start with "/" is looked for everywhere. -->
    <xsl:key name="entity-by-name" use="@name" match="/*/import-source/d:doctrine-mapping/d:entity|/*/*/import-source/d:doctrine-mapping/d:entity"/>
    <xsl:key name="superclass-by-name" use="@name" match="/*/import-source/d:doctrine-mapping/d:mapped-superclass|/*/*/import-source/d:doctrine-mapping/d:mapped-superclass"/>
    <xsl:key name="php-class" match="/*/*/t:classes/t:class" use="@name"/>
    <xsl:key name="php-children" match="/*/*/t:classes/t:class" use="@extends"/>
    <xsl:key name="implementing" match="/*/*/t:classes/t:class/t:implements" use="@name"/>
    <xsl:key name="resolved-target" match="/*/*/t:resolve" use="@interface"/>
    <xsl:key name="owning-join-table" use="@name"
        match="/*/import-source/d:doctrine-mapping/*/d:many-to-many[not(@mapped-by)]/d:join-table|/*/*/import-source/d:doctrine-mapping/*/d:many-to-many[not(@mapped-by)]/d:join-table"/>
    <xsl:key name="hierarchy-by-name" match="/h" use="@name"/>
    <xsl:key name="hierarchy-by-parent" match="/h" use="@extends"/>

    <!-- One record for each mapped entity: the nearest mapped entity it extends and, for one of
         a mapping file, the mapped superclasses in between ("|A|B|", nearest first); the same for
         each mapped superclass that stands as a table, of any syntax, without what it extends. -->
    <xsl:variable name="hierarchy-rtf">
        <xsl:for-each select="$mappings/*[self::d:entity or
                              (self::d:mapped-superclass and not(key('php-children', @name)) and (not(key('php-class', @name)) or (not(key('php-class', @name)/@abstract) and string(@table) != '')))]">
            <xsl:variable name="standing" select="boolean(self::d:mapped-superclass)"/>
            <xsl:variable name="ancestry">
                <xsl:if test="$standing or (not(@t:extends) and not(ancestor::import-source[1]/@format = 'doctrine2-annotations'))">
                    <xsl:call-template name="ancestry"><xsl:with-param name="fq" select="@name"/></xsl:call-template>
                </xsl:if>
            </xsl:variable>
            <h name="{@name}" supers="{concat('|', substring-before(concat($ancestry, 'E:'), 'E:'))}">
                <xsl:attribute name="extends">
                    <xsl:choose>
                        <xsl:when test="$standing"/>
                        <xsl:when test="@t:extends"><xsl:value-of select="@t:extends"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="substring-before(substring-after($ancestry, 'E:'), '|')"/></xsl:otherwise>
                    </xsl:choose>
                </xsl:attribute>
            </h>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="hierarchy" select="exsl:node-set($hierarchy-rtf)"/>

    <!-- The classes above a class in the PHP hierarchy up to the first mapped entity: the
         mapped superclasses' names, then the entity's after "E:", each name ended by "|". -->
    <xsl:template name="ancestry">
        <xsl:param name="fq"/>
        <xsl:param name="depth" select="0"/>
        <xsl:variable name="parent" select="string(key('php-class', $fq)[1]/@extends)"/>
        <xsl:if test="$parent != '' and $depth &lt; 32">
            <xsl:choose>
                <xsl:when test="key('entity-by-name', $parent)">E:<xsl:value-of select="$parent"/>|</xsl:when>
                <xsl:otherwise>
                    <xsl:if test="key('superclass-by-name', $parent)"><xsl:value-of select="$parent"/>|</xsl:if>
                    <xsl:call-template name="ancestry">
                        <xsl:with-param name="fq" select="$parent"/>
                        <xsl:with-param name="depth" select="$depth + 1"/>
                    </xsl:call-template>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:if>
    </xsl:template>

    <xsl:template name="namespace-of">
        <xsl:param name="name"/>
        <xsl:variable name="short" select="str:tokenize($name, '\')[last()]"/>
        <xsl:if test="contains($name, '\')">
            <xsl:value-of select="substring($name, 1, string-length($name) - string-length($short) - 1)"/>
        </xsl:if>
    </xsl:template>

    <!-- A class name of a mapping as Doctrine reads it: a name without a namespace is in the
         namespace of the class that names it. -->
    <xsl:template name="qualified">
        <xsl:param name="name"/>
        <xsl:param name="namespace"/>
        <xsl:choose>
            <xsl:when test="starts-with($name, '\')"><xsl:value-of select="substring($name, 2)"/></xsl:when>
            <xsl:when test="contains($name, '\') or $namespace = ''"><xsl:value-of select="$name"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="concat($namespace, '\', $name)"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The mapped entities at or below a class that implements an interface, each as "|name|":
         an entity counts, not the entities below it, and so does a mapped superclass that no
         class extends. -->
    <xsl:template name="entities-at-or-below">
        <xsl:param name="fq"/>
        <xsl:param name="depth" select="0"/>
        <xsl:choose>
            <xsl:when test="key('entity-by-name', $fq) or key('superclass-by-name', $fq)[not(key('php-children', @name)) and (not(key('php-class', @name)) or (not(key('php-class', @name)/@abstract) and string(@table) != ''))]">|<xsl:value-of select="$fq"/>|</xsl:when>
            <xsl:when test="$depth &lt; 32">
                <xsl:for-each select="key('php-children', $fq)">
                    <xsl:call-template name="entities-at-or-below">
                        <xsl:with-param name="fq" select="@name"/>
                        <xsl:with-param name="depth" select="$depth + 1"/>
                    </xsl:call-template>
                </xsl:for-each>
            </xsl:when>
        </xsl:choose>
    </xsl:template>

    <!-- The class an association's target names, fully qualified, as Doctrine maps it: an entity
         stays; an interface (or any class no mapping maps) becomes what resolve_target_entities
         names for it, else the one entity that implements it. -->
    <xsl:template name="target">
        <xsl:param name="relation" select="."/>
        <xsl:variable name="fq">
            <xsl:choose>
                <!-- A name with a backslash is the same in every namespace. -->
                <xsl:when test="contains($relation/@target-entity, '\')">
                    <xsl:call-template name="qualified">
                        <xsl:with-param name="name" select="$relation/@target-entity"/>
                        <xsl:with-param name="namespace" select="''"/>
                    </xsl:call-template>
                </xsl:when>
                <xsl:otherwise>
                    <xsl:variable name="namespace">
                        <xsl:call-template name="namespace-of"><xsl:with-param name="name" select="$relation/../@name"/></xsl:call-template>
                    </xsl:variable>
                    <xsl:call-template name="qualified">
                        <xsl:with-param name="name" select="$relation/@target-entity"/>
                        <xsl:with-param name="namespace" select="$namespace"/>
                    </xsl:call-template>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:choose>
            <xsl:when test="key('entity-by-name', $fq)"><xsl:value-of select="$fq"/></xsl:when>
            <xsl:otherwise>
                <xsl:variable name="configured" select="key('resolved-target', $fq)[1]/@class"/>
                <xsl:choose>
                    <xsl:when test="$configured">
                        <xsl:call-template name="qualified">
                            <xsl:with-param name="name" select="normalize-space($configured)"/>
                            <xsl:with-param name="namespace" select="''"/>
                        </xsl:call-template>
                    </xsl:when>
                    <xsl:otherwise>
                        <xsl:variable name="implementations">
                            <xsl:for-each select="key('implementing', $fq)/..">
                                <xsl:call-template name="entities-at-or-below">
                                    <xsl:with-param name="fq" select="@name"/>
                                </xsl:call-template>
                            </xsl:for-each>
                        </xsl:variable>
                        <xsl:variable name="first" select="substring-before(substring($implementations, 2), '|')"/>
                        <xsl:choose>
                            <xsl:when test="$first != '' and not(str:tokenize($implementations, '|')[. != $first])">
                                <xsl:value-of select="$first"/>
                            </xsl:when>
                            <xsl:otherwise><xsl:value-of select="$fq"/></xsl:otherwise>
                        </xsl:choose>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="/*">
        <xsl:variable name="count" select="count(node())"/>
        <xsl:copy>
            <xsl:apply-templates select="@*"/>
            <xsl:if test="$part = 0"><xsl:call-template name="notices"/></xsl:if>
            <xsl:apply-templates select="node()[position() &gt; floor($part * $count div $parts) and
                                                position() &lt;= floor(($part + 1) * $count div $parts)]"/>
        </xsl:copy>
    </xsl:template>

    <!-- One line for each interface that an association names and nothing resolves, for each
         mapped superclass left out that an association ends on, and for each mapped superclass
         that stands as a table only because its class is not read. -->
    <xsl:template name="notices">
        <!-- Steps of a name each, not a test of every child: a self:: test costs the XPath
             library a step of its own for each node it asks about. The members of a mapped
             superclass left out are drawn where a class extends it, else nowhere. -->
        <xsl:variable name="classes" select="$mappings/d:entity | $mappings/d:mapped-superclass[
            key('php-children', @name) or not(key('php-class', @name)) or
            (not(key('php-class', @name)/@abstract) and string(@table) != '')]"/>
        <xsl:variable name="unresolved-rtf">
            <xsl:for-each select="$classes/d:many-to-one | $classes/d:one-to-one | $classes/d:one-to-many |
                                  $classes/d:many-to-many">
                <xsl:if test="not(key('entity-by-name', @target-entity))">
                    <xsl:variable name="target"><xsl:call-template name="target"/></xsl:variable>
                    <xsl:variable name="short" select="str:tokenize($target, '\')[last()]"/>
                    <xsl:choose>
                        <xsl:when test="key('entity-by-name', $target)"/>
                        <xsl:when test="key('superclass-by-name', $target)[key('php-children', @name) or
                            (key('php-class', @name) and (key('php-class', @name)/@abstract or string(@table) = ''))]">
                            <u name="{$target}" superclass="true"/>
                        </xsl:when>
                        <xsl:when test="key('implementing', $target) or
                                  key('php-class', $target)/@kind = 'interface' or
                                  substring($short, string-length($short) - 8) = 'Interface'">
                            <u name="{$target}"/>
                        </xsl:when>
                    </xsl:choose>
                </xsl:if>
            </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="unresolved" select="exsl:node-set($unresolved-rtf)/u"/>
        <xsl:variable name="unread" select="$mappings/d:mapped-superclass[
            not(key('php-children', @name)) and not(key('php-class', @name))]"/>
        <xsl:variable name="strategy-notice">
            <xsl:if test="$strategies and $strategy = ''">
                <xsl:choose>
                    <xsl:when test="$strategies[@service != $strategy-service]">
                        <xsl:text>The configurations name several naming strategies (</xsl:text>
                        <xsl:for-each select="$strategies[not(@service = preceding-sibling::t:naming-strategy/@service)]">
                            <xsl:if test="position() > 1">, </xsl:if>
                            <xsl:value-of select="@service"/>
                        </xsl:for-each>
                        <xsl:text>)</xsl:text>
                    </xsl:when>
                    <xsl:when test="$strategy-service != 'doctrine.orm.naming_strategy.default'">
                        <xsl:value-of select="concat('Naming strategy [', $strategy-service, '] is the application', &quot;'s&quot;, ' own')"/>
                    </xsl:when>
                </xsl:choose>
            </xsl:if>
        </xsl:variable>
        <xsl:if test="$unresolved or $unread or $strategy-notice != ''">
            <t:notices>
                <xsl:attribute name="text">
                    <xsl:for-each select="$unresolved[not(@name = preceding-sibling::u/@name)]">
                        <xsl:if test="position() > 1"><xsl:text>&#10;</xsl:text></xsl:if>
                        <xsl:choose>
                            <xsl:when test="@superclass">
                                <xsl:value-of select="concat('Association target [', @name,
                                    '] is a mapped superclass, which Doctrine maps no table for:',
                                    ' it is drawn as an empty entity')"/>
                            </xsl:when>
                            <xsl:otherwise>
                                <xsl:value-of select="concat('Association target [', @name,
                                    '] is an interface that neither resolve_target_entities nor a single',
                                    ' implementing entity maps: it is drawn as an empty entity')"/>
                            </xsl:otherwise>
                        </xsl:choose>
                    </xsl:for-each>
                    <xsl:for-each select="$unread[not(@name = preceding::d:mapped-superclass[
                                          not(key('php-children', @name)) and not(key('php-class', @name))]/@name)]">
                        <xsl:if test="position() > 1 or $unresolved"><xsl:text>&#10;</xsl:text></xsl:if>
                        <xsl:value-of select="concat('Mapped superclass [', @name,
                            '] is drawn as a table: no class read extends it, and its PHP class,',
                            ' which would tell whether it is one, is not read')"/>
                    </xsl:for-each>
                    <xsl:if test="$strategy-notice != ''">
                        <xsl:if test="$unresolved or $unread"><xsl:text>&#10;</xsl:text></xsl:if>
                        <xsl:value-of select="concat($strategy-notice, ': the tables and columns',
                            ' that the mappings leave unnamed are named as Doctrine', &quot;'s&quot;,
                            ' default strategy names them')"/>
                    </xsl:if>
                </xsl:attribute>
            </t:notices>
        </xsl:if>
    </xsl:template>

    <!-- Mapped superclasses are no tables: the entities below hold their members. One that no
         class read extends stands as an entity when its class is concrete and names its table,
         or is not read. -->
    <xsl:template match="d:doctrine-mapping/d:mapped-superclass[key('php-children', @name) or
        (key('php-class', @name) and (key('php-class', @name)/@abstract or string(@table) = ''))]" priority="1"/>

    <xsl:template match="d:doctrine-mapping/d:entity | d:doctrine-mapping/d:mapped-superclass">
        <xsl:variable name="entity" select="."/>
        <xsl:variable name="name" select="@name"/>
        <xsl:variable name="record-rtf">
            <xsl:for-each select="$hierarchy"><xsl:copy-of select="key('hierarchy-by-name', $name)[1]"/></xsl:for-each>
        </xsl:variable>
        <xsl:variable name="record" select="exsl:node-set($record-rtf)/h"/>
        <!-- What the entities above map, "|a|b|": those properties are theirs. -->
        <xsl:variable name="above">
            <xsl:call-template name="mapped-above"><xsl:with-param name="fq" select="$record/@extends"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="keys" select="d:id[@association-key = 'true']/@name"/>
        <xsl:copy>
            <xsl:apply-templates select="@*[name() != 'inheritance-type']"/>
            <xsl:if test="@inheritance-type">
                <xsl:attribute name="inheritance-type"><xsl:value-of select="translate(@inheritance-type, $lower, $upper)"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="$strategy != '' and not(@table)">
                <xsl:attribute name="table">
                    <xsl:call-template name="underscore">
                        <xsl:with-param name="text" select="str:tokenize(@name, '\')[last()]"/>
                    </xsl:call-template>
                </xsl:attribute>
            </xsl:if>
            <xsl:if test="not(@t:extends) and string($record/@extends) != ''">
                <xsl:attribute name="t:extends"><xsl:value-of select="$record/@extends"/></xsl:attribute>
            </xsl:if>
            <xsl:apply-templates select="*" mode="other"/>
            <xsl:call-template name="discriminator-map"/>
            <!-- The entity's own members, each once and not one that an entity above maps. -->
            <xsl:variable name="members" select="d:id[not(@association-key = 'true')] | d:field | d:embedded |
                                                 d:many-to-one | d:one-to-one | d:one-to-many | d:many-to-many"/>
            <!-- Every member's property as "|a|", in order: a property found there once has no
                 member before it, which spares most members the walk over their siblings. -->
            <xsl:variable name="properties">
                <xsl:for-each select="$members">|<xsl:value-of select="@field | @name"/>|</xsl:for-each>
            </xsl:variable>
            <xsl:call-template name="own-members">
                        <xsl:with-param name="owner" select="$name"/>
                <xsl:with-param name="members" select="$members"/>
                <xsl:with-param name="properties" select="$properties"/>
                <xsl:with-param name="above" select="$above"/>
                <xsl:with-param name="keys" select="$keys"/>
            </xsl:call-template>
            <!-- Only an entity below mapped superclasses takes members from them. -->
            <xsl:if test="substring($record/@supers, 2) != ''">
                <xsl:variable name="taken">
                    <xsl:value-of select="$above"/>
                    <xsl:call-template name="own-members">
                        <xsl:with-param name="owner" select="$name"/>
                        <xsl:with-param name="members" select="$members"/>
                        <xsl:with-param name="properties" select="$properties"/>
                        <xsl:with-param name="above" select="$above"/>
                        <xsl:with-param name="names" select="true()"/>
                    </xsl:call-template>
                </xsl:variable>
                <xsl:call-template name="inherited">
                        <xsl:with-param name="owner" select="$name"/>
                    <xsl:with-param name="supers" select="substring($record/@supers, 2)"/>
                    <xsl:with-param name="taken" select="$taken"/>
                </xsl:call-template>
            </xsl:if>
        </xsl:copy>
    </xsl:template>

    <!-- An entity's child that is neither a member nor its discriminator map goes on as it is:
         told apart by the templates' names, which cost no XPath step for each child. -->
    <xsl:template match="d:id | d:field | d:embedded | d:many-to-one | d:one-to-one | d:one-to-many |
                         d:many-to-many | d:discriminator-map" mode="other"/>

    <xsl:template match="*" mode="other">
        <xsl:apply-templates select="."/>
    </xsl:template>

    <!-- The entity's own members, each once and not one that an entity above maps ("|a|b|" in
         $above); with names, each one's property as "|a|" in its place. -->
    <xsl:template name="own-members">
        <xsl:param name="owner"/>
        <xsl:param name="members"/>
        <xsl:param name="properties"/>
        <xsl:param name="above"/>
        <xsl:param name="keys"/>
        <xsl:param name="names" select="false()"/>
        <xsl:for-each select="$members">
            <xsl:variable name="property" select="string(@field | @name)"/>
            <xsl:variable name="marked" select="concat('|', $property, '|')"/>
            <xsl:if test="not(contains($above, $marked)) and
                          (not(contains(substring-after($properties, $marked), $marked)) or
                          not(preceding-sibling::*[string(@field | @name) = $property][
                              self::d:id[not(@association-key = 'true')] or self::d:field or self::d:embedded or self::d:many-to-one or
                              self::d:one-to-one or self::d:one-to-many or self::d:many-to-many]))">
                <xsl:choose>
                    <xsl:when test="$names">|<xsl:value-of select="@field | @name"/>|</xsl:when>
                    <xsl:otherwise>
                        <xsl:apply-templates select="." mode="member">
                            <xsl:with-param name="owner" select="$owner"/>
                            <xsl:with-param name="keys" select="$keys"/>
                        </xsl:apply-templates>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:if>
        </xsl:for-each>
    </xsl:template>

    <!-- The members of the mapped superclasses of the list ("A|B|"), each one that is not taken. -->
    <xsl:template name="inherited">
        <xsl:param name="owner"/>
        <xsl:param name="supers"/>
        <xsl:param name="taken"/>
        <xsl:if test="$supers != ''">
            <xsl:variable name="super" select="key('superclass-by-name', substring-before($supers, '|'))[1]"/>
            <xsl:variable name="members" select="$super/*[self::d:id or self::d:field or self::d:embedded or
                self::d:many-to-one or self::d:one-to-one or self::d:one-to-many or self::d:many-to-many]"/>
            <xsl:for-each select="$members">
                <xsl:variable name="property" select="string(@field | @name)"/>
                <xsl:if test="not(contains($taken, concat('|', $property, '|')))">
                    <xsl:apply-templates select="." mode="member">
                        <xsl:with-param name="owner" select="$owner"/>
                        <xsl:with-param name="keys" select="$super/d:id[@association-key = 'true']/@name"/>
                    </xsl:apply-templates>
                </xsl:if>
            </xsl:for-each>
            <xsl:call-template name="inherited">
                        <xsl:with-param name="owner" select="$owner"/>
                <xsl:with-param name="supers" select="substring-after($supers, '|')"/>
                <xsl:with-param name="taken">
                    <xsl:value-of select="$taken"/>
                    <xsl:for-each select="$members">|<xsl:value-of select="@field | @name"/>|</xsl:for-each>
                </xsl:with-param>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- The properties that an entity and the entities above it map, "|a|b|". -->
    <xsl:template name="mapped-above">
        <xsl:param name="fq"/>
        <xsl:param name="depth" select="0"/>
        <xsl:if test="$fq != '' and $depth &lt; 32">
            <xsl:variable name="entity" select="key('entity-by-name', $fq)[1]"/>
            <xsl:for-each select="$entity/*[self::d:id or self::d:field or self::d:embedded or
                self::d:many-to-one or self::d:one-to-one or self::d:one-to-many or self::d:many-to-many]">|<xsl:value-of select="@field | @name"/>|</xsl:for-each>
            <xsl:variable name="record-rtf">
                <xsl:for-each select="$hierarchy"><xsl:copy-of select="key('hierarchy-by-name', $fq)[1]"/></xsl:for-each>
            </xsl:variable>
            <xsl:variable name="record" select="exsl:node-set($record-rtf)/h"/>
            <xsl:for-each select="str:tokenize($record/@supers, '|')">
                <xsl:variable name="super" select="string(.)"/>
                <xsl:for-each select="$root">
                    <xsl:for-each select="key('superclass-by-name', $super)[1]/*[self::d:id or self::d:field or
                        self::d:embedded or self::d:many-to-one or self::d:one-to-one or self::d:one-to-many or
                        self::d:many-to-many]">|<xsl:value-of select="@field | @name"/>|</xsl:for-each>
                </xsl:for-each>
            </xsl:for-each>
            <xsl:call-template name="mapped-above">
                <xsl:with-param name="fq" select="string($record/@extends)"/>
                <xsl:with-param name="depth" select="$depth + 1"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- A member as the project stylesheet reads it: an association's target resolved, an
         association named by an association key marked as part of the primary key, a quoted
         column without its backticks. -->
    <xsl:template match="*" mode="member">
        <xsl:param name="owner"/>
        <xsl:param name="keys"/>
        <xsl:choose>
            <xsl:when test="contains(@column, '`')"><xsl:apply-templates select="."/></xsl:when>
            <xsl:when test="$strategy != '' and (self::d:field or self::d:id) and not(@column)">
                <xsl:copy>
                    <xsl:copy-of select="@*"/>
                    <xsl:attribute name="column">
                        <xsl:call-template name="underscore"><xsl:with-param name="text" select="@name"/></xsl:call-template>
                    </xsl:attribute>
                    <xsl:copy-of select="node()"/>
                </xsl:copy>
            </xsl:when>
            <xsl:when test="$strategy != '' and self::d:embedded and not(@column-prefix)">
                <xsl:copy>
                    <xsl:copy-of select="@*"/>
                    <xsl:attribute name="column-prefix">
                        <xsl:call-template name="underscore"><xsl:with-param name="text" select="@name"/></xsl:call-template>
                        <xsl:text>_</xsl:text>
                    </xsl:attribute>
                    <xsl:copy-of select="node()"/>
                </xsl:copy>
            </xsl:when>
            <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- An embeddable's columns are named as the members of an entity. -->
    <xsl:template match="d:doctrine-mapping/d:embeddable">
        <xsl:copy>
            <xsl:apply-templates select="@*"/>
            <xsl:for-each select="node()">
                <xsl:apply-templates select="." mode="member"/>
            </xsl:for-each>
        </xsl:copy>
    </xsl:template>

    <!-- A name as the underscore naming strategy makes it: "_" before each capital that follows
         a small letter (or a digit, number aware), then all in small letters. -->
    <xsl:template name="underscore">
        <xsl:param name="text"/>
        <xsl:param name="previous" select="''"/>
        <xsl:if test="$text != ''">
            <xsl:variable name="c" select="substring($text, 1, 1)"/>
            <xsl:if test="$previous != '' and contains($upper, $c) and contains($before-capital, $previous)">_</xsl:if>
            <xsl:value-of select="translate($c, $upper, $lower)"/>
            <xsl:call-template name="underscore">
                <xsl:with-param name="text" select="substring($text, 2)"/>
                <xsl:with-param name="previous" select="$c"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- With the naming strategy, the join columns of an owning relation as it names them where
         the mapping leaves them unnamed: "<property>_id" of a to-one relation; a many-to-many's
         join table "<class table>_<target table>" and its columns "<class table>_id" and
         "<target table>_id". -->
    <xsl:template match="*" mode="named-joins">
        <xsl:param name="owner"/>
        <xsl:param name="target"/>
        <xsl:variable name="field">
            <xsl:call-template name="underscore"><xsl:with-param name="text" select="@field"/></xsl:call-template>
        </xsl:variable>
        <xsl:choose>
            <xsl:when test="self::d:many-to-many">
                <xsl:variable name="own">
                    <xsl:call-template name="underscore"><xsl:with-param name="text" select="str:tokenize($owner, '\')[last()]"/></xsl:call-template>
                </xsl:variable>
                <xsl:variable name="other">
                    <xsl:call-template name="underscore"><xsl:with-param name="text" select="str:tokenize($target, '\')[last()]"/></xsl:call-template>
                </xsl:variable>
                <xsl:apply-templates select="node()[not(self::d:join-table)]"/>
                <d:join-table name="{concat($own, '_', $other)}">
                    <xsl:apply-templates select="d:join-table/@*"/>
                    <xsl:apply-templates select="d:join-table/node()"/>
                    <xsl:if test="not(d:join-table/d:join-columns)">
                        <d:join-columns><d:join-column name="{$own}_id" referenced-column-name="id"/></d:join-columns>
                    </xsl:if>
                    <xsl:if test="not(d:join-table/d:inverse-join-columns)">
                        <d:inverse-join-columns><d:join-column name="{$other}_id" referenced-column-name="id"/></d:inverse-join-columns>
                    </xsl:if>
                </d:join-table>
            </xsl:when>
            <xsl:when test="d:join-columns/d:join-column | d:join-column">
                <xsl:for-each select="node()">
                    <xsl:apply-templates select="." mode="named-join-column">
                        <xsl:with-param name="name" select="concat($field, '_id')"/>
                    </xsl:apply-templates>
                </xsl:for-each>
            </xsl:when>
            <xsl:otherwise>
                <xsl:apply-templates select="node()"/>
                <d:join-columns><d:join-column name="{$field}_id" referenced-column-name="id"/></d:join-columns>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="node()" mode="named-join-column">
        <xsl:param name="name"/>
        <xsl:copy>
            <xsl:apply-templates select="@*"/>
            <xsl:if test="self::d:join-column and not(@name)">
                <xsl:attribute name="name"><xsl:value-of select="$name"/></xsl:attribute>
            </xsl:if>
            <xsl:for-each select="node()">
                <xsl:apply-templates select="." mode="named-join-column">
                    <xsl:with-param name="name" select="$name"/>
                </xsl:apply-templates>
            </xsl:for-each>
        </xsl:copy>
    </xsl:template>

    <!-- A backtick only asks Doctrine to quote the name in SQL: the table or column is the name
         without it, as Doctrine strips it ("`key`" is the column key). -->
    <xsl:template match="@table[contains(., '`')] | @column[contains(., '`')] |
                         @referenced-column-name[contains(., '`')] | @columns[contains(., '`')] |
                         d:join-column/@name[contains(., '`')] | d:join-table/@name[contains(., '`')] |
                         d:discriminator-column/@name[contains(., '`')]">
        <xsl:attribute name="{name()}" namespace="{namespace-uri()}">
            <xsl:value-of select="translate(., '`', '')"/>
        </xsl:attribute>
    </xsl:template>

    <xsl:template match="d:many-to-one | d:one-to-one | d:one-to-many | d:many-to-many" mode="member">
        <xsl:param name="owner"/>
        <xsl:param name="keys"/>
        <xsl:variable name="target"><xsl:call-template name="target"/></xsl:variable>
        <!-- Only a many-to-many has a join table; most own theirs alone. -->
        <xsl:variable name="shared" select="key('owning-join-table', string(d:join-table/@name))"/>
        <xsl:variable name="mirrors-rtf">
            <xsl:if test="$shared[2] and not(@mapped-by)">
                <xsl:call-template name="mirrors">
                    <xsl:with-param name="relations" select="$shared/.."/>
                    <xsl:with-param name="target" select="$target"/>
                </xsl:call-template>
            </xsl:if>
        </xsl:variable>
        <xsl:variable name="mirrors" select="exsl:node-set($mirrors-rtf)/m"/>
        <xsl:copy>
            <xsl:copy-of select="@*"/>
            <xsl:attribute name="target-entity"><xsl:value-of select="$target"/></xsl:attribute>
            <xsl:if test="@field = $keys"><xsl:attribute name="id">true</xsl:attribute></xsl:if>
            <xsl:choose>
                <xsl:when test="$mirrors[1]/@self = 'false'">
                    <xsl:attribute name="mapped-by"><xsl:value-of select="$mirrors[1]/@field"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="$mirrors[2] and not(@inversed-by)">
                    <xsl:attribute name="inversed-by"><xsl:value-of select="$mirrors[2]/@field"/></xsl:attribute>
                </xsl:when>
            </xsl:choose>
            <xsl:choose>
                <xsl:when test="$strategy != '' and not(@mapped-by) and not(self::d:one-to-many) and
                                not($mirrors[1]/@self = 'false')">
                    <xsl:apply-templates select="." mode="named-joins">
                        <xsl:with-param name="owner" select="$owner"/>
                        <xsl:with-param name="target" select="$target"/>
                    </xsl:apply-templates>
                </xsl:when>
                <xsl:when test="descendant::*/@name[contains(., '`')] |
                                descendant::*/@referenced-column-name[contains(., '`')]">
                    <xsl:apply-templates select="node()"/>
                </xsl:when>
                <xsl:otherwise><xsl:copy-of select="node()"/></xsl:otherwise>
            </xsl:choose>
        </xsl:copy>
    </xsl:template>

    <!-- Of the relations that own the join table of the context's, in document order, the context
         itself and those that are its reverse (from its target to its class), as
         <m self="" field=""/>. -->
    <xsl:template name="mirrors">
        <xsl:param name="relations"/>
        <xsl:param name="target"/>
        <xsl:variable name="me" select="generate-id()"/>
        <xsl:variable name="class" select="string(../@name)"/>
        <xsl:for-each select="$relations">
            <xsl:variable name="self" select="generate-id() = $me"/>
            <xsl:variable name="other-target">
                <xsl:if test="not($self) and string(../@name) = $target"><xsl:call-template name="target"/></xsl:if>
            </xsl:variable>
            <xsl:if test="$self or $other-target = $class">
                <m self="{$self}" field="{@field}"/>
            </xsl:if>
        </xsl:for-each>
    </xsl:template>

    <!-- The root's discriminator map: its own, each class once, with the entities below that it
         leaves out; else Doctrine's default one. Other entities keep theirs as they are. -->
    <xsl:template name="discriminator-map">
        <xsl:variable name="type" select="translate(@inheritance-type, $lower, $upper)"/>
        <xsl:variable name="root-name" select="@name"/>
        <xsl:choose>
            <xsl:when test="$type = 'SINGLE_TABLE' or $type = 'JOINED'">
                <xsl:variable name="namespace">
                    <xsl:call-template name="namespace-of"><xsl:with-param name="name" select="@name"/></xsl:call-template>
                </xsl:variable>
                <xsl:variable name="given-rtf">
                    <xsl:for-each select="d:discriminator-map/d:discriminator-mapping">
                        <m value="{@value}">
                            <xsl:attribute name="class">
                                <xsl:call-template name="qualified">
                                    <xsl:with-param name="name" select="@class"/>
                                    <xsl:with-param name="namespace" select="$namespace"/>
                                </xsl:call-template>
                            </xsl:attribute>
                        </m>
                    </xsl:for-each>
                </xsl:variable>
                <xsl:variable name="given" select="exsl:node-set($given-rtf)/m"/>
                <xsl:variable name="below-rtf">
                    <xsl:call-template name="below"><xsl:with-param name="fq" select="@name"/></xsl:call-template>
                </xsl:variable>
                <xsl:variable name="below" select="exsl:node-set($below-rtf)/b"/>
                <d:discriminator-map>
                    <xsl:choose>
                        <xsl:when test="d:discriminator-map">
                            <xsl:for-each select="$given[not(@class = preceding-sibling::m/@class)]">
                                <d:discriminator-mapping value="{@value}" class="{@class}"/>
                            </xsl:for-each>
                            <xsl:for-each select="$below[not(@name = $given/@class)]">
                                <d:discriminator-mapping value="" class="{@name}"/>
                            </xsl:for-each>
                        </xsl:when>
                        <xsl:otherwise>
                            <d:discriminator-mapping class="{$root-name}"
                                value="{translate(str:tokenize($root-name, '\')[last()], $upper, $lower)}"/>
                            <xsl:for-each select="$below">
                                <d:discriminator-mapping class="{@name}"
                                    value="{translate(str:tokenize(@name, '\')[last()], $upper, $lower)}"/>
                            </xsl:for-each>
                        </xsl:otherwise>
                    </xsl:choose>
                </d:discriminator-map>
            </xsl:when>
            <xsl:otherwise><xsl:copy-of select="d:discriminator-map"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- Every entity below one, as <b name=""/>, nearer ones first. -->
    <xsl:template name="below">
        <xsl:param name="fq"/>
        <xsl:param name="depth" select="0"/>
        <xsl:if test="$depth &lt; 32">
            <xsl:for-each select="$hierarchy">
                <xsl:for-each select="key('hierarchy-by-parent', $fq)">
                    <b name="{@name}"/>
                    <xsl:call-template name="below">
                        <xsl:with-param name="fq" select="@name"/>
                        <xsl:with-param name="depth" select="$depth + 1"/>
                    </xsl:call-template>
                </xsl:for-each>
            </xsl:for-each>
        </xsl:if>
    </xsl:template>

    <xsl:template match="node()|@*">
        <xsl:copy>
            <!-- Attributes, then children: the same order as "node()|@*", without sorting
                 the union at every node. -->
            <xsl:apply-templates select="@*"/>
            <xsl:apply-templates/>
        </xsl:copy>
    </xsl:template>
</xsl:stylesheet>
