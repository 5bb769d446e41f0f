#pragma once

#include <Diagram/Base/managervalue.h>

#include <QString>

#include <map>
#include <memory>

class QImage;

namespace Diagram {

// The diagram-wide data of a diagram root: declared values, the image cache and the modified mark.
class IObjectDiagramDeclaration
{
public:
    IObjectDiagramDeclaration();
    IObjectDiagramDeclaration(const IObjectDiagramDeclaration&) = delete;
    IObjectDiagramDeclaration& operator=(const IObjectDiagramDeclaration&) = delete;
    virtual ~IObjectDiagramDeclaration();

    CManagerValue& GetDeclaredValues() { return m_declaredValues; }

    // Loads the image at path (a ":/" path reads a resource) and caches it under name; an image
    // registered again under the name replaces and frees the earlier one.
    QImage* AddImage(const QString& name, const QString& path);
    bool HasImage(const QString& name) const { return m_imageFiles.count(name) != 0; }
    QImage* GetImage(const QString& name);
    QString GetImagePath(const QString& name) const;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    CManagerValue m_declaredValues;
    std::map<QString, std::unique_ptr<QImage>> m_images;
    std::map<QString, QString> m_imageFiles;
    bool m_modified = false;
};

} // namespace Diagram
