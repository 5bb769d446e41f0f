#pragma once

// The fragment kind names all scanners share, in their table order. "value" appears twice in
// the table; both entries are the same text.
namespace ProgramParser2 {
namespace ParserFragmentNames {

inline constexpr char kSystemMark[] = "system_mark";
inline constexpr char kWhitespace[] = "whitespace";
inline constexpr char kIndent[] = "indent";
inline constexpr char kNewLine[] = "new_line";
inline constexpr char kComment[] = "comment";
inline constexpr char kUnknown[] = "unknown";
inline constexpr char kText[] = "text";
inline constexpr char kString[] = "string";
inline constexpr char kValue[] = "value";
inline constexpr char kCommand[] = "command";
inline constexpr char kAnchor[] = "anchor";
inline constexpr char kClass[] = "class";
inline constexpr char kClassInterface[] = "class_interface";
inline constexpr char kFunction[] = "function";
inline constexpr char kFunctionInterface[] = "function_interface";
inline constexpr char kVariable[] = "variable";
inline constexpr char kMemberModifier[] = "member_modifier";
inline constexpr char kBlockCommand[] = "block_command";
inline constexpr char kBlockCommandNoContent[] = "block_command_no_content";
inline constexpr char kNamespaceAlias[] = "namespace_alias";
inline constexpr char kNamespaceCurrent[] = "namespace_current";
inline constexpr char kEmptyStatement[] = "empty_statement";
inline constexpr char kTraits[] = "traits";
inline constexpr char kAnnotationsMark[] = "annotations_mark";
inline constexpr char kAnnotationGroup[] = "annotation_group";
inline constexpr char kAnnotation[] = "annotation";
inline constexpr char kParamGroup[] = "param_group";
inline constexpr char kParamArray[] = "param_array";
inline constexpr char kSingleValue[] = "single_value";
inline constexpr char kKeyValue[] = "key_value";
inline constexpr char kKey[] = "key";
inline constexpr char kAnnotationText[] = "annotation_text";

// The whole table, in order.
inline constexpr const char* kAll[] = {
    kSystemMark,      kWhitespace,        kIndent,       kNewLine,
    kComment,         kUnknown,           kText,         kString,
    kValue,           kCommand,           kAnchor,       kClass,
    kClassInterface,  kFunction,          kFunctionInterface, kVariable,
    kMemberModifier,  kBlockCommand,      kBlockCommandNoContent, kNamespaceAlias,
    kNamespaceCurrent, kEmptyStatement,   kTraits,       kAnnotationsMark,
    kAnnotationGroup, kAnnotation,        kParamGroup,   kParamArray,
    kSingleValue,     kKeyValue,          kKey,          kValue,
    kAnnotationText};

} // namespace ParserFragmentNames
} // namespace ProgramParser2
