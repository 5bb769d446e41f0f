// The load-query pieces that the serializers of lines and of boxed objects share: the visual
// columns that the line and box values read, and the project's (changed) rows.
#pragma once

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

namespace Logic
{

// "splitted", the columns stDiagramLinePositions reads, and "dirtyFlag".
template <class TLine>
void SelectDiagramLineColumns(Quenta::Orm::CQueryBuilder& builder, const wchar_t* alias)
{
    builder.Select<typename TLine::VisSplitted>(alias, L"splitted");
    builder.Select<typename TLine::VisCaption1PositionX>(alias, L"captionPosX");
    builder.Select<typename TLine::VisCaption1PositionY>(alias, L"captionPosY");
    builder.Select<typename TLine::VisCaption2PositionX>(alias, L"captionPosX2");
    builder.Select<typename TLine::VisCaption2PositionY>(alias, L"captionPosY2");
    builder.Select<typename TLine::VisCenterPositionX>(alias, L"centerPosX");
    builder.Select<typename TLine::VisCenterPositionY>(alias, L"centerPosY");
    builder.Select<typename TLine::TmpDirtyFlag>(alias, L"dirtyFlag");
}

// The columns stDiagramBoxValues reads, and "dirtyFlag".
template <class TBox>
void SelectDiagramBoxColumns(Quenta::Orm::CQueryBuilder& builder, const wchar_t* alias)
{
    builder.Select<typename TBox::VisSizeX>(alias, L"sizeX");
    builder.Select<typename TBox::VisSizeY>(alias, L"sizeY");
    builder.Select<typename TBox::VisSizeX2>(alias, L"sizeX2");
    builder.Select<typename TBox::VisSizeY2>(alias, L"sizeY2");
    builder.Select<typename TBox::VisPositionX>(alias, L"positionX");
    builder.Select<typename TBox::VisPositionY>(alias, L"positionY");
    builder.Select<typename TBox::TmpDirtyFlag>(alias, L"dirtyFlag");
}

// The rows of the project, or with bDirtyOnly only its changed ones.
template <class TProjectColumn, class TDirtyColumn>
void WhereDiagramProjectRows(Quenta::Orm::CQueryBuilder& builder, const wchar_t* alias,
                             long projectId, bool bDirtyOnly)
{
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TProjectColumn>(), alias,
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TDirtyColumn>(), alias,
                                Quenta::CVariantValue(1), 0, 0);
}

} // namespace Logic
