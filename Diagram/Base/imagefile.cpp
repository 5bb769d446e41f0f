/*
 * Reads images by a direct PNG route, falling back to Qt's general loading when that yields no
 * image.
 */
#include <Diagram/Base/imagefile.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace Diagram
{

QImage ReadImageFile(const QString& path)
{
    static const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);
    QFile file(path);
    // peek leaves the position at the start, so the reader still gets the signature.
    if (file.open(QIODevice::ReadOnly) && file.peek(kPngSignature.size()) == kPngSignature) {
        QImageReader reader(&file, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return QImage(path);
}

} // namespace Diagram
