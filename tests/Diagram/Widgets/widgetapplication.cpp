/*
 * Registers a global test environment during static initialization; its SetUp creates the shared
 * QApplication.
 */
#include "widgetapplication.h"

#include <gtest/gtest.h>

namespace
{

class WidgetAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { DiagramTest::WidgetApp(); }
};

const bool kRegistered = (::testing::AddGlobalTestEnvironment(new WidgetAppEnvironment), true);

} // namespace
