<?xml version="1.0" encoding="UTF-8"?>
<!--
  QQL-XML to MySQL structured code. The root is one command; the result is a "code" document
  of "text", "list" and "item" elements that the structured code generator turns into lines.
  Variables stay the mark "[[?]]" where their values belong.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <!-- ===== Commands ===== -->

  <xsl:template match="/">
    <code>
      <xsl:apply-templates select="select-command|insert-command|update-command|delete-command|create-command|drop-command"/>
    </code>
  </xsl:template>

  <xsl:template match="select-command">
    <text>
      <xsl:text>SELECT</xsl:text>
      <xsl:call-template name="select-head"/>
    </text>
    <xsl:apply-templates select="column-list"/>
    <text>FROM</text>
    <xsl:apply-templates select="from-source"/>
    <xsl:apply-templates select="where"/>
    <xsl:apply-templates select="result-modificators"/>
  </xsl:template>

  <xsl:template match="insert-command">
    <text>
      <xsl:text>INSERT INTO </xsl:text>
      <xsl:call-template name="quote-table">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text>(</xsl:text>
    </text>
    <list separator=",">
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <text type="append">
          <xsl:call-template name="quote">
            <xsl:with-param name="name" select="@column"/>
          </xsl:call-template>
        </text>
      </xsl:for-each>
    </list>
    <text type="append">) VALUES (</text>
    <list separator=",">
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <text type="append">
          <xsl:apply-templates select="*[1]" mode="expr"/>
        </text>
      </xsl:for-each>
    </list>
    <text type="append">);</text>
    <xsl:call-template name="insert-tail"/>
  </xsl:template>

  <xsl:template match="update-command">
    <text>
      <xsl:text>UPDATE </xsl:text>
      <xsl:call-template name="quote-table">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text> SET </xsl:text>
    </text>
    <list separator=",">
      <xsl:for-each select="column-value-pair-list/column-value-pair">
        <text>
          <xsl:call-template name="quote">
            <xsl:with-param name="name" select="@column"/>
          </xsl:call-template>
          <xsl:text> = </xsl:text>
          <xsl:apply-templates select="*[1]" mode="expr"/>
        </text>
      </xsl:for-each>
    </list>
    <xsl:apply-templates select="where"/>
    <text type="append">;</text>
  </xsl:template>

  <xsl:template match="delete-command">
    <text>
      <xsl:text>DELETE FROM </xsl:text>
      <xsl:call-template name="quote-table">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
    </text>
    <xsl:apply-templates select="where"/>
    <text type="append">;</text>
  </xsl:template>

  <xsl:template match="drop-command">
    <text>
      <xsl:text>DROP TABLE IF EXISTS </xsl:text>
      <xsl:call-template name="quote-table">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text>;</xsl:text>
    </text>
  </xsl:template>

  <!-- ===== Parts of a SELECT ===== -->

  <xsl:template match="column-list">
    <list separator=",">
      <xsl:for-each select="column">
        <text>
          <xsl:apply-templates select="*[1]" mode="expr"/>
          <xsl:if test="@alias">
            <xsl:text> AS </xsl:text>
            <xsl:call-template name="alias">
              <xsl:with-param name="name" select="@alias"/>
            </xsl:call-template>
          </xsl:if>
        </text>
      </xsl:for-each>
    </list>
  </xsl:template>

  <xsl:template match="from-source">
    <list>
      <xsl:for-each select="join-table">
        <text>
          <xsl:apply-templates select="." mode="expr"/>
        </text>
      </xsl:for-each>
      <xsl:for-each select="join-tables/join">
        <text>
          <xsl:value-of select="@join-type"/>
          <xsl:text> </xsl:text>
          <xsl:apply-templates select="join-table" mode="expr"/>
          <xsl:if test="*[2]">
            <xsl:text> ON </xsl:text>
            <xsl:apply-templates select="*[2]" mode="expr"/>
          </xsl:if>
        </text>
      </xsl:for-each>
    </list>
  </xsl:template>

  <xsl:template match="join-table" mode="expr">
    <xsl:call-template name="quote-table">
      <xsl:with-param name="name" select="@table-name"/>
    </xsl:call-template>
    <xsl:if test="@alias">
      <xsl:text> AS </xsl:text>
      <xsl:value-of select="@alias"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="where">
    <text>WHERE</text>
    <text>
      <xsl:apply-templates select="*[1]" mode="expr"/>
    </text>
  </xsl:template>

  <!-- GROUP BY, ORDER BY and the limit come in this order whatever the document order. -->
  <xsl:template match="result-modificators">
    <xsl:for-each select="group-by-list">
      <text>GROUP BY </text>
      <list separator=",">
        <xsl:for-each select="group-by">
          <text>
            <xsl:apply-templates select="*[1]" mode="expr"/>
          </text>
        </xsl:for-each>
      </list>
    </xsl:for-each>
    <xsl:for-each select="order-by-list">
      <text>ORDER BY </text>
      <list separator=",">
        <xsl:for-each select="order-by">
          <text>
            <xsl:apply-templates select="*[1]" mode="expr"/>
            <xsl:text> </xsl:text>
            <xsl:value-of select="@order-direction"/>
          </text>
        </xsl:for-each>
      </list>
    </xsl:for-each>
    <xsl:call-template name="limit"/>
  </xsl:template>

  <!-- ===== Expressions: text only ===== -->

  <xsl:template match="and|or" mode="expr">
    <xsl:text>(</xsl:text>
    <xsl:choose>
      <xsl:when test="*">
        <xsl:for-each select="*">
          <xsl:if test="position() &gt; 1">
            <xsl:choose>
              <xsl:when test="local-name(..) = 'and'"><xsl:text> AND </xsl:text></xsl:when>
              <xsl:otherwise><xsl:text> OR </xsl:text></xsl:otherwise>
            </xsl:choose>
          </xsl:if>
          <xsl:apply-templates select="." mode="expr"/>
        </xsl:for-each>
      </xsl:when>
      <xsl:otherwise><xsl:text>1=1</xsl:text></xsl:otherwise>
    </xsl:choose>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <xsl:template match="equal" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="not-equal" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'!='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="equal-or-more" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'&gt;='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="equal-or-less" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'&lt;='"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="more" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'&gt;'"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="less" mode="expr">
    <xsl:call-template name="comparison"><xsl:with-param name="operator" select="'&lt;'"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="comparison">
    <xsl:param name="operator"/>
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> </xsl:text>
    <xsl:value-of select="$operator"/>
    <xsl:text> </xsl:text>
    <xsl:apply-templates select="*[2]" mode="expr"/>
  </xsl:template>

  <xsl:template match="in-set" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IN (</xsl:text>
    <xsl:apply-templates select="*[2]" mode="expr"/>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <xsl:template match="is-null" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IS NULL</xsl:text>
  </xsl:template>

  <xsl:template match="is-not-null" mode="expr">
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> IS NOT NULL</xsl:text>
  </xsl:template>

  <xsl:template match="object-name" mode="expr">
    <xsl:if test="string(@first) != ''">
      <xsl:call-template name="quote">
        <xsl:with-param name="name" select="@first"/>
      </xsl:call-template>
      <xsl:if test="string(@second) != ''">
        <xsl:text>.</xsl:text>
        <xsl:call-template name="quote">
          <xsl:with-param name="name" select="@second"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template match="cast" mode="expr">
    <xsl:text>CAST(</xsl:text>
    <xsl:apply-templates select="*[1]" mode="expr"/>
    <xsl:text> AS </xsl:text>
    <xsl:call-template name="cast-type">
      <xsl:with-param name="type" select="string(@data-type)"/>
    </xsl:call-template>
    <xsl:text>)</xsl:text>
  </xsl:template>

  <!-- CAST takes its own type words: SIGNED for integers, CHAR for texts. -->
  <xsl:template name="cast-type">
    <xsl:param name="type"/>
    <xsl:choose>
      <xsl:when test="$type = 'integer' or $type = 'bool'">SIGNED</xsl:when>
      <xsl:when test="$type = 'string' or $type = 'text'">CHAR</xsl:when>
      <xsl:when test="$type = 'double'">DOUBLE</xsl:when>
      <xsl:when test="$type = 'date'">DATE</xsl:when>
      <xsl:when test="$type = 'datetime'">DATETIME</xsl:when>
      <xsl:otherwise>##UNKNOWN_TYPE##</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Constants, variables and any element without a rule give their text. -->
  <xsl:template match="*" mode="expr">
    <xsl:value-of select="."/>
  </xsl:template>

  <!-- ===== CREATE TABLE ===== -->

  <xsl:template match="create-command">
    <xsl:variable name="key" select="create-primary-key"/>
    <text>
      <xsl:text>CREATE TABLE </xsl:text>
      <xsl:call-template name="quote-table">
        <xsl:with-param name="name" select="@table"/>
      </xsl:call-template>
      <xsl:text>(</xsl:text>
    </text>
    <list separator=",">
      <xsl:for-each select="create-column-list/create-column">
        <text>
          <xsl:call-template name="quote">
            <xsl:with-param name="name" select="@column"/>
          </xsl:call-template>
          <xsl:text> </xsl:text>
          <xsl:call-template name="data-type">
            <xsl:with-param name="type" select="string(@data-type)"/>
            <xsl:with-param name="sized" select="boolean(@data-size)"/>
          </xsl:call-template>
          <xsl:if test="@data-size">
            <xsl:text>(</xsl:text>
            <xsl:value-of select="@data-size"/>
            <xsl:text>)</xsl:text>
          </xsl:if>
          <!-- The character set comes right after the type. -->
          <xsl:if test="@data-type = 'string' or @data-type = 'text'">
            <xsl:call-template name="text-collation">
              <xsl:with-param name="case-sensitive" select="not(@case-sensitive = 'false')"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:if test="@allows-null = 'false'">
            <xsl:text> NOT NULL</xsl:text>
          </xsl:if>
          <xsl:if test="@default">
            <xsl:text> DEFAULT </xsl:text>
            <xsl:value-of select="@default"/>
          </xsl:if>
          <xsl:if test="count($key/column-name-list/column) = 1 and $key/@auto-increment = 'true' and string($key/column-name-list/column) = string(@column)">
            <xsl:call-template name="auto-increment"/>
          </xsl:if>
        </text>
      </xsl:for-each>
      <!-- A key of several columns is always declared here: auto-increment covers one column only. -->
      <xsl:for-each select="create-primary-key[@auto-increment = 'false' or count(column-name-list/column) &gt; 1]">
        <item>
          <text>PRIMARY KEY (</text>
          <xsl:apply-templates select="column-name-list"/>
          <text type="append">)</text>
        </item>
      </xsl:for-each>
      <xsl:for-each select="create-relation-list/create-relation">
        <item>
          <text>
            <xsl:call-template name="relation-head"/>
            <xsl:text>FOREIGN KEY (</xsl:text>
          </text>
          <list separator=",">
            <xsl:for-each select="column-pair-list/column-pair">
              <text type="append">
                <xsl:call-template name="quote">
                  <xsl:with-param name="name" select="@first"/>
                </xsl:call-template>
              </text>
            </xsl:for-each>
          </list>
          <text type="append">
            <xsl:text>) REFERENCES </xsl:text>
            <xsl:call-template name="quote-table">
              <xsl:with-param name="name" select="@table"/>
            </xsl:call-template>
            <xsl:text>(</xsl:text>
          </text>
          <list separator=",">
            <xsl:for-each select="column-pair-list/column-pair">
              <text type="append">
                <xsl:call-template name="quote">
                  <xsl:with-param name="name" select="@second"/>
                </xsl:call-template>
              </text>
            </xsl:for-each>
          </list>
          <text type="append">)</text>
          <xsl:call-template name="relation-tail"/>
        </item>
      </xsl:for-each>
    </list>
    <text>);</text>
    <xsl:for-each select="create-index-list/create-index">
      <text>
        <xsl:text>CREATE </xsl:text>
        <xsl:if test="@type = 'UNIQUE'">
          <xsl:text>UNIQUE </xsl:text>
        </xsl:if>
        <xsl:text>INDEX </xsl:text>
        <xsl:call-template name="quote">
          <xsl:with-param name="name" select="@name"/>
        </xsl:call-template>
        <xsl:text> ON </xsl:text>
        <xsl:call-template name="quote">
          <xsl:with-param name="name" select="../../@table"/>
        </xsl:call-template>
        <xsl:text>(</xsl:text>
      </text>
      <xsl:apply-templates select="column-name-list"/>
      <text type="append">);</text>
    </xsl:for-each>
    <xsl:call-template name="foreign-key-indexes"/>
  </xsl:template>

  <xsl:template match="column-name-list">
    <list separator=",">
      <xsl:for-each select="column">
        <text type="append">
          <xsl:call-template name="quote">
            <xsl:with-param name="name" select="."/>
          </xsl:call-template>
        </text>
      </xsl:for-each>
    </list>
  </xsl:template>

  <!-- ===== MySQL specifics ===== -->

  <xsl:template name="quote">
    <xsl:param name="name"/>
    <xsl:text>`</xsl:text>
    <xsl:value-of select="$name"/>
    <xsl:text>`</xsl:text>
  </xsl:template>

  <xsl:template name="quote-table">
    <xsl:param name="name"/>
    <xsl:call-template name="quote">
      <xsl:with-param name="name" select="$name"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="alias">
    <xsl:param name="name"/>
    <xsl:choose>
      <xsl:when test="$name = 'default' or $name = 'unique'">
        <xsl:call-template name="quote">
          <xsl:with-param name="name" select="$name"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- VARCHAR needs a length in MySQL: a string without size is TEXT. -->
  <xsl:template name="data-type">
    <xsl:param name="type"/>
    <xsl:param name="sized"/>
    <xsl:choose>
      <xsl:when test="$type = 'string' and $sized">varchar</xsl:when>
      <xsl:when test="$type = 'string'">text</xsl:when>
      <xsl:when test="$type = 'text'">text</xsl:when>
      <xsl:when test="$type = 'integer'">integer</xsl:when>
      <xsl:when test="$type = 'double'">double</xsl:when>
      <xsl:when test="$type = 'date'">date</xsl:when>
      <xsl:when test="$type = 'datetime'">datetime</xsl:when>
      <xsl:when test="$type = 'bool'">bool</xsl:when>
      <xsl:otherwise>##UNKNOWN_TYPE##</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="select-head"/>

  <xsl:template name="limit">
    <xsl:for-each select="select-offset-limit[@limit]">
      <text>
        <xsl:text>LIMIT </xsl:text>
        <xsl:value-of select="@limit"/>
        <xsl:if test="@offset">
          <xsl:text> OFFSET </xsl:text>
          <xsl:value-of select="@offset"/>
        </xsl:if>
      </text>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="insert-tail"/>

  <xsl:template name="auto-increment">
    <xsl:text> PRIMARY KEY AUTO_INCREMENT</xsl:text>
  </xsl:template>

  <!-- Only texts take a collation. MySQL compares texts without regard to case by default, so
       a case-sensitive text asks for the binary collation; both in the full UTF-8 set. -->
  <xsl:template name="text-collation">
    <xsl:param name="case-sensitive"/>
    <xsl:choose>
      <xsl:when test="$case-sensitive"><xsl:text> CHARACTER SET utf8mb4 COLLATE utf8mb4_bin</xsl:text></xsl:when>
      <xsl:otherwise><xsl:text> CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci</xsl:text></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="relation-head">
    <xsl:if test="string(@name) != ''">
      <xsl:text>CONSTRAINT </xsl:text>
      <xsl:call-template name="quote">
        <xsl:with-param name="name" select="@name"/>
      </xsl:call-template>
      <xsl:text> </xsl:text>
    </xsl:if>
  </xsl:template>

  <xsl:template name="relation-tail"/>

  <xsl:template name="foreign-key-indexes"/>
</xsl:stylesheet>
