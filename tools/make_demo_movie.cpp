// Writes the demo book's movie of a repair step: the generator slides onto its bracket, the belt
// goes on, a caption says what happens, and a button at the end sends the command that opens
// the page about it. Run at build time:
//   make_demo_movie OUTPUT.swf
#include <cstdio>
#include <fstream>
#include <vector>

#include "swf_writer.h"

using namespace remont::tools;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_movie OUTPUT.swf\n");
    return 2;
  }
  // 400 x 300 pixels, 12 frames a second, four seconds.
  TSwfWriter w(6, 8000, 6000, 12);
  w.SetBackgroundColor(244, 241, 234);
  enum {
    kBracket = 1,
    kGenerator,
    kPulley,
    kBelt,
    kCaption,
    kButtonShape,
    kButton,
    kButtonText,
    kPlate,
    kPlateShape
  };
  w.DefineRectShape(kBracket, 0, 0, 1400, 2600, 0x5B6670FF, 3);
  w.DefineGradientRectShape(kGenerator, 0, 0, 2400, 1800, 0xDFE4EAFF, 0x8F99A3FF);
  w.DefineGradientRectShape(kPulley, 0, 0, 600, 600, 0x9AA5B1FF, 0x3A444EFF);
  // The belt goes on slack (a wide band) and is tightened (a thin one) as it morphs.
  w.DefineMorphRect(kBelt, 0, 0, 3800, 420, 0x5B6670FF, 0, 120, 3800, 160, 0x1F2428FF);
  // The generator's nameplate: a small bitmap, amber to navy.
  std::vector<std::uint32_t> plate;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 40; ++x)
      plate.push_back(0xFF000000u | static_cast<std::uint32_t>((0xF2 - x * 5) << 16) |
                      static_cast<std::uint32_t>((0xB3 - x * 3) << 8) |
                      static_cast<std::uint32_t>(0x3D + x));
  w.DefineBitmap(kPlate, 40, 12, plate);
  w.DefineBitmapRectShape(kPlateShape, kPlate, 0, 0, 800, 240);
  w.DefineText(kCaption, 300, 200, 7400, 600, "Генератор надвигают на кронштейн", 320, 0x1C3456FF);
  w.DefineRectShape(kButtonShape, 0, 0, 2600, 600, 0xF2B33DFF, 3);
  w.DefineButton(
      kButton, kButtonShape,
      Actions({ActGetUrl("FSCommand:html_load", "movie_page*pages\\elektro\\generator.htm")}));
  w.DefineText(kButtonText, 5300, 5080, 2600, 500, "Описание узла", 260, 0x1F2428FF);

  w.PlaceObject(1, kBracket, 5200, 1800);
  w.PlaceObject(2, kGenerator, 400, 2200);
  w.PlaceObject(3, kPulley, 1000, 2800);
  w.PlaceObject(5, kPlateShape, 1100, 2300);
  w.PlaceObject(10, kCaption, 0, 0);
  w.ShowFrame();
  // The generator and its pulley slide right, onto the bracket, over 30 frames.
  for (int f = 1; f <= 30; ++f) {
    w.MovePlace(2, 400 + f * 100, 2200);
    w.MovePlace(3, 1000 + f * 100, 2800);
    w.MovePlace(5, 1100 + f * 100, 2300);
    w.ShowFrame();
  }
  w.FrameLabel("belt");
  w.PlaceRatio(4, kBelt, 0);
  w.MovePlace(4, 2000, 4500);
  w.ShowFrame();
  for (int f = 32; f < 47; ++f) {
    w.PlaceRatio(4, 0, (f - 31) * 65535 / 15);
    w.ShowFrame();
  }
  // The end: the button to the page, and the movie waits there.
  w.PlaceObject(20, kButton, 5200, 5000);
  w.PlaceObject(21, kButtonText, 0, 0);
  w.DoAction(Actions({ActStop()}));
  w.ShowFrame();

  const std::vector<std::uint8_t> bytes = w.Finish(true);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
