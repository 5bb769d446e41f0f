// The process-wide string whose text is the null marker "(NULL)".
#pragma once

#include <qnCore/qnString/stringbase.h>

namespace String {

template <class T>
class CNullString : public CStringBase<T>
{
public:
    // Created on first use; kept to the very end so strings destroyed at exit may still use it.
    static const CNullString& Instance();
    ~CNullString() override {}

private:
    CNullString();
};

} // namespace String
