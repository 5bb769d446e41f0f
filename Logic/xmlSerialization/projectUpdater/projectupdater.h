// Brings a parsed project document up to the current format before the loader reads it: per file
// the format-1 revision steps and the pre-update, once on the assembled document the update.
#pragma once

namespace Quenta
{
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{

class CProjectUpdater
{
public:
    // The "format-version" this system's saver writes: documents that carry it are current.
    static const int CurrentFormatVersion = 650;

    CProjectUpdater() = default;

    void PreupdateTblaProjectFile(Quenta::CXmlManipulator& document);
    // Also removes "version" and "format-version" from the root.
    void UpdateTblaProjectFile(Quenta::CXmlManipulator& document);

    // "format-version" when present, else the number after the last "." of "version": 0 without
    // "version", 2147483646 for a text without "."; both read as C does, clamped to 32 bits.
    static int GetProjectVersion(Quenta::CXmlManipulator& document);
    static void RemoveProjectVersion(Quenta::CXmlManipulator& document);
};

} // namespace XmlSerialization
