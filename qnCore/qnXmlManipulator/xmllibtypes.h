// Forward declarations of the XML library's types, so headers stay free of the library's own.
#pragma once

struct _xmlNode;
struct _xmlDoc;
struct _xmlNs;
struct _xmlError;
struct _xmlXPathObject;
struct _xmlXPathContext;
struct _xmlParserCtxt;
typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNs xmlNs;
typedef struct _xmlError xmlError;
typedef struct _xmlXPathObject xmlXPathObject;
typedef struct _xmlXPathContext xmlXPathContext;
typedef struct _xmlParserCtxt xmlParserCtxt;
