/*
 * Runs the command-line check of a whole book. CheckBookCommand locates the book and installs a
 * file access, either native or one that converts UTF-8 text files. It then makes the book folder
 * the program folder and opens the archive while catching its messages as findings. Next it runs
 * core::CheckBook over the window vocabulary and the book's file list, and restores the previous
 * access and folder. Findings are printed as text lines or a JSON list. The vocabulary joins the
 * script object's words with each window's command table, keyed by the start script that window
 * runs.
 */
#include "app/book_checker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/frm_main.h"
#include "app/frm_preview_form.h"
#include "app/frm_tesaurus.h"
#include "app/full_text_search.h"
#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/book_location.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"
#include "ui/script/check_vocabulary.h"

namespace remont::app {

namespace fs = std::filesystem;

namespace {

// Appends one entry per command in table, tagged with script. Only the command named restCommand
// also carries restScript, the script its remaining text is checked against.
template <typename TWindow>
void AddWindowCommands(core::TCheckVocabulary& v, std::string_view script,
                       std::span<const TWindowCommand<TWindow>> table,
                       std::string_view restCommand = {}, std::string_view restScript = {}) {
  for (const auto& command : table)
    v.windowCommands.push_back(
        {script, command.name, command.name == restCommand ? restScript : std::string_view()});
}

// The program's file access, with the loose text files read as UTF-8 and handed on in cp1251.
class TUtf8TextAccess : public platform::TNativeFileAccess {
 public:
  // A file whose lower-cased extension is one of core::kBookTextExtensions is read whole and
  // returned as an in-memory stream of its cp1251 conversion. Other files, and a failed open
  // (null), come back as the native stream untouched.
  std::unique_ptr<std::istream> OpenRead(const std::string& path) override {
    std::unique_ptr<std::istream> in = TNativeFileAccess::OpenRead(path);
    const std::string ext = core::AnsiLowerCase(core::ExtractFileExt(path));
    if (!in || std::find(std::begin(core::kBookTextExtensions), std::end(core::kBookTextExtensions),
                         ext) == std::end(core::kBookTextExtensions))
      return in;
    // The whole file is loaded into memory before converting, since the conversion works on a
    // complete string.
    std::ostringstream bytes;
    bytes << in->rdbuf();
    return std::make_unique<std::istringstream>(core::FromUtf8Text(bytes.str()));
  }
};

// Messages the archive reader would show in a window go to the report instead.
class TCollectedMessages : public core::TMessageSink {
 public:
  // Installing itself as the sink and reinstating the previous one on destruction means collection
  // lasts exactly as long as the object's scope.
  TCollectedMessages() : previous_(core::SetMessageSink(this)) {}
  ~TCollectedMessages() override { core::SetMessageSink(previous_); }
  void ShowMessage(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;

 private:
  core::TMessageSink* previous_;
};

// Every file of the book: the open archive's entries and the loose files beside it, relative to the
// book folder with "\" between folders, cp1251.
std::vector<std::string> BookFiles(const platform::TBookLocation& book) {
  // Archive entries come first, then loose files; a name present in both appears twice, since
  // nothing removes duplicates.
  std::vector<std::string> files = core::ArchiveEntryNames();
  std::error_code ec;
  const fs::path archive = fs::path(book.archive);
  int walked = 0;
  // Any filesystem error ends the walk quietly; the names gathered so far are still returned.
  for (fs::recursive_directory_iterator it(book.folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Every entry counts toward the limit, folders included, not only the files kept.
    if (++walked > 200000) break;  // a book folder is no home folder; stop on anything huge
    // The archive file itself is skipped, as are folders and non-regular files.
    if (!it->is_regular_file(ec) || it->path() == archive) continue;
    // The generic form uses "/", so "pics/a.bmp" is converted from UTF-8 to cp1251 and then
    // becomes "pics\a.bmp".
    std::string name = core::FromUtf8(fs::relative(it->path(), book.folder, ec).generic_string());
    std::replace(name.begin(), name.end(), '/', '\\');
    files.push_back(name);
  }
  return files;
}

std::string JsonText(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      (out += '\\') += c;
    } else if (u < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

core::TCheckVocabulary BookVocabulary() {
  core::TCheckVocabulary v = ui::ScriptVocabulary();
  // go_main runs the rest of its string through the page script, so its remainder is checked
  // against struct_show.txt.
  AddWindowCommands<TfrmMain>(v, "struct_main.txt", TfrmMain::MainCommands(), "go_main",
                              "struct_show.txt");
  AddWindowCommands<TfrmMain>(v, "struct_show.txt", TfrmMain::ShowCommands());
  AddWindowCommands<TFullTextSearch>(v, "struct_search.txt", TFullTextSearch::SearchCommands());
  AddWindowCommands<TfrmTesaurus>(v, "struct_tesaurus.txt", TfrmTesaurus::TesaurusCommands());
  AddWindowCommands<TfrmPreviewForm>(v, "struct_print.txt", TfrmPreviewForm::PreviewCommands());
  return v;
}

// The first of these variables that is set and non-empty decides alone. For example,
// LC_MESSAGES="C" with LANG="ru_RU.UTF-8" gives false, because LC_MESSAGES is looked at first.
bool RussianLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::string_view(value).substr(0, 2) == "ru";
  }
  return false;
}

int CheckBookCommand(const std::string& argument, const TCheckOptions& options, std::ostream& out,
                     std::ostream& err) {
  std::string missing;
  const std::optional<platform::TBookLocation> book = platform::LocateBook(argument, "", &missing);
  // An empty argument is refused even if LocateBook found something; the error uses LocateBook's
  // own explanation when it gave one.
  if (argument.empty() || !book) {
    err << "remont-book: " << (missing.empty() ? "no book named" : missing) << "\n";
    return 2;
  }
  platform::TNativeFileAccess nativeAccess;
  TUtf8TextAccess utf8Access;
  // The previous access is kept so it can be reinstated once the check is over.
  core::TFileAccess* previousAccess =
      core::SetFileAccess(options.utf8Texts ? &utf8Access : &nativeAccess);
  const std::string previousFolder = core::ProgramFolder();
  // Loose book files are found relative to the program folder, so it must point at the book for
  // the duration of the check.
  core::SetProgramFolder(platform::FromNativePath(book->folder));

  std::vector<core::TCheckFinding> findings;
  {
    TCollectedMessages messages;
    std::error_code ec;
    // Without an archive file (or if its existence cannot be determined) only loose files are
    // checked.
    if (fs::exists(book->archive, ec)) core::OpenArchive(platform::FromNativePath(book->archive));
    for (std::string text : messages.texts) {
      std::replace(text.begin(), text.end(), '\r', ' ');
      std::replace(text.begin(), text.end(), '\n', ' ');
      findings.push_back({"interface.dat", 0, true, text, text});
    }
    messages.texts.clear();
    const std::vector<core::TCheckFinding> found =
        core::CheckBook(BookVocabulary(), BookFiles(*book));
    findings.insert(findings.end(), found.begin(), found.end());
    // The archive is closed inside the block, before the message sink, program folder and file
    // access are restored.
    core::CloseArchive();
  }
  core::SetProgramFolder(previousFolder);
  core::SetFileAccess(previousAccess);

  bool errors = false, warnings = false;
  if (options.json) out << "[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const core::TCheckFinding& f = findings[i];
    (f.error ? errors : warnings) = true;
    const std::string file = core::ToUtf8(f.file);
    const std::string message = core::ToUtf8(options.russian ? f.russian : f.english);
    if (options.json) {
      // Items are separated by ",\n " and the first is preceded by "\n ". message_en always holds
      // the English text, whatever language was chosen.
      out << (i ? ",\n " : "\n ") << "{\"file\": " << JsonText(file) << ", \"line\": " << f.line
          << ", \"severity\": \"" << (f.error ? "error" : "warning")
          << "\", \"message\": " << JsonText(message)
          << ", \"message_en\": " << JsonText(core::ToUtf8(f.english)) << "}";
    } else {
      // The severity stays in English: editors and CI recognise these two words.
      out << file << ":" << f.line << ": " << (f.error ? "error" : "warning") << ": " << message
          << "\n";
    }
  }
  // No findings prints "[]" on one line.
  if (options.json) out << (findings.empty() ? "]\n" : "\n]\n");
  // Exit code 2 if any finding is an error, 1 if there are only warnings, 0 if there are none.
  return errors ? 2 : warnings ? 1 : 0;
}

}  // namespace remont::app
