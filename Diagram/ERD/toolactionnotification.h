#pragma once

#include <cstdint>

namespace Diagram::ERD
{

class CComment;
class CForeignKey;
class CInheritance;
class CRegion;
class CTable;

// What the creation tools ask the owner of the editor: whether a pick is allowed, and whether a
// new object may stay (false removes it again).
class IToolActionNotification
{
public:
    virtual bool ValidateForeignKeyFirstTable(CTable* table) = 0;
    virtual bool ValidateInheritanceParent(CTable* table) = 0;
    virtual bool ValidateInheritanceChild(CTable* parent, CTable* table) = 0;
    virtual bool ValidateManyToManyTable(int32_t tableNo, CTable* table) = 0;
    virtual bool CreateNewEmptyModule(CRegion* region) = 0;
    virtual bool CreateNewEmptyTable(CTable* table) = 0;
    virtual bool CreateNewEmptyRegion(CRegion* region) = 0;
    virtual bool CreateNewEmptyForeignKey(CForeignKey* foreignKey) = 0;
    virtual bool CreateNewEmptyInheritance(CInheritance* inheritance) = 0;
    virtual bool CreateNewEmptyComment(CComment* comment) = 0;
    virtual bool CreateNewManyToMany(CTable* table1, CTable* table2) = 0;

protected:
    // Not deleted through this interface.
    ~IToolActionNotification() = default;
};

} // namespace Diagram::ERD
