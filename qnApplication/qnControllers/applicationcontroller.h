// The framework part of the application controller: the library self-check and the restart of
// the program. The product's application controller derives from it and is also registered
// under this class, so framework code finds it by asking for this type.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QStringList>

namespace Services
{

class CApplicationController : public CQnControllerBase
{
public:
    CApplicationController();
    ~CApplicationController() override;

    // Qt loaded and compiled, Boost, libxml2 and libxslt, each against what the build saw;
    // throws on the first mismatch.
    virtual void SelfCheck();

    // Starts the program again with the given arguments, after the original ones when
    // bWithCurrentArguments is set; each argument stays one argument. Waits for its end when
    // bWait is set. 0 once started; -1 for an elevated restart, which this platform lacks.
    int RestartApplication(const QStringList& arguments, bool bWait, bool bElevated,
                           bool bWithCurrentArguments);

protected:
    // The version of the loaded library of that name ("Qt", "XmlManipulator",
    // "XsltManipulator"); an empty text for any other.
    virtual String::CSmartString<char> GetLoadedLibraryVersion(const char* name);
    // The program a restart starts: this executable.
    virtual Quenta::CFilePath GetRestartProgram();
};

} // namespace Services
