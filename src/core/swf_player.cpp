/*
 * Plays a movie's timelines and runs their action bytecode. TSwfPlayer owns the main TSwfClip, and
 * each clip keeps a display list keyed by depth. Placing a sprite character builds a child clip
 * that is taken to its first frame at once. Going forward, a clip applies each frame's place and
 * remove controls in order and runs only the target frame's actions; going back, it empties its
 * list and rebuilds from frame 0. Actions run in a TMachine made for each run, and their jumps
 * re-enter GotoFrame. Every outside call is wrapped in a TEntry, which resets the shared action
 * budget and frees dropped timelines only when the outermost call ends, while the clip count, goto
 * nesting and global variables are shared by all clips and machines.
 */
#include "core/swf_player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <variant>

namespace remont::core {

namespace {

// Labels, child names, variables and function names all pass through this, so every lookup here
// ignores letter case.
std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Jumps of frame actions into frames whose actions jump again stop at this depth.
constexpr int kMaxGotoNesting = 8;

// A whole number of a script's value: NaN counts as 0, the rest is kept within an int.
int ToInt(double value) {
  // Infinities become half of INT_MIN or INT_MAX, not the limits themselves, so a caller's
  // following -1 cannot overflow; a frame of +Infinity gives INT_MAX/2 - 1, which GotoFrame then
  // clamps to the last frame.
  if (!std::isfinite(value)) return std::isnan(value) ? 0 : value < 0 ? INT_MIN / 2 : INT_MAX / 2;
  // Finite values are held to the same half range and then truncated toward zero, so 3.9 gives 3
  // and -3.9 gives -3.
  return static_cast<int>(
      std::clamp(value, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

}  // namespace

// Every clip counts itself on the player as it is built; Drop subtracts a whole subtree, so clips_
// follows the clips on the stage against kMaxClips.
TSwfClip::TSwfClip(TSwfPlayer& player, const TSwfTimeline& timeline, TSwfClip* parent, int nesting)
    : player_(player), timeline_(timeline), parent_(parent), nesting_(nesting) {
  ++player_.clips_;
}

// Destroying a clip destroys its list and so its child clips; the player's count is changed only
// in Drop, not here.
TSwfClip::~TSwfClip() = default;

// Counts recursively, 1 for this clip plus each child's subtree: a sprite with two children, each
// holding one child, gives 1 + 2 + 2 = 5.
int TSwfClip::Clips() const {
  int n = 1;
  for (const auto& [depth, instance] : list_)
    if (instance.clip) n += instance.clip->Clips();
  return n;
}

// The child timeline is parked in the player's dropped_ list, not destroyed, because a running
// TMachine may hold it as target or origin; the instance stays in list_ with an empty clip, and
// the caller decides whether to erase it.
void TSwfClip::Drop(TSwfInstance& instance) {
  if (!instance.clip) return;
  // Off the stage: its clips no longer count against the bound of clips on it.
  player_.clips_ -= instance.clip->Clips();
  player_.dropped_.push_back(std::move(instance.clip));
}

// Used on a rewind: every child is parked in dropped_, and the list starts empty for a rebuild
// from frame 0.
void TSwfClip::DropAll() {
  for (auto& [depth, instance] : list_) Drop(instance);
  list_.clear();
}

// Returns -1 for an unknown label; callers treat any negative frame as no jump.
int TSwfClip::FrameOfLabel(const std::string& label) const {
  const auto it = timeline_.labels.find(Lower(label));
  return it == timeline_.labels.end() ? -1 : it->second;
}

// Searches the list in ascending depth, so when names repeat the lowest depth wins; instances
// without a timeline of their own are never returned.
TSwfClip* TSwfClip::Child(const std::string& name) {
  const std::string low = Lower(name);
  for (auto& [depth, instance] : list_)
    if (instance.clip && Lower(instance.name) == low) return instance.clip.get();
  return nullptr;
}

// Scans the parent's list for the entry that owns this clip; the pointer is into the parent's map
// and holds only while that entry is neither erased nor replaced.
TSwfInstance* TSwfClip::Instance() {
  if (!parent_) return nullptr;
  for (auto& [depth, instance] : parent_->list_)
    if (instance.clip.get() == this) return &instance;
  return nullptr;
}

void TSwfClip::Place(const TSwfPlace& place) {
  // A new placement, or a move to an empty depth that names a character, creates a fresh instance;
  // a move without a character to an empty depth skips this block, finds nothing below and does
  // nothing.
  if (!place.move || (place.characterId && !list_.count(place.depth))) {
    // A new placement without a character has nothing to show and is ignored.
    if (!place.characterId) return;
    TSwfInstance instance;
    instance.characterId = *place.characterId;
    // Any sprite already at the depth goes to dropped_ before its entry is overwritten, so its
    // clips come off the player's count.
    if (auto old = list_.find(place.depth); old != list_.end()) Drop(old->second);
    list_[place.depth] = std::move(instance);
  }
  auto it = list_.find(place.depth);
  if (it == list_.end()) return;
  TSwfInstance& instance = it->second;
  // A move that names a different character swaps it and drops the old sprite's clip so one for
  // the new character can be built below; a move keeping the same character keeps its running
  // clip.
  const bool replaced =
      place.move && place.characterId && *place.characterId != instance.characterId;
  if (replaced) {
    instance.characterId = *place.characterId;
    Drop(instance);
  }
  // Each field is overwritten only when the control carries it, so a move with just a matrix keeps
  // the name, colour transform and depth mask.
  if (place.matrix) instance.matrix = *place.matrix;
  if (place.cxform) instance.cxform = *place.cxform;
  if (place.ratio) instance.ratio = *place.ratio;
  if (place.name) instance.name = *place.name;
  if (place.clipDepth) instance.clipDepth = *place.clipDepth;
  // kMaxClipDepth bounds how deep sprites nest and kMaxClips how many are on the stage; past
  // either, the instance stays on the list with no timeline.
  if (!instance.clip && nesting_ < kMaxClipDepth && player_.clips_ < kMaxClips) {
    const auto ch = player_.movie_->characters.find(instance.characterId);
    if (ch != player_.movie_->characters.end() && ch->second.sprite) {
      instance.clip = std::make_unique<TSwfClip>(player_, *ch->second.sprite, this, nesting_ + 1);
      // The child shows frame 0 at once, so its first frame's actions run while the parent's frame
      // is still being built.
      instance.clip->GotoFrame(0);
    }
  }
}

// Actions are only collected during the control pass and run after all places and removes, so a
// script sees the frame's finished display list.
void TSwfClip::Apply(int frame, bool runActions) {
  // The frame is the current one from its start: the actions of a sprite it places run while
  // it is built, and a jump they make counts from this frame.
  current_ = frame;
  std::vector<const std::vector<std::uint8_t>*> actions;
  // frame must lie in 0..FrameCount()-1; GotoFrame clamps it before calling.
  for (const TSwfControl& c : timeline_.frames[static_cast<std::size_t>(frame)].controls) {
    switch (c.kind) {
      case TSwfControl::Kind::Place:
        Place(c.place);
        break;
      case TSwfControl::Kind::Remove:
        // Removing an empty depth does nothing; otherwise the sprite goes to dropped_ and the
        // entry is erased.
        if (auto it = list_.find(c.depth); it != list_.end()) {
          Drop(it->second);
          list_.erase(it);
        }
        break;
      case TSwfControl::Kind::Action:
        actions.push_back(&c.actions);
        break;
    }
  }
  // Frames passed over on the way to a target only build the display list; their actions are
  // skipped.
  if (!runActions) return;
  // Each block runs on its own TMachine with this clip as target, so stack, registers and
  // constants do not carry from one block to the next.
  for (const std::vector<std::uint8_t>* a : actions) player_.RunActions(*a, *this);
}

void TSwfClip::GotoFrame(int frame) {
  if (timeline_.frames.empty()) return;
  // Any frame is clamped, so -3 shows frame 0 and 99 on a 10-frame timeline shows frame 9.
  frame = std::clamp(frame, 0, FrameCount() - 1);
  // Going to the frame already shown does nothing and does not run its actions again.
  if (frame == current_) return;
  // A frame's actions can jump to a frame whose actions jump again; past kMaxGotoNesting nested
  // jumps, the jump is ignored.
  if (player_.gotoNesting_ >= kMaxGotoNesting) return;
  // The guard raises the shared counter while this call is on the stack and lowers it on every way
  // out.
  struct TNesting {
    int& depth;
    explicit TNesting(int& d) : depth(d) { ++depth; }
    ~TNesting() { --depth; }
  } nesting(player_.gotoNesting_);
  // Going back rebuilds from scratch: from frame 7 to 3, the list is emptied, frames 0, 1 and 2
  // are applied without actions and 3 with them.
  if (frame < current_) {
    DropAll();
    current_ = -1;
  }
  // Going forward from 2 to 5 applies 3 and 4 silently and 5 with its actions.
  for (int f = current_ + 1; f <= frame; ++f) Apply(f, f == frame);
}

void TSwfClip::Step() {
  // A one-frame timeline never advances; at the end a child sprite wraps to 0, while the main
  // timeline wraps only when Loop is set and otherwise stops on its last frame.
  if (Playing && FrameCount() > 1) {
    int next = current_ + 1;
    if (next >= FrameCount()) {
      if (parent_ || player_.Loop) {
        next = 0;
      } else {
        Playing = false;
        next = current_;
      }
    }
    if (next != current_) GotoFrame(next);
  }
  // The sprites as they are now: their own actions may change this list while they step (the
  // timelines they drop stay alive until the outermost call ends).
  std::vector<TSwfClip*> children;
  for (auto& [depth, instance] : list_)
    if (instance.clip) children.push_back(instance.clip.get());
  // Children step after their parent, so a sprite placed during this tick's frame steps in the
  // same tick, past its first frame when it plays.
  for (TSwfClip* child : children) child->Step();
}

// ---- The action machine ----

struct TSwfPlayer::TMachine {
  using TValue = std::variant<std::monostate, std::nullptr_t, bool, double, std::string>;
  // A function a script defined: its body copied out of the action stream, its parameter names
  // and, for the register form, each parameter's register.
  struct TFunction {
    std::vector<std::uint8_t> code;
    std::vector<std::string> params;
    std::vector<int> registers;  // DefineFunction2: the register of each parameter (0: none)
  };

  TSwfPlayer& player;
  // The clip that frame and property actions act on; SetTarget changes it, and an empty or
  // unresolved path sets it back to origin.
  TSwfClip* target;
  TSwfClip& origin;
  // Never longer than kMaxStack: a push past that is dropped.
  std::vector<TValue> stack;
  // The pool from the last constant-pool record; push types 8 and 9 index into it.
  std::vector<std::string> constants;
  // Indexed by one byte, so 256 cover any index a record can name; they start undefined and are
  // shared by this run's nested function calls.
  TValue registers[256];
  // Keyed by lower-case name; lost when the run ends.
  std::map<std::string, TFunction> functions;
  // Set when the shared budget ran out, so the player counts the run as cut.
  bool cut = false;

  TMachine(TSwfPlayer& p, TSwfClip& clip) : player(p), target(&clip), origin(clip) {}

  // A string counts only when strtod consumes all of it, so "12" is 12 but "12px" and "" are 0;
  // undefined and null are 0.
  static double Number(const TValue& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const std::string* s = std::get_if<std::string>(&v)) {
      char* end = nullptr;
      const double d = std::strtod(s->c_str(), &end);
      return end && *end == '\0' && !s->empty() ? d : 0;
    }
    return 0;
  }
  // Numbers print with up to 15 significant digits, so 0.1 + 0.2 shows as 0.3; undefined becomes
  // the empty string.
  static std::string Text(const TValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const double* d = std::get_if<double>(&v)) {
      if (std::isnan(*d)) return "NaN";
      char text[32];
      std::snprintf(text, sizeof text, "%.15g", *d);
      return text;
    }
    if (std::holds_alternative<std::nullptr_t>(v)) return "null";
    return "";
  }
  // A string is true only when it is non-empty and reads as a non-zero number, so "1" is true
  // while "yes" and "0" are false.
  static bool Truth(const TValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const std::string* s = std::get_if<std::string>(&v)) return !s->empty() && Number(v) != 0;
    return Number(v) != 0;
  }

  // An empty stack pops undefined instead of failing, so short scripts keep running.
  TValue Pop() {
    if (stack.empty()) return {};
    TValue v = std::move(stack.back());
    stack.pop_back();
    return v;
  }
  // Strings are cut to kMaxString bytes before being stored.
  void Push(TValue v) {
    if (const std::string* s = std::get_if<std::string>(&v); s && s->size() > kMaxString)
      v = s->substr(0, kMaxString);
    if (stack.size() < kMaxStack) stack.push_back(std::move(v));
  }

  // A clip by path: "" or "_root" or "/" the main timeline, "name", "/a/b", "_root.a.b",
  // "_parent", "this".
  TSwfClip* Resolve(const std::string& path) {
    // Starts from the current target, so a relative "a.b" is looked up under it; a leading slash
    // starts from the main timeline.
    TSwfClip* clip = target;
    std::string rest = path;
    // An empty path means the main timeline here; SetTarget and the property actions test for an
    // empty path first and use origin or target.
    if (rest.empty()) return &player.Root();
    if (rest[0] == '/') {
      clip = &player.Root();
      rest.erase(0, 1);
    }
    std::size_t start = 0;
    // Splits at '.', '/' or ':' and walks part by part: "_root.menu/item" goes to the root, its
    // child menu, then menu's child item. Empty parts and "this" stay put; "_parent" of the main
    // timeline gives nullptr and ends the walk.
    while (clip && start <= rest.size()) {
      std::size_t end = rest.find_first_of("./:", start);
      if (end == std::string::npos) end = rest.size();
      const std::string part = Lower(rest.substr(start, end - start));
      if (part == "_root" || part == "_level0")
        clip = &player.Root();
      else if (part == "_parent")
        clip = clip->Parent();
      else if (!part.empty() && part != "this")
        clip = clip->Child(part);
      start = end + 1;
    }
    return clip;
  }

  // A string that does not read as a non-zero number, other than "0", is a label, so "intro" is
  // looked up while "3" and 3 both go to 0-based frame 2. A frame below 1 or an unknown label
  // leaves the clip as it is, playing state included.
  void GotoLabelOrFrame(TSwfClip* clip, const TValue& where, bool play) {
    if (!clip) return;
    int frame = -1;
    if (const std::string* s = std::get_if<std::string>(&where);
        s && Number(where) == 0 && *s != "0") {
      frame = clip->FrameOfLabel(*s);
    } else {
      frame = ToInt(Number(where)) - 1;  // script frames count from 1
    }
    if (frame < 0) return;
    clip->GotoFrame(frame);
    // Set after the jump, so gotoAndStop stops even when the reached frame's actions called play.
    clip->Playing = play;
  }

  void Command(const std::string& url, const std::string& argument) {
    // Only URLs starting with "FSCommand:" in any case reach OnCommand, with the prefix cut off;
    // others are ignored, as is everything when no handler is set.
    if (Lower(url.substr(0, 10)) == "fscommand:" && player.OnCommand)
      player.OnCommand(url.substr(10), argument);
  }

  // Calls a movie-clip method or a global function of that name; false when it is neither.
  bool ClipMethod(TSwfClip* clip, const std::string& name, const std::vector<TValue>& args) {
    const std::string low = Lower(name);
    if (!clip) return false;
    if (low == "play")
      clip->Playing = true;
    else if (low == "stop")
      clip->Playing = false;
    else if (low == "gotoandplay")
      GotoLabelOrFrame(clip, args.empty() ? TValue{} : args[0], true);
    else if (low == "gotoandstop")
      GotoLabelOrFrame(clip, args.empty() ? TValue{} : args[0], false);
    else if (low == "nextframe") {
      // Both step one frame and stop; at either end GotoFrame clamps, so the clip stays put.
      clip->GotoFrame(clip->CurrentFrame() + 1);
      clip->Playing = false;
    } else if (low == "prevframe") {
      clip->GotoFrame(clip->CurrentFrame() - 1);
      clip->Playing = false;
    } else if (low == "fscommand") {
      // The fscommand global goes through the same prefix test, so fscommand("quit", "x") reaches
      // OnCommand as quit and x.
      Command("FSCommand:" + (args.empty() ? std::string() : Text(args[0])),
              args.size() > 1 ? Text(args[1]) : std::string());
    } else {
      return false;
    }
    return true;
  }

  // The movie-clip properties by their index: _x 0, _y 1, _xscale 2, _yscale 3, _currentframe
  // 4, _totalframes 5, _alpha 6, _visible 7, _framesloaded 12, _rotation 10.
  TValue Property(TSwfClip* clip, int index) {
    // Frame counts come from the clip itself and work on the main timeline; the placed-object
    // properties need the parent's instance and are undefined on the root.
    if (!clip) return {};
    // Script frames count from 1: 0-based frame 4 reads as 5.
    if (index == 4) return static_cast<double>(clip->CurrentFrame() + 1);
    if (index == 5 || index == 12) return static_cast<double>(clip->FrameCount());
    const TSwfInstance* at = clip->Instance();
    if (!at) return {};
    const TSwfMatrix& m = at->matrix;
    switch (index) {
      case 0:
        // Positions are held in twips, twentieths of a pixel: tx 200 reads as _x 10.
        return m.tx / 20;
      case 1:
        return m.ty / 20;
      case 2:
        // Scale is the length of a matrix column, as a percentage: a = 0.6, b = 0.8 gives 100.
        return std::hypot(m.a, m.b) * 100;
      case 3:
        return std::hypot(m.c, m.d) * 100;
      case 6:
        return at->cxform.ma * 100;
      case 7:
        return at->visible;
      case 10:
        // Degrees from the x axis: a = 0, b = 1 gives 90.
        return std::atan2(m.b, m.a) * 180 / M_PI;
      default:
        return {};
    }
  }

  // Non-finite values and clips without an instance are ignored. Position, alpha and visibility
  // write one field; scale and rotation rebuild all four matrix entries from the current x scale,
  // y scale and angle with one of them replaced, so any skew in the matrix is lost.
  void SetProperty(TSwfClip* clip, int index, const TValue& value) {
    TSwfInstance* at = clip ? clip->Instance() : nullptr;
    const double v = Number(value);
    if (!at || !std::isfinite(v)) return;
    TSwfMatrix& m = at->matrix;
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d), angle = std::atan2(m.b, m.a);
    switch (index) {
      case 0:
        // Held to ±1e7 pixels before conversion to twips, so _x = 1e9 stores 2e8.
        m.tx = std::clamp(v, -1e7, 1e7) * 20;
        return;
      case 1:
        m.ty = std::clamp(v, -1e7, 1e7) * 20;
        return;
      case 2:
        sx = std::clamp(v, -1e5, 1e5) / 100;
        break;
      case 3:
        sy = std::clamp(v, -1e5, 1e5) / 100;
        break;
      case 6:
        // Held to 0..100, so 150 stores a multiplier of 1.
        at->cxform.ma = std::clamp(v, 0.0, 100.0) / 100;
        return;
      case 7:
        at->visible = v != 0;
        return;
      case 10:
        // _rotation 90 with both scales 1 gives a = 0, b = 1, c = -1, d = 0, up to rounding.
        angle = v * M_PI / 180;
        break;
      default:
        return;
    }
    m.a = sx * std::cos(angle);
    m.b = sx * std::sin(angle);
    m.c = -sy * std::sin(angle);
    m.d = sy * std::cos(angle);
  }

  // Gives the same indices Property uses: the first eight in table order, so "_ALPHA" is 6;
  // unknown names give -1.
  static int PropertyIndex(const std::string& name) {
    static const char* const kNames[] = {
        "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible"};
    const std::string low = Lower(name);
    for (int i = 0; i < 8; ++i)
      if (low == kNames[i]) return i;
    if (low == "_rotation") return 10;
    if (low == "_framesloaded") return 12;
    return -1;
  }

  TValue Member(const TValue& object, const std::string& name) {
    const int index = PropertyIndex(name);
    // The object is read as a clip path, and only movie-clip properties are known; any other
    // member is undefined.
    return index < 0 ? TValue{} : Property(Resolve(Text(object)), index);
  }

  // Each record is an opcode byte; opcodes from 0x80 up carry a 16-bit little-endian length and
  // that many data bytes. The data range is fixed before the switch with pc already past it, so
  // jumps and function bodies count from the record's end. depth counts nested function calls.
  void Run(const std::vector<std::uint8_t>& code, int depth) {
    std::size_t pc = 0;
    const std::size_t size = code.size();
    auto u16 = [&](std::size_t at) -> int {
      // Little-endian; a read past the code gives 0, which as a length means an empty record.
      return at + 1 < size ? code[at] | (code[at + 1] << 8) : 0;
    };
    auto str = [&](std::size_t& at, std::size_t end) {
      std::string s;
      while (at < end && code[at] != 0) s += static_cast<char>(code[at++]);
      ++at;
      return s;
    };
    while (pc < size) {
      // The budget is shared by every machine under the same outermost entry, so runs started by
      // jumps and placements draw from it too; once it is spent, each calling run also stops at
      // its next action.
      if (--player.budget_ < 0) {
        cut = true;
        return;
      }
      ++player.actionsRun_;
      const std::uint8_t op = code[pc++];
      // Opcode 0 ends the block.
      if (op == 0) return;
      std::size_t length = 0;
      if (op >= 0x80) {
        length = static_cast<std::size_t>(u16(pc));
        pc += 2;
      }
      const std::size_t dataStart = pc;
      // A length reaching past the code is cut at its end.
      const std::size_t dataEnd = std::min(size, pc + length);
      pc = dataEnd;
      switch (op) {
        case 0x04:
          target->GotoFrame(target->CurrentFrame() + 1);
          target->Playing = false;
          break;
        case 0x05:
          target->GotoFrame(target->CurrentFrame() - 1);
          target->Playing = false;
          break;
        case 0x06:
          target->Playing = true;
          break;
        case 0x07:
          target->Playing = false;
          break;
        case 0x81: {
          // This record's frame is already 0-based, unlike the frame numbers scripts push; the
          // playing state is left as it is.
          target->GotoFrame(u16(dataStart));
          break;
        }
        case 0x8C: {
          std::size_t at = dataStart;
          const int frame = target->FrameOfLabel(str(at, dataEnd));
          // An unknown label leaves the clip where it is.
          if (frame >= 0) target->GotoFrame(frame);
          break;
        }
        case 0x83: {
          std::size_t at = dataStart;
          const std::string url = str(at, dataEnd);
          const std::string window = str(at, dataEnd);
          // Only FSCommand URLs have an effect; the second string is passed as the command's
          // argument.
          Command(url, window);
          break;
        }
        case 0x8B: {
          std::size_t at = dataStart;
          const std::string path = str(at, dataEnd);
          // An empty path goes back to the clip the run started on, and a path naming no clip also
          // falls back to it, so target is never null.
          TSwfClip* clip = path.empty() ? &origin : Resolve(path);
          target = clip ? clip : &origin;
          break;
        }
        case 0x20: {
          const std::string path = Text(Pop());
          TSwfClip* clip = path.empty() ? &origin : Resolve(path);
          target = clip ? clip : &origin;
          break;
        }
        case 0x8A:
        case 0x8D:
          // Both wait-for-frame forms skip nothing; the stack form still pops its frame to keep
          // the stack balanced.
          if (op == 0x8D) Pop();
          break;  // every frame is loaded: nothing to wait for
        case 0x96: {
          std::size_t at = dataStart;
          // One push record may hold several typed values in a row, each type byte followed by its
          // own data.
          while (at < dataEnd) {
            const std::uint8_t type = code[at++];
            switch (type) {
              case 0:
                Push(str(at, dataEnd));
                break;
              case 1: {
                // A little-endian 32-bit float, widened to double.
                std::uint32_t bits = 0;
                for (int i = 0; i < 4 && at < dataEnd; ++i)
                  bits |= std::uint32_t(code[at++]) << (8 * i);
                float f;
                std::memcpy(&f, &bits, 4);
                Push(static_cast<double>(f));
                break;
              }
              case 2:
                Push(nullptr);
                break;
              case 3:
                Push(TValue{});
                break;
              case 4:
                // Copies a register by its one-byte index.
                Push(at < dataEnd ? registers[code[at++]] : TValue{});
                break;
              case 5:
                Push(at < dataEnd && code[at++] != 0);
                break;
              case 6: {
                // The high 32 bits come first, each half little-endian, so the halves are put back
                // in order before the bytes are read as a double.
                std::uint64_t hi = 0, lo = 0;
                for (int i = 0; i < 4 && at < dataEnd; ++i)
                  hi |= std::uint64_t(code[at++]) << (8 * i);
                for (int i = 0; i < 4 && at < dataEnd; ++i)
                  lo |= std::uint64_t(code[at++]) << (8 * i);
                const std::uint64_t bits = (hi << 32) | lo;
                double d;
                std::memcpy(&d, &bits, 8);
                Push(d);
                break;
              }
              case 7: {
                std::uint32_t v = 0;
                for (int i = 0; i < 4 && at < dataEnd; ++i)
                  v |= std::uint32_t(code[at++]) << (8 * i);
                // A signed 32-bit integer: bytes FF FF FF FF push -1.
                Push(static_cast<double>(static_cast<std::int32_t>(v)));
                break;
              }
              case 8:
              case 9: {
                // A constant by one- or two-byte index; an index past the pool pushes undefined.
                std::size_t index = at < dataEnd ? code[at++] : 0;
                if (type == 9 && at < dataEnd) index |= std::size_t(code[at++]) << 8;
                Push(index < constants.size() ? TValue(constants[index]) : TValue{});
                break;
              }
              default:
                at = dataEnd;  // an unknown type: the rest of the record cannot be read
            }
          }
          break;
        }
        case 0x17:
          Pop();
          break;
        case 0x99:
        case 0x9D: {
          // The signed offset counts from the end of the record; If pops its condition and jumps
          // only when it is true. A target outside the code ends the block, and -5 on a 5-byte
          // jump record loops to its own start.
          const auto offset = static_cast<std::int16_t>(u16(dataStart));
          if (op == 0x9D && !Truth(Pop())) break;
          const long long to = static_cast<long long>(pc) + offset;
          if (to < 0 || to > static_cast<long long>(size)) return;
          pc = static_cast<std::size_t>(to);
          break;
        }
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x3F: {
          // Operands come off in reverse: with 7 then 2 pushed, b = 2 and a = 7, so subtract gives
          // 5; division and modulo by zero give NaN.
          const double b = Number(Pop()), a = Number(Pop());
          Push(op == 0x0A   ? a + b
               : op == 0x0B ? a - b
               : op == 0x0C ? a * b
               : op == 0x0D ? (b == 0 ? NAN : a / b)
                            : (b == 0 ? NAN : std::fmod(a, b)));
          break;
        }
        case 0x47: {  // typed add: strings join
          const TValue b = Pop(), a = Pop();
          // Either side a string joins them as text, so 1 + "2" gives "12"; otherwise numbers add.
          if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
            Push(Text(a) + Text(b));
          else
            Push(Number(a) + Number(b));
          break;
        }
        case 0x0E:
        case 0x49:
        case 0x66: {
          const TValue b = Pop(), a = Pop();
          bool equal;
          // Strict equals needs the same kind and value; typed equals compares two strings as
          // text; all else compares as numbers, so under the old equals "abc" equals 0.
          if (op == 0x66)
            equal = a.index() == b.index() && a == b;
          else if (op == 0x49 && std::holds_alternative<std::string>(a) &&
                   std::holds_alternative<std::string>(b))
            equal = a == b;
          else
            equal = Number(a) == Number(b);
          Push(equal);
          break;
        }
        case 0x0F:
        case 0x48:
        case 0x67: {
          const TValue b = Pop(), a = Pop();
          const bool strings =
              std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b);
          // Typed greater and typed less compare two strings as text and all else as numbers; the
          // old less always compares numbers.
          Push(op == 0x67 ? (strings ? Text(a) > Text(b) : Number(a) > Number(b))
                          : (strings && op == 0x48 ? Text(a) < Text(b) : Number(a) < Number(b)));
          break;
        }
        case 0x10:
        case 0x11: {
          // Both sides are popped and turned to truth; the result is a boolean, not one of the
          // operands.
          const bool b = Truth(Pop()), a = Truth(Pop());
          Push(op == 0x10 ? a && b : a || b);
          break;
        }
        case 0x12:
          Push(!Truth(Pop()));
          break;
        case 0x13:
        case 0x29:
        case 0x68: {
          // Both operands as text, ordered byte by byte.
          const std::string b = Text(Pop()), a = Text(Pop());
          Push(op == 0x13 ? a == b : op == 0x29 ? a < b : a > b);
          break;
        }
        case 0x14:
          Push(static_cast<double>(Text(Pop()).size()));
          break;
        case 0x21: {
          const std::string b = Text(Pop()), a = Text(Pop());
          Push(a + b);
          break;
        }
        case 0x15: {
          // Pops count, then 1-based index, then the string. Both are held inside the string: on
          // "hello", index 2 count 10 gives "ello", and index 0 reads as 1.
          const double count = Number(Pop()), index = Number(Pop());
          const std::string s = Text(Pop());
          const long long from =
              std::clamp<long long>(ToInt(index) - 1LL, 0, static_cast<long long>(s.size()));
          const long long n =
              std::clamp<long long>(ToInt(count), 0, static_cast<long long>(s.size()) - from);
          Push(s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
          break;
        }
        case 0x18:
          // Truncates toward zero: -2.7 gives -2.
          Push(std::trunc(Number(Pop())));
          break;
        case 0x4A:
          Push(Number(Pop()));
          break;
        case 0x4B:
          Push(Text(Pop()));
          break;
        case 0x50:
          Push(Number(Pop()) + 1);
          break;
        case 0x51:
          Push(Number(Pop()) - 1);
          break;
        case 0x1C: {
          const std::string name = Text(Pop());
          // Variables are held as text under a lower-case name; an unset one pushes undefined.
          const auto it = player.globals_.find(Lower(name));
          Push(it == player.globals_.end() ? TValue{} : TValue(it->second));
          break;
        }
        case 0x1D:
        case 0x3C: {
          TValue value = Pop();
          const std::string name = Text(Pop());
          // A new variable is added only while fewer than kMaxVariables exist, but an existing one
          // can always be overwritten; the value is stored as text, so a number set here reads
          // back as a string.
          if (player.globals_.size() < kMaxVariables || player.globals_.count(Lower(name)))
            player.globals_[Lower(name)] = Text(value).substr(0, kMaxString);
          break;
        }
        case 0x41:
          Pop();
          break;
        case 0x9A: {
          const std::string window = Text(Pop());
          const std::string url = Text(Pop());
          Command(url, window);
          break;
        }
        case 0x9F: {
          // The low bit of the flag byte chooses play after the jump; with no data byte it stops.
          const bool play = dataStart < dataEnd && (code[dataStart] & 1);
          GotoLabelOrFrame(target, Pop(), play);
          break;
        }
        case 0x22: {
          // The index is on top, then the path; an empty path means the current target.
          const int index = ToInt(Number(Pop()));
          const std::string path = Text(Pop());
          Push(Property(path.empty() ? target : Resolve(path), index));
          break;
        }
        case 0x23: {
          // The value is on top, then the index, then the path.
          const TValue value = Pop();
          const int index = ToInt(Number(Pop()));
          const std::string path = Text(Pop());
          SetProperty(path.empty() ? target : Resolve(path), index, value);
          break;
        }
        case 0x26:
          Pop();
          break;
        case 0x30: {
          const double max = Number(Pop());
          Push(max > 0 ? std::floor(max / 2) : 0);  // the same "random" every run: tests repeat
          break;
        }
        case 0x34:
          // Time always reads 0.
          Push(0.0);
          break;
        case 0x88: {
          std::size_t at = dataStart;
          // A count, then that many strings; the whole pool is replaced, and reading stops early
          // at the end of the record.
          const int count = u16(at);
          at += 2;
          constants.clear();
          for (int i = 0; i < count && at < dataEnd; ++i) constants.push_back(str(at, dataEnd));
          break;
        }
        case 0x87:
          // Copies the top of the stack without popping it.
          if (dataStart < dataEnd)
            registers[code[dataStart]] = stack.empty() ? TValue{} : stack.back();
          break;
        case 0x4C:
          Push(stack.empty() ? TValue{} : stack.back());
          break;
        case 0x4D:
          if (stack.size() >= 2) std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
          break;
        case 0x4E: {
          const std::string name = Text(Pop());
          const TValue object = Pop();
          Push(Member(object, name));
          break;
        }
        case 0x4F: {
          const TValue value = Pop();
          const std::string name = Text(Pop());
          const TValue object = Pop();
          const int index = PropertyIndex(name);
          // Only movie-clip properties can be set; other member names are ignored.
          if (index >= 0) SetProperty(Resolve(Text(object)), index, value);
          break;
        }
        case 0x9B:
        case 0x8E: {
          // A function: its name, its parameters and its body, which follows the record.
          std::size_t at = dataStart;
          TFunction f;
          const std::string name = str(at, dataEnd);
          const int params = u16(at);
          at += 2;
          // The three skipped bytes hold the register count and flags, and each parameter then has
          // a register byte before its name.
          if (op == 0x8E) at += 3;  // register count and flags
          for (int i = 0; i < params && at < dataEnd; ++i) {
            if (op == 0x8E) f.registers.push_back(code[at++]);
            f.params.push_back(str(at, dataEnd));
          }
          const std::size_t bodySize = static_cast<std::size_t>(u16(at));
          // The body is the bytes after the record: copied into the function and skipped here, so
          // a definition never runs it; a size past the code is cut at its end.
          const std::size_t bodyEnd = std::min(size, pc + bodySize);
          f.code.assign(code.begin() + static_cast<std::ptrdiff_t>(pc),
                        code.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
          pc = bodyEnd;
          // Named functions are kept, up to 1000; an anonymous one, or one past the bound, pushes
          // undefined in place of a function value.
          if (!name.empty() && functions.size() < 1000)
            functions[Lower(name)] = std::move(f);
          else
            Push(TValue{});
          break;
        }
        case 0x3D:
        case 0x52: {
          // CallFunction pops the name, then the argument count; CallMethod pops the method name,
          // then the object, then the count.
          std::string name = Text(Pop());
          TValue object;
          if (op == 0x52) object = Pop();
          const std::size_t count = std::min<std::size_t>(
              static_cast<std::size_t>(std::max(0.0, Number(Pop()))), stack.size());
          std::vector<TValue> args;
          // The first value popped becomes the first argument.
          for (std::size_t i = 0; i < count; ++i) args.push_back(Pop());
          TSwfClip* clip = op == 0x52 ? Resolve(Text(object)) : target;
          // Clip methods take precedence over script functions of the same name, and push
          // undefined.
          if (ClipMethod(clip, name, args)) {
            Push(TValue{});
            break;
          }
          const auto it = functions.find(Lower(name));
          // An unknown function, or a call deeper than kMaxCallDepth, pushes undefined.
          if (it == functions.end() || depth >= kMaxCallDepth) {
            Push(TValue{});
            break;
          }
          // A copy, so a redefinition during the call cannot change the body being run.
          const TFunction f = it->second;
          // Register-form parameters go to their register; the others become globals by name, as
          // text, and outlive the call. Missing arguments are undefined, extra ones dropped.
          for (std::size_t i = 0; i < f.params.size(); ++i) {
            const TValue arg = i < args.size() ? args[i] : TValue{};
            if (i < f.registers.size() && f.registers[i] != 0)
              registers[f.registers[i]] = arg;
            else
              player.globals_[Lower(f.params[i])] = Text(arg);
          }
          const std::size_t before = stack.size();
          returned_ = TValue{};
          Run(f.code, depth + 1);
          // Whatever the body leaves above its starting height is discarded, and the returned
          // value is pushed in its place.
          stack.resize(std::min(stack.size(), before));
          Push(returned_);
          break;
        }
        case 0x3E:
          // Stores the value and ends this Run; at the top level it just ends the block.
          returned_ = Pop();
          return;
        default:
          break;  // an action this machine does not know is skipped by its length
      }
    }
  }

  // Cleared before each call and read as soon as that call's Run ends.
  TValue returned_;
};

TSwfPlayer::TEntry::TEntry(TSwfPlayer& player) : player_(player) {
  // Only the outermost entry resets the budget, so nested entries, such as a RunActions from a
  // frame reached by a jump, share what is left.
  if (player_.entries_++ == 0) player_.budget_ = kMaxActionsPerRun;
}

TSwfPlayer::TEntry::~TEntry() {
  // When the outermost entry ends no action is running, so the dropped timelines can be destroyed.
  if (--player_.entries_ == 0) player_.dropped_.clear();
}

void TSwfPlayer::GotoFrame(int frame) {
  const TEntry entry(*this);
  // Public jumps and ticks pass through an entry like actions do, so the frame actions they cause
  // get one fresh budget.
  root_->GotoFrame(frame);
}

void TSwfPlayer::Advance() {
  const TEntry entry(*this);
  root_->Step();
}

TSwfPlayer::TSwfPlayer(std::shared_ptr<const TSwfMovie> movie) : movie_(std::move(movie)) {
  // The root clip starts at frame -1 and shows nothing until Start.
  root_ = std::make_unique<TSwfClip>(*this, movie_->root, nullptr, 0);
}

void TSwfPlayer::Start() {
  const TEntry entry(*this);
  root_->GotoFrame(0);
}

TSwfPlayer::~TSwfPlayer() {
  // The timelines first, while the counts they keep are there.
  dropped_.clear();
  root_.reset();
}

void TSwfPlayer::RunActions(const std::vector<std::uint8_t>& actions, TSwfClip& clip) {
  const TEntry entry(*this);
  // Each call gets its own machine, so stack, registers, constants and functions start empty; only
  // globals_ persist between runs.
  auto machine = std::make_unique<TMachine>(*this, clip);
  machine->Run(actions, 0);
  // Counted when this run's machine found the budget spent, including when an inner run spent it
  // first.
  if (machine->cut) ++runsCut_;
}

std::string TSwfPlayer::Variable(const std::string& name) const {
  const auto it = globals_.find(Lower(name));
  // An unset variable reads as the empty string, the same as one set to it.
  return it == globals_.end() ? std::string() : it->second;
}

}  // namespace remont::core
