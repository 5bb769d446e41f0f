// An XML document that a script step made and the next step reads as it is, with no file in
// between: the tree a read of its file would give, named by a temporary file of its own. The
// file is written only when something asks for its name; the markup tools take the tree.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <boost/shared_ptr.hpp>

#include <memory>

class QScriptEngine;

namespace Quenta
{

class CTemporaryFile;
class CXmlManipulator;

namespace QtScript
{

class CHeldXmlDocument : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    ~CHeldXmlDocument() override;

    // The document as a read of its text saved at file would give it, or, where the tree alone
    // can't be made so, its text written to file for the next step to read; on any thread.
    static std::unique_ptr<CHeldXmlDocument> Hold(boost::shared_ptr<Quenta::CXmlManipulator> document,
                                                  std::unique_ptr<Quenta::CTemporaryFile> file);

    // A document already as a read of its file would give it (parsed parts under a new root),
    // named by file.
    static std::unique_ptr<CHeldXmlDocument> HoldRead(
        boost::shared_ptr<Quenta::CXmlManipulator> document,
        std::unique_ptr<Quenta::CTemporaryFile> file);

    // The held document of a script value, or null for anything else.
    static CHeldXmlDocument* From(const QScriptValue& value);
    // A script object of the engine that owns the document.
    static QScriptValue Wrap(QScriptEngine* engine, std::unique_ptr<CHeldXmlDocument> document);

    // The tree, or null once freed or where the next step reads the file.
    const boost::shared_ptr<Quenta::CXmlManipulator>& GetDocument() const { return m_document; }
    // Hands the tree over; the object keeps its name and file.
    boost::shared_ptr<Quenta::CXmlManipulator> TakeDocument();
    // The file's name, whether or not it was written.
    Quenta::CFilePath GetPath() const;
    // Writes the file once, unless it has been written; throws when it can't be.
    void Write();

public Q_SLOTS:
    // The file that holds the document, written now if it isn't yet.
    QString GetFileName();
    QString toString();
    // Drops the tree once the script has done with it; a file already written stays.
    void Free();
    // For a document that several steps read: parses the written file once and keeps that tree
    // for them. Any failure leaves the file to the next step, which meets it as before.
    void Read();

private:
    CHeldXmlDocument(boost::shared_ptr<Quenta::CXmlManipulator> document,
                     std::unique_ptr<Quenta::CTemporaryFile> file, bool bWritten);

    boost::shared_ptr<Quenta::CXmlManipulator> m_document;
    std::unique_ptr<Quenta::CTemporaryFile> m_file;
    bool m_bWritten = false;
};

} // namespace QtScript
} // namespace Quenta
