// Reads the framework catalogue (ORM and MVC frameworks, their pairs and the new-project
// importers) out of configuration documents; a later document changes what an earlier set.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{

class CTblaCfgLoader
{
public:
    explicit CTblaCfgLoader(Quenta::Orm::IOrmEntityManager& entityManager);

    // The catalogue elements of one document, then a flush.
    void LoadConfiguration(Quenta::CXmlManipulator& document);

    // A relative path resolved against the folder of the element's document; inside the archive
    // for a "gfs://" document. Empty and absolute paths come back unchanged.
    static Quenta::CFilePath MakePathAbsolute(Quenta::CFilePath path,
                                              boost::shared_ptr<Quenta::CXmlElement>& element);
    // Leading blanks and a sign, then the digits up to the first other character; 0 without.
    static int ParseVisualOrder(const String::CSmartString<wchar_t>& text);

    void LoadMvcFrameworks(boost::shared_ptr<Quenta::CXmlElement> root);
    void LoadOrmFrameworks(boost::shared_ptr<Quenta::CXmlElement> root);
    void LoadMvcSupportOrm(boost::shared_ptr<Quenta::CXmlElement> root);
    void LoadNewProjectImporters(boost::shared_ptr<Quenta::CXmlElement> root);

private:
    template <class TRepository>
    void LoadFrameworks(boost::shared_ptr<Quenta::CXmlElement>& root, const wchar_t* xpath);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
};

} // namespace XmlSerialization
