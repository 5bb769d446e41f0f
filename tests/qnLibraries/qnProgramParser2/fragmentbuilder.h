// Builds scanner fragments for the tests of the factory and the parser notifier.
#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/stparserfragmentinfo.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace AstTest {

// A fragment that owns its parameter map.
struct stFragment
{
    // The info holds a raw pointer to the map that params owns. The fragment is returned and
    // copied by value; copies share the map through the shared_ptr, so the raw pointer in a copy
    // stays valid as long as one of them lives.
    ProgramParser2::stParserFragmentInfo info;
    std::shared_ptr<ProgramParser2::TmapParserParams> params;

    stFragment& Content(const char* text)
    {
        info.strContent.SetNarrow(text);
        return *this;
    }
    stFragment& Begin(const char* text)
    {
        info.strBeginText.SetNarrow(text);
        return *this;
    }
    stFragment& End(const char* text)
    {
        info.strEndText.SetNarrow(text);
        return *this;
    }
    stFragment& Param(int number, const char* text)
    {
        // The map is made on the first call and reused afterwards, so chained calls gather their
        // entries in one map. A repeated number overwrites the earlier text.
        if (!params)
            params = std::make_shared<ProgramParser2::TmapParserParams>();
        (*params)[number].SetNarrow(text);
        info.pParams = params.get();
        return *this;
    }
    // A map without entries.
    stFragment& EmptyParams()
    {
        params = std::make_shared<ProgramParser2::TmapParserParams>();
        info.pParams = params.get();
        return *this;
    }
    // Gives a reference into this object, so a fragment built inside a call's argument list is
    // valid until that full expression ends.
    operator const ProgramParser2::stParserFragmentInfo&() const { return info; }
};

inline stFragment Fragment(int action, const char* kind)
{
    stFragment fragment;
    fragment.info.nHierarchyAction = action;
    fragment.info.strKind = String::CSmartString<char>(kind);
    return fragment;
}
inline stFragment Open(const char* kind) { return Fragment(0, kind); }
inline stFragment Close(const char* kind) { return Fragment(1, kind); }
inline stFragment Leaf(const char* kind) { return Fragment(2, kind); }
inline stFragment Leaf(const char* kind, const char* content) { return Leaf(kind).Content(content); }

} // namespace AstTest
