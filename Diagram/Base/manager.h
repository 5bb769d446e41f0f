#pragma once

namespace Diagram {

class CDiagram;

// Common base of the library's managers (drawing surface, editor, value store): the diagram
// the manager serves.
class CManager
{
public:
    CManager() = default;
    CManager(const CManager&) = delete;
    CManager& operator=(const CManager&) = delete;
    virtual ~CManager();

    CDiagram* GetDiagram() const { return m_diagram; }
    void SetDiagram(CDiagram* diagram) { m_diagram = diagram; }

protected:
    CDiagram* m_diagram = nullptr;
};

} // namespace Diagram
