// The small images that the column and many-to-many lines of ER tables show, registered in a
// diagram's image cache from the built-in resources.
#pragma once

#include <QtCore/QString>

namespace Diagram
{
namespace ERD
{
class CModel;
} // namespace ERD
} // namespace Diagram

namespace Logic
{

struct stDiagramImagesInitter {
    // The seven images under their names; a name the resources lack gets an empty image.
    void RegisterImages(Diagram::ERD::CModel* pModel);
};

// ":/<folder>/<name>[_<variant>]_<size>.png"; a null variant adds nothing.
QString& BuildResourceImagePath(QString& result, const wchar_t* name, const wchar_t* variant,
                                const wchar_t* folder, int size);
// The 10-pixel image of that name in "DiagramImages".
QString MakeDiagramImagePath(const wchar_t* name);

} // namespace Logic
