/*
 * Keeps parsed documents by native path, together with the bytes they came from, and hands each
 * out at most once. ParseWritten parses and stores, Take removes the entry and gives the document
 * up only if the file still matches, Drop discards it. One mutex guards the map; parsing, file
 * comparison and the destruction of documents happen outside it, so that threads do not wait on
 * them.
 */
#include <qnCore/qnXmlManipulator/xmlparsedfilestore.h>

#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Quenta {

namespace {

struct stParsed
{
    String::CSmartString<char> bytes;
    std::unique_ptr<CXmlManipulator> document;
};

bool FileHolds(const CFilePath& file, const String::CSmartString<char>& bytes)
{
    const long size = bytes.GetLength();
    // The size test spares mapping a file that cannot match; an empty text matches nothing.
    if (size <= 0 || CFileHelper::GetFileSize(file) != size)
        return false;
    CMemoryMappedFile mapping(file.c_str());
    return mapping.GetCurrentData() != nullptr && static_cast<long>(mapping.GetSize()) == size &&
           std::memcmp(mapping.GetCurrentData(), bytes.c_str(), static_cast<size_t>(size)) == 0;
}

} // namespace

struct CXmlParsedFileStore::Private
{
    mutable std::mutex mutex;
    std::map<std::string, stParsed> documents;
};

CXmlParsedFileStore& CXmlParsedFileStore::Instance()
{
    // Never destroyed: owners of kept files may drop them from static destructors.
    static CXmlParsedFileStore* store = new CXmlParsedFileStore;
    return *store;
}

CXmlParsedFileStore::CXmlParsedFileStore() : m_d(new Private) {}

CXmlParsedFileStore::~CXmlParsedFileStore()
{
    delete m_d;
}

void CXmlParsedFileStore::ParseWritten(const CFilePath& file, const String::CSmartString<char>& bytes)
{
    if (bytes.IsNull() || bytes.GetLength() <= 0)
        return;
    // A document of its own, with names of its own: it may move to any thread.
    std::unique_ptr<CXmlManipulator> document(new CXmlManipulator);
    bool bParsed = false;
    try {
        bParsed = document->LoadFromMemory(bytes.c_str(), bytes.GetLength(), file.c_str());
    } catch (const std::exception&) {
        bParsed = false;
    }
    // Declared before the lock, so it is destroyed after the unlock.
    std::unique_ptr<CXmlManipulator> replaced;
    const std::lock_guard<std::mutex> lock(m_d->mutex);
    stParsed& entry = m_d->documents[file.GetNativePath()];
    replaced = std::move(entry.document);
    if (!bParsed) {
        // The entry may have been created just above; erasing it keeps the map free of entries
        // without a document.
        m_d->documents.erase(file.GetNativePath());
        return;
    }
    entry.bytes = bytes;
    entry.document = std::move(document);
}

std::unique_ptr<CXmlManipulator> CXmlParsedFileStore::Take(const CFilePath& file)
{
    stParsed taken;
    {
        // The entry leaves the map before the slow comparison, so two readers of one file cannot
        // both get the document; on a mismatch it is destroyed with taken.
        const std::lock_guard<std::mutex> lock(m_d->mutex);
        const auto it = m_d->documents.find(file.GetNativePath());
        if (it == m_d->documents.end())
            return nullptr;
        taken = std::move(it->second);
        m_d->documents.erase(it);
    }
    try {
        if (!FileHolds(file, taken.bytes))
            return nullptr;
    } catch (const std::exception&) {
        // The reader's own load reports whatever became of the file.
        return nullptr;
    }
    // A member is not moved on return by itself, so the move is spelled out.
    return std::move(taken.document);
}

void CXmlParsedFileStore::Drop(const CFilePath& file)
{
    std::unique_ptr<CXmlManipulator> dropped;
    const std::lock_guard<std::mutex> lock(m_d->mutex);
    const auto it = m_d->documents.find(file.GetNativePath());
    if (it == m_d->documents.end())
        return;
    dropped = std::move(it->second.document);
    m_d->documents.erase(it);
}

int CXmlParsedFileStore::GetCount() const
{
    // The number may be out of date once the lock is released.
    const std::lock_guard<std::mutex> lock(m_d->mutex);
    return static_cast<int>(m_d->documents.size());
}

} // namespace Quenta
