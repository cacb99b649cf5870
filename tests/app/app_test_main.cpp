// Test entry of the program's scenario tests: the application object is the program's own, so
// that its event-loop boundary is the one under test.
#include <gtest/gtest.h>

#include "app/remont_application.h"
#include "core/test_support.h"
#include "platform/leak_suppressions.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Windows write favorites and their places to the settings store: never the reader's own.
  remont::test::TempConfigHome config;
  remont::app::TRemontApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
