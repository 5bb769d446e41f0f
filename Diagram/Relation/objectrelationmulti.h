/*
 * Declares a relation that reaches its connections and their centre through one holder.
 */
#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Relation/objectrelation.h>

#include <cstdint>
#include <vector>

namespace Diagram {

class CObjectRelationConnectionHolder;

// A relation with any number of ends around one connection centre.
class CObjectRelationMulti : public CObjectRelation, public IObjectChildren<CObject>
{
public:
    CObjectRelationMulti();
    ~CObjectRelationMulti() override;

    void Recalculate() override;
    // Null once the holder has forgotten its centre.
    CObject* GetCenterObject() override;
    CObjectRelationConnectionHolder* GetHolder() const { return m_holder; }

private:
    CObjectRelationConnectionHolder* m_holder;
    std::vector<CObject*> m_objects;
    int32_t m_value = 0;
    // Set while the children update, so a nested Recalculate returns at once.
    bool m_recalculating = false;
};

} // namespace Diagram
