<?xml version="1.0" encoding="UTF-8"?>
<!--
    Doctrine 2 doc-block annotations, read from the merged syntax trees of the PHP classes (each
    reduced by doctrine2-annotations-source.xsl and wrapped by import-source.xsl), in Doctrine
    2's XML mapping vocabulary: one doctrine-mapping for each source file, in a copy of its
    import-source wrapper, with the entities, mapped superclasses and embeddables it declares.
    Class names are resolved as PHP resolves them. The class hierarchy is known here: a mapped
    superclass is written into every entity that extends it, and each entity records the nearest
    mapped entity it extends (t:extends). A mapped superclass is written with its own members:
    doctrine2-mapping-resolve.xsl keeps the one that no class extends as a table.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                xmlns:t="urn:doctrine2-import:source"
                xmlns:str="http://exslt.org/strings"
                extension-element-prefixes="str"
                exclude-result-prefixes="str">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:variable name="ns" select="'Doctrine\ORM\Mapping\'"/>
    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
    <!-- The full names of the mapping's annotations, made once. -->
    <xsl:variable name="ns-Column" select="concat($ns, 'Column')"/>
    <xsl:variable name="ns-DiscriminatorColumn" select="concat($ns, 'DiscriminatorColumn')"/>
    <xsl:variable name="ns-DiscriminatorMap" select="concat($ns, 'DiscriminatorMap')"/>
    <xsl:variable name="ns-Embeddable" select="concat($ns, 'Embeddable')"/>
    <xsl:variable name="ns-Embedded" select="concat($ns, 'Embedded')"/>
    <xsl:variable name="ns-Entity" select="concat($ns, 'Entity')"/>
    <xsl:variable name="ns-GeneratedValue" select="concat($ns, 'GeneratedValue')"/>
    <xsl:variable name="ns-Id" select="concat($ns, 'Id')"/>
    <xsl:variable name="ns-InheritanceType" select="concat($ns, 'InheritanceType')"/>
    <xsl:variable name="ns-JoinColumn" select="concat($ns, 'JoinColumn')"/>
    <xsl:variable name="ns-JoinColumns" select="concat($ns, 'JoinColumns')"/>
    <xsl:variable name="ns-JoinTable" select="concat($ns, 'JoinTable')"/>
    <xsl:variable name="ns-ManyToMany" select="concat($ns, 'ManyToMany')"/>
    <xsl:variable name="ns-ManyToOne" select="concat($ns, 'ManyToOne')"/>
    <xsl:variable name="ns-MappedSuperclass" select="concat($ns, 'MappedSuperclass')"/>
    <xsl:variable name="ns-OneToMany" select="concat($ns, 'OneToMany')"/>
    <xsl:variable name="ns-OneToOne" select="concat($ns, 'OneToOne')"/>
    <xsl:variable name="ns-Table" select="concat($ns, 'Table')"/>

    <xsl:key name="class" match="class" use="@full-name"/>

    <!-- The share of the sources that this run writes: part 0 to parts - 1, in source order, so
         that runs side by side write the parts of one result. Every part reads every source. -->
    <xsl:param name="part" select="0"/>
    <xsl:param name="parts" select="1"/>
    <!-- The sources are the merged document's children: a walk down every syntax tree to find
         them would cost each part a pass over the whole input. -->
    <xsl:variable name="source-count" select="count(/*/import-source)"/>
    <xsl:variable name="first-source" select="floor($part * $source-count div $parts) + 1"/>
    <xsl:variable name="last-source" select="floor(($part + 1) * $source-count div $parts)"/>
    <xsl:variable name="sources" select="/*/import-source[
        position() &gt;= $first-source and position() &lt;= $last-source]"/>

    <xsl:template match="/">
        <doctrine-mappings>
            <xsl:for-each select="$sources[ast]">
                <xsl:variable name="classes" select="ast/descendant::class[annotations/annotation[
                    @full-name = $ns-Entity or @full-name = $ns-Embeddable or
                    @full-name = $ns-MappedSuperclass]]"/>
                <xsl:if test="$classes">
                    <import-source xmlns="" path="{@path}" import-path="{@import-path}"
                                   module="{@module}" format="doctrine2-annotations">
                        <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
                            <xsl:apply-templates select="$classes"/>
                        </doctrine-mapping>
                    </import-source>
                </xsl:if>
            </xsl:for-each>
            <!-- Every class, trait and interface read, with what it extends and implements: the
                 class hierarchy of the classes that mapping files map, and the entities that
                 implement an interface that an association names. -->
            <t:classes>
                <xsl:for-each select="$sources/ast/descendant::class">
                    <t:class name="{@full-name}" kind="{@type}">
                        <xsl:if test="@member-access-modifier">
                            <xsl:attribute name="abstract">true</xsl:attribute>
                        </xsl:if>
                        <xsl:if test="@extends">
                            <xsl:attribute name="extends">
                                <xsl:call-template name="resolve">
                                    <xsl:with-param name="name" select="@extends"/>
                                </xsl:call-template>
                            </xsl:attribute>
                        </xsl:if>
                        <xsl:variable name="class" select="."/>
                        <xsl:for-each select="str:tokenize(@implements, ',')">
                            <xsl:variable name="implemented" select="normalize-space(.)"/>
                            <xsl:for-each select="$class">
                                <t:implements>
                                    <xsl:attribute name="name">
                                        <xsl:call-template name="resolve">
                                            <xsl:with-param name="name" select="$implemented"/>
                                        </xsl:call-template>
                                    </xsl:attribute>
                                </t:implements>
                            </xsl:for-each>
                        </xsl:for-each>
                    </t:class>
                </xsl:for-each>
            </t:classes>
            <!-- The resolve_target_entities of a PHP configuration ("doctrine.php"): the
                 extension's array, or the calls of the configuration builder. Only the contents
                 that may hold them are kept, so asking for one first spares the string tests on
                 every other node. -->
            <xsl:for-each select="$sources/ast/descendant::*[@content][
                contains(@content, 'resolve_target_entities') or contains(@content, 'resolveTargetEntity')]">
                <xsl:call-template name="resolved-targets">
                    <xsl:with-param name="pairs" select="substring-before(substring-after(substring-after(
                        @content, 'resolve_target_entities'), '['), ']')"/>
                </xsl:call-template>
                <xsl:call-template name="target-entity-calls">
                    <xsl:with-param name="text" select="@content"/>
                </xsl:call-template>
            </xsl:for-each>
            <!-- The naming strategy of a PHP configuration: "'naming_strategy' => 'service'". -->
            <xsl:for-each select="$sources/ast/descendant::*[@content][
                contains(@content, &quot;'naming_strategy'&quot;) or contains(@content, '&quot;naming_strategy&quot;')]">
                <xsl:variable name="value" select="normalize-space(substring-after(substring-after(
                    @content, 'naming_strategy'), '=&gt;'))"/>
                <xsl:variable name="quote" select="substring($value, 1, 1)"/>
                <xsl:if test="$quote = &quot;'&quot; or $quote = '&quot;'">
                    <t:naming-strategy service="{substring-before(substring($value, 2), $quote)}"/>
                </xsl:if>
            </xsl:for-each>
        </doctrine-mappings>
    </xsl:template>

    <!-- A class name of PHP code: a class constant, or a string that names the class fully. -->
    <xsl:template name="php-class-name">
        <xsl:param name="text"/>
        <xsl:variable name="name" select="normalize-space(translate($text, concat('&quot;', &quot;'&quot;), '  '))"/>
        <xsl:choose>
            <xsl:when test="substring($name, string-length($name) - 6) = '::class'">
                <xsl:call-template name="resolve"><xsl:with-param name="name" select="$name"/></xsl:call-template>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="substring($name, 1 + starts-with($name, '\'))"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- One t:resolve for each "Interface => Class" pair of the list, separated by commas. -->
    <xsl:template name="resolved-targets">
        <xsl:param name="pairs"/>
        <xsl:variable name="pair" select="substring-before(concat($pairs, ','), ',')"/>
        <xsl:if test="contains($pair, '=>')">
            <xsl:call-template name="resolved-target">
                <xsl:with-param name="interface" select="substring-before($pair, '=>')"/>
                <xsl:with-param name="class" select="substring-after($pair, '=>')"/>
            </xsl:call-template>
        </xsl:if>
        <xsl:if test="contains($pairs, ',')">
            <xsl:call-template name="resolved-targets">
                <xsl:with-param name="pairs" select="substring-after($pairs, ',')"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <!-- "->resolveTargetEntity(Interface::class, Class::class)", each call of the text. -->
    <xsl:template name="target-entity-calls">
        <xsl:param name="text"/>
        <xsl:if test="contains($text, 'resolveTargetEntity(')">
            <xsl:variable name="rest" select="substring-after($text, 'resolveTargetEntity(')"/>
            <xsl:variable name="arguments" select="substring-before($rest, ')')"/>
            <xsl:call-template name="resolved-target">
                <xsl:with-param name="interface" select="substring-before($arguments, ',')"/>
                <xsl:with-param name="class" select="substring-after($arguments, ',')"/>
            </xsl:call-template>
            <xsl:call-template name="target-entity-calls">
                <xsl:with-param name="text" select="$rest"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <xsl:template name="resolved-target">
        <xsl:param name="interface"/>
        <xsl:param name="class"/>
        <t:resolve>
            <xsl:attribute name="interface">
                <xsl:call-template name="php-class-name"><xsl:with-param name="text" select="$interface"/></xsl:call-template>
            </xsl:attribute>
            <xsl:attribute name="class">
                <xsl:call-template name="php-class-name"><xsl:with-param name="text" select="$class"/></xsl:call-template>
            </xsl:attribute>
        </t:resolve>
    </xsl:template>

    <!-- The value of one key of an annotation. -->
    <xsl:template name="value">
        <xsl:param name="annotation"/>
        <xsl:param name="key"/>
        <xsl:value-of select="$annotation/annotation-key-value[@name = $key]/annotation-value/@value"/>
    </xsl:template>

    <!-- A class name of an annotation in the file of the context node: a leading "\" is
         absolute, a first segment that the file imports is the import, a bare name is in the
         file's namespace; any other qualified name is fully qualified, as Doctrine reads the
         names of its annotations. A class constant ("Target::class") is the class that PHP
         names so: "self" and "static" are the class itself, "namespace\X" is in the file's
         namespace, and every other name resolves as above. -->
    <xsl:template name="resolve">
        <xsl:param name="name"/>
        <xsl:variable name="constant" select="substring($name, string-length($name) - 6) = '::class'"/>
        <xsl:variable name="bare" select="normalize-space(substring($name, 1, string-length($name) - 7 * $constant))"/>
        <xsl:variable name="ast" select="ancestor-or-self::ast[1]"/>
        <xsl:variable name="first" select="substring-before(concat($bare, '\'), '\')"/>
        <xsl:variable name="alias" select="$ast//namespace-alias[@alias = $first][1]"/>
        <xsl:variable name="current" select="$ast//namespace-current[1]/@namespace"/>
        <xsl:choose>
            <xsl:when test="$bare = ''"/>
            <xsl:when test="$constant and ($bare = 'self' or $bare = 'static')">
                <xsl:value-of select="ancestor-or-self::class[1]/@full-name"/>
            </xsl:when>
            <xsl:when test="starts-with($bare, '\')"><xsl:value-of select="substring($bare, 2)"/></xsl:when>
            <xsl:when test="$constant and starts-with($bare, 'namespace\')">
                <xsl:value-of select="concat($current, substring($bare, 10 + (string($current) = '')))"/>
            </xsl:when>
            <xsl:when test="$alias and contains($bare, '\')">
                <xsl:value-of select="concat($alias/@namespace, '\', substring-after($bare, '\'))"/>
            </xsl:when>
            <xsl:when test="$alias"><xsl:value-of select="$alias/@namespace"/></xsl:when>
            <xsl:when test="string($current) != '' and (not(contains($bare, '\')) or $constant)">
                <xsl:value-of select="concat($current, '\', $bare)"/>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="$bare"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The fully qualified name of the class this class extends, or nothing. -->
    <xsl:template name="parent-name">
        <xsl:if test="@extends">
            <xsl:call-template name="resolve">
                <xsl:with-param name="name" select="@extends"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <xsl:template match="class">
        <xsl:variable name="annotations" select="annotations/annotation"/>
        <xsl:variable name="table" select="$annotations[@full-name = $ns-Table]"/>
        <xsl:choose>
            <xsl:when test="$annotations[@full-name = $ns-Embeddable]">
                <embeddable name="{@full-name}">
                    <xsl:apply-templates select="." mode="members"/>
                </embeddable>
            </xsl:when>
            <xsl:when test="not($annotations[@full-name = $ns-Entity])">
                <mapped-superclass name="{@full-name}">
                    <xsl:if test="$table/annotation-key-value[@name = 'name']">
                        <xsl:attribute name="table">
                            <xsl:value-of select="$table/annotation-key-value[@name = 'name']/annotation-value/@value"/>
                        </xsl:attribute>
                    </xsl:if>
                    <xsl:apply-templates select="." mode="members"/>
                </mapped-superclass>
            </xsl:when>
            <xsl:otherwise>
                <entity name="{@full-name}">
                    <xsl:variable name="table-name">
                        <xsl:call-template name="value">
                            <xsl:with-param name="annotation" select="$table"/>
                            <xsl:with-param name="key" select="'name'"/>
                        </xsl:call-template>
                    </xsl:variable>
                    <xsl:if test="$table-name != ''">
                        <xsl:attribute name="table"><xsl:value-of select="$table-name"/></xsl:attribute>
                    </xsl:if>
                    <xsl:variable name="repository">
                        <xsl:call-template name="value">
                            <xsl:with-param name="annotation" select="$annotations[@full-name = $ns-Entity]"/>
                            <xsl:with-param name="key" select="'repositoryClass'"/>
                        </xsl:call-template>
                    </xsl:variable>
                    <xsl:if test="$repository != ''">
                        <xsl:attribute name="repository-class"><xsl:value-of select="$repository"/></xsl:attribute>
                    </xsl:if>
                    <xsl:variable name="inheritance"
                                  select="$annotations[@full-name = $ns-InheritanceType]/annotation-value/@value"/>
                    <xsl:if test="$inheritance">
                        <xsl:attribute name="inheritance-type"><xsl:value-of select="$inheritance"/></xsl:attribute>
                    </xsl:if>
                    <xsl:variable name="mapped-parent">
                        <xsl:apply-templates select="." mode="mapped-parent"/>
                    </xsl:variable>
                    <xsl:if test="$mapped-parent != ''">
                        <xsl:attribute name="t:extends"><xsl:value-of select="$mapped-parent"/></xsl:attribute>
                    </xsl:if>
                    <xsl:apply-templates select="$table/annotation-key-value[@name = 'options']" mode="options"/>
                    <xsl:apply-templates select="$table" mode="indexes"/>
                    <xsl:apply-templates select="$annotations[@full-name = $ns-DiscriminatorColumn]"
                                         mode="discriminator-column"/>
                    <xsl:apply-templates select="$annotations[@full-name = $ns-DiscriminatorMap]"
                                         mode="discriminator-map"/>
                    <xsl:apply-templates select="." mode="members"/>
                    <xsl:apply-templates select="." mode="inherited"/>
                </entity>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The members of the mapped superclasses above the class, up to the first entity. -->
    <xsl:template match="class" mode="inherited">
        <xsl:variable name="parent-name">
            <xsl:call-template name="parent-name"/>
        </xsl:variable>
        <xsl:variable name="parent" select="key('class', $parent-name)[1]"/>
        <xsl:if test="$parent/annotations/annotation[@full-name = $ns-MappedSuperclass]">
            <xsl:apply-templates select="$parent" mode="members"/>
            <xsl:apply-templates select="$parent" mode="inherited"/>
        </xsl:if>
    </xsl:template>

    <!-- The nearest class above that is an entity, past mapped superclasses; else nothing. -->
    <xsl:template match="class" mode="mapped-parent">
        <xsl:variable name="parent-name">
            <xsl:call-template name="parent-name"/>
        </xsl:variable>
        <xsl:variable name="parent" select="key('class', $parent-name)[1]"/>
        <xsl:choose>
            <xsl:when test="$parent/annotations/annotation[@full-name = $ns-Entity]">
                <xsl:value-of select="$parent/@full-name"/>
            </xsl:when>
            <xsl:when test="$parent/annotations/annotation[@full-name = $ns-MappedSuperclass]">
                <xsl:apply-templates select="$parent" mode="mapped-parent"/>
            </xsl:when>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="annotation-key-value" mode="options">
        <options>
            <xsl:for-each select="annotation-array/annotation-key-value">
                <option name="{@name}"><xsl:value-of select="annotation-value/@value"/></option>
            </xsl:for-each>
        </options>
    </xsl:template>

    <xsl:template match="annotation" mode="indexes">
        <xsl:variable name="indexes" select="annotation-key-value[@name = 'indexes']/annotation-array/annotation"/>
        <xsl:variable name="uniques" select="annotation-key-value[@name = 'uniqueConstraints']/annotation-array/annotation"/>
        <xsl:if test="$indexes">
            <indexes>
                <xsl:for-each select="$indexes">
                    <index>
                        <xsl:apply-templates select="." mode="index"/>
                    </index>
                </xsl:for-each>
            </indexes>
        </xsl:if>
        <xsl:if test="$uniques">
            <unique-constraints>
                <xsl:for-each select="$uniques">
                    <unique-constraint>
                        <xsl:apply-templates select="." mode="index"/>
                    </unique-constraint>
                </xsl:for-each>
            </unique-constraints>
        </xsl:if>
    </xsl:template>

    <xsl:template match="annotation" mode="index">
        <xsl:if test="annotation-key-value[@name = 'name']">
            <xsl:attribute name="name">
                <xsl:value-of select="annotation-key-value[@name = 'name']/annotation-value/@value"/>
            </xsl:attribute>
        </xsl:if>
        <xsl:attribute name="columns">
            <xsl:for-each select="annotation-key-value[@name = 'columns']//annotation-value">
                <xsl:if test="position() > 1">,</xsl:if>
                <xsl:value-of select="@value"/>
            </xsl:for-each>
        </xsl:attribute>
    </xsl:template>

    <xsl:template match="annotation" mode="discriminator-column">
        <discriminator-column>
            <xsl:apply-templates select="annotation-key-value[@name = 'name' or @name = 'type' or @name = 'length']"
                                 mode="attribute"/>
        </discriminator-column>
    </xsl:template>

    <xsl:template match="annotation" mode="discriminator-map">
        <discriminator-map>
            <xsl:for-each select=".//annotation-array/annotation-key-value">
                <discriminator-mapping value="{@name}">
                    <xsl:attribute name="class">
                        <xsl:call-template name="resolve">
                            <xsl:with-param name="name" select="annotation-value/@value"/>
                        </xsl:call-template>
                    </xsl:attribute>
                </discriminator-mapping>
            </xsl:for-each>
        </discriminator-map>
    </xsl:template>

    <!-- A key-value pair as an attribute of the mapping vocabulary (camel case to dashes). The
         name is chosen with the attribute, not through a fragment: every column passes here. -->
    <xsl:template match="annotation-key-value" mode="attribute">
        <xsl:if test="annotation-value">
            <xsl:variable name="value" select="string(annotation-value/@value)"/>
            <xsl:choose>
                <!-- Only camel-case keys are renamed, and most keys are none. -->
                <xsl:when test="translate(@name, $upper, '') = @name">
                    <xsl:attribute name="{@name}"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'referencedColumnName'">
                    <xsl:attribute name="referenced-column-name"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'onDelete'">
                    <xsl:attribute name="on-delete"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'columnDefinition'">
                    <xsl:attribute name="column-definition"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'inversedBy'">
                    <xsl:attribute name="inversed-by"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'mappedBy'">
                    <xsl:attribute name="mapped-by"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'orphanRemoval'">
                    <xsl:attribute name="orphan-removal"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'columnPrefix'">
                    <xsl:attribute name="column-prefix"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:when test="@name = 'indexBy'">
                    <xsl:attribute name="index-by"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:when>
                <xsl:otherwise>
                    <xsl:attribute name="{@name}"><xsl:value-of select="$value"/></xsl:attribute>
                </xsl:otherwise>
            </xsl:choose>
        </xsl:if>
    </xsl:template>

    <!-- The mapped properties of one class, in source order, then those of the traits it uses,
         each trait named as PHP names it in the file that uses it and read wherever it lies
         (traits that use traits included). Rules that rename a trait's methods ("insteadof",
         "as") change no mapping. A property mapped twice is kept once by
         doctrine2-mapping-resolve.xsl, the first one first. -->
    <xsl:template match="class" mode="members">
        <xsl:param name="depth" select="0"/>
        <xsl:apply-templates select="variable[annotations/annotation[starts-with(@full-name, $ns)]]"/>
        <xsl:if test="$depth &lt; 16">
            <xsl:for-each select="traits">
                <xsl:variable name="use" select="."/>
                <xsl:for-each select="str:tokenize(@name, ',')">
                    <xsl:variable name="trait" select="normalize-space(.)"/>
                    <xsl:for-each select="$use">
                        <xsl:variable name="fq">
                            <xsl:call-template name="resolve">
                                <xsl:with-param name="name" select="$trait"/>
                            </xsl:call-template>
                        </xsl:variable>
                        <xsl:apply-templates select="key('class', $fq)[1]" mode="members">
                            <xsl:with-param name="depth" select="$depth + 1"/>
                        </xsl:apply-templates>
                    </xsl:for-each>
                </xsl:for-each>
            </xsl:for-each>
        </xsl:if>
    </xsl:template>

    <xsl:template match="variable">
        <xsl:variable name="annotations" select="annotations/annotation"/>
        <xsl:variable name="column" select="$annotations[@full-name = $ns-Column]"/>
        <!-- The four relations' names hold "To", which most annotations fail at once. -->
        <xsl:variable name="relation" select="$annotations[contains(@full-name, 'To')][
            @full-name = $ns-ManyToOne or @full-name = $ns-OneToOne or
            @full-name = $ns-OneToMany or @full-name = $ns-ManyToMany][1]"/>
        <xsl:variable name="embedded" select="$annotations[@full-name = $ns-Embedded]"/>
        <xsl:variable name="is-id" select="boolean($annotations[@full-name = $ns-Id])"/>
        <!-- Doctrine reads a column first, then a relation, then an embedded object: a property
             that carries more than one of them is the first. -->
        <xsl:choose>
            <xsl:when test="$column and $is-id">
                <id name="{@name}">
                    <xsl:apply-templates select="." mode="column">
                        <xsl:with-param name="column" select="$column"/>
                    </xsl:apply-templates>
                    <xsl:variable name="generated" select="$annotations[@full-name = $ns-GeneratedValue]"/>
                    <xsl:if test="$generated">
                        <generator>
                            <xsl:attribute name="strategy">
                                <xsl:choose>
                                    <xsl:when test="$generated/annotation-key-value[@name = 'strategy']">
                                        <xsl:value-of select="$generated/annotation-key-value[@name = 'strategy']/annotation-value/@value"/>
                                    </xsl:when>
                                    <xsl:when test="$generated/annotation-value">
                                        <xsl:value-of select="$generated/annotation-value/@value"/>
                                    </xsl:when>
                                    <xsl:otherwise>AUTO</xsl:otherwise>
                                </xsl:choose>
                            </xsl:attribute>
                        </generator>
                    </xsl:if>
                </id>
            </xsl:when>
            <xsl:when test="$column">
                <field name="{@name}">
                    <xsl:apply-templates select="." mode="column">
                        <xsl:with-param name="column" select="$column"/>
                    </xsl:apply-templates>
                </field>
            </xsl:when>
            <xsl:when test="$relation">
                <xsl:apply-templates select="$relation" mode="relation">
                    <xsl:with-param name="variable" select="."/>
                    <xsl:with-param name="is-id" select="$is-id"/>
                </xsl:apply-templates>
            </xsl:when>
            <xsl:when test="$embedded">
                <embedded name="{@name}">
                    <xsl:attribute name="class">
                        <xsl:call-template name="resolve">
                            <xsl:with-param name="name" select="$embedded/annotation-key-value[@name = 'class']/annotation-value/@value"/>
                        </xsl:call-template>
                    </xsl:attribute>
                    <xsl:apply-templates select="$embedded/annotation-key-value[@name = 'columnPrefix']" mode="attribute"/>
                </embedded>
            </xsl:when>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="variable" mode="column">
        <xsl:param name="column"/>
        <xsl:if test="$column/annotation-key-value[@name = 'name']">
            <xsl:attribute name="column">
                <xsl:value-of select="$column/annotation-key-value[@name = 'name']/annotation-value/@value"/>
            </xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="$column/annotation-key-value[@name != 'name' and @name != 'options']"
                             mode="attribute"/>
        <xsl:apply-templates select="$column/annotation-key-value[@name = 'options']" mode="options"/>
    </xsl:template>

    <xsl:template match="annotation" mode="relation">
        <xsl:param name="variable"/>
        <xsl:param name="is-id"/>
        <xsl:variable name="kind" select="substring-after(@full-name, $ns)"/>
        <xsl:variable name="element">
            <xsl:choose>
                <xsl:when test="$kind = 'ManyToOne'">many-to-one</xsl:when>
                <xsl:when test="$kind = 'OneToOne'">one-to-one</xsl:when>
                <xsl:when test="$kind = 'OneToMany'">one-to-many</xsl:when>
                <xsl:otherwise>many-to-many</xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:variable name="annotations" select="$variable/annotations/annotation"/>
        <xsl:element name="{$element}">
            <xsl:attribute name="field"><xsl:value-of select="$variable/@name"/></xsl:attribute>
            <xsl:attribute name="target-entity">
                <xsl:call-template name="resolve">
                    <xsl:with-param name="name" select="annotation-key-value[@name = 'targetEntity']/annotation-value/@value"/>
                </xsl:call-template>
            </xsl:attribute>
            <xsl:if test="$is-id"><xsl:attribute name="id">true</xsl:attribute></xsl:if>
            <xsl:apply-templates select="annotation-key-value[@name = 'inversedBy' or @name = 'mappedBy']"
                                 mode="attribute"/>
            <xsl:variable name="single" select="$annotations[@full-name = $ns-JoinColumn]"/>
            <xsl:variable name="several" select="$annotations[@full-name = $ns-JoinColumns]//annotation[@full-name = $ns-JoinColumn]"/>
            <xsl:if test="$single | $several">
                <join-columns>
                    <xsl:apply-templates select="$single | $several" mode="join-column"/>
                </join-columns>
            </xsl:if>
            <xsl:apply-templates select="$annotations[@full-name = $ns-JoinTable]" mode="join-table"/>
        </xsl:element>
    </xsl:template>

    <xsl:template match="annotation" mode="join-column">
        <join-column>
            <xsl:apply-templates select="annotation-key-value" mode="attribute"/>
        </join-column>
    </xsl:template>

    <xsl:template match="annotation" mode="join-table">
        <join-table>
            <xsl:apply-templates select="annotation-key-value[@name = 'name']" mode="attribute"/>
            <xsl:variable name="join" select="annotation-key-value[@name = 'joinColumns']//annotation"/>
            <xsl:variable name="inverse" select="annotation-key-value[@name = 'inverseJoinColumns']//annotation"/>
            <xsl:if test="$join">
                <join-columns><xsl:apply-templates select="$join" mode="join-column"/></join-columns>
            </xsl:if>
            <xsl:if test="$inverse">
                <inverse-join-columns><xsl:apply-templates select="$inverse" mode="join-column"/></inverse-join-columns>
            </xsl:if>
        </join-table>
    </xsl:template>

</xsl:stylesheet>
