#pragma once

#include <qnOrm/ormObject/object/iormobjectprimarykey.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

// The common part of the key classes: the key-property vector and the temporary id, taken at
// construction from one process-wide counter (the first key of the process gets 1).
class PrimaryKey : public IOrmObjectPrimaryKey
{
public:
    PrimaryKey();
    ~PrimaryKey() override;

    std::vector<IOrmObjectProperty*>& GetKeyProperties() override { return m_keyProperties; }
    const std::vector<IOrmObjectProperty*>& GetKeyProperties() const override
    {
        return m_keyProperties;
    }
    int GetTemporaryId() const override { return m_temporaryId; }

    // The next number of the counter; thread-safe, since every thread has its own working state.
    static int TakeTemporaryId();

protected:
    std::vector<IOrmObjectProperty*> m_keyProperties;

private:
    int m_temporaryId;
};

} // namespace Orm
} // namespace Quenta
