#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Diagram::Extension
{

// A context menu as the Qt editor builds it: a tree of entries that the widgets' layer turns into
// a QMenu when it shows it, so the editor itself needs no widget library.
class CManagerEditorQtMenu
{
public:
    enum class Kind { Item, Separator, NamedAction, SubMenu };

    struct Entry {
        Kind kind = Kind::Item;
        QString text;
        // The id the chosen item answers; 0 for entries that carry none.
        uint32_t id = 0;
        // The action provider's name of a named action.
        QString actionName;
        // The entries of a submenu, owned.
        std::unique_ptr<CManagerEditorQtMenu> subMenu;
    };

    void AddItem(const QString& text, uint32_t id);
    void AddSeparator();
    void AddNamedAction(const QString& name);
    CManagerEditorQtMenu* AddSubMenu(const QString& text);

    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace Diagram::Extension
