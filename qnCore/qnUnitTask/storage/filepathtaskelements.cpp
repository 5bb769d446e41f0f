#include <qnCore/qnUnitTask/storage/filepathtaskelements.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/storage/filetasksuite.h>
#include <qnCore/qnUnitTask/storage/storage.h>


namespace Quenta {
namespace UnitTask {

// The repository root, taken from where this file was compiled.
String::CSmartString<wchar_t> GetUnitTaskSourceRoot()
{
    String::CSmartString<char> file(__FILE__);
    const int cut = file.FindLast("/qnCore/");
    return String::ConvertToWide(cut >= 0 ? file.Left(cut) : String::CSmartString<char>("/"));
}

String::CSmartString<wchar_t> GetUnitTaskTemporaryFolder()
{
    return GetUnitTaskSourceRoot() + L"/../tmp/";
}

CFilePathTaskElements::CFilePathTaskElements(CStorage* storage, const char* file, int line)
    : m_pStorage(storage), m_levels(0), m_file(file), m_line(line)
{
}

CFilePathTaskElements::~CFilePathTaskElements() {}

void CFilePathTaskElements::EnterFilePath(const char* file)
{
    const CFilePath root(GetUnitTaskSourceRoot());
    CFilePath path(String::ConvertToWide(file));
    if (!path.IsAbsolute())
        path = CombinePaths(root, path);
    path.NormalizePath();

    String::CSmartString<char> rest =
        String::ConvertToNarrow(root.GetRelativePathDirToFile(path).GetPathWithForwardSlashes()
                                    .GetPath());
    rest.Replace("\\", "/");

    CElement* current = &m_pStorage->GetCurrentElement();
    while (!rest.IsNull() && !rest.IsEmpty()) {
        const String::CSmartString<char> segment = CElement::SplitFirstSegment(rest);
        CElement* element = current->FindChild(segment);
        if (!element) {
            element = CreateElement(segment, file, m_line);
            m_created.push_back(boost::shared_ptr<CElement>(element));
        }
        m_pStorage->AddSuite(*element);
        ++m_levels;
        current = element;
    }
}

CFileTaskSuite::CFileTaskSuite(CStorage* storage, const char* file, int line)
    : CFilePathTaskElements(storage, file, line)
{
    EnterFilePath(file);
}

CElement* CFileTaskSuite::CreateElement(String::CSmartString<char> name, const char* file, int line)
{
    return new CUnitTaskSuite(*m_pStorage, name.c_str(), file, line);
}

} // namespace UnitTask
} // namespace Quenta
