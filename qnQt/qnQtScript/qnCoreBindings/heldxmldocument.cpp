/*
 * Carries an XML tree from one script step to the next, along with a temporary file that names it
 * and can take its text later. Hold and HoldRead settle whether the object starts with a tree or
 * with a written file; Write adds the file to a tree, Read adds a tree to a written file, and Free
 * and TakeDocument remove the tree. Write needs the tree, so it must come before those two
 * wherever the file is still wanted.
 */
#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

#include <utility>

namespace Quenta
{
namespace QtScript
{

CHeldXmlDocument::CHeldXmlDocument(boost::shared_ptr<Quenta::CXmlManipulator> document,
                                   std::unique_ptr<Quenta::CTemporaryFile> file, bool bWritten)
    : m_document(std::move(document)), m_file(std::move(file)), m_bWritten(bWritten)
{
}

CHeldXmlDocument::~CHeldXmlDocument() = default;

std::unique_ptr<CHeldXmlDocument>
CHeldXmlDocument::Hold(boost::shared_ptr<Quenta::CXmlManipulator> document,
                       std::unique_ptr<Quenta::CTemporaryFile> file)
{
    const Quenta::CFilePath path = file->GetFileName();
    if (document && document->MakeAsReadFrom(path.c_str()))
        return std::unique_ptr<CHeldXmlDocument>(
            new CHeldXmlDocument(std::move(document), std::move(file), false));
    // The next step reads the text and meets whatever a read of it meets.
    if (!document || !document->SaveToFile(path.c_str()))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"XML document [%ts] can't be written.", path.GetPath().c_str()));
    // No tree goes in: a null GetDocument is what sends the next step to the file, and the written
    // flag keeps Write from asking for a tree.
    return std::unique_ptr<CHeldXmlDocument>(
        new CHeldXmlDocument(boost::shared_ptr<Quenta::CXmlManipulator>(), std::move(file), true));
}

std::unique_ptr<CHeldXmlDocument>
CHeldXmlDocument::HoldRead(boost::shared_ptr<Quenta::CXmlManipulator> document,
                           std::unique_ptr<Quenta::CTemporaryFile> file)
{
    // Only the name is set. The file gets its text when Write is first called.
    document->SetFileName(file->GetFileName().c_str());
    return std::unique_ptr<CHeldXmlDocument>(
        new CHeldXmlDocument(std::move(document), std::move(file), false));
}

CHeldXmlDocument* CHeldXmlDocument::From(const QScriptValue& value)
{
    return value.isQObject() ? qobject_cast<CHeldXmlDocument*>(value.toQObject()) : nullptr;
}

QScriptValue CHeldXmlDocument::Wrap(QScriptEngine* engine,
                                    std::unique_ptr<CHeldXmlDocument> document)
{
    // Ownership passes to the engine, whose garbage collection deletes the object and its
    // temporary file object with it.
    return engine->newQObject(document.release(), QScriptEngine::ScriptOwnership);
}

boost::shared_ptr<Quenta::CXmlManipulator> CHeldXmlDocument::TakeDocument()
{
    // The swap leaves the member null, so later callers of GetDocument see that the tree is gone.
    boost::shared_ptr<Quenta::CXmlManipulator> document;
    std::swap(document, m_document);
    return document;
}

Quenta::CFilePath CHeldXmlDocument::GetPath() const
{
    return m_file->GetFileName();
}

void CHeldXmlDocument::Write()
{
    // A written document needs no tree any more, so this still succeeds after Free.
    if (m_bWritten)
        return;
    const Quenta::CFilePath path = GetPath();
    if (!m_document || !m_document->SaveToFile(path.c_str()))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"XML document [%ts] can't be written.", path.GetPath().c_str()));
    m_bWritten = true;
}

QString CHeldXmlDocument::GetFileName()
{
    return CQtScriptHelper::RunGuarded(context(), [&]() {
        Write();
        return CQtScriptHelper::ToQString(GetPath());
    });
}

QString CHeldXmlDocument::toString()
{
    return GetFileName();
}

void CHeldXmlDocument::Free()
{
    m_document.reset();
}

void CHeldXmlDocument::Read()
{
    if (m_document || !m_bWritten)
        return;
    try {
        // Loaded into a local first, so a failed parse never shows up as the held tree.
        boost::shared_ptr<Quenta::CXmlManipulator> read(new Quenta::CXmlManipulator);
        if (read->LoadFromFile(GetPath().c_str()))
            m_document = read;
    } catch (const std::exception&) {
    }
}

} // namespace QtScript
} // namespace Quenta
