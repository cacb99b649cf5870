/*
 * Opens the book archive while holding back its messages, then decides by whether a main window
 * script exists as an entry or a loose file. If one does, the held messages are shown as usual and
 * start-up continues. If not, a single message gives the path and the reason. SetBookArchive must
 * be called before OpenBook to choose another archive.
 */
#include "app/book_open.h"

#include <string>
#include <vector>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"

namespace remont::app {

using core::operator""_cp;

namespace {

// Holds the messages shown while it is installed; the previous sink comes back on destruction.
class THeldMessages : public core::TMessageSink {
 public:
  THeldMessages() : previous_(core::SetMessageSink(this)) {}
  ~THeldMessages() override { core::SetMessageSink(previous_); }
  void ShowMessage(const std::string& text) override { texts.push_back(text); }
  void ShowError(const std::string&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;

 private:
  core::TMessageSink* previous_;
};

// Empty means "interface.dat" in the program folder.
std::string gArchive;

}  // namespace

void SetBookArchive(const std::string& archive) { gArchive = archive; }

bool OpenBook() {
  const std::string path = gArchive.empty() ? core::ProgramPath("interface.dat") : gArchive;
  std::vector<std::string> held;
  bool opened = false;
  {
    THeldMessages messages;
    opened = core::OpenArchive(path);
    held = std::move(messages.texts);
  }
  // Scripts may be loose files, so this can succeed even when the archive failed to open.
  if (core::EntryExists("struct_main.txt") || core::EntryExists("struct_show.txt")) {
    for (const std::string& text : held) core::ShowMessage(text);
    return true;
  }
  std::string fault;
  // Opened but scriptless; silent failure means the file was missing; otherwise the archive's own
  // messages, joined by CRLF, are the reason.
  if (opened) {
    fault = "В книге нет сценариев окон (struct_main.txt, struct_show.txt)."_cp;
  } else if (held.empty()) {
    fault = "Файл книги не найден, и рядом с программой нет сценариев окон."_cp;
  } else {
    for (const std::string& text : held) fault += (fault.empty() ? "" : "\r\n") + text;
  }
  core::ShowMessage(std::string("Книга не открыта: "_cp) + path + "\r\n" + fault);
  return false;
}

}  // namespace remont::app
