<?xml version="1.0" encoding="UTF-8"?>
<!--
    Doctrine 1 schema files (schema.yml), in the XML form of YAML, each wrapped by
    import-source.xsl with the module of its file (its plugin, else its name) and merged, as one
    project document: one entity for each model,
    with its columns, the implicit key, the columns its behaviours add, its indexes and its
    inheritance; one association for each relation (one for both of its declarations) and one
    many-to-many for each relation through a refClass.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:y="urn:quenta:yaml-in-xml"
                xmlns:exsl="http://exslt.org/common"
                xmlns:str="http://exslt.org/strings"
                extension-element-prefixes="exsl str"
                exclude-result-prefixes="y exsl str">
    <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

    <xsl:param name="import-format" select="'doctrine-yaml'"/>
    <!-- "renamed": the list of renamed entities, which model names never need. -->
    <xsl:param name="output" select="''"/>

    <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
    <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

    <!-- The keys at the top of a schema file that are no model but apply to each model of the
         file, merged as Doctrine merges them (see "merge-value"). -->
    <xsl:variable name="global-keys" select="'|connection|attributes|templates|actAs|options|package|package_custom_path|inheritance|detect_relations|'"/>

    <!-- Lookups, so that nothing searches all models once per model. A key finds nodes of the
         document of the node it is called from: the merged input, the records of the models or
         the relations; "$merged", "$models" and "$relations" give a node of each to call from. -->
    <xsl:key name="model-by-name" match="YAML/y:element[y:element[@name = 'columns' or @name = 'tableName' or @name = 'inheritance']]" use="@name"/>
    <xsl:key name="model-by-id" match="YAML/y:element[y:element[@name = 'columns' or @name = 'tableName' or @name = 'inheritance']]" use="generate-id()"/>
    <xsl:key name="children" match="YAML/y:element[y:element[@name = 'columns' or @name = 'tableName' or @name = 'inheritance']]"
             use="y:element[@name = 'inheritance']/y:element[@name = 'extends']"/>
    <xsl:key name="through" match="YAML/y:element[y:element[@name = 'columns' or @name = 'tableName' or @name = 'inheritance']]/y:element[@name = 'relations']/y:element"
             use="y:element[@name = 'refClass']"/>
    <xsl:key name="record-by-name" match="m" use="@name"/>
    <xsl:key name="record-by-module" match="m" use="@module"/>
    <xsl:key name="same-relation" match="r" use="concat(@owner, '|', @column, '|', @target)"/>
    <xsl:key name="relation-by-module" match="r" use="@owner-module"/>
    <!-- The global keys of each file, by the file's YAML element: one schema file can hold every
         model. The list is $global-keys, which a key's pattern cannot name. -->
    <xsl:key name="globals-by-file"
             match="YAML/y:element[contains('|connection|attributes|templates|actAs|options|package|package_custom_path|inheritance|detect_relations|', concat('|', @name, '|'))]"
             use="generate-id(..)"/>

    <!-- The input with the global keys of each file merged into its models. -->
    <xsl:variable name="merged-rtf">
        <xsl:apply-templates select="/*" mode="merge"/>
    </xsl:variable>
    <xsl:variable name="merged" select="exsl:node-set($merged-rtf)"/>

    <xsl:variable name="all-models" select="exsl:node-set($merged-rtf)//YAML/y:element[y:element[@name = 'columns' or
        @name = 'tableName' or @name = 'inheritance']]"/>

    <!-- The first declaration of each model: its element, module and primary key columns. -->
    <xsl:variable name="models-rtf">
        <xsl:for-each select="$all-models">
            <xsl:if test="generate-id(.) = generate-id(key('model-by-name', @name)[1])">
                <xsl:variable name="source" select="ancestor::YAML[1]"/>
                <xsl:variable name="wrapper" select="ancestor::import-source[1]"/>
                <xsl:variable name="package" select="key('globals-by-file', generate-id($source))[@name = 'package']"/>
                <xsl:variable name="base"><xsl:call-template name="table-holder"/></xsl:variable>
                <m id="{generate-id()}" name="{@name}" base="{$base}">
                    <xsl:attribute name="module">
                        <xsl:choose>
                            <xsl:when test="y:element[@name = 'package'] != ''"><xsl:value-of select="y:element[@name = 'package']"/></xsl:when>
                            <xsl:when test="$package != ''"><xsl:value-of select="$package"/></xsl:when>
                            <xsl:otherwise><xsl:value-of select="$wrapper/@module"/></xsl:otherwise>
                        </xsl:choose>
                    </xsl:attribute>
                    <xsl:choose>
                        <!-- A child in its parent's table has the table's key, not one of its own. -->
                        <xsl:when test="$base != @name">
                            <xsl:for-each select="key('model-by-name', $base)[1]">
                                <xsl:call-template name="keys">
                                    <xsl:with-param name="inherited" select="true()"/>
                                </xsl:call-template>
                            </xsl:for-each>
                        </xsl:when>
                        <xsl:otherwise><xsl:call-template name="keys"/></xsl:otherwise>
                    </xsl:choose>
                </m>
            </xsl:if>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="models" select="exsl:node-set($models-rtf)/m"/>

    <!-- Every relation that is no many-to-many, turned to its owning side: the model whose
         local column is not its primary key refers to the other's key. -->
    <xsl:variable name="relations-rtf">
        <xsl:for-each select="$models">
            <xsl:variable name="model" select="."/>
            <xsl:for-each select="$merged">
            <xsl:for-each select="key('model-by-id', $model/@id)/y:element[@name = 'relations']/y:element[not(y:element[@name = 'refClass'])]">
                <xsl:variable name="class">
                    <xsl:choose>
                        <xsl:when test="y:element[@name = 'class']"><xsl:value-of select="y:element[@name = 'class']"/></xsl:when>
                        <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <xsl:variable name="many" select="y:element[@name = 'type'] = 'many'"/>
                <xsl:variable name="local">
                    <xsl:choose>
                        <xsl:when test="y:element[@name = 'local']"><xsl:value-of select="y:element[@name = 'local']"/></xsl:when>
                        <xsl:when test="$many"><xsl:value-of select="$model/key[1]"/></xsl:when>
                        <xsl:otherwise>
                            <xsl:call-template name="tableize"><xsl:with-param name="text" select="@name"/></xsl:call-template>
                            <xsl:text>_id</xsl:text>
                        </xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <xsl:variable name="foreign">
                    <xsl:choose>
                        <xsl:when test="y:element[@name = 'foreign']"><xsl:value-of select="y:element[@name = 'foreign']"/></xsl:when>
                        <xsl:when test="$many">
                            <xsl:call-template name="tableize"><xsl:with-param name="text" select="$model/@name"/></xsl:call-template>
                            <xsl:text>_id</xsl:text>
                        </xsl:when>
                        <xsl:otherwise>id</xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <xsl:variable name="on-delete" select="translate(y:element[@name = 'onDelete'], $lower, $upper)"/>
                <xsl:choose>
                    <!-- A column that is the whole key refers to nothing; a part of a
                         composite key may. -->
                    <xsl:when test="not(count($model/key) = 1 and $model/key = $local)">
                        <r owner="{$model/@name}" column="{$local}" target="{$class}" referenced="{$foreign}"
                           owner-alias="{@name}" inverse-alias="{y:element[@name = 'foreignAlias']}"
                           on-delete="{$on-delete}" declared-by-owner="true" owner-module="{$model/@module}"/>
                    </xsl:when>
                    <xsl:otherwise>
                        <r owner="{$class}" column="{$foreign}" target="{$model/@name}" referenced="{$local}"
                           owner-alias="{y:element[@name = 'foreignAlias']}" inverse-alias="{@name}"
                           on-delete="{$on-delete}" declared-by-owner="false">
                            <!-- Left out when no model has that name: the relation is then no
                                 module's. -->
                            <xsl:for-each select="$model">
                                <xsl:for-each select="key('record-by-name', $class)[1]">
                                    <xsl:attribute name="owner-module"><xsl:value-of select="@module"/></xsl:attribute>
                                </xsl:for-each>
                            </xsl:for-each>
                        </r>
                    </xsl:otherwise>
                </xsl:choose>
            </xsl:for-each>
            </xsl:for-each>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="relations" select="exsl:node-set($relations-rtf)/r"/>
    <xsl:variable name="relations-root" select="exsl:node-set($relations-rtf)"/>

    <xsl:template match="@*|node()" mode="merge">
        <xsl:copy><xsl:apply-templates select="@*|node()" mode="merge"/></xsl:copy>
    </xsl:template>

    <!-- A model of a file with global keys: each global key merged with the model's own. -->
    <xsl:template match="YAML/y:element" mode="merge">
        <xsl:variable name="own" select="."/>
        <xsl:variable name="globals" select="key('globals-by-file', generate-id(..))"/>
        <xsl:choose>
            <xsl:when test="not($globals) or contains($global-keys, concat('|', @name, '|'))">
                <xsl:copy-of select="."/>
            </xsl:when>
            <xsl:otherwise>
                <xsl:copy>
                    <xsl:copy-of select="@*"/>
                    <xsl:for-each select="node()">
                        <xsl:variable name="global" select="$globals[@name = current()/@name]"/>
                        <xsl:choose>
                            <xsl:when test="self::y:element and $global">
                                <xsl:copy>
                                    <xsl:copy-of select="@*"/>
                                    <xsl:call-template name="merge-value">
                                        <xsl:with-param name="global" select="$global"/>
                                        <xsl:with-param name="own" select="."/>
                                        <xsl:with-param name="behaviours" select="@name = 'actAs'"/>
                                    </xsl:call-template>
                                </xsl:copy>
                            </xsl:when>
                            <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
                        </xsl:choose>
                    </xsl:for-each>
                    <xsl:copy-of select="$globals[not(@name = $own/y:element/@name)]"/>
                </xsl:copy>
            </xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The content of a global value merged with a model's own, key by key as Doctrine 1 merges
         them: a mapping's entries by name, a list's items by position, each pair of mappings or
         lists merged in turn; where either is a plain value the model's own wins. Behaviours
         are then named once each: a behaviour that the model names itself in its own form
         replaces the global entry of that name. -->
    <xsl:template name="merge-value">
        <xsl:param name="global"/>
        <xsl:param name="own"/>
        <xsl:param name="behaviours" select="false()"/>
        <xsl:choose>
            <xsl:when test="($global/y:element or $global/y:sequence) and ($own/y:element or $own/y:sequence)">
                <xsl:variable name="own-items" select="$own/y:sequence/y:item"/>
                <xsl:for-each select="$global/y:element[not($behaviours and @name = $own-items)]">
                    <xsl:variable name="entry" select="."/>
                    <xsl:variable name="other" select="$own/y:element[@name = $entry/@name]"/>
                    <xsl:choose>
                        <xsl:when test="$other">
                            <xsl:copy>
                                <xsl:copy-of select="$other/@*"/>
                                <xsl:call-template name="merge-value">
                                    <xsl:with-param name="global" select="$entry"/>
                                    <xsl:with-param name="own" select="$other"/>
                                </xsl:call-template>
                            </xsl:copy>
                        </xsl:when>
                        <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
                    </xsl:choose>
                </xsl:for-each>
                <xsl:copy-of select="$own/y:element[not(@name = $global/y:element/@name)]"/>
                <xsl:variable name="global-items" select="$global/y:sequence/y:item"/>
                <xsl:if test="$global-items or $own-items">
                    <xsl:variable name="items-rtf">
                        <xsl:for-each select="$global-items">
                            <xsl:variable name="position" select="position()"/>
                            <xsl:choose>
                                <xsl:when test="$own-items[$position]">
                                    <xsl:copy>
                                        <xsl:call-template name="merge-value">
                                            <xsl:with-param name="global" select="."/>
                                            <xsl:with-param name="own" select="$own-items[$position]"/>
                                        </xsl:call-template>
                                    </xsl:copy>
                                </xsl:when>
                                <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
                            </xsl:choose>
                        </xsl:for-each>
                        <xsl:copy-of select="$own-items[position() &gt; count($global-items)]"/>
                    </xsl:variable>
                    <xsl:variable name="items" select="exsl:node-set($items-rtf)/y:item"/>
                    <y:sequence>
                        <xsl:for-each select="$items">
                            <xsl:variable name="position" select="position()"/>
                            <xsl:if test="not($behaviours) or not(. = $own/y:element/@name or
                                                                  . = $items[position() &lt; $position])">
                                <xsl:copy-of select="."/>
                            </xsl:if>
                        </xsl:for-each>
                    </y:sequence>
                </xsl:if>
            </xsl:when>
            <xsl:otherwise><xsl:copy-of select="$own/node()"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The primary key columns of the model, "id" when it declares none (implicit: the entity
         gets that column unless it is a child in another model's table). -->
    <xsl:template name="keys">
        <xsl:param name="inherited" select="false()"/>
        <xsl:variable name="keys" select="y:element[@name = 'columns']/y:element[y:element[@name = 'primary'] = 'true']"/>
        <xsl:choose>
            <xsl:when test="$keys">
                <xsl:for-each select="$keys">
                    <key><xsl:call-template name="column-name"/></key>
                </xsl:for-each>
            </xsl:when>
            <xsl:when test="$inherited"><key>id</key></xsl:when>
            <xsl:otherwise><key implicit="true">id</key></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The model whose table holds the model's rows: Doctrine 1 keeps a column_aggregation or
         simple child in its parent's table, a concrete one in its own. -->
    <xsl:template name="table-holder">
        <xsl:param name="depth" select="0"/>
        <xsl:variable name="inheritance" select="y:element[@name = 'inheritance']"/>
        <xsl:variable name="type" select="$inheritance/y:element[@name = 'type']"/>
        <xsl:variable name="parent" select="key('model-by-name', $inheritance/y:element[@name = 'extends'])[1]"/>
        <xsl:choose>
            <xsl:when test="$parent and ($type = 'column_aggregation' or $type = 'simple') and $depth &lt; 64">
                <xsl:for-each select="$parent">
                    <xsl:call-template name="table-holder">
                        <xsl:with-param name="depth" select="$depth + 1"/>
                    </xsl:call-template>
                </xsl:for-each>
            </xsl:when>
            <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The key fields of the column_aggregation children in the model's table, at any depth,
         as <k> elements; Doctrine 1 names "type" where a child names none. -->
    <xsl:template name="key-fields">
        <!-- The models on the way down, so that a loop of "extends" ends. -->
        <xsl:param name="seen" select="concat('|', @name, '|')"/>
        <xsl:for-each select="key('children', @name)[not(contains($seen, concat('|', @name, '|')))]">
            <xsl:variable name="type" select="y:element[@name = 'inheritance']/y:element[@name = 'type']"/>
            <xsl:if test="$type = 'column_aggregation'">
                <k>
                    <xsl:choose>
                        <xsl:when test="y:element[@name = 'inheritance']/y:element[@name = 'keyField']"><xsl:value-of select="y:element[@name = 'inheritance']/y:element[@name = 'keyField']"/></xsl:when>
                        <xsl:otherwise>type</xsl:otherwise>
                    </xsl:choose>
                </k>
            </xsl:if>
            <xsl:if test="$type = 'column_aggregation' or $type = 'simple'">
                <xsl:call-template name="key-fields">
                    <xsl:with-param name="seen" select="concat($seen, @name, '|')"/>
                </xsl:call-template>
            </xsl:if>
        </xsl:for-each>
    </xsl:template>

    <!-- A column's name: the key before " as ". -->
    <xsl:template name="column-name">
        <xsl:choose>
            <xsl:when test="contains(@name, ' as ')"><xsl:value-of select="normalize-space(substring-before(@name, ' as '))"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- Camel case with underscores between the words, in lower case ("BlogPost" "blog_post"). -->
    <xsl:template name="tableize">
        <xsl:param name="text"/>
        <xsl:param name="first" select="true()"/>
        <xsl:if test="$text != ''">
            <xsl:variable name="char" select="substring($text, 1, 1)"/>
            <xsl:if test="not($first) and contains($upper, $char)">_</xsl:if>
            <xsl:value-of select="translate($char, $upper, $lower)"/>
            <xsl:call-template name="tableize">
                <xsl:with-param name="text" select="substring($text, 2)"/>
                <xsl:with-param name="first" select="false()"/>
            </xsl:call-template>
        </xsl:if>
    </xsl:template>

    <xsl:template match="/">
        <xsl:choose>
            <xsl:when test="$output = 'renamed'"><renamed-entities/></xsl:when>
            <xsl:otherwise><xsl:call-template name="project"/></xsl:otherwise>
        </xsl:choose>
    </xsl:template>

    <!-- The first record of each module, in the records' order. Each test through the module's key
         would copy all of the module's records, so the records are grouped once: sorted by module
         and order, the first of a group is the one whose predecessor has another module. -->
    <xsl:variable name="numbered-rtf">
        <xsl:for-each select="$models"><g module="{@module}" id="{@id}" order="{position()}"/></xsl:for-each>
    </xsl:variable>
    <xsl:variable name="grouped-rtf">
        <xsl:for-each select="exsl:node-set($numbered-rtf)/g">
            <xsl:sort select="@module"/>
            <xsl:sort select="@order" data-type="number"/>
            <xsl:copy-of select="."/>
        </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="module-firsts" select="exsl:node-set($grouped-rtf)/g[not(@module = preceding-sibling::g[1]/@module)]"/>

    <xsl:template name="project">
        <tabula>
            <xsl:for-each select="$module-firsts">
                <xsl:sort select="@order" data-type="number"/>
                <xsl:variable name="module" select="@module"/>
                <xsl:variable name="id" select="@id"/>
                <xsl:variable name="import-path">
                    <xsl:for-each select="$merged"><xsl:value-of select="key('model-by-id', $id)/ancestor::import-source[1]/@import-path"/></xsl:for-each>
                </xsl:variable>
                <!-- In the records' own document, where their key looks. -->
                <xsl:for-each select="$models[1]">
                <xsl:variable name="records" select="key('record-by-module', $module)"/>
                <module name="{$module}" import-format="{$import-format}"
                        import-path="{$import-path}">
                    <xsl:for-each select="$records">
                        <xsl:variable name="record" select="."/>
                        <xsl:for-each select="$merged">
                            <xsl:apply-templates select="key('model-by-id', $record/@id)" mode="entity">
                                <xsl:with-param name="record" select="$record"/>
                            </xsl:apply-templates>
                        </xsl:for-each>
                    </xsl:for-each>
                    <xsl:for-each select="$relations-root">
                    <xsl:for-each select="key('relation-by-module', $module)">
                        <xsl:variable name="relation" select="."/>
                        <xsl:variable name="same" select="key('same-relation', concat(@owner, '|', @column, '|', @target))[@owner = $relation/@owner and @column = $relation/@column and @target = $relation/@target]"/>
                        <xsl:variable name="chosen" select="($same[@declared-by-owner = 'true'] | $same[not($same[@declared-by-owner = 'true'])])[1]"/>
                        <xsl:if test="generate-id(.) = generate-id($chosen)">
                            <association from="{@owner}" to="{@target}">
                                <xsl:if test="@owner-alias != ''"><xsl:attribute name="owner-alias"><xsl:value-of select="@owner-alias"/></xsl:attribute></xsl:if>
                                <xsl:if test="@inverse-alias != ''"><xsl:attribute name="inverse-alias"><xsl:value-of select="@inverse-alias"/></xsl:attribute></xsl:if>
                                <xsl:if test="@on-delete != ''">
                                    <orm-attributes><attribute name="on-delete"><xsl:value-of select="@on-delete"/></attribute></orm-attributes>
                                </xsl:if>
                                <association-field from="{@column}" to="{@referenced}"/>
                            </association>
                        </xsl:if>
                    </xsl:for-each>
                    </xsl:for-each>
                    <xsl:for-each select="$records">
                        <xsl:variable name="record" select="."/>
                        <xsl:for-each select="$merged">
                            <xsl:apply-templates select="key('model-by-id', $record/@id)/y:element[@name = 'relations']/y:element[y:element[@name = 'refClass']]" mode="many-to-many">
                                <xsl:with-param name="record" select="$record"/>
                            </xsl:apply-templates>
                        </xsl:for-each>
                    </xsl:for-each>
                </module>
                </xsl:for-each>
            </xsl:for-each>
        </tabula>
    </xsl:template>

    <xsl:template match="y:element" mode="entity">
        <xsl:param name="record"/>
        <xsl:variable name="model" select="."/>
        <xsl:variable name="columns" select="y:element[@name = 'columns']/y:element"/>
        <xsl:variable name="behaviours" select="y:element[@name = 'actAs']/y:element | y:element[@name = 'actAs']/y:sequence/y:item"/>
        <entity name="{@name}">
            <xsl:if test="y:element[@name = 'options']/y:element[@name = 'comment']">
                <xsl:attribute name="description"><xsl:value-of select="y:element[@name = 'options']/y:element[@name = 'comment']"/></xsl:attribute>
            </xsl:if>
            <orm-attributes>
                <attribute name="class"><xsl:value-of select="@name"/></attribute>
                <attribute name="table">
                    <xsl:for-each select="key('model-by-name', $record/@base)[1]">
                        <xsl:choose>
                            <xsl:when test="y:element[@name = 'tableName']"><xsl:value-of select="y:element[@name = 'tableName']"/></xsl:when>
                            <xsl:otherwise><xsl:call-template name="tableize"><xsl:with-param name="text" select="@name"/></xsl:call-template></xsl:otherwise>
                        </xsl:choose>
                    </xsl:for-each>
                </attribute>
                <xsl:if test="$behaviours">
                    <attribute name="behaviors">
                        <xsl:for-each select="$behaviours">
                            <attribute>
                                <xsl:choose>
                                    <xsl:when test="self::y:element"><xsl:value-of select="@name"/></xsl:when>
                                    <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
                                </xsl:choose>
                            </attribute>
                        </xsl:for-each>
                    </attribute>
                </xsl:if>
            </orm-attributes>
            <xsl:if test="$record/key/@implicit">
                <field name="id" type="integer" size="8" primary="true" auto-increment="true" required="true"/>
            </xsl:if>
            <xsl:apply-templates select="$columns" mode="field"/>
            <xsl:variable name="names-rtf">
                <xsl:for-each select="$columns"><n><xsl:call-template name="column-name"/></n></xsl:for-each>
            </xsl:variable>
            <xsl:variable name="names" select="exsl:node-set($names-rtf)/n"/>
            <xsl:for-each select="$behaviours[self::y:element]">
                <xsl:choose>
                    <xsl:when test="@name = 'Timestampable'">
                        <xsl:call-template name="behaviour-field">
                            <xsl:with-param name="options" select="y:element[@name = 'created']"/>
                            <xsl:with-param name="default" select="'created_at'"/>
                            <xsl:with-param name="type" select="'timestamp'"/>
                            <xsl:with-param name="required" select="true()"/>
                            <xsl:with-param name="names" select="$names"/>
                        </xsl:call-template>
                        <xsl:call-template name="behaviour-field">
                            <xsl:with-param name="options" select="y:element[@name = 'updated']"/>
                            <xsl:with-param name="default" select="'updated_at'"/>
                            <xsl:with-param name="type" select="'timestamp'"/>
                            <xsl:with-param name="required" select="true()"/>
                            <xsl:with-param name="names" select="$names"/>
                        </xsl:call-template>
                    </xsl:when>
                    <xsl:when test="@name = 'SoftDelete'">
                        <xsl:call-template name="behaviour-field">
                            <xsl:with-param name="options" select="."/>
                            <xsl:with-param name="default" select="'deleted_at'"/>
                            <xsl:with-param name="type" select="'timestamp'"/>
                            <xsl:with-param name="required" select="false()"/>
                            <xsl:with-param name="names" select="$names"/>
                        </xsl:call-template>
                    </xsl:when>
                    <xsl:when test="@name = 'Sluggable'">
                        <xsl:call-template name="behaviour-field">
                            <xsl:with-param name="options" select="."/>
                            <xsl:with-param name="default" select="'slug'"/>
                            <xsl:with-param name="type" select="'string'"/>
                            <xsl:with-param name="size" select="'255'"/>
                            <xsl:with-param name="required" select="false()"/>
                            <xsl:with-param name="names" select="$names"/>
                        </xsl:call-template>
                    </xsl:when>
                </xsl:choose>
            </xsl:for-each>
            <xsl:for-each select="$behaviours[self::y:item]">
                <xsl:choose>
                    <xsl:when test=". = 'Timestampable'">
                        <xsl:if test="not($names = 'created_at')"><field name="created_at" type="timestamp" required="true"/></xsl:if>
                        <xsl:if test="not($names = 'updated_at')"><field name="updated_at" type="timestamp" required="true"/></xsl:if>
                    </xsl:when>
                    <xsl:when test=". = 'SoftDelete' and not($names = 'deleted_at')"><field name="deleted_at" type="timestamp" required="false"/></xsl:when>
                    <xsl:when test=". = 'Sluggable' and not($names = 'slug')"><field name="slug" type="string" size="255" required="false"/></xsl:when>
                </xsl:choose>
            </xsl:for-each>
            <!-- Doctrine 1 adds the key field of column aggregation to the table's model where
                 that declares no such column: a string of 255. -->
            <xsl:if test="$record/@base = @name">
                <xsl:variable name="key-fields-rtf"><xsl:call-template name="key-fields"/></xsl:variable>
                <xsl:for-each select="exsl:node-set($key-fields-rtf)/k[not(. = preceding-sibling::k)][not(. = $names)]">
                    <field name="{.}" type="string" size="255" required="false"/>
                </xsl:for-each>
            </xsl:if>
            <xsl:for-each select="y:element[@name = 'indexes']/y:element">
                <index name="{@name}" unique="{y:element[@name = 'type'] = 'unique'}">
                    <xsl:for-each select="y:element[@name = 'fields']/y:sequence/y:item">
                        <index-field name="{normalize-space(.)}"/>
                    </xsl:for-each>
                    <xsl:for-each select="y:element[@name = 'fields']/y:element">
                        <index-field name="{@name}"/>
                    </xsl:for-each>
                </index>
            </xsl:for-each>
            <!-- The base of the models that extend this one. -->
            <xsl:variable name="children" select="key('children', $model/@name)"/>
            <!-- A child in another model's table is no base of its own: the table's model keeps
                 the discriminator for the children below it too. -->
            <xsl:if test="$children and $record/@base = @name">
                <xsl:variable name="inheritance" select="$children[1]/y:element[@name = 'inheritance']"/>
                <xsl:variable name="type">
                    <xsl:choose>
                        <xsl:when test="$inheritance/y:element[@name = 'type']"><xsl:value-of select="$inheritance/y:element[@name = 'type']"/></xsl:when>
                        <xsl:otherwise>concrete</xsl:otherwise>
                    </xsl:choose>
                </xsl:variable>
                <inheritance-parent type="{$type}">
                    <xsl:if test="$type = 'column_aggregation'">
                        <xsl:attribute name="discriminator-field">
                            <xsl:choose>
                                <xsl:when test="$inheritance/y:element[@name = 'keyField']"><xsl:value-of select="$inheritance/y:element[@name = 'keyField']"/></xsl:when>
                                <xsl:otherwise>type</xsl:otherwise>
                            </xsl:choose>
                        </xsl:attribute>
                    </xsl:if>
                </inheritance-parent>
            </xsl:if>
            <xsl:for-each select="y:element[@name = 'inheritance'][y:element[@name = 'extends']]">
                <inheritance-child derived-from="{y:element[@name = 'extends']}">
                    <xsl:choose>
                        <xsl:when test="y:element[@name = 'keyValue']">
                            <xsl:attribute name="discriminator-value"><xsl:value-of select="y:element[@name = 'keyValue']"/></xsl:attribute>
                        </xsl:when>
                        <!-- Doctrine 1 tells a child without a key value by its class name. -->
                        <xsl:when test="y:element[@name = 'type'] = 'column_aggregation'">
                            <xsl:attribute name="discriminator-value"><xsl:value-of select="$model/@name"/></xsl:attribute>
                        </xsl:when>
                    </xsl:choose>
                </inheritance-child>
            </xsl:for-each>
        </entity>
    </xsl:template>

    <!-- A column that a behaviour adds, unless disabled, renamed by its "name" option. -->
    <xsl:template name="behaviour-field">
        <xsl:param name="options"/>
        <xsl:param name="default"/>
        <xsl:param name="type"/>
        <xsl:param name="size" select="''"/>
        <xsl:param name="required"/>
        <xsl:param name="names"/>
        <xsl:variable name="name">
            <xsl:choose>
                <xsl:when test="$options/y:element[@name = 'name']"><xsl:value-of select="$options/y:element[@name = 'name']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$default"/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:if test="not($options/y:element[@name = 'disabled'] = 'true') and not($names = $name)">
            <field name="{$name}" type="{$type}" required="{$required}">
                <xsl:if test="$size != ''"><xsl:attribute name="size"><xsl:value-of select="$size"/></xsl:attribute></xsl:if>
            </field>
        </xsl:if>
    </xsl:template>

    <!-- One column in its short ("string(255)") or long form. -->
    <xsl:template match="y:element" mode="field">
        <xsl:variable name="long" select="boolean(y:element)"/>
        <xsl:variable name="declared">
            <xsl:choose>
                <xsl:when test="$long"><xsl:value-of select="y:element[@name = 'type']"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
            </xsl:choose>
        </xsl:variable>
        <xsl:variable name="type" select="normalize-space(substring-before(concat($declared, '('), '('))"/>
        <xsl:variable name="arguments" select="substring-before(substring-after($declared, '('), ')')"/>
        <xsl:variable name="primary" select="y:element[@name = 'primary'] = 'true'"/>
        <field type="{$type}" primary="{$primary}"
               auto-increment="{y:element[@name = 'autoincrement'] = 'true'}"
               required="{$primary or y:element[@name = 'notnull'] = 'true'}"
               unique="{y:element[@name = 'unique'] = 'true'}">
            <xsl:attribute name="name"><xsl:call-template name="column-name"/></xsl:attribute>
            <xsl:choose>
                <xsl:when test="y:element[@name = 'length']"><xsl:attribute name="size"><xsl:value-of select="y:element[@name = 'length']"/></xsl:attribute></xsl:when>
                <xsl:when test="contains($arguments, ',')"><xsl:attribute name="size"><xsl:value-of select="normalize-space(substring-before($arguments, ','))"/></xsl:attribute></xsl:when>
                <xsl:when test="$arguments != ''"><xsl:attribute name="size"><xsl:value-of select="normalize-space($arguments)"/></xsl:attribute></xsl:when>
            </xsl:choose>
            <xsl:choose>
                <xsl:when test="y:element[@name = 'scale']"><xsl:attribute name="scale"><xsl:value-of select="y:element[@name = 'scale']"/></xsl:attribute></xsl:when>
                <xsl:when test="contains($arguments, ',')"><xsl:attribute name="scale"><xsl:value-of select="normalize-space(substring-after($arguments, ','))"/></xsl:attribute></xsl:when>
            </xsl:choose>
            <xsl:if test="y:element[@name = 'default'] and y:element[@name = 'default'] != '(NULL)'">
                <xsl:attribute name="default"><xsl:value-of select="y:element[@name = 'default']"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="y:element[@name = 'values']">
                <xsl:attribute name="enum-values">
                    <xsl:for-each select="y:element[@name = 'values']/y:sequence/y:item">
                        <xsl:if test="position() > 1">,</xsl:if>
                        <xsl:value-of select="normalize-space(.)"/>
                    </xsl:for-each>
                </xsl:attribute>
            </xsl:if>
            <xsl:if test="y:element[@name = 'comment']">
                <xsl:attribute name="description"><xsl:value-of select="y:element[@name = 'comment']"/></xsl:attribute>
            </xsl:if>
            <xsl:if test="contains(@name, ' as ')">
                <orm-attributes>
                    <attribute name="alias"><xsl:value-of select="normalize-space(substring-after(@name, ' as '))"/></attribute>
                </orm-attributes>
            </xsl:if>
        </field>
    </xsl:template>

    <!-- A relation through a refClass, written by the first model that declares it. -->
    <xsl:template match="y:element" mode="many-to-many">
        <xsl:param name="record"/>
        <xsl:variable name="through" select="y:element[@name = 'refClass']"/>
        <!-- The relations through the same refClass of the models' first declarations. -->
        <xsl:variable name="earlier" select="key('through', $through)[generate-id(../..) = generate-id(key('model-by-name', ../../@name)[1])]"/>
        <xsl:if test="generate-id(.) = generate-id($earlier[1])">
            <xsl:variable name="class">
                <xsl:choose>
                    <xsl:when test="y:element[@name = 'class']"><xsl:value-of select="y:element[@name = 'class']"/></xsl:when>
                    <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
                </xsl:choose>
            </xsl:variable>
            <xsl:variable name="target-key">
                <xsl:for-each select="$record">
                    <xsl:choose>
                        <xsl:when test="key('record-by-name', $class)"><xsl:value-of select="key('record-by-name', $class)/key[1]"/></xsl:when>
                        <xsl:otherwise>id</xsl:otherwise>
                    </xsl:choose>
                </xsl:for-each>
            </xsl:variable>
            <many-to-many mn-entity="{$through}">
                <many-to-many-entity name="{$record/@name}" owning-side="true" alias="{@name}">
                    <many-to-many-field from="{y:element[@name = 'local']}" to="{$record/key[1]}"/>
                </many-to-many-entity>
                <many-to-many-entity name="{$class}" owning-side="false">
                    <xsl:if test="y:element[@name = 'foreignAlias']">
                        <xsl:attribute name="alias"><xsl:value-of select="y:element[@name = 'foreignAlias']"/></xsl:attribute>
                    </xsl:if>
                    <many-to-many-field from="{y:element[@name = 'foreign']}" to="{$target-key}"/>
                </many-to-many-entity>
            </many-to-many>
        </xsl:if>
    </xsl:template>
</xsl:stylesheet>
