#include <qnCore/qnGfs/gfsdescriptor.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnGfs/igfsencoderdecoder.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace {

String::CSmartString<wchar_t> ReplaceBackslashes(const wchar_t* text)
{
    std::wstring value(text ? text : L"");
    for (wchar_t& c : value) {
        if (c == L'\\')
            c = L'/';
    }
    return String::CSmartString<wchar_t>(value);
}

String::CSmartString<wchar_t> FromUtf8(const xmlChar* text)
{
    if (!text)
        return String::CSmartString<wchar_t>(L"");
    return String::ConvertToWide(reinterpret_cast<const char*>(text), -1, "UTF-8");
}

// Seconds since 1970 counted on the local clock, as the archive header keeps them.
long long LocalTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return static_cast<long long>(now) + local.tm_gmtoff;
}

void CheckStream(std::ostream& out, const char* step)
{
    if (!out)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Error writing GFS archive (%s)", step));
}

} // namespace

CGfsDescriptor::CGfsDescriptor(IGfsEncoderDecoder* transformation)
    : m_pTransformation(transformation)
{
}

bool CGfsDescriptor::LoadDescriptor(const wchar_t* descriptorFile)
{
    CFilePath descriptorPath(descriptorFile);
    if (!descriptorPath.IsAbsolute())
        descriptorPath.MakeAbsolute();
    const CFilePath descriptorFolder = descriptorPath.GetParentPath();

    CXmlManipulator document;
    document.LoadFromFile(descriptorPath.c_str());
    xmlDoc* doc = document.GetDocument();
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root)
        return true;

    xmlChar* rootAttribute = xmlGetProp(root, BAD_CAST "root");
    const String::CSmartString<wchar_t> rootText = FromUtf8(rootAttribute);
    xmlFree(rootAttribute);
    CFilePath rootPath(rootText);
    if (rootPath.IsEmpty())
        rootPath = descriptorFolder;
    else if (!rootPath.IsAbsolute())
        rootPath = CombinePaths(descriptorFolder, rootPath);
    rootPath.MakeCanonicalPath();
    m_rootPath = rootPath;

    std::vector<String::CSmartString<wchar_t>> files;
    xmlXPathContext* context = xmlXPathNewContext(doc);
    xmlXPathObject* result = context ? xmlXPathEvalExpression(BAD_CAST "//file", context) : nullptr;
    if (result && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
            files.push_back(FromUtf8(content));
            xmlFree(content);
        }
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);

    for (const String::CSmartString<wchar_t>& text : files) {
        CFilePath file(text);
        if (!file.IsAbsolute())
            file = CombinePaths(m_rootPath, file);
        file.MakeCanonicalPath();
        const CFilePath name = m_rootPath.GetRelativePathDirToFile(file);
        AddFile(file.c_str(), name.c_str());
    }
    return true;
}

bool CGfsDescriptor::AddFile(const wchar_t* sourcePath, const wchar_t* name)
{
    const CFilePath source(sourcePath);
    if (!CFileHelper::FileExists(source))
        return false;
    CFilePath entryName(name);
    if (entryName.IsEmpty()) {
        entryName = source;
        if (!m_rootPath.IsEmpty())
            entryName = m_rootPath.GetRelativePathDirToFile(source);
    }
    stGfsEntry entry;
    entry.sourcePath = source.GetPath();
    entry.name = ReplaceBackslashes(entryName.c_str());
    entry.decodedSize = static_cast<unsigned int>(CFileHelper::GetFileSize(source));
    m_entries.push_back(entry);
    return true;
}

CFilePath CGfsDescriptor::GetRootPath() const
{
    return m_rootPath;
}

void CGfsDescriptor::SetRootPath(const wchar_t* path)
{
    m_rootPath.SetPath(path);
}

bool CGfsDescriptor::WriteArchive(const wchar_t* archivePath)
{
    if (!m_pTransformation)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("GFS transformation not set"));
    const CFilePath target(archivePath);
    // Built in memory (the archive is small) and replaced whole, like every other output file.
    std::ostringstream out(std::ios::binary);
    m_header = stGfsHeader();
    char placeholder[stGfsHeader::kSize] = {};
    out.write(placeholder, sizeof(placeholder));
    CheckStream(out, "header");
    WriteEntries(out);
    WriteDirectory(out);
    WriteHeader(out);
    const std::string bytes = out.str();
    const mode_t mode = 0644;
    CReplacingFile file(target);
    if (!file.Open(&mode) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        const std::wstring reason = file.GetReason();
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create GFS file [%ts]: %ts", target.c_str(), reason.c_str()));
    }
    return true;
}

void CGfsDescriptor::WriteEntries(std::ostream& out)
{
    for (stGfsEntry& entry : m_entries) {
        const std::streamoff start = out.tellp();
        CheckStream(out, "entry");
        if (start > 0xFFFFFFFFLL)
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("GFS archive larger than 4 GB"));
        entry.offset = static_cast<unsigned int>(start);
        const CFilePath source(entry.sourcePath);
        const long size = CFileHelper::GetFileSize(source);
        if (size > 0) {
            CMemoryMappedFile mapping;
            mapping.Open(source.c_str(), CAbstractFile::FILE_MODE_READ, 0);
            m_pTransformation->EncryptDataToFile(mapping.GetCurrentData(), mapping.GetSize(), out);
            entry.decodedSize = mapping.GetSize();
            mapping.Close();
        } else {
            // A zero-byte file cannot be mapped; its stored form is that of no data.
            m_pTransformation->EncryptDataToFile("", 0, out);
            entry.decodedSize = 0;
        }
        CheckStream(out, "entry");
        entry.storedSize = static_cast<unsigned int>(out.tellp() - start);
    }
}

void CGfsDescriptor::WriteDirectory(std::ostream& out)
{
    const unsigned int size = GetDirectorySize();
    m_header.words[stGfsHeader::WORD_DIRECTORY_DECODED] = size;
    std::vector<char> buffer(size + 1u, 0);
    unsigned int position = 0;
    for (const stGfsEntry& entry : m_entries)
        position += WriteEntryRecord(entry, buffer.data() + position);
    const std::streamoff start = out.tellp();
    m_pTransformation->EncryptDataToFile(buffer.data(), size, out);
    CheckStream(out, "directory");
    m_header.words[stGfsHeader::WORD_DIRECTORY_STORED] =
        static_cast<unsigned int>(out.tellp() - start);
}

void CGfsDescriptor::WriteHeader(std::ostream& out)
{
    m_header.words[stGfsHeader::WORD_MAGIC] = stGfsHeader::kMagic;
    m_header.words[stGfsHeader::WORD_VERSION] = stGfsHeader::kVersion;
    m_header.words[stGfsHeader::WORD_HEADER_SIZE] = stGfsHeader::kSize;
    m_header.words[stGfsHeader::WORD_HEADER_SIZE_COPY] = stGfsHeader::kSize;
    m_header.words[stGfsHeader::WORD_RECORD_COUNT] = static_cast<unsigned int>(m_entries.size());
    m_header.words[stGfsHeader::WORD_RESERVED] = 0;
    // The low 32 bits of the local timestamp, sign-extended to 64.
    const long long stamp = static_cast<long long>(static_cast<int>(LocalTimestamp()));
    m_header.words[stGfsHeader::WORD_TIME_LOW] = static_cast<unsigned int>(stamp & 0xFFFFFFFFLL);
    m_header.words[stGfsHeader::WORD_TIME_HIGH] =
        static_cast<unsigned int>((static_cast<unsigned long long>(stamp) >> 32) & 0xFFFFFFFFULL);
    char bytes[stGfsHeader::kSize];
    m_header.Encode(bytes);
    out.seekp(0);
    out.write(bytes, sizeof(bytes));
    CheckStream(out, "header");
}

unsigned int CGfsDescriptor::GetDirectorySize() const
{
    unsigned int size = 0;
    for (const stGfsEntry& entry : m_entries)
        size += 12u + static_cast<unsigned int>(String::ConvertToNarrow(entry.name, "UTF-8").GetLength())
            + 1u;
    return size;
}

unsigned int CGfsDescriptor::WriteEntryRecord(const stGfsEntry& entry, char* target)
{
    stGfsHeader::WriteWord(target, entry.decodedSize);
    stGfsHeader::WriteWord(target + 4, entry.storedSize);
    stGfsHeader::WriteWord(target + 8, entry.offset);
    const String::CSmartString<char> name = String::ConvertToNarrow(entry.name, "UTF-8");
    std::memcpy(target + 12, name.c_str(), static_cast<size_t>(name.GetLength()));
    target[12 + name.GetLength()] = 0;
    return 12u + static_cast<unsigned int>(name.GetLength()) + 1u;
}

bool CGfsLoader::LoadFromDescriptor(const wchar_t* descriptorFile)
{
    const CFilePath path(descriptorFile);
    if (!CFileHelper::FileExists(path))
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find descriptor file [%ts]", path.c_str()));
    CGfsDescriptor descriptor(m_pTransformation);
    descriptor.LoadDescriptor(path.c_str());
    for (const stGfsEntry& entry : descriptor.GetEntries())
        SetEntry(entry);
    m_basePath = descriptor.GetRootPath();
    m_nMode = GFS_MODE_DESCRIPTOR;
    return true;
}

} // namespace Quenta
