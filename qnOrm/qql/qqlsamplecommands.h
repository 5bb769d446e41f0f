#pragma once

namespace Quenta {
namespace Orm {
namespace Qql {

class InsertCommand;
class UpdateCommand;
class DeleteCommand;

// Fixed example commands, the golden inputs of the printers and the dialect stylesheets. Each is
// built on its first request and kept to the end of the process.
class QqlSampleCommands
{
public:
    static const InsertCommand& GetInsertSample();
    static const UpdateCommand& GetUpdateSample();
    static const DeleteCommand& GetDeleteSample();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
