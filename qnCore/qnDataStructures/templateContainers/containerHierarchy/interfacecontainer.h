#pragma once

namespace Quenta {
namespace Containers {

class ITreeObject;

// A node's view of its children, implemented beside ITreeObject by container nodes.
class ITreeContainer
{
public:
    virtual ~ITreeContainer() = default;
    virtual unsigned int GetChildCount() const { return 0; }
    virtual ITreeObject* GetChildObject(unsigned int index) const;
    virtual bool HasChildObject(unsigned int index) const { return false; }
    virtual bool IsChildOptional(unsigned int index) const { return true; }
    // Whether the QQL XML writer writes named value children as elements (else as attributes).
    virtual bool AreChildrenElements() const { return false; }
};

} // namespace Containers
} // namespace Quenta
