// Reads back a crash dump written by the crash handler (layout: doc/crash-dump-format.md).
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace CrashDumpTest {

// A dump split into its sections. After an error it keeps what was read up to that point, so check
// bValid before relying on the content.
struct stParsedDump
{
    bool bValid = false;
    std::string error;
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> registers;
    std::vector<std::string> frames;
    std::vector<std::string> maps;

    // A missing field reads as an empty string, so it cannot be told from one that is present but
    // empty.
    std::string Field(const std::string& name) const
    {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    }
};

// "name: value" split at the first ": ".
inline bool SplitField(const std::string& line, std::string& name, std::string& value)
{
    // For "a: b: c" the name is "a" and the value "b: c". A line without ": " or with nothing
    // before it is refused, and name and value stay untouched.
    const std::string::size_type colon = line.find(": ");
    if (colon == std::string::npos || colon == 0)
        return false;
    name = line.substr(0, colon);
    value = line.substr(colon + 2);
    return true;
}

inline stParsedDump ParseDump(const std::string& path)
{
    stParsedDump dump;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != "QNDMP1") {
        dump.error = "no magic";
        return dump;
    }
    // Sections must come in this order; each end marker moves to the next, and there is no way
    // back.
    enum { Head, Registers, Frames, Maps, Done } section = Head;
    while (std::getline(in, line)) {
        std::string name, value;
        switch (section) {
        case Head:
            // Tested before the split because "registers:" has no space after the colon and would
            // be refused as a field.
            if (line == "registers:")
                section = Registers;
            else if (SplitField(line, name, value))
                dump.fields[name] = value;
            else if (!(line == "program:")) {
                dump.error = "bad head line: " + line;
                return dump;
            }
            break;
        case Registers:
            if (line == "end-registers")
                section = Frames;
            else if (SplitField(line, name, value))
                dump.registers[name] = value;
            else {
                dump.error = "bad register line: " + line;
                return dump;
            }
            break;
        case Frames:
            // Leaves the switch, not the loop, so the heading is skipped. Frame lines are kept
            // unparsed.
            if (line == "frames:")
                break;
            if (line == "end-frames")
                section = Maps;
            else
                dump.frames.push_back(line);
            break;
        case Maps:
            if (line == "maps:")
                break;
            if (line == "end-maps")
                section = Done;
            else
                dump.maps.push_back(line);
            break;
        case Done:
            // Only this closing line can make a dump valid, and only with version 1. Nothing after
            // it is read.
            if (line == "end") {
                dump.bValid = dump.Field("version") == "1";
                if (!dump.bValid)
                    dump.error = "bad version";
                return dump;
            }
            dump.error = "text after the maps: " + line;
            return dump;
        }
    }
    // Reached when the input ends before "end", as in a dump whose writing was cut short.
    dump.error = "truncated";
    return dump;
}

} // namespace CrashDumpTest
