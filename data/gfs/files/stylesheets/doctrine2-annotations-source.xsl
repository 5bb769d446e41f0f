<?xml version="1.0" encoding="UTF-8"?>
<!--
    The syntax tree of one PHP file, reduced to what doctrine2-annotations-to-mapping.xsl reads:
    the layout text and the attributes it never reads are dropped, and a fully qualified annotation ("@\Doctrine\ORM\Mapping\Entity")
    gets the full name of the same annotation imported or unprefixed. PHP finds classes whatever
    their case, and so does Doctrine's annotation reader: a mapping annotation written in another
    case ("@ORM\column", "@manyToOne") gets the full name of its declared spelling.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
    <xsl:output method="xml" encoding="UTF-8" indent="no"/>

    <xsl:variable name="ns" select="'Doctrine\ORM\Mapping\'"/>
    <xsl:variable name="ns-lower" select="'doctrine\orm\mapping\'"/>
    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
    <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
    <!-- The mapping's annotations, each in lower case and as declared. -->
    <xsl:variable name="spellings" select="concat(
        '|entity=Entity|mappedsuperclass=MappedSuperclass|embeddable=Embeddable|embedded=Embedded',
        '|table=Table|index=Index|uniqueconstraint=UniqueConstraint|column=Column|id=Id',
        '|generatedvalue=GeneratedValue|sequencegenerator=SequenceGenerator|version=Version',
        '|manytoone=ManyToOne|onetoone=OneToOne|onetomany=OneToMany|manytomany=ManyToMany',
        '|joincolumn=JoinColumn|joincolumns=JoinColumns|jointable=JoinTable',
        '|inheritancetype=InheritanceType|discriminatorcolumn=DiscriminatorColumn',
        '|discriminatormap=DiscriminatorMap|orderby=OrderBy|haslifecyclecallbacks=HasLifecycleCallbacks',
        '|cache=Cache|')"/>

    <!-- With "wrap" given, the reduced tree comes out wrapped as import-source.xsl wraps a
         source: one pass over the file instead of two. -->
    <xsl:param name="wrap" select="''"/>
    <xsl:param name="source-path" select="''"/>
    <xsl:param name="import-path" select="''"/>
    <xsl:param name="module" select="''"/>

    <xsl:template match="/">
        <xsl:choose>
            <xsl:when test="$wrap != ''">
                <import-source root="{local-name(*)}" root-namespace="{namespace-uri(*)}"
                               path="{$source-path}" import-path="{$import-path}" module="{$module}">
                    <xsl:apply-templates select="*"/>
                </import-source>
            </xsl:when>
            <xsl:otherwise>
                <xsl:apply-templates/>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <xsl:template match="new-line|indent|white-space|system-mark|annotations-orignal-location"/>

    <!-- Only what the mapping stylesheet reads is kept: the merged classes of an application are
         parsed, written and read again as a whole, and most of a tree's text is source code
         (contents, brackets, modifiers) that no mapping needs. A content is kept where it can
         hold resolve_target_entities. -->
    <xsl:template match="@*" priority="-0.25"/>
    <xsl:template match="@name|@full-name|@value|@extends|@implements|@type|@namespace|@alias">
        <xsl:copy/>
    </xsl:template>
    <xsl:template match="@content[contains(., 'resolve_target_entities') or contains(., 'resolveTargetEntity') or
                                  contains(., 'naming_strategy')]">
        <xsl:copy/>
    </xsl:template>
    <!-- An abstract class is no table, whatever maps it. -->
    <xsl:template match="class/@member-access-modifier[contains(., 'abstract')]">
        <xsl:copy/>
    </xsl:template>

    <xsl:template match="annotation/@full-name">
        <xsl:choose>
            <!-- Already the full name of a declared spelling, as nearly every one is: it stays,
                 without the variables and the case folding below. With no "|" in the name,
                 "=name|" is found in $spellings only as an entry's declared spelling. -->
            <xsl:when test="starts-with(., $ns) and not(contains(., '|')) and
                            contains($spellings, concat('=', substring-after(., $ns), '|'))">
                <xsl:copy/>
            </xsl:when>
            <xsl:otherwise>
                <xsl:variable name="full">
                    <xsl:choose>
                        <xsl:when test="starts-with(., '\')"><xsl:value-of select="substring(., 2)"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <xsl:variable name="folded" select="translate($full, $upper, $lower)"/>
                <xsl:variable name="written" select="translate(../@name, $upper, $lower)"/>
                <!-- The annotation's own name in lower case when it is one of the mapping's: in
                     the mapping namespace, or unprefixed (unprefixed names are the mapping's). -->
                <xsl:variable name="short">
                    <xsl:choose>
                        <xsl:when test="starts-with($folded, $ns-lower)"><xsl:value-of select="substring-after($folded, $ns-lower)"/></xsl:when>
                        <xsl:when test="not(contains($written, '\'))"><xsl:value-of select="$written"/></xsl:when>
                    </xsl:choose>
                </xsl:variable>
                <xsl:variable name="declared"
                              select="substring-before(substring-after($spellings, concat('|', $short, '=')), '|')"/>
                <xsl:attribute name="full-name">
                    <xsl:choose>
                        <xsl:when test="$short != '' and $declared != ''"><xsl:value-of select="concat($ns, $declared)"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="$full"/></xsl:otherwise>
                    </xsl:choose>
                </xsl:attribute>
            </xsl:otherwise>
        </xsl:choose>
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
