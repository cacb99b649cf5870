// remont-send: asks the running remont to show a page or to print a picture, through its
// page-request channel.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "platform/book_location.h"
#include "platform/page_request_channel.h"

using namespace remont;

namespace {

const char* kHelp = R"(remont-send - ask the running remont for a page or a picture print

Usage:
  remont-send [--book BOOK] [--window ID] [--timeout SECONDS] page NAME
  remont-send [--book BOOK] [--window ID] [--timeout SECONDS] picture NAME
  remont-send --help

page      Shows the book file NAME in remont's page view and waits for remont's answer.
picture   Opens the print preview of the picture file NAME; remont sends no answer, so
          remont-send ends once the request is handed over.
NAME is taken in UTF-8 and sent in Windows-1251; it must fit in 274 bytes there.
--book BOOK        the copy of remont reading that book (its archive or its folder); by default
                   the copy reading the book beside remont-send.
--window ID        the X11 window (decimal or 0x hex) of the program asking; remont hides it
                   while a picture prints and shows it again afterwards.
--timeout SECONDS  how long to wait for remont (default 5).

Exit codes: 0 done (page: remont answered); 1 bad command line or name; 2 no remont is
running; 3 remont did not answer in time, or the request could not be handed over.
)";

// Prints the message with the tool's prefix and returns the given exit code, so each failure path
// chooses its code from the help text.
int Fail(int code, const std::string& message) {
  std::cerr << "remont-send: " << message << "\n";
  return code;
}

// Requires the first digit to be a hex digit, so a sign or leading space (which stoull accepts) is
// rejected. "12ab" stops after two of four characters and fails. A decimal "ab" makes stoull
// throw, and an overflow throws too. Both are caught, and the result is false.
bool ParseNumber(const std::string& text, std::uint64_t* value) {
  try {
    // Decimal, or hexadecimal after "0x" as xwininfo prints window ids; never octal.
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0]))) return false;
    std::size_t used = 0;
    *value = std::stoull(digits, &used, hex ? 16 : 10);
    return used == digits.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The application object is needed for applicationDirPath below.
  QCoreApplication application(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::uint64_t window = 0, seconds = 5;
  std::string book;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--book" && i + 1 < args.size()) {
      book = args[++i];
    } else if (a == "--window" && i + 1 < args.size()) {
      if (!ParseNumber(args[++i], &window)) return Fail(1, "bad window id " + args[i]);
    } else if (a == "--timeout" && i + 1 < args.size()) {
      // Limiting the timeout to 1..3600 seconds keeps seconds * 1000 within an int.
      if (!ParseNumber(args[++i], &seconds) || seconds == 0 || seconds > 3600)
        return Fail(1, "bad timeout " + args[i]);
    } else if (a.rfind("--", 0) == 0) {
      return Fail(1, "unknown option " + a + " (see --help)");
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() != 2 || (rest[0] != "page" && rest[0] != "picture"))
    return Fail(1, "bad command line (see --help)");
  const std::uint16_t kind = rest[0] == "page" ? 0 : 1;
  const std::string& name = rest[1];
  if (name.empty()) return Fail(1, "no file name");
  const std::string cp1251 = core::FromUtf8(name);
  // Characters the code page lacks would become "?" and name another file.
  if (core::ToUtf8(cp1251) != name)
    return Fail(1, "the name " + name + " has characters that Windows-1251 cannot hold");
  if (cp1251.size() > static_cast<std::size_t>(platform::kPageRequestNameSize))
    return Fail(1, "the name is " + std::to_string(cp1251.size()) +
                       " bytes long in Windows-1251; at most 274 fit in a request");

  std::string why;
  const std::optional<platform::TBookLocation> location =
      platform::LocateBook(book, QCoreApplication::applicationDirPath().toStdString(), &why);
  // LocateBook fills why when it fails, so its reason is what gets printed.
  if (!location) return Fail(1, why);
  const std::string path = platform::PageRequestSocketPath(location->guard, false, &why);
  if (path.empty()) return Fail(2, "no remont is running (" + why + ")");
  // A single deadline covers connecting, writing and reading. left() gives the milliseconds that
  // remain and never goes below zero, so the last steps get only what the first left over.
  const int timeout = static_cast<int>(seconds * 1000);
  QElapsedTimer clock;
  clock.start();
  auto left = [&] { return std::max<int>(0, timeout - static_cast<int>(clock.elapsed())); };

  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  // Nothing listening and a refused connection both mean no remont is running; any other error is
  // reported with its Qt text. Either way the exit code is 2.
  if (!socket.waitForConnected(left())) {
    if (socket.error() == QLocalSocket::ServerNotFoundError ||
        socket.error() == QLocalSocket::ConnectionRefusedError)
      return Fail(2, "no remont is running (nothing listens at " + path + ")");
    return Fail(2, "cannot reach remont at " + path + ": " + socket.errorString().toStdString());
  }
  const std::string frame = platform::EncodePageRequest(kind, cp1251, window);
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  // A write may be only partly sent at first, so this waits until every byte of the frame is gone
  // or the deadline passes.
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(left()))
      return Fail(3, "the request could not be handed over: " + socket.errorString().toStdString());

  // A picture request gets no reply, so handing it over is success.
  if (kind == 1) {
    socket.disconnectFromServer();
    std::cout << "remont-send: picture request for " << name << " handed over\n";
    return 0;
  }
  std::string reply;
  // Reads until a full reply of kPageReplySize bytes has arrived or the deadline passes. A short
  // reply is left for ParsePageReply to reject.
  while (reply.size() < static_cast<std::size_t>(platform::kPageReplySize)) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) break;
    const QByteArray bytes = socket.read(platform::kPageReplySize - reply.size());
    reply.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  std::uint64_t mainWindow = 0;
  // A missing, short or malformed reply all give exit code 3.
  if (!platform::ParsePageReply(reply, &mainWindow))
    return Fail(3, "remont did not answer within " + std::to_string(seconds) +
                       " s (the page may not exist; remont says why in its window)");
  std::cout << "remont-send: remont shows " << name << " (reply " << platform::kPageReplyMessage
            << ", main window " << mainWindow << ")\n";
  return 0;
}
