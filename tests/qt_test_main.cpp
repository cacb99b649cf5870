// Test entry for programs that need a QApplication (widgets, images, local sockets).
#include <gtest/gtest.h>

#include <QApplication>

#include "core/test_support.h"
#include "platform/leak_suppressions.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Windows write favorites and their places to the settings store: never the reader's own.
  remont::test::TempConfigHome config;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
