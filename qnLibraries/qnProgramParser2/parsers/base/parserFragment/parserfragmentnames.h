#pragma once

#include <cstring>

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

// The kind of each name above.
enum class TenmKind {
    SystemMark,
    Whitespace,
    Indent,
    NewLine,
    Comment,
    Unknown,
    Text,
    String,
    Value,
    Command,
    Anchor,
    Class,
    ClassInterface,
    Function,
    FunctionInterface,
    Variable,
    MemberModifier,
    BlockCommand,
    BlockCommandNoContent,
    NamespaceAlias,
    NamespaceCurrent,
    EmptyStatement,
    Traits,
    AnnotationsMark,
    AnnotationGroup,
    Annotation,
    ParamGroup,
    ParamArray,
    SingleValue,
    KeyValue,
    Key,
    AnnotationText,
    None
};

// The names by kind, in the order of TenmKind.
inline constexpr const char* kByKind[] = {
    kSystemMark,
    kWhitespace,
    kIndent,
    kNewLine,
    kComment,
    kUnknown,
    kText,
    kString,
    kValue,
    kCommand,
    kAnchor,
    kClass,
    kClassInterface,
    kFunction,
    kFunctionInterface,
    kVariable,
    kMemberModifier,
    kBlockCommand,
    kBlockCommandNoContent,
    kNamespaceAlias,
    kNamespaceCurrent,
    kEmptyStatement,
    kTraits,
    kAnnotationsMark,
    kAnnotationGroup,
    kAnnotation,
    kParamGroup,
    kParamArray,
    kSingleValue,
    kKeyValue,
    kKey,
    kAnnotationText,
};
static_assert(sizeof(kByKind) / sizeof(kByKind[0]) == static_cast<int>(TenmKind::None),
              "one name for each kind");

// The kind of a fragment kind name, None for a name not in the table. A fragment is sorted by
// its kind once: comparing its name against each kind in turn cost more than building its node.
inline TenmKind KindOf(const char* pszName)
{
    if (pszName == nullptr)
        return TenmKind::None;
    constexpr int count = static_cast<int>(sizeof(kByKind) / sizeof(kByKind[0]));
    for (int i = 0; i < count; ++i) {
        if (kByKind[i][0] == pszName[0] && std::strcmp(kByKind[i], pszName) == 0)
            return static_cast<TenmKind>(i);
    }
    return TenmKind::None;
}

} // namespace ParserFragmentNames
} // namespace ProgramParser2
