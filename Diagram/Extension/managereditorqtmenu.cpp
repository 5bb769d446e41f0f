/*
 * Appends entries to a menu tree in call order; a plain item keeps the default kind, and submenus
 * nest through the pointer handed back.
 */
#include <Diagram/Extension/managereditorqtmenu.h>

namespace Diagram::Extension
{

void CManagerEditorQtMenu::AddItem(const QString& text, uint32_t id)
{
    Entry entry;
    entry.text = text;
    entry.id = id;
    m_entries.push_back(std::move(entry));
}

void CManagerEditorQtMenu::AddSeparator()
{
    Entry entry;
    entry.kind = Kind::Separator;
    m_entries.push_back(std::move(entry));
}

void CManagerEditorQtMenu::AddNamedAction(const QString& name)
{
    Entry entry;
    entry.kind = Kind::NamedAction;
    entry.actionName = name;
    m_entries.push_back(std::move(entry));
}

CManagerEditorQtMenu* CManagerEditorQtMenu::AddSubMenu(const QString& text)
{
    Entry entry;
    entry.kind = Kind::SubMenu;
    entry.text = text;
    entry.subMenu = std::make_unique<CManagerEditorQtMenu>();
    // Taken before the move empties entry; the submenu lives on the heap, so the pointer stays
    // valid when m_entries regrows.
    CManagerEditorQtMenu* sub = entry.subMenu.get();
    m_entries.push_back(std::move(entry));
    return sub;
}

} // namespace Diagram::Extension
