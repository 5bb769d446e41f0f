#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

// How the reformatter lays out a node among its siblings and its own children.
// Separator policies: 0 none, 1 line break and indent, 2 keep what stands, 3 one blank,
// 4 empty line and indent. Group separator policies: see TenmGroupSeparatorPolicy.
class ICodeReformatter
{
public:
    enum TenmGroupSeparatorPolicy
    {
        GroupSeparatorNewLineBefore = 0,
        GroupSeparatorNewLineAfter = 1,
        GroupSeparatorNewLineOuterIndent = 2,
        GroupSeparatorUnchanged = 3
    };

    virtual int GetSeparatorAfterPolicy(bool bFitsOnRow) const = 0;
    virtual int GetSeparatorAfterPriority() const = 0;
    virtual int GetSeparatorBeforePolicy(bool bFitsOnRow) const = 0;
    virtual int GetSeparatorBeforePriority() const = 0;
    // 1: the parent's own policy decides the separator before each of its children.
    virtual int GetSeparatorMode() const = 0;
    virtual int GetOwnSeparatorPolicy(bool bFitsOnRow) const = 0;
    virtual int GetGroupBeginSeparatorPolicy(bool bFitsOnRow) const = 0;
    virtual int GetGroupEndSeparatorPolicy(bool bFitsOnRow) const = 0;
    virtual int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const = 0;
    // Layout nodes: passed over by separators, the code writer and merge placement.
    virtual bool IsWhitespaceElement() const = 0;
    // The null text means the default indent unit.
    virtual String::CSmartString<wchar_t> GetLinePrefix() const = 0;
    virtual void AdjustIndent(String::CSmartString<wchar_t>& groupBegin,
                              String::CSmartString<wchar_t>& groupEnd) const = 0;

protected:
    ~ICodeReformatter() = default;
};

} // namespace ProgramParser2
