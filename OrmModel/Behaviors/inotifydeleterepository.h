#pragma once

namespace Logic
{

// Marks the repositories whose objects leave a deletion record for their project when a commit
// deletes them; the diagram loader reads those records back.
class INotifyDeleteRepository
{
protected:
    INotifyDeleteRepository() = default;
    ~INotifyDeleteRepository() = default;
};

} // namespace Logic
