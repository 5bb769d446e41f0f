// From the type number a diagram object carries to the ORM type name of the model type it shows.
#pragma once

namespace Logic
{

class CDiagramObjectTypeTranslator
{
public:
    // 1 Project, 2 Module, 3 Region, 4 Entity, 5 Field, 6 Index, 7 Association,
    // 8 InheritanceChild, 9 Comment, 10 ManyToManyAssociation, 11 ManyToManyAssociationEntity;
    // any other number fails with "Unknown diagram object type [%s]".
    static const char* TranslateDiagramTypeToOrmType(int diagramType);
};

} // namespace Logic
