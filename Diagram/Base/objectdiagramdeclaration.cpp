/*
 * Caches images by name along with the paths they were read from, owning the images and handing
 * out plain pointers.
 */
#include <Diagram/Base/objectdiagramdeclaration.h>

#include <Diagram/Base/imagefile.h>

#include <QImage>

namespace Diagram {

IObjectDiagramDeclaration::IObjectDiagramDeclaration() = default;

IObjectDiagramDeclaration::~IObjectDiagramDeclaration() = default;

QImage* IObjectDiagramDeclaration::AddImage(const QString& name, const QString& path)
{
    m_imageFiles[name] = path;
    auto& entry = m_images[name];
    // Adding a name again destroys its earlier image, so pointers handed out for it before become
    // invalid.
    entry = std::make_unique<QImage>(ReadImageFile(path));
    return entry.get();
}

QImage* IObjectDiagramDeclaration::GetImage(const QString& name)
{
    return m_images[name].get();
}

QString IObjectDiagramDeclaration::GetImagePath(const QString& name) const
{
    auto it = m_imageFiles.find(name);
    return it == m_imageFiles.end() ? QString() : it->second;
}

} // namespace Diagram
