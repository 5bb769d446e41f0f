/*
 * Gives the serializer interface a base that can be created as it is: loading by file name and
 * saving throw, and loading an already read document falls back to the file name. A subclass that
 * overrides only LoadProjectFromFile therefore serves both load calls.
 */
#include <Logic/tblaProjectSession/iprojectserializer.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

IProjectSerializer::~IProjectSerializer() = default;

bool IProjectSerializer::LoadProjectFromFile(const boost::shared_ptr<CTblaProjectSession>&,
                                             const Quenta::CFilePath&, bool)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Not available in this build"));
}

bool IProjectSerializer::LoadReadProject(const boost::shared_ptr<CTblaProjectSession>& pSession,
                                         const Quenta::CFilePath& file, Quenta::CXmlManipulator&,
                                         bool bUpdate)
{
    // A virtual call, so it reaches a subclass's loader; the document already read is not touched
    // here.
    return LoadProjectFromFile(pSession, file, bUpdate);
}

bool IProjectSerializer::SaveProject(const boost::shared_ptr<CTblaProjectSession>&,
                                     const Quenta::CFilePath&, bool, bool, bool, bool)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Not available in this build"));
}

} // namespace Logic
