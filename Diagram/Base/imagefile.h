#pragma once

#include <QImage>
#include <QString>

namespace Diagram
{

// Reads an image file. A PNG, known by its signature, is read by Qt's own reader without asking
// the image format plugins first: asking them loads every plugin and the libraries they link (Qt
// Svg, Qt Widgets), some 3 MB of a run's memory. Anything else is read as Qt reads it.
QImage ReadImageFile(const QString& path);

} // namespace Diagram
