// Editors for tests: platform slots that record what they are asked, a scripted viewport and
// message-box answer, and fake text metrics (6 units a character, 12 high) so that layout tests
// do not depend on fonts.
#pragma once

#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditornotify.h>

#include "geometryprinters.h"

#include <QString>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace DiagramTest {

// A drawing interface with fake metrics that logs repaint requests.
class CFakeMetricsDraw : public Diagram::IManagerEditorDraw
{
public:
    using IManagerEditorDraw::IManagerEditorDraw;

    // Calls are kept one by one in the order received, so two requests for the same area stay two
    // entries.
    struct RepaintCall {
        uint32_t flags;
        Diagram::CRectangle rect;
    };
    std::vector<RepaintCall> repaints;
    // ShowFeedbackFrame returns this whatever rectangle it gets, so a test can script both
    // outcomes.
    bool frameAnswer = true;

    void Repaint(uint32_t flags, const Diagram::CRectangle& rect) override
    {
        repaints.push_back({flags, rect});
    }
    bool ShowFeedbackFrame(const Diagram::CRectangle&) override { return frameAnswer; }
    Diagram::CSize MeasureText(const QString& text, const QString&, double, int) override
    {
        // Everything but the text length is ignored: "abc" measures 18 by 12 and an empty string 0
        // by 12. A line break counts as one more character and adds no height.
        return Diagram::CSize(6.0 * text.size(), 12.0);
    }
};

class CFakeMetricsEditor : public Diagram::CManagerEditor
{
public:
    explicit CFakeMetricsEditor(bool arrowFlag = false) : CManagerEditor(arrowFlag)
    {
        auto draw = std::make_unique<CFakeMetricsDraw>(this);
        // The raw pointer has to be taken before the move, because draw is empty afterwards.
        fakeDraw = draw.get();
        ReplaceInterface(std::move(draw));
    }

    // Not owned. It is set once in the constructor, so a test that replaces the drawing interface
    // again must not go on using it.
    CFakeMetricsDraw* fakeDraw;
    std::vector<std::string> platform;
    // While this is undefined, ScrollBy only logs. Once a test assigns a rectangle, ScrollBy moves
    // it and GetViewportRect returns the moved one.
    Diagram::CRectangle viewport = Diagram::CRectangle::Undefined;
    int messageBoxAnswer = 0;

    bool HackNotification(Diagram::TenmHackNotificationType type) override
    {
        // The type is logged as its number, so renumbering the enum changes the text that tests
        // have to expect.
        platform.push_back("Hack(" + std::to_string(type) + ")");
        return false;
    }
    void SetCursorShape(int type, int id) override
    {
        platform.push_back("Cursor(" + std::to_string(type) + "," + std::to_string(id) + ")");
    }
    void PlatformCaptureMouse() override { platform.push_back("Capture"); }
    void PlatformReleaseMouse() override { platform.push_back("Release"); }
    void StartTimer(int id, int interval) override
    {
        platform.push_back("StartTimer(" + std::to_string(id) + "," + std::to_string(interval) +
                           ")");
    }
    void StopTimer(int id) override { platform.push_back("StopTimer(" + std::to_string(id) + ")"); }
    void ScrollBy(const Diagram::CPosition& d) override
    {
        // A stream writes a double 10.0 as "10", where std::to_string would give "10.000000". It
        // keeps six significant digits, so longer values are rounded in the log.
        std::ostringstream s;
        s << "ScrollBy(" << d.GetX() << "," << d.GetY() << ")";
        platform.push_back(s.str());
        if (!viewport.IsUndefined())
            viewport.Offset(d.GetX(), d.GetY());
    }
    Diagram::CRectangle GetViewportRect() override { return viewport; }
    // Does not wait for anyone: it logs the call and returns the scripted answer at once, which is
    // 0 unless a test sets it.
    int MessageBox(const QString& title, const QString& text, uint32_t flags) override
    {
        platform.push_back("MessageBox(" + title.toStdString() + "," + text.toStdString() + "," +
                           std::to_string(flags) + ")");
        return messageBoxAnswer;
    }

    // The platform calls whose text starts with prefix.
    std::vector<std::string> Only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : platform) {
            // A starts-with test: an entry shorter than the prefix does not match, and an empty
            // prefix matches every entry. "StartTimer" therefore leaves out the "StopTimer" lines.
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        }
        return out;
    }
};

// A platform menu back end that logs what is built and answers a scripted choice.
class CRecordingMenu : public Diagram::IManagerEditorContextMenu
{
public:
    using IManagerEditorContextMenu::IManagerEditorContextMenu;

    std::vector<std::string> log;
    uint32_t choice = 0;

    TMenu CreateMenu() override { return NewMenu("Create"); }
    // Looking up a handle not counted before inserts a zero, so a new menu is empty. Separators do
    // not raise the count: a menu that holds nothing else still counts as empty.
    bool IsMenuEmpty(TMenu menu) override { return m_entries[menu] == 0; }
    void AddSeparator(TMenu menu) override { log.push_back("Separator(" + Name(menu) + ")"); }
    void AddMenuEntry(TMenu menu, uint32_t id, const QString& caption, int32_t,
                      bool isDefault) override
    {
        ++m_entries[menu];
        log.push_back("Entry(" + Name(menu) + "," + std::to_string(id) + "," +
                      caption.toStdString() + (isDefault ? ",default" : "") + ")");
    }
    void AddCommandEntry(TMenu menu, uint32_t id, const QString& name) override
    {
        ++m_entries[menu];
        log.push_back("Command(" + Name(menu) + "," + std::to_string(id) + "," +
                      name.toStdString() + ")");
    }
    TMenu AddSubMenu(TMenu menu, const QString& caption, int32_t) override
    {
        // The parent gains an entry even if the submenu stays empty, while the submenu itself
        // starts from zero. A submenu "Zoom" in the first menu is logged as "Sub(m1,Zoom)->m2".
        ++m_entries[menu];
        return NewMenu("Sub(" + Name(menu) + "," + caption.toStdString() + ")");
    }
    uint32_t ExecMenu(TMenu menu, const Diagram::CPosition&) override
    {
        log.push_back("Exec(" + Name(menu) + ")");
        // The choice is not checked against the ids that were added, so a test can also answer
        // with an id the menu does not hold.
        return choice;
    }
    // Destroying only logs. Names and counts stay, so later lines can still name the menu and no
    // handle is given out twice.
    void DestroySubMenu(TMenu menu) override { log.push_back("DestroySub(" + Name(menu) + ")"); }
    void DestroyMenu(TMenu menu) override { log.push_back("Destroy(" + Name(menu) + ")"); }
    void RunNamedCommand(Diagram::CContextMenuItem*) override { log.push_back("RunNamed"); }

    // The entries, separators and submenus only, in building order.
    std::vector<std::string> Built() const
    {
        std::vector<std::string> out;
        for (const auto& l : log) {
            // rfind with position 0 looks at the start of the line only. "Sub" thus finds the
            // lines that create submenus but not "DestroySub", and the Create, Exec, Destroy and
            // RunNamed lines drop out.
            if (l.rfind("Entry", 0) == 0 || l.rfind("Command", 0) == 0 ||
                l.rfind("Separator", 0) == 0 || l.rfind("Sub", 0) == 0)
                out.push_back(l);
        }
        return out;
    }

private:
    TMenu NewMenu(const std::string& what)
    {
        // Handles are made-up numbers from 1 upwards and are never dereferenced. Zero stays free
        // for the null handle, which Name prints as "null".
        const auto handle = reinterpret_cast<TMenu>(static_cast<uintptr_t>(m_names.size() + 1));
        // C++17 evaluates the right side before m_names[handle] inserts its entry, so name and
        // handle get the same number: the first menu is handle 1 and "m1".
        m_names[handle] = "m" + std::to_string(m_names.size() + 1);
        log.push_back(what + "->" + m_names[handle]);
        return handle;
    }
    // The count check keeps operator[] from inserting an unknown handle. Such an entry would raise
    // the size from which NewMenu derives the next number.
    std::string Name(TMenu menu) { return m_names.count(menu) ? m_names[menu] : "null"; }

    std::map<TMenu, std::string> m_names;
    std::map<TMenu, int> m_entries;
};

// A fake-metrics editor with the recording menu back end.
class CMenuEditor : public CFakeMetricsEditor
{
public:
    CMenuEditor()
    {
        auto owned = std::make_unique<CRecordingMenu>(this);
        menu = owned.get();
        ReplaceInterface(std::move(owned));
    }
    CRecordingMenu* menu;
};

// Records the notification hooks it receives.
class CRecordingNotify : public Diagram::IManagerEditorNotify
{
public:
    std::vector<std::string> hooks;
    void OnObjectParentChanged(Diagram::CObject*) override { hooks.push_back("ParentChanged"); }
    void OnObjectPositionChanged(Diagram::CObject*) override { hooks.push_back("PositionChanged"); }
    void OnObjectSizeChanged(Diagram::CObject*) override { hooks.push_back("SizeChanged"); }
    void OnBeginObjectsChange(int kind) override
    {
        hooks.push_back("Begin(" + std::to_string(kind) + ")");
    }
    void OnEndObjectsChange(int kind) override
    {
        hooks.push_back("End(" + std::to_string(kind) + ")");
    }
    void OnObjectHover(Diagram::CObject* o) override
    {
        hooks.push_back(o ? "Hover" : "Hover(null)");
    }
    void OnSelectionChanged(const Diagram::TsetDiagramObjects& s) override
    {
        // Only the number of selected objects is kept, so two different selections of equal size
        // look the same in the log.
        hooks.push_back("Selection(" + std::to_string(s.size()) + ")");
    }
    void OnToolChanged(Diagram::CManagerEditorTool*) override { hooks.push_back("ToolChanged"); }
    void OnDiagramModifiedChanged(bool m) override
    {
        hooks.push_back(m ? "Modified(true)" : "Modified(false)");
    }
    void OnZoomChanged(double z) override
    {
        std::ostringstream s;
        s << "Zoom(" << z << ")";
        hooks.push_back(s.str());
    }

    // Matches by prefix: "Hover" also counts "Hover(null)", and "Modified" counts both of its
    // values. Give the full text to count one form only.
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& h : hooks)
            n += h.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
};

} // namespace DiagramTest
