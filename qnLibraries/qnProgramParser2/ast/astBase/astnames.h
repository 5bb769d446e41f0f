#pragma once

// The program-wide kind and property names of syntax-tree nodes. Kind names are also the
// element names of the XML form and the keys of the elements factory; property names are the
// XML attribute names.
namespace ProgramParser2 {
namespace AstNames {

inline constexpr wchar_t kAst[] = L"ast";
inline constexpr wchar_t kNull[] = L"null";
inline constexpr wchar_t kUnknown[] = L"unknown";
inline constexpr wchar_t kAnchor[] = L"anchor";
inline constexpr wchar_t kEmptyStatement[] = L"empty-statement";
inline constexpr wchar_t kComment[] = L"comment";
inline constexpr wchar_t kNewLine[] = L"new-line";
inline constexpr wchar_t kIndent[] = L"indent";
inline constexpr wchar_t kWhiteSpace[] = L"white-space";
inline constexpr wchar_t kSystemMark[] = L"system-mark";
inline constexpr wchar_t kCommand[] = L"command";
inline constexpr wchar_t kVariable[] = L"variable";
inline constexpr wchar_t kModifiers[] = L"modifiers";
inline constexpr wchar_t kFunction[] = L"function";
inline constexpr wchar_t kBlockCommand[] = L"block-command";
inline constexpr wchar_t kCodeBlock[] = L"code-block";
inline constexpr wchar_t kClass[] = L"class";
inline constexpr wchar_t kNamespaceAlias[] = L"namespace-alias";
inline constexpr wchar_t kNamespaceCurrent[] = L"namespace-current";
inline constexpr wchar_t kTraits[] = L"traits";
inline constexpr wchar_t kAnnotations[] = L"annotations";
inline constexpr wchar_t kAnnotationsRaw[] = L"annotations-raw";
inline constexpr wchar_t kAnnotationsStandalone[] = L"annotations-standalone";
// Spelled so: stored files carry this name.
inline constexpr wchar_t kAnnotationsOriginalLocation[] = L"annotations-orignal-location";
inline constexpr wchar_t kAnnotation[] = L"annotation";
inline constexpr wchar_t kAnnotationValue[] = L"annotation-value";
inline constexpr wchar_t kAnnotationArray[] = L"annotation-array";
inline constexpr wchar_t kAnnotationKeyValue[] = L"annotation-key-value";
inline constexpr wchar_t kAnnotationText[] = L"annotation-text";
inline constexpr wchar_t kUseTemplate[] = L"use-template";
inline constexpr wchar_t kParam[] = L"param";

inline constexpr wchar_t kPropContentAfter[] = L"content-after";
inline constexpr wchar_t kPropContent[] = L"content";
inline constexpr wchar_t kPropOriginalContent[] = L"original-content";
inline constexpr wchar_t kPropName[] = L"name";
inline constexpr wchar_t kPropValue[] = L"value";
inline constexpr wchar_t kPropFullName[] = L"full-name";
inline constexpr wchar_t kPropMemberAccessModifier[] = L"member-access-modifier";
inline constexpr wchar_t kPropElementInLongLineMode[] = L"element-in-long-line-mode";
inline constexpr wchar_t kPropGroupBegin[] = L"group-begin";
inline constexpr wchar_t kPropGroupEnd[] = L"group-end";
inline constexpr wchar_t kPropGroupSeparator[] = L"group-separator";
inline constexpr wchar_t kPropCommentStart[] = L"comment-start";
inline constexpr wchar_t kPropCommentEnd[] = L"comment-end";
inline constexpr wchar_t kPropNamespace[] = L"namespace";
inline constexpr wchar_t kPropAlias[] = L"alias";
inline constexpr wchar_t kPropExtends[] = L"extends";
inline constexpr wchar_t kPropImplements[] = L"implements";
inline constexpr wchar_t kPropParameters[] = L"parameters";
inline constexpr wchar_t kPropInterface[] = L"interface";
inline constexpr wchar_t kPropType[] = L"type";
inline constexpr wchar_t kPropVariableEnd[] = L"variable-end";
inline constexpr wchar_t kPropEncapsuler[] = L"encapsuler";
inline constexpr wchar_t kPropDivider[] = L"divider";
inline constexpr wchar_t kPropAnnotationsIndex[] = L"annotations-index";
inline constexpr wchar_t kPropXml[] = L"xml";

// Child holder names.
inline constexpr wchar_t kHolderElements[] = L"Elements";
inline constexpr wchar_t kHolderTemplates[] = L"Templates";
inline constexpr wchar_t kHolderParams[] = L"Params";

} // namespace AstNames
} // namespace ProgramParser2
