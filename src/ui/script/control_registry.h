#pragma once
// The controls one script made, kept in the order they were made: one list of all controls and
// one list per object type. The registry owns its controls: clearing it destroys them. A
// control destroyed elsewhere drops out of every list by itself (the lists hold QPointers).

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace remont::ui {

class TControlRegistry {
 public:
  TControlRegistry() = default;
  TControlRegistry(const TControlRegistry&) = delete;
  TControlRegistry& operator=(const TControlRegistry&) = delete;
  ~TControlRegistry() { Clear(); }

  // Appends control to the list of its type (the lower-case type keyword) and then to the list
  // of all controls.
  void Add(QWidget* control, std::string_view type);

  // The first control (earliest made) of the list whose object name equals name without regard
  // to case; nullptr when none. type empty: the list of all controls.
  QWidget* Find(std::string_view name, std::string_view type = {}) const;

  // The live controls of a type ("" for all), in the order they were made.
  std::vector<QWidget*> OfType(std::string_view type) const;

  // Destroys every control, the list of all controls first.
  void Clear();

 private:
  struct TList {
    std::string type;
    std::vector<QPointer<QWidget>> members;
  };
  const TList* ListOf(std::string_view type) const;
  TList& ListFor(std::string_view type);

  TList all_;
  std::vector<TList> lists_;
};

}  // namespace remont::ui
