// A PHP file through the annotation pre-scan, set up as the Doctrine 2 import sets it up: the
// mapping namespace with its annotation names, the entity annotations searched for, the whole
// file scanned. The answer must not depend on an earlier file, nor on whether the file is scanned
// alone or in a batch.
#include "fuzzfiles.h"

#include <qnLibraries/qnProgramParser2/utils/programannotationsdetector.h>

#include <exception>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<ProgramParser2::CProgramAnnotationsDetector> NewDetector()
{
    typedef String::CSmartString<wchar_t> TText;
    auto detector = std::make_unique<ProgramParser2::CProgramAnnotationsDetector>();
    detector->RegisterDefaultNamespaceForAnnotations(
        TText(L"Doctrine\\ORM\\Mapping"),
        TText(L"Entity,MappedSuperclass,Embeddable,Table,Column,Id,ManyToOne,OneToMany"),
        TText(L","));
    detector->InsertSearchedAnnotations(
        TText(L"Doctrine\\ORM\\Mapping\\Entity,\\Doctrine\\ORM\\Mapping\\Entity,"
              L"Doctrine\\ORM\\Mapping\\MappedSuperclass,Doctrine\\ORM\\Mapping\\Embeddable"));
    detector->InsertStopMarks(TText(L"function"));
    detector->SetMaximumScanLength(1024 * 1024);
    return detector;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<ProgramParser2::CProgramAnnotationsDetector> shared = NewDetector();
    const std::string folder = TolviFuzz::FreshFolder("detector");
    TolviFuzz::WriteFileBelow(folder, "Entity.php", data, size);
    const Quenta::CFilePath path(String::CSmartString<wchar_t>(
        String::ConvertToWide(folder + "/Entity.php").c_str()));
    bool bShared = false;
    bool bFresh = false;
    bool bSharedThrew = false;
    bool bFreshThrew = false;
    try {
        bShared = shared->ScanFile(path);
    } catch (const std::exception&) {
        bSharedThrew = true;
    }
    try {
        bFresh = NewDetector()->ScanFile(path);
    } catch (const std::exception&) {
        bFreshThrew = true;
    }
    if (bSharedThrew != bFreshThrew || bShared != bFresh)
        TolviFuzz::Fail("a file's answer depends on the files scanned before it");
    // On this thread: a batch of one reads the file where ScanFile maps it.
    std::vector<ProgramParser2::CProgramAnnotationsDetector::stScan> scans =
        shared->ScanFiles(std::vector<Quenta::CFilePath>{path}, 1);
    if ((scans[0].failure != nullptr) != bFreshThrew || scans[0].bFound != bFresh)
        TolviFuzz::Fail("a file scanned in a batch answers otherwise than alone");
    return 0;
}
