#pragma once

#include <Diagram/Base/object.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram {

// The connector between boxes: a diagram object that owns its connections and centres.
class CObjectRelation : public CObject, public IObjectDraw
{
public:
    CObjectRelation();
    ~CObjectRelation() override;

    // The centre object the relation's line passes through.
    virtual CObject* GetCenterObject() = 0;

    double GetMargin() const { return m_margin; }
    void SetMargin(double margin) { m_margin = margin; }

private:
    double m_margin = 1.0;
};

} // namespace Diagram
