// The model database of the configuration loader tests: an application context over the shared
// in-memory database, and its rows as text.
#pragma once

#include "configurationtestsupport.h"

#include <support/modeldatabase.h>

#include <Logic/xmlSerialization/configurationLocators/configurationdocument.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <string>
#include <vector>

namespace ConfigurationTest
{

using TolviTest::CModelDatabase;

// Loads each file the locator lists and hands the document to the loader, in the locator's
// order, as the configuration service does.
template <class TLoader>
void LoadAll(XmlSerialization::IConfigurationLocator& locator, TLoader& loader)
{
    XmlSerialization::TConfigurationFileList files;
    locator.GetConfigurationFiles(files);
    for (const XmlSerialization::TLocatedFile& file : files) {
        Quenta::CXmlManipulator document;
        XmlSerialization::LoadConfigurationDocument(document, file);
        loader.LoadConfiguration(document);
    }
}

} // namespace ConfigurationTest
