// The Flash reader and player on movies written by the tests' own writer: the header, shapes,
// the timeline's display list, sprites, actions and commands; damaged movies and endless
// scripts stay harmless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "core/swf_movie.h"
#include "core/swf_player.h"
#include "swf_writer.h"

using namespace remont::core;
using namespace remont::tools;

namespace {

// ReadSwf takes the movie as a string, so each byte is copied across unchanged.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A failed read fails the calling test with the reader's error text but still returns null, so a
// caller that dereferences the result checks it first, as HeaderPlainAndCompressed does.
std::shared_ptr<TSwfMovie> Read(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  std::shared_ptr<TSwfMovie> movie = ReadSwf(Bytes(bytes), &error);
  EXPECT_NE(movie, nullptr) << error;
  return movie;
}

// Three frames: a red square placed, moved, removed; a label on the second.
TSwfWriter ThreeFrames() {
  // These arguments come back from the header as version 6, a frame of 8000 by 6000 and 12 frames
  // a second.
  TSwfWriter w(6, 8000, 6000, 12);
  w.SetBackgroundColor(10, 20, 30);
  // The colour packs red, green, blue and alpha bytes in that order, as the shape test shows with
  // 0x11223344; this one is opaque red.
  w.DefineRectShape(1, 0, 0, 2000, 2000, 0xFF0000FF);
  // Depth 1, character 1, at x 1000 and y 1000, named "box"; the player test looks the instance up
  // by depth 1.
  w.PlaceObject(1, 1, 1000, 1000, "box");
  w.ShowFrame();
  w.FrameLabel("Middle");
  // Changes only the position of what stands at depth 1, to x 3000.
  w.MovePlace(1, 3000, 1000);
  w.ShowFrame();
  w.RemoveObject(1);
  w.ShowFrame();
  return w;
}

TEST(Swf, HeaderPlainAndCompressed) {
  // Both encodings have to give the same header and three frames.
  for (bool compressed : {false, true}) {
    const auto movie = Read(ThreeFrames().Finish(compressed));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->version, 6);
    EXPECT_EQ(movie->frame.xMax, 8000);
    EXPECT_EQ(movie->frame.yMax, 6000);
    EXPECT_DOUBLE_EQ(movie->frameRate, 12);
    EXPECT_EQ(movie->frameCount, 3);
    EXPECT_EQ(movie->root.frames.size(), 3u);
    EXPECT_EQ(movie->background, (TSwfColor{10, 20, 30, 255}));
  }
  std::string error;
  EXPECT_EQ(ReadSwf("GIF89a....", &error), nullptr);
  EXPECT_EQ(error, "not a Flash movie");
  // Another three-letter signature and a header cut right after its signature are refused too;
  // their messages are not checked.
  EXPECT_EQ(ReadSwf("ZWS\x0d....", &error), nullptr);
  EXPECT_EQ(ReadSwf("FWS", &error), nullptr);
}

TEST(Swf, ShapesBecomeClosedFilledPathsAndStrokes) {
  TSwfWriter w(8, 8000, 6000, 12);
  w.DefineRectShape(1, 100, 200, 300, 400, 0x11223344, 3);
  w.DefineGradientRectShape(2, 0, 0, 1000, 500, 0xFF0000FF, 0x0000FFFF);
  w.DefineCurvedShape(3, 0x00FF00FF, 40, 0x000000FF);
  w.ShowFrame();
  const auto movie = Read(w.Finish());
  const TSwfShape& rect = *movie->characters.at(1).shape;
  ASSERT_EQ(rect.fills.size(), 1u);
  EXPECT_EQ(rect.fills[0].color, (TSwfColor{0x11, 0x22, 0x33, 0x44}));
  ASSERT_EQ(rect.paths.size(), 1u);
  EXPECT_EQ(rect.paths[0].fill, 0);
  // Five commands trace the rectangle: the first at its corner (100, 200), the last back there.
  ASSERT_EQ(rect.paths[0].commands.size(), 5u);
  EXPECT_EQ(rect.paths[0].commands[0].x, 100);
  EXPECT_EQ(rect.paths[0].commands[0].y, 200);
  EXPECT_EQ(rect.paths[0].commands[4].x, 100);  // closed: back at the start
  EXPECT_EQ(rect.paths[0].commands[4].y, 200);

  const TSwfFill& gradient = movie->characters.at(2).shape->fills.at(0);
  EXPECT_EQ(gradient.kind, TSwfFill::Kind::Linear);
  ASSERT_EQ(gradient.stops.size(), 2u);
  EXPECT_EQ(gradient.stops[0].color, (TSwfColor{255, 0, 0, 255}));
  // The second stop sits at ratio 255, the far end of the gradient.
  EXPECT_EQ(gradient.stops[1].ratio, 255);
  // The gradient square (-16384..16384) spans the rectangle's width.
  EXPECT_NEAR(gradient.matrix.a * 16384 + gradient.matrix.tx, 1000, 2);
  // With a near 1000/32768, about 0.0305, and tx near 500, the square's edges -16384 and 16384
  // land on x 0 and 1000, within 2.
  EXPECT_NEAR(gradient.matrix.a * -16384 + gradient.matrix.tx, 0, 2);

  const TSwfShape& curved = *movie->characters.at(3).shape;
  int fills = 0, strokes = 0, curves = 0;
  for (const TSwfPath& p : curved.paths) {
    // A path counts as filled or stroked when its fill or line index is not negative.
    fills += p.fill >= 0;
    strokes += p.line >= 0;
    for (const TSwfPathCommand& c : p.commands) curves += c.op == TSwfPathCommand::Op::Curve;
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(strokes, 1);
  EXPECT_EQ(curves, 2) << "the curve in the fill and in the stroke";
  EXPECT_EQ(curved.lines.at(0).width, 40);
}

TEST(Swf, EmbeddedFontsAndStaticTexts) {
  TSwfWriter w(8, 8000, 6000, 12);
  w.DefineBoxFont(1, "Boxes", 3);
  // Text 2 uses font 1 at height 400 in the given colour, starts at (1000, 2000) and shows glyphs
  // 2, 0 and 1, each advancing 600, as the record checks below confirm.
  w.DefineStaticText(2, 1, 400, 0x102030FF, 1000, 2000, {2, 0, 1}, 600);
  w.ShowFrame();
  const auto movie = Read(w.Finish());
  const TSwfFont& font = *movie->characters.at(1).font;
  EXPECT_EQ(font.name, "Boxes");
  ASSERT_EQ(font.glyphs.size(), 3u);
  // The three box glyphs take the codes A, B and C in order.
  EXPECT_EQ(font.codes, (std::vector<std::uint16_t>{'A', 'B', 'C'}));
  for (const TSwfShape& glyph : font.glyphs) {
    ASSERT_EQ(glyph.paths.size(), 1u);
    EXPECT_EQ(glyph.paths[0].fill, 0);
  }
  EXPECT_EQ(font.glyphs[2].paths[0].commands[0].y, -700);  // the notch of glyph 2
  const TSwfText& text = *movie->characters.at(2).text;
  ASSERT_EQ(text.records.size(), 1u);
  const TSwfTextRecord& run = text.records[0];
  EXPECT_EQ(run.fontId, 1);
  EXPECT_EQ(run.height, 400);
  EXPECT_EQ(run.color, (TSwfColor{0x10, 0x20, 0x30, 0xFF}));
  EXPECT_EQ(run.x, 1000);
  EXPECT_EQ(run.y, 2000);
  EXPECT_EQ(run.glyphs, (std::vector<std::pair<int, int>>{{2, 600}, {0, 600}, {1, 600}}));
}

TEST(Swf, MorphShapesShowTheShapeBetweenTheirEnds) {
  TSwfWriter w(8, 8000, 6000, 12);
  // Each end is x, y, width and height with a colour: the start spans x 0 to 1000 in red, the end
  // x 2000 to 4000 in blue.
  w.DefineMorphRect(1, 0, 0, 1000, 1000, 0xFF0000FF, 2000, 0, 2000, 1000, 0x0000FFFF);
  w.PlaceRatio(1, 1, 0);
  w.ShowFrame();
  // The second frame changes the ratio at depth 1 to 32768, which the player shows after one
  // Advance.
  w.PlaceRatio(1, 0, 32768);
  w.ShowFrame();
  const auto movie = Read(w.Finish());
  const TSwfMorph& morph = *movie->characters.at(1).morph;
  ASSERT_EQ(morph.start.size(), 4u);
  ASSERT_EQ(morph.end.size(), 4u);
  struct Case {
    int ratio;
    double left, right;
    TSwfColor colour;
  };
  // Ratios run from 0 to 65535; 32768 is about halfway, so the left edge is 0 + 0.5 × 2000 = 1000,
  // the right 1000 + 0.5 × 3000 = 2500, red falls from 255 to 127 and blue rises to 128.
  for (const Case& c :
       {Case{0, 0, 1000, {255, 0, 0, 255}}, Case{65535, 2000, 4000, {0, 0, 255, 255}},
        Case{32768, 1000, 2500, {127, 0, 128, 255}}}) {
    const TSwfShape shape = morph.At(c.ratio);
    ASSERT_EQ(shape.paths.size(), 1u) << c.ratio;
    double minX = 1e9, maxX = -1e9;
    for (const TSwfPathCommand& p : shape.paths[0].commands) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, c.left, 1) << c.ratio;
    EXPECT_NEAR(maxX, c.right, 1) << c.ratio;
    EXPECT_EQ(shape.fills.at(0).color, c.colour) << c.ratio;
  }
  TSwfPlayer player(movie);
  player.Start();
  player.Advance();
  EXPECT_EQ(player.Root().DisplayList().at(1).ratio, 32768);
}

TEST(SwfPlayer, TheDisplayListFollowsTheTimelineBothWays) {
  TSwfPlayer player(Read(ThreeFrames().Finish()));
  player.Start();
  // Gives the instance at depth 1, or null once it has been removed.
  auto at = [&]() -> const TSwfInstance* {
    const auto& list = player.Root().DisplayList();
    const auto it = list.find(1);
    return it == list.end() ? nullptr : &it->second;
  };
  ASSERT_NE(at(), nullptr);
  EXPECT_EQ(at()->matrix.tx, 1000);
  EXPECT_EQ(at()->name, "box");
  player.Advance();
  // Frames count from 0, so after one Advance the second frame, with the move, is current.
  EXPECT_EQ(player.CurrentFrame(), 1);
  EXPECT_EQ(at()->matrix.tx, 3000);
  player.Advance();
  EXPECT_EQ(at(), nullptr);
  player.Advance();  // looping: the first frame again
  EXPECT_EQ(player.CurrentFrame(), 0);
  EXPECT_EQ(at()->matrix.tx, 1000);
  // Label lookup ignores case: "MIDDLE" finds the label written as "Middle".
  player.GotoFrame(player.Root().FrameOfLabel("MIDDLE"));
  EXPECT_EQ(player.CurrentFrame(), 1);
  EXPECT_EQ(at()->matrix.tx, 3000);
  player.GotoFrame(0);  // backwards: built again from the start
  EXPECT_EQ(at()->matrix.tx, 1000);

  player.Loop = false;
  player.GotoFrame(2);
  player.Advance();
  EXPECT_EQ(player.CurrentFrame(), 2) << "without looping the movie stops at its end";
  EXPECT_FALSE(player.Playing());
}

TEST(SwfPlayer, FrameActionsCommandsAndSprites) {
  TSwfWriter w(6, 8000, 6000, 12);
  w.DefineRectShape(1, 0, 0, 100, 100, 0x00FF00FF);
  // Sprite 2 has two frames of its own: the square at depth 1, then moved to x 500.
  w.BeginSprite(2, 2);
  w.PlaceObject(1, 1, 0, 0);
  w.ShowFrame();
  w.MovePlace(1, 500, 0);
  w.ShowFrame();
  w.EndSprite();
  w.PlaceObject(1, 2, 0, 0, "spinner");
  // Only the FSCommand: URLs reach OnCommand, with the prefix cut off and the target as the
  // argument; the ordinary link is not reported.
  w.DoAction(Actions({ActGetUrl("FSCommand:open_page", "pages\\a.htm"),
                      ActGetUrl("FSCommand:beep", ""), ActGetUrl("http://x", "_blank")}));
  w.ShowFrame();
  w.DoAction(Actions({ActStop()}));
  w.ShowFrame();
  w.FrameLabel("end");
  w.ShowFrame();
  TSwfPlayer player(Read(w.Finish()));
  std::vector<std::string> commands;
  player.OnCommand = [&](const std::string& c, const std::string& a) {
    commands.push_back(c + "*" + a);
  };
  // Start already runs the first frame's actions, so both commands are recorded before any
  // Advance.
  player.Start();
  EXPECT_EQ(commands, (std::vector<std::string>{"open_page*pages\\a.htm", "beep*"}));
  // Child finds the placed sprite by name regardless of case; it was named "spinner".
  TSwfClip* spinner = player.Root().Child("SPINNER");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->DisplayList().at(1).matrix.tx, 0);
  player.Advance();  // frame 1 stops the movie; the sprite goes on
  EXPECT_EQ(player.CurrentFrame(), 1);
  EXPECT_FALSE(player.Playing());
  player.Advance();
  EXPECT_EQ(player.CurrentFrame(), 1);
  ASSERT_NE(player.Root().Child("spinner"), nullptr);
  // Script methods on the clip and typed values.
  player.RunActions(Actions({ActPushString("end"), ActPushNumber(1), ActPushString("_root"),
                             ActPushString("gotoAndStop"), ActSimple(0x52)}),
                    player.Root());
  // The run above sends gotoAndStop with "end" to _root, and the frame labelled "end" is frame 2,
  // counting from 0.
  EXPECT_EQ(player.CurrentFrame(), 2);
  // This has the shape of the getProperty run in the next test, but on the empty target with
  // property 5; the result is stored as total and read back as the text "3".
  player.RunActions(Actions({ActPushString("total"), ActPushString(""), ActPushNumber(5),
                             ActSimple(0x22), ActSimple(0x1D)}),
                    player.Root());
  EXPECT_EQ(player.Variable("total"), "3");
}

TEST(SwfPlayer, ScriptsMoveHideAndReadThePropertiesOfASprite) {
  TSwfWriter w(6, 8000, 6000, 12);
  w.DefineRectShape(1, 0, 0, 100, 100, 0x00FF00FF);
  w.BeginSprite(2, 1);
  w.PlaceObject(1, 1, 0, 0);
  w.ShowFrame();
  w.EndSprite();
  w.PlaceObject(1, 2, 200, 400, "part");
  w.ShowFrame();
  TSwfPlayer player(Read(w.Finish()));
  player.Start();
  auto run = [&](std::initializer_list<std::vector<std::uint8_t>> actions) {
    player.RunActions(Actions(actions), player.Root());
  };
  // setProperty("part", _x, 30); x = getProperty("part", _x); part._visible = false;
  // part._alpha = 50 as a member; a = part._alpha.
  run({ActPushString("part"), ActPushNumber(0), ActPushNumber(30), ActSimple(0x23)});
  run({ActPushString("x"), ActPushString("part"), ActPushNumber(0), ActSimple(0x22),
       ActSimple(0x1D)});
  run({ActPushString("part"), ActPushString("_visible"), ActPushNumber(0), ActSimple(0x4F)});
  run({ActPushString("part"), ActPushString("_alpha"), ActPushNumber(50), ActSimple(0x4F)});
  run({ActPushString("a"), ActPushString("part"), ActPushString("_alpha"), ActSimple(0x4E),
       ActSimple(0x1D)});
  // The scripts wrote to the instance at depth 1, so its matrix, visibility and colour transform
  // show their effect.
  const TSwfInstance& part = player.Root().DisplayList().at(1);
  // _x is set in pixels and kept in twips, 20 to a pixel: 30 becomes 600, y keeps the 400 it was
  // placed with, and reading _x gives back 30.
  EXPECT_EQ(part.matrix.tx, 600);
  EXPECT_EQ(part.matrix.ty, 400);
  EXPECT_EQ(player.Variable("x"), "30");
  EXPECT_FALSE(part.visible);
  // An _alpha of 50 percent becomes a colour multiplier of 0.5.
  EXPECT_DOUBLE_EQ(part.cxform.ma, 0.5);
  EXPECT_EQ(player.Variable("a"), "50");
}

TEST(SwfPlayer, EndlessScriptsAndJumpsAreBounded) {
  TSwfWriter w(6, 2000, 2000, 12);
  w.ShowFrame();
  TSwfPlayer player(Read(w.Finish()));
  player.Start();
  // A jump back onto itself, and a loop that pushes forever.
  player.RunActions(Actions({ActJump(-5)}), player.Root());
  player.RunActions(Actions({ActPushString("x"), ActJump(-11)}), player.Root());
  // Each endless run is cut by the action budget and counted, so two runs give 2.
  EXPECT_EQ(player.RunsCut(), 2);
  // A jump out of the code ends the run.
  player.RunActions(Actions({ActJump(30000), ActPlay()}), player.Root());
  // Jumping past the end of the code finishes the run normally, so the count stays at 2.
  EXPECT_EQ(player.RunsCut(), 2);
}

TEST(SwfPlayer, HostileMoviesStayBounded) {
  // A sprite that places itself eight times on its first frame: a tree of 8^16 clips unless
  // the number of clips is bounded.
  {
    TSwfWriter w(6, 2000, 2000, 12);
    w.DefineRectShape(1, 0, 0, 100, 100, 0x00FF00FF);
    w.BeginSprite(2, 2);
    // Each of the eight depths holds the sprite itself, so every copy would place eight more.
    for (int d = 1; d <= 8; ++d) w.PlaceObject(d, 2, d * 10, 0);
    w.ShowFrame();
    w.ShowFrame();
    w.EndSprite();
    w.PlaceObject(1, 2, 0, 0);
    w.ShowFrame();
    w.ShowFrame();
    TSwfPlayer player(Read(w.Finish()));
    player.Start();
    for (int i = 0; i < 3; ++i) player.Advance();
    std::function<int(TSwfClip&)> count = [&](TSwfClip& clip) {
      int n = 1;
      for (const auto& [depth, instance] : clip.DisplayList())
        if (instance.clip) n += count(*instance.clip);
      return n;
    };
    const int clips = count(player.Root());
    // The count includes the root, hence kMaxClips + 1; more than 8 shows the first level was
    // placed.
    EXPECT_GT(clips, 8);
    EXPECT_LE(clips, kMaxClips + 1);
  }
  // Two frames whose actions jump to each other: one budget for everything one tick runs.
  {
    TSwfWriter w(6, 2000, 2000, 12);
    // Frame 0 jumps to frame 1 and frame 1 back to 0, so without a shared bound one tick could run
    // them forever.
    w.DoAction(Actions({ActGotoFrame(1)}));
    w.ShowFrame();
    w.DoAction(Actions({ActGotoFrame(0)}));
    w.ShowFrame();
    TSwfPlayer player(Read(w.Finish()));
    player.Start();
    player.Advance();
    EXPECT_LE(player.ActionsRun(), 2 * kMaxActionsPerRun);
  }
  // A sprite whose first frame makes the main timeline remove it, while its actions run.
  {
    TSwfWriter w(6, 2000, 2000, 12);
    w.DefineRectShape(1, 0, 0, 100, 100, 0x00FF00FF);
    w.BeginSprite(2, 1);
    w.PlaceObject(1, 1, 0, 0);
    // The sprite aims its actions at the root, sends it to frame 1, where depth 1 is removed, and
    // plays, then sets its own target back and stops after its own clip is gone.
    w.DoAction(
        Actions({ActSetTarget("/"), ActGotoFrame(1), ActPlay(), ActSetTarget(""), ActStop()}));
    w.ShowFrame();
    w.EndSprite();
    w.PlaceObject(1, 2, 0, 0, "self");
    w.ShowFrame();
    w.RemoveObject(1);
    w.ShowFrame();
    TSwfPlayer player(Read(w.Finish()));
    player.Start();
    // The root is on frame 1 with nothing left in its display list, and the Advance that follows
    // still has to return.
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_TRUE(player.Root().DisplayList().empty());
    player.Advance();
  }
}

TEST(SwfFuzz, DamagedMoviesNeverCrashOrHang) {
  TSwfWriter w = ThreeFrames();
  w.DefineCurvedShape(5, 0x123456FF, 20, 0x000000FF);
  w.DefineBoxFont(6, "F", 3);
  w.DefineStaticText(7, 6, 300, 0x000000FF, 100, 400, {0, 1, 2}, 500);
  w.DefineBitmap(8, 2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF});
  w.DefineMorphRect(9, 0, 0, 100, 100, 0xFF0000FF, 50, 50, 10, 10, 0x00FF00FF);
  w.PlaceRatio(6, 9, 1000);
  w.PlaceObject(5, 7, 0, 0);
  w.DoAction(Actions({ActPushString("a"), ActPushNumber(2), ActSimple(0x0C), ActGotoLabel("x"),
                      ActIf(-3), ActPlay()}));
  w.ShowFrame();
  const std::vector<std::uint8_t> good = w.Finish();
  // A fixed seed makes every run mutate the same way, so a failing round can be replayed.
  std::mt19937 rng(20261213);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    const int changes = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < changes; ++i) {
      // Positions start at byte 8, so the first eight bytes stay as written; the movie never drops
      // below nine bytes, so the size minus 8 is at least 1 and the modulo is never by zero.
      const std::size_t at = 8 + rng() % (bytes.size() - 8);
      switch (rng() % 3) {
        case 0:
          bytes[at] = static_cast<std::uint8_t>(rng());
          break;
        case 1:
          // Cuts the movie at the chosen position but keeps at least nine bytes.
          bytes.resize(std::max<std::size_t>(9, at));
          break;
        default:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<std::uint8_t>(rng()));
      }
    }
    std::string error;
    std::shared_ptr<TSwfMovie> movie = ReadSwf(Bytes(bytes), &error);
    // A mutant that the reader refuses passes; only the readable ones are played.
    if (!movie) continue;
    TSwfPlayer player(movie);
    player.Start();
    for (int step = 0; step < 10; ++step) player.Advance();
    // rng() % 5 can name frame 4, past the last of the four frames written above, so jumps out of
    // range are exercised too.
    player.GotoFrame(static_cast<int>(rng() % 5));
  }
}

}  // namespace
