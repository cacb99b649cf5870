#include "core/book_check.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/action_template.h"
#include "core/archive_reader.h"
#include "core/book_path.h"
#include "core/contents_file.h"
#include "core/cp1251.h"
#include "core/hot_keys.h"
#include "core/html_tag_parser.h"
#include "core/profile_reader.h"
#include "core/sk_command.h"
#include "core/str_utils.h"

namespace remont::core {
namespace {

// A book of more pages than this is checked up to here: the walk must end on any book.
constexpr std::size_t kMaxPages = 100000;
constexpr std::size_t kMaxScripts = 1000;
constexpr std::size_t kMaxLines = 100000;

std::string Quoted(std::string_view text) { return "\"" + ShortenText(text, 200) + "\""; }

bool IsPageName(std::string_view name) {
  const std::string ext = AnsiLowerCase(ExtractFileExt(name));
  return ext == ".htm" || ext == ".html";
}

// The lines of a book file, up to a bound.
std::vector<std::string> ReadLines(std::string_view name) {
  return SplitLines(OpenEntry(name).Bytes(), kMaxLines, nullptr);
}

// An argument the dispatcher fills in when it runs ("insert" of a template, a file the reader
// picks): nothing to check in the book.
bool FilledAtRunTime(std::string_view argument) {
  const std::string lower = AnsiLowerCase(argument);
  return lower.find("insert") != std::string::npos || lower.rfind("open_file", 0) == 0;
}

struct TScript {
  std::string name;  // lower case
  TProfileReader profile;
  // Every section that makes a control: lower-case name -> its type.
  std::map<std::string, const TCheckVocabulary::TType*> controls;
  bool start = false;  // built by a window of the program, which may answer commands itself
};

// An action string found in a script, checked once every script is read.
struct TPendingAction {
  std::string file;
  int line;
  std::string script;  // lower case: the script whose objects the commands name
  std::string text;
};

struct TPageAction {
  std::string page;
  int line;
  std::string text;
  std::string folder;  // the page's folder, full path
};

struct TAnchorRef {
  std::string file;
  int line;
  std::string page;  // the full path of the page that must hold the anchor
  std::string anchor;
};

class TChecker {
 public:
  TChecker(const TCheckVocabulary& vocabulary, const std::vector<std::string>& bookFiles)
      : v_(vocabulary) {
    for (const std::string& f : bookFiles) spelling_.try_emplace(AnsiLowerCase(f), f);
  }

  std::vector<TCheckFinding> Run() {
    bool anyMain = false;
    for (std::string_view start : kStartScripts) {
      if (EntryExists(start)) {
        anyMain = anyMain || start == "struct_main.txt" || start == "struct_show.txt";
        QueueScript(std::string(start), true);
      } else {
        Say(std::string(start), 0, false, "the book has no such script; its window cannot open",
            "в книге нет этого сценария; его окно не откроется");
      }
    }
    if (!anyMain)
      Say("struct_main.txt", 0, true,
          "the book has neither struct_main.txt nor struct_show.txt: it does not open",
          "в книге нет ни struct_main.txt, ни struct_show.txt: она не откроется");
    // Scripts first, then their actions (which name objects anywhere in a script, and in the
    // page script for the rest of a "go_main"), then the page list and the pages, then the
    // actions of the pages' "$" links; whatever a step finds new (a script a "form_show" shows,
    // a page an action loads) is checked before the next step.
    std::size_t actionsChecked = 0, pageActionsChecked = 0;
    bool pageListRead = false;
    for (;;) {
      if (!scriptQueue_.empty()) {
        const std::string name = scriptQueue_.front();
        scriptQueue_.pop_front();
        CheckScript(name);
      } else if (actionsChecked < actions_.size()) {
        const TPendingAction action = actions_[actionsChecked++];
        CheckAction(action.file, action.line, action.script, action.text, 0);
      } else if (!pageListRead) {
        pageListRead = true;
        if (EntryExists("file.ind")) CheckPageList();
      } else if (!pageQueue_.empty() && pagesDone_.size() < kMaxPages) {
        const std::string page = pageQueue_.front();
        pageQueue_.pop_front();
        CheckPage(page);
      } else if (pageActionsChecked < pageActions_.size()) {
        CheckPageAction(pageActions_[pageActionsChecked++]);
      } else {
        break;
      }
    }
    CheckAnchors();
    ReportUnreachedPages();
    return std::move(findings_);
  }

 private:
  // Russian texts are written in UTF-8 here and stored in cp1251, as the book's names are.
  void Say(const std::string& file, int line, bool error, const std::string& english,
           std::string_view russianUtf8Head, const std::string& tail = {}) {
    if (findings_.size() >= kMaxFindings) return;
    findings_.push_back({file, line, error, english, FromUtf8(russianUtf8Head) + tail});
  }

  // ----- scripts -----

  void QueueScript(const std::string& name, bool start) {
    const std::string key = AnsiLowerCase(name);
    if (scripts_.count(key) || scripts_.size() >= kMaxScripts) return;
    auto script = std::make_unique<TScript>();
    script->name = key;
    script->start = start;
    script->profile.Load(OpenEntry(name).Bytes());
    scripts_[key] = std::move(script);
    scriptQueue_.push_back(key);
  }

  const TCheckVocabulary::TType* FindType(std::string_view keyword) const {
    for (const auto& type : v_.types)
      if (type.keyword == keyword) return &type;
    return nullptr;
  }

  static const TScriptKey* FindKey(std::span<const TScriptKey> keys, std::string_view name) {
    for (const TScriptKey& key : keys)
      if (key.name == name) return &key;
    return nullptr;
  }

  void CheckScript(const std::string& name) {
    TScript& script = *scripts_[name];
    const TProfileReader& p = script.profile;
    const std::vector<std::string> sections = p.ReadSectionNames();
    if (sections.empty()) {
      Say(name, 0, true, "the script has no sections", "в сценарии нет ни одного раздела");
      return;
    }
    // Types first: actions and masters name objects declared anywhere in the script.
    for (const std::string& section : sections) {
      const TCheckVocabulary::TType* type =
          FindType(AnsiLowerCase(p.ReadString(section, "type", "")));
      if (type && !type->list.empty()) script.controls.try_emplace(AnsiLowerCase(section), type);
    }
    bool hasForm = false;
    std::map<std::string, int> seen;  // lower-case name -> sections of that name so far
    for (const std::string& section : sections) {
      if (const int before = seen[AnsiLowerCase(section)]++; before > 0) {
        Say(name, p.SectionLine(section, before), false,
            "section [" + section + "] appears again; only the first one's keys count",
            "раздел повторяется; действуют только ключи первого: ", "[" + section + "]");
        continue;
      }
      const std::string typeText = p.ReadString(section, "type", "");
      const std::string keyword = AnsiLowerCase(typeText);
      const TCheckVocabulary::TType* type = FindType(keyword);
      if (typeText.empty()) {
        Say(name, p.SectionLine(section), true, "section [" + section + "] has no type",
            "у раздела нет ключа type: ", "[" + section + "]");
        continue;
      }
      if (!type) {
        Say(name, p.KeyLine(section, "type"), true,
            "unknown object type " + Quoted(typeText) + " in [" + section + "]",
            "неизвестный тип объекта ", Quoted(typeText) + " [" + section + "]");
        continue;
      }
      if (keyword == "form") hasForm = true;
      CheckMaster(script, section, *type);
      CheckKeys(script, section, *type);
    }
    if (!hasForm && !script.controls.empty()) {
      Say(name, 0, true, "the script has no section of type=form: its objects have no place",
          "в сценарии нет раздела с type=form: объектам негде разместиться");
    }
  }

  void CheckMaster(const TScript& script, const std::string& section,
                   const TCheckVocabulary::TType& type) {
    const TProfileReader& p = script.profile;
    const std::string master = p.ReadString(section, "master", "");
    if (master.empty() || type.list.empty()) return;
    const int line = p.KeyLine(section, "master");
    const std::string keyword = AnsiLowerCase(p.ReadString(master, "type", ""));
    if (keyword == "form") return;
    if (SameText(master, section)) {
      Say(script.name, line, true, "[" + section + "] names itself as its master",
          "объект указан своим же контейнером: ", "[" + section + "]");
    } else if (!p.SectionExists(master)) {
      Say(script.name, line, true, "master " + Quoted(master) + " names no section",
          "контейнер не найден: ", Quoted(master));
    } else if (const TCheckVocabulary::TType* m = FindType(keyword); !m || !m->container) {
      Say(script.name, line, true,
          "master " + Quoted(master) + " is no container (type=" + keyword + ")",
          "контейнер не может содержать объекты: ", Quoted(master) + " (type=" + keyword + ")");
    } else if (p.SectionLine(master) > p.SectionLine(section)) {
      Say(script.name, line, false,
          "master " + Quoted(master) + " is declared after [" + section +
              "]; declare a container before its objects",
          "контейнер объявлен после объекта; объявите его раньше: ", Quoted(master));
    }
  }

  void CheckKeys(const TScript& script, const std::string& section,
                 const TCheckVocabulary::TType& type) {
    const TProfileReader& p = script.profile;
    const bool isForm = type.keyword == "form";
    const bool isHotKey = type.keyword == "hot_key";
    std::set<std::string> seen;
    for (const std::string& key : p.ReadSectionKeys(section)) {
      const std::string lower = AnsiLowerCase(key);
      if (!seen.insert(lower).second) continue;  // the first of equal keys counts
      if (lower == "type" || lower == "master") continue;
      const int line = p.KeyLine(section, key);
      const std::string value = p.ReadString(section, key, "");
      if (type.keyword == "none") continue;
      if (isHotKey) {
        std::string rest = value;
        const std::string keyText = SplitOff(rest, "*");
        if (TextToShortCut(keyText) == 0)
          Say(script.name, line, true, "hot key " + Quoted(keyText) + " names no key",
              "горячая клавиша не называет клавишу: ", Quoted(keyText));
        if (!rest.empty()) actions_.push_back({script.name, line, script.name, rest});
        continue;
      }
      const TScriptKey* rule = isForm ? FindKey(v_.formKeys, lower) : FindKey(type.keys, lower);
      // The common keys apply to the window too, its place and size as form keys again.
      if (!rule && !type.popup) rule = FindKey(v_.commonKeys, lower);
      if (!rule) {
        Say(script.name, line, false,
            "type " + std::string(type.keyword) + " takes no key " + Quoted(key) +
                "; it is ignored",
            "ключ не используется объектами этого типа: ",
            Quoted(key) + " (type=" + std::string(type.keyword) + ")");
        continue;
      }
      CheckValue(script, section, line, key, *rule, value);
    }
  }

  void CheckValue(const TScript& script, const std::string& section, int line,
                  const std::string& key, const TScriptKey& rule, const std::string& value) {
    if (value.empty()) return;
    if (!ValueConverts(rule.kind, value)) {
      // A boolean or an alignment the program does not know falls back to the default; the
      // others end the window's build.
      const bool error = rule.kind != TValueKind::Bool && rule.kind != TValueKind::Align;
      Say(script.name, line, error,
          key + "=" + Quoted(value) + " is not a valid " + std::string(ValueKindName(rule.kind)),
          "значение не годится для ключа: ", key + "=" + Quoted(value));
      return;
    }
    switch (rule.kind) {
      case TValueKind::Action:
        actions_.push_back({script.name, line, script.name, value});
        break;
      case TValueKind::ActionList: {
        std::string rest = value;
        while (!rest.empty())
          if (std::string one = SplitOff(rest, ";"); !one.empty())
            actions_.push_back({script.name, line, script.name, one});
        break;
      }
      case TValueKind::ListFile:
      case TValueKind::ComboFile:
        if (const std::string path = ReferencedFile(script.name, line, value); !path.empty())
          CheckListItems(script, path, script.profile.ReadString(section, "action", ""),
                         rule.kind == TValueKind::ListFile);
        break;
      case TValueKind::File:
      case TValueKind::Script:
      case TValueKind::Contents:
      case TValueKind::CheckList: {
        const std::string file = rule.field > 0 ? GetField(value, rule.field) : value;
        if (file.empty() || FilledAtRunTime(file)) break;
        if (rule.kind == TValueKind::Script) {
          CheckScriptName(script.name, line, file);
        } else if (const std::string path = ReferencedFile(script.name, line, file);
                   !path.empty()) {
          if (rule.kind == TValueKind::Contents || rule.kind == TValueKind::CheckList)
            CheckContents(path, rule.kind == TValueKind::CheckList);
        }
        break;
      }
      default:
        break;
    }
  }

  void CheckScriptName(const std::string& file, int line, const std::string& name) {
    if (!EntryExists(name)) {
      Say(file, line, true, "script " + Quoted(name) + " is not in the book",
          "сценария нет в книге: ", Quoted(name));
      return;
    }
    QueueScript(name, false);
  }

  // A file a script, a contents file or a page list names from the book's folder: its full path
  // when the book has it (a page among them is queued with its anchor), else a finding and "".
  std::string ReferencedFile(const std::string& file, int line, const std::string& reference,
                             const std::string& folder = {}) {
    std::string anchor = reference;
    const std::string name = SplitOff(anchor, "#");
    if (name.empty()) return {};
    const std::string path = FindPageFile(name, folder);
    if (path.empty()) {
      Say(file, line, true, "file " + Quoted(name) + " is not in the book",
          "файла нет в книге: ", Quoted(name));
      return {};
    }
    if (IsPageName(path)) {
      QueuePage(path);
      if (!anchor.empty()) anchorRefs_.push_back({file, line, PageKey(path), anchor});
    }
    return path;
  }

  // ----- actions -----

  const TCheckVocabulary::TCommand* FindCommand(std::string_view name) const {
    for (const auto& command : v_.commands)
      if (command.name == name) return &command;
    return nullptr;
  }

  const TCheckVocabulary::TWindowCommand* FindWindowCommand(const std::string& script,
                                                            std::string_view name) const {
    for (const auto& command : v_.windowCommands)
      if (command.script == script && command.name == name) return &command;
    return nullptr;
  }

  // pageFolder: the folder of the page whose link runs the action ("" for a script's): a page
  // an action loads is looked for beside it first, as the page view does.
  void CheckAction(const std::string& file, int line, const std::string& scriptName,
                   std::string_view text, int depth, const std::string& pageFolder = {}) {
    if (text.size() > 65536 || depth > 4) return;
    auto it = scripts_.find(scriptName);
    if (it == scripts_.end()) return;
    const TScript& script = *it->second;
    const TSkCommand commands(text);
    for (int i = 0; i < commands.Count(); ++i) {
      const RCommand& command = commands[i];
      if (command.Name == "nil") continue;
      if (const TCheckVocabulary::TCommand* known = FindCommand(command.Name)) {
        CheckArgument(file, line, script, command, 0, known->target, pageFolder);
        CheckArgument(file, line, script, command, 1, known->value, pageFolder);
        continue;
      }
      if (script.start) {
        if (const auto* own = FindWindowCommand(script.name, command.Name)) {
          // The window takes the rest of the string; one command hands it to another script.
          if (!own->restScript.empty() && scripts_.count(std::string(own->restScript)))
            CheckAction(file, line, std::string(own->restScript), commands.Rest(i), depth + 1,
                        pageFolder);
          return;
        }
      }
      Say(file, line, true,
          "unknown command " + Quoted(command.Name) + " in the action " + Quoted(text),
          "неизвестная команда в действии: ", Quoted(command.Name));
      return;
    }
  }

  void CheckArgument(const std::string& file, int line, const TScript& script,
                     const RCommand& command, std::size_t index, const TArgumentUse& rule,
                     const std::string& pageFolder) {
    if (rule.kind == TArgumentUse::None) return;
    const std::string argument = index < command.Args.size() ? command.Args[index] : "";
    if (FilledAtRunTime(argument)) return;
    if (rule.kind == TArgumentUse::Control) {
      // Controls add their value to their action ("html_load*view" and the page chosen): a
      // missing target may come then.
      if (argument.empty()) return;
      auto found = script.controls.find(AnsiLowerCase(argument));
      if (found == script.controls.end()) {
        Say(file, line, true,
            "command " + Quoted(command.Name) + ": " + script.name + " has no object " +
                Quoted(argument),
            "в сценарии нет объекта, названного в команде: ",
            Quoted(argument) + " (" + command.Name + ")");
      } else if (!rule.list.empty() && found->second->list != rule.list) {
        Say(file, line, true,
            "command " + Quoted(command.Name) + " needs an object of type " +
                std::string(rule.list) + ", but " + Quoted(argument) + " is of type " +
                std::string(found->second->keyword),
            "команде нужен объект другого типа: ",
            Quoted(argument) + " (type=" + std::string(found->second->keyword) + ", " +
                command.Name + ": " + std::string(rule.list) + ")");
      }
    } else if (rule.kind == TArgumentUse::Script) {
      if (!argument.empty()) CheckScriptName(file, line, argument);
    } else if (rule.kind == TArgumentUse::File) {
      if (!argument.empty()) ReferencedFile(file, line, argument);
    } else if (rule.kind == TArgumentUse::Page) {
      if (!argument.empty()) ReferencedFile(file, line, argument, pageFolder);
    }
  }

  // ----- contents files, list files and the page list -----

  // The items of a list (or combo) box's file: each value goes into the box's action as the
  // box puts it there when the item is chosen, and that action is checked at the item's line.
  void CheckListItems(const TScript& script, const std::string& path, const std::string& action,
                      bool listBox) {
    if (action.empty()) return;
    const std::string key = PageKey(path);
    const std::string_view separator = listBox ? kListItemSeparator : kComboItemSeparator;
    const std::vector<std::string> lines = ReadLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t at = lines[i].find(separator);
      if (at == std::string::npos) continue;
      const std::string value = lines[i].substr(at + separator.size());
      actions_.push_back(
          {key, static_cast<int>(i + 1), script.name, ApplyTemplate(action, value, listBox)});
    }
  }

  void CheckContents(const std::string& path, bool checkList) {
    const std::string key = PageKey(path);
    if (!contentsDone_.insert(key).second) return;
    const std::vector<std::string> lines = ReadLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TContentsLine entry =
          checkList ? ParseCheckListLine(lines[i]) : ParseContentsLine(lines[i]);
      std::string link = Trim(entry.link);
      if (link.empty() || HasUrlScheme(link) || link[0] == '$') continue;
      // A check list's link may carry more after a ";".
      if (checkList) link = Trim(SplitOff(link, ";"));
      std::string anchor = link;
      if (!IsPageName(SplitOff(anchor, "#")) && checkList) continue;
      ReferencedFile(key, static_cast<int>(i + 1), link);
    }
  }

  void CheckPageList() {
    const std::vector<std::string> lines = ReadLines("file.ind");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t at = lines[i].find("#:#");
      const std::string name = Trim(lines[i].substr(0, at));
      if (!name.empty()) ReferencedFile("file.ind", static_cast<int>(i + 1), name);
    }
  }

  // ----- pages -----

  // The name of a book file as findings show it: relative to the book folder, spelt as the book
  // lists it.
  std::string PageKey(const std::string& path) const {
    const std::optional<std::string> relative = BookRelativeName(path, BookFolder());
    if (!relative) return path;
    auto it = spelling_.find(AnsiLowerCase(*relative));
    return it == spelling_.end() ? *relative : it->second;
  }

  void QueuePage(const std::string& path) {
    const std::string key = AnsiLowerCase(PageKey(path));
    if (pagesQueued_.insert(key).second) pageQueue_.push_back(path);
  }

  void CheckPage(const std::string& path) {
    const std::string key = PageKey(path);
    pagesDone_.insert(AnsiLowerCase(key));
    const std::string folder = ExtractFilePath(path);
    std::set<std::string>& anchors = anchors_[AnsiLowerCase(key)];
    THtmlTagParser parser;
    // The line of the piece being parsed, counted on as the pieces come, each byte once.
    std::size_t countedTo = 0;
    int lineAt = 1;
    parser.OnBlock = [&](THtmlTagParser& sender, std::string_view token) {
      const std::string_view text = sender.Text();
      const std::size_t at =
          std::min(static_cast<std::size_t>(token.data() - text.data()), text.size());
      if (at > countedTo)
        lineAt +=
            static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(countedTo),
                                        text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
      countedTo = std::max(countedTo, at);
    };
    parser.OnTag = [&](THtmlTagParser&, std::string_view name, const THtmlAttributes& attributes) {
      const std::string tag = AnsiLowerCase(name);
      if (std::string_view id = attributes.Values("id"); !id.empty())
        anchors.insert(std::string(id));
      if (tag == "a")
        if (std::string_view n = attributes.Values("name"); !n.empty())
          anchors.insert(std::string(n));
      std::string_view reference;
      bool isLink = false;
      if (tag == "a" || tag == "area") {
        reference = attributes.Values("href");
        isLink = true;
      } else if (tag == "img" || tag == "frame" || tag == "iframe" || tag == "embed" ||
                 tag == "script") {
        reference = attributes.Values("src");
      } else if (tag == "link") {
        reference = attributes.Values("href");
      }
      if (!reference.empty()) CheckReference(key, lineAt, folder, std::string(reference), isLink);
      if (std::string_view bg = attributes.Values("background"); !bg.empty())
        CheckReference(key, lineAt, folder, std::string(bg), false);
    };
    parser.SetText(OpenEntry(path).Bytes());
    parser.Execute();
  }

  void CheckReference(const std::string& page, int line, const std::string& folder,
                      const std::string& reference, bool isLink) {
    if (reference[0] == '$' && isLink) {
      // An action the page view runs: checked once every script is read.
      if (pageActions_.size() < kMaxPages)
        pageActions_.push_back({page, line, reference.substr(1), folder});
      return;
    }
    if (HasUrlScheme(reference)) return;
    std::string anchor = reference;
    const std::string name = DecodePercents(SplitOff(anchor, "#"));
    if (name.empty()) {
      // "#part": an anchor of the page itself.
      if (!anchor.empty()) anchorRefs_.push_back({page, line, page, anchor});
      return;
    }
    const std::string path = FindPageFile(name, folder);
    if (path.empty()) {
      Say(page, line, true,
          std::string(isLink ? "link to " : "file ") + Quoted(name) + " is not in the book",
          isLink ? "ссылка на файл, которого нет в книге: " : "файла нет в книге: ", Quoted(name));
      return;
    }
    if (isLink && IsPageName(path)) {
      QueuePage(path);
      if (!anchor.empty()) anchorRefs_.push_back({page, line, PageKey(path), anchor});
    }
  }

  // A "$" link runs its action in the script of the page view that shows the page, after the
  // view's own action when it has one. Which view shows a page is known only when it runs: the
  // action is sound when it is in any of the book's page views, and reported as the first view
  // would see it otherwise.
  void CheckPageAction(const TPageAction& link) {
    // The page script's views first: most pages are shown there.
    std::vector<const TScript*> order;
    for (const auto& [name, script] : scripts_)
      (name == "struct_show.txt" ? order.insert(order.begin(), script.get()),
       void()                    : order.push_back(script.get()));
    std::vector<TCheckFinding> first;
    bool any = false;
    for (const TScript* script : order) {
      for (const auto& [control, type] : script->controls) {
        if (type->list != "html") continue;
        const std::string prefix = script->profile.ReadString(control, "action", "");
        std::vector<TCheckFinding> found;
        std::swap(findings_, found);
        CheckAction(link.page, link.line, script->name,
                    prefix.empty() ? link.text : prefix + "*" + link.text, 0, link.folder);
        std::swap(findings_, found);
        if (found.empty()) return;
        if (!any) first = std::move(found);
        any = true;
      }
    }
    for (TCheckFinding& f : first)
      if (findings_.size() < kMaxFindings) findings_.push_back(std::move(f));
  }

  void CheckAnchors() {
    for (const TAnchorRef& ref : anchorRefs_) {
      const std::string pageKey = AnsiLowerCase(ref.page);
      auto it = anchors_.find(pageKey);
      if (it == anchors_.end()) continue;  // the page was not read (a bound was reached)
      if (it->second.count(ref.anchor)) continue;
      Say(ref.file, ref.line, true, "anchor " + Quoted(ref.anchor) + " is not in " + ref.page,
          "на странице нет закладки: ", Quoted(ref.anchor) + " (" + ref.page + ")");
    }
  }

  void ReportUnreachedPages() {
    if (pagesDone_.size() >= kMaxPages) return;
    for (const auto& [key, file] : spelling_) {
      if (!IsPageName(file) || pagesQueued_.count(key)) continue;
      Say(file, 0, false, "no contents entry, link or file.ind line reaches this page",
          "на страницу не ведёт ни содержание, ни ссылка, ни строка file.ind");
    }
  }

  const TCheckVocabulary& v_;
  std::map<std::string, std::string> spelling_;  // every book file: lower case -> as listed
  std::vector<TCheckFinding> findings_;
  std::map<std::string, std::unique_ptr<TScript>> scripts_;
  std::deque<std::string> scriptQueue_;
  std::vector<TPendingAction> actions_;
  std::deque<std::string> pageQueue_;
  std::set<std::string> pagesQueued_, pagesDone_, contentsDone_;
  std::map<std::string, std::set<std::string>> anchors_;
  std::vector<TAnchorRef> anchorRefs_;
  std::vector<TPageAction> pageActions_;
};

}  // namespace

std::vector<TCheckFinding> CheckBook(const TCheckVocabulary& vocabulary,
                                     const std::vector<std::string>& bookFiles) {
  return TChecker(vocabulary, bookFiles).Run();
}

}  // namespace remont::core
