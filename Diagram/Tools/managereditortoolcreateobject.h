#pragma once

#include <Diagram/Tools/managereditortool.h>

namespace Diagram {

class CObject;
class CHitTestInfo;

// Base of the tools that create an object with the mouse: temporary, finished after one creation.
class CManagerEditorToolCreateObject : public CManagerEditorTool
{
public:
    // A mix-in for objects a create tool highlights while it is used.
    class IObjectHighlight
    {
    public:
        explicit IObjectHighlight(CObject* object) : m_object(object) {}
        virtual ~IObjectHighlight() = default;

        bool GetFirstHighlight() const { return m_first; }
        bool GetSecondHighlight() const { return m_second; }
        void SetFirstHighlight(bool on);
        void SetSecondHighlight(bool on);
        void Refresh();

    private:
        CObject* m_object;
        bool m_first = false;
        bool m_second = false;
    };

    CManagerEditorToolCreateObject();
    ~CManagerEditorToolCreateObject() override;

    // Called once the new object sits in its container: true keeps it, false removes it.
    virtual bool AcceptObject(CObject* object) = 0;

protected:
    // The position moved onto the grid when the editor has one.
    CPosition Snap(const CPosition& position) const;
    // Offers the object to the hits in list order until one adopts it.
    static void OfferToHits(CObject* object, const CHitTestInfo& info);
    // Answers 1 after an accepted or refused object, removing a refused one.
    uint32_t Finish(CObject* object, bool updateFirst);
};

} // namespace Diagram
