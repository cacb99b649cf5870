#pragma once
// Plays a movie read by ReadSwf: the display list of the main timeline and of every sprite
// placed on it, frame by frame, and the movie's actions (ActionScript 1 and 2 as a small stack
// machine). It draws nothing: the widget layer walks Root()'s display list after each step.
//
// Scripts are input from a stranger: a run of actions stops after kMaxActionsPerRun actions,
// the stack after kMaxStack values, strings at kMaxString bytes and calls at kMaxCallDepth.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/swf_movie.h"

namespace remont::core {

inline constexpr int kMaxActionsPerRun = 100000;
inline constexpr std::size_t kMaxStack = 1000;
inline constexpr std::size_t kMaxString = 1u << 16;
inline constexpr std::size_t kMaxVariables = 1000;
// Sprites on the stage at once: a sprite that places itself many times stops there.
inline constexpr int kMaxClips = 10000;
inline constexpr int kMaxCallDepth = 16;
inline constexpr int kMaxClipDepth = 16;

class TSwfPlayer;
class TSwfClip;

struct TSwfInstance {
  int characterId = 0;
  TSwfMatrix matrix;
  TSwfCxform cxform;
  int ratio = 0;
  std::string name;
  int clipDepth = 0;
  // A script may hide a placed sprite (_visible).
  bool visible = true;
  // The timeline of a placed sprite.
  std::unique_ptr<TSwfClip> clip;
};

// A timeline being played: the movie's own or a placed sprite's.
class TSwfClip {
 public:
  TSwfClip(TSwfPlayer& player, const TSwfTimeline& timeline, TSwfClip* parent, int nesting);
  ~TSwfClip();

  // 0-based.
  int CurrentFrame() const { return current_; }
  int FrameCount() const { return static_cast<int>(timeline_.frames.size()); }
  bool Playing = true;
  const std::map<int, TSwfInstance>& DisplayList() const { return list_; }
  TSwfClip* Parent() const { return parent_; }

  // Shows frame (clamped to the timeline) with its display list as the timeline builds it;
  // the frame's actions run.
  void GotoFrame(int frame);
  // The frame of a label (any letter case); -1 when there is none.
  int FrameOfLabel(const std::string& label) const;
  // One tick: the next frame while playing (back to the first after the last, the main timeline
  // only when its player loops), then the placed sprites' ticks.
  void Step();
  // The placed sprite named name (any case), else nullptr.
  TSwfClip* Child(const std::string& name);
  // This timeline and every sprite on it, however deep.
  int Clips() const;
  // Where this sprite is placed on its parent; nullptr for the main timeline.
  TSwfInstance* Instance();

 private:
  friend class TSwfPlayer;
  void Apply(int frame, bool runActions);
  void Place(const TSwfPlace& place);
  // Takes an object off the display list; a sprite's timeline outlives it until no action runs
  // (the actions running may be its own).
  void Drop(TSwfInstance& instance);
  void DropAll();

  TSwfPlayer& player_;
  const TSwfTimeline& timeline_;
  TSwfClip* parent_;
  int nesting_;
  int current_ = -1;
  std::map<int, TSwfInstance> list_;
};

class TSwfPlayer {
 public:
  // Nothing is shown until Start: the handlers are set first, for the first frame's actions.
  explicit TSwfPlayer(std::shared_ptr<const TSwfMovie> movie);
  ~TSwfPlayer();
  // Shows the first frame, running its actions.
  void Start();

  const TSwfMovie& Movie() const { return *movie_; }
  TSwfClip& Root() { return *root_; }

  // The main timeline loops (true) or stops at its last frame.
  bool Loop = true;
  // The movie's commands ("FSCommand:name" get-URL actions): name and argument.
  std::function<void(const std::string& command, const std::string& argument)> OnCommand;

  bool Playing() const { return root_->Playing; }
  void Play() { root_->Playing = true; }
  void Stop() { root_->Playing = false; }
  // 0-based frame of the main timeline.
  int CurrentFrame() const { return root_->CurrentFrame(); }
  int TotalFrames() const { return root_->FrameCount(); }
  void GotoFrame(int frame);
  // One tick of the movie's clock.
  void Advance();
  // Runs action records with clip as their target (a frame's, a button's). All the actions that
  // one call from outside runs (frames reached by its jumps included) share one budget of
  // kMaxActionsPerRun.
  void RunActions(const std::vector<std::uint8_t>& actions, TSwfClip& clip);
  // The variables scripts set, by name (the main timeline's), for tests and tools.
  std::string Variable(const std::string& name) const;
  // How many actions ran in all, and how many runs hit the bound.
  long long ActionsRun() const { return actionsRun_; }
  int RunsCut() const { return runsCut_; }

 private:
  friend class TSwfClip;
  struct TMachine;
  std::shared_ptr<const TSwfMovie> movie_;
  std::unique_ptr<TSwfClip> root_;
  // Marks a call from outside: the budget starts afresh, and the timelines dropped meanwhile go
  // when the outermost call ends.
  class TEntry {
   public:
    explicit TEntry(TSwfPlayer& player);
    ~TEntry();

   private:
    TSwfPlayer& player_;
  };
  std::map<std::string, std::string> globals_;
  long long actionsRun_ = 0;
  int runsCut_ = 0;
  int entries_ = 0;
  int budget_ = kMaxActionsPerRun;
  int gotoNesting_ = 0;
  int clips_ = 0;
  std::vector<std::unique_ptr<TSwfClip>> dropped_;
};

}  // namespace remont::core
