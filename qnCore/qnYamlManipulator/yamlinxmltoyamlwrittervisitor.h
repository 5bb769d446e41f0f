// Writes the XML form of a YAML document back as YAML text.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnYamlManipulator/yamlinxmltreevisitor.h>

#include <string>
#include <vector>

namespace Quenta {

class qnYamlInXmlToYamlWritterVisitor : public qnYamlInXmlTreeVisitor
{
public:
    qnYamlInXmlToYamlWritterVisitor();
    ~qnYamlInXmlToYamlWritterVisitor() override;

    bool VisitDocument(boost::shared_ptr<CXmlElement> root, bool bStart) override;
    bool VisitSequence(boost::shared_ptr<CXmlElement> sequence, bool bStart) override;
    bool VisitItem(boost::shared_ptr<CXmlElement> item, bool bStart) override;
    bool VisitMapElement(boost::shared_ptr<CXmlElement> entry, bool bStart) override;
    bool VisitValueElement(boost::shared_ptr<CXmlElement> entry) override;

    String::CSmartString<wchar_t> GetYamlText() const { return m_text; }

private:
    void Indent(int count);
    // "|" and the lines one level deeper than the current one.
    void AppendBlockScalar(const std::vector<std::wstring>& lines);

    String::CSmartString<wchar_t> m_text;
    bool m_bFlow = false;
};

} // namespace Quenta
