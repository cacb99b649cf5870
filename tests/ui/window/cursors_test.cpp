/*
 * Checks how cursor texts become numbers and numbers become Qt cursors. Names with the cr prefix
 * match whatever their case and give zero or negative numbers. Plain decimal texts, and hex texts
 * with a $ prefix, give the number as written, so "$8C" gives 140.
 */
#include "ui/window/cursors.h"

#include <gtest/gtest.h>

#include "core/convert.h"

using namespace remont;

namespace {

TEST(Cursors, TextsNameStandardAndProgramCursors) {
  struct Case {
    std::string_view text;
    int number;
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {"crDefault", 0, Qt::ArrowCursor},       {"crhandpoint", -21, Qt::PointingHandCursor},
      {"crNone", -1, Qt::BlankCursor},         {"crIBeam", -4, Qt::IBeamCursor},
      {"crSizeNESW", -6, Qt::SizeBDiagCursor}, {"crSizeNWSE", -8, Qt::SizeFDiagCursor},
      {"crHourGlass", -11, Qt::WaitCursor},    {"crSizeAll", -22, Qt::SizeAllCursor},
      {"-7", -7, Qt::SizeVerCursor},           {"143", 143, Qt::BitmapCursor},
      {"$8C", 140, Qt::BitmapCursor},          {"12345", 12345, Qt::ArrowCursor},
  };
  // Program cursors are loaded before any case is checked. The cases expect 140 and 143 to give
  // bitmap cursors, and an unknown number such as 12345 to give the arrow.
  ui::LoadProgramCursors();
  for (const auto& c : cases) {
    EXPECT_EQ(ui::CursorNumberFromText(c.text), c.number) << c.text;
    EXPECT_EQ(ui::CursorByNumber(c.number).shape(), c.shape) << c.text;
  }
  for (int n = ui::kCursorZoom; n <= ui::kCursorHandClosed; ++n)
    EXPECT_FALSE(ui::CursorByNumber(n).pixmap().isNull()) << n;
  // An unknown cursor name, and the empty text, throw instead of falling back to a number.
  EXPECT_THROW(ui::CursorNumberFromText("crPointer"), core::TConvertError);
  EXPECT_THROW(ui::CursorNumberFromText(""), core::TConvertError);
}

}  // namespace
