#pragma once
// The program run as a child process, in folders of its own: its temporary folder (TMPDIR, where
// the scripts' temporary copies go), its runtime folder (the single-copy guard) and its settings
// and data folders. The program is the build's (beside the demo book), or a copy of it in a
// program folder of its own beside a test book. Every folder is removed with the object.

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/test_support.h"
#include "x_client.h"
#include "xvfb_server.h"

namespace remont::test {

class ProgramRun {
 public:
  ProgramRun();
  // Copies the program into a folder of its own, with no book beside it.
  void UseOwnProgramFolder();
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  // Packs name=text pairs (UTF-8, stored as cp1251, scripts scrambled) into interface.dat in
  // the program's own folder.
  void PackBook(std::initializer_list<std::pair<std::string, std::string>> files) const;
  // Writes a file of bytes beside the program in its own folder (a damaged archive, say).
  void WriteBeside(const std::string& name, const std::string& bytes) const;

  // Runs the program's windows on the X server display (xcb).
  void UseDisplay(const std::string& display);

  // The child's environment; add to it before Start.
  QProcessEnvironment env;
  // Starts the program (with the arguments given: a book to open); false when it did not start.
  bool Start(QProcess& process, const QStringList& arguments = {}) const;

  // The temporary copies of scripts ("BMA*") in the child's temporary folder.
  std::vector<std::string> TempCopies() const;
  // Waits until some process holds the single-copy guard (held), or none does (all copies have
  // ended). False when that did not come within milliseconds.
  bool WaitForGuard(bool held, int milliseconds, const std::string& guard = "ТЕК") const;

 private:
  TempDir temp_, runtime_, config_, data_, own_;
  std::filesystem::path programFolder_;
};

// The program run on a private X server (Xvfb) of its own, with the test's client of that server
// to find its windows and send them events.
class DisplayedRun : public ProgramRun {
 public:
  DisplayedRun();
  // Whether the server started and the client reached it; without, tests skip.
  bool HasDisplay() const { return !server_.Display().empty() && display_.Connected(); }
  XClient& Display() { return display_; }
  const std::string& DisplayName() const { return server_.Display(); }
  // Starts the program and waits for its main window; 0 when it did not show exactly one.
  unsigned long StartWithWindow(QProcess& process);

 private:
  XvfbServer server_;
  XClient display_;
};

}  // namespace remont::test
