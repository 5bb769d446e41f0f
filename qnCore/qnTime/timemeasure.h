// The service framework's name for the several-clock interval measure.
#pragma once

#include <qnCore/qnTime/advancetimemeasure.h>

namespace Quenta {

using CTimeMeasure = CAdvanceTimeMeasure;

} // namespace Quenta
