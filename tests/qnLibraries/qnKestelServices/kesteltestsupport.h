// Trace capture over the main log, the user traces and the "qnKestel" source.
#pragma once

#include <support/tracecapture.h>

namespace KestelTest {

class CTraceCapture : public TolviTest::CTraceCapture
{
public:
    CTraceCapture() : TolviTest::CTraceCapture({"qnKestel"}) {}
};

} // namespace KestelTest
