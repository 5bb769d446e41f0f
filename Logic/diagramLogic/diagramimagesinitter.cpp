/*
 * Fills a diagram model's image cache from the built-in resources. RegisterImages walks the fixed
 * name table and pairs each name with the path that MakeDiagramImagePath gets from
 * BuildResourceImagePath, so a name must match its resource file exactly.
 */
#include <Logic/diagramLogic/diagramimagesinitter.h>

#include <Diagram/ERD/model.h>

namespace Logic
{

namespace
{

const wchar_t* const kDiagramImages[] = {
    L"fieldNotNull",      L"fieldNullable",      L"fieldForeignNotNull", L"fieldForeignNullable",
    L"primaryKeyNotNull", L"primaryKeyNullable", L"manyToMany"};

} // namespace

QString& BuildResourceImagePath(QString& result, const wchar_t* name, const wchar_t* variant,
                                const wchar_t* folder, int size)
{
    result = QStringLiteral(":/") + QString::fromWCharArray(folder) + QStringLiteral("/") +
             QString::fromWCharArray(name);
    if (variant != nullptr)
        result += QStringLiteral("_") + QString::fromWCharArray(variant);
    // The size is put into this literal before it is appended, so a percent sign in the name stays
    // untouched. "manyToMany" with size 10 gives ":/DiagramImages/manyToMany_10.png".
    result += QStringLiteral("_%1.png").arg(size);
    return result;
}

QString MakeDiagramImagePath(const wchar_t* name)
{
    QString path;
    return BuildResourceImagePath(path, name, nullptr, L"DiagramImages", 10);
}

void stDiagramImagesInitter::RegisterImages(Diagram::ERD::CModel* pModel)
{
    if (pModel == nullptr)
        return;
    for (const wchar_t* name : kDiagramImages) {
        pModel->Diagram::IObjectDiagramDeclaration::AddImage(QString::fromWCharArray(name),
                                                             MakeDiagramImagePath(name));
    }
}

} // namespace Logic
