#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/stparserfragmentinfo.h>

namespace ProgramParser2 {

// The receiver of the fragments a source scanner reports, in source order. A receiver may end
// a scan by throwing from Notify.
class IParserNotifier
{
public:
    virtual ~IParserNotifier() = default;
    virtual void Notify(const stParserFragmentInfo& fragment) = 0;
};

} // namespace ProgramParser2
