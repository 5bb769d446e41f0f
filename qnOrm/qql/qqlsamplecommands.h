#pragma once

namespace Quenta {
namespace Orm {
namespace Qql {

class InsertCommand;
class UpdateCommand;
class DeleteCommand;
class CreateCommand;
class DropCommand;

// Fixed example commands, the golden inputs of the printers and the dialect stylesheets. Each is
// built on its first request and kept to the end of the process.
class QqlSampleCommands
{
public:
    static const InsertCommand& GetInsertSample();
    static const UpdateCommand& GetUpdateSample();
    static const DeleteCommand& GetDeleteSample();
    // Samples 1 to 9 of table "contact"; a sample built from another builds that one first.
    // Fails for any other number.
    static const CreateCommand& GetCreateSample(int number);
    static const DropCommand& GetDropSample();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
