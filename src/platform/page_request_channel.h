#pragma once
// Page requests from another program: a local socket named after the single-copy guard, in the
// user's private runtime folder, that only the same user can reach.
//
// Wire format, little-endian throughout. A client sends one or more request frames of 298 bytes:
//   offset   0, 290 bytes: the page request record
//                 offset  0, 2 bytes: Kind (unsigned; 0 show a page, 1 print a picture)
//                 offset  2, 14 bytes: not read
//                 offset 16, 274 bytes: file name, cp1251, ended by NUL when shorter
//   offset 290, 8 bytes: the sender's X11 window id, 0 when the sender has no window
// A client that ends the connection after a whole record but before its window id has sent a
// request without a window. The program answers a shown page with a 12-byte reply:
//   offset 0, 4 bytes: the message number 1690
//   offset 4, 8 bytes: the id of the program's main window
// Other requests get no reply.
//
// The channel is process-wide in effect (one socket name per guard): window thread only.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace remont::platform {

inline constexpr int kPageRequestRecordSize = 290;
inline constexpr int kPageRequestFrameSize = kPageRequestRecordSize + 8;
inline constexpr int kPageRequestNameSize = 274;
inline constexpr int kPageReplySize = 12;
inline constexpr std::uint32_t kPageReplyMessage = 1690;

// One request as the program receives it.
struct TPageRequest {
  std::uint16_t Kind = 0;
  std::string FileName;            // cp1251, at most 274 bytes, no NUL
  std::uint64_t SenderWindow = 0;  // the sender's X11 window, 0 when it gave none
  std::uint64_t Client = 0;        // the connection it came on, for Reply
};

// Reads the 290-byte record at record (Kind and FileName; the name ends at the first NUL or
// after 274 bytes).
TPageRequest ParsePageRequest(const char* record);
// A whole frame for kind, fileName (cp1251, cut to 274 bytes) and senderWindow.
std::string EncodePageRequest(std::uint16_t kind, const std::string& fileName,
                              std::uint64_t senderWindow);
// A reply record, and the window id read back from one (false when reply is not 12 bytes
// carrying the message 1690).
std::string EncodePageReply(std::uint64_t mainWindow);
bool ParsePageReply(const std::string& reply, std::uint64_t* mainWindow);

// The native path of the channel's socket for the guard named guardName (UTF-8), in the user's
// private runtime folder (PrivateRuntimeFolder, made when create is true). Empty when no private
// folder is found; error (if given) then says why.
std::string PageRequestSocketPath(const std::string& guardName, bool create,
                                  std::string* error = nullptr);

// The server side. Each complete request is handed to the handler on the window thread, in the
// order it came, also when its client has disconnected since (a sender that does not wait for a
// reply). A record cut short by a disconnect is dropped. A client with more than four frames'
// bytes waiting (a flood, or sending on while its own request is being handled) is disconnected
// and nothing more of it is handled. No client can hold the channel: one that sends no whole
// request within the idle time (five seconds) of connecting or of its last request's end is
// disconnected, one process may keep at most four connections, and at most 64 are connected at
// once; connections past these limits are turned away at once.
class TPageRequestChannel : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const TPageRequest&)>;

  explicit TPageRequestChannel(QObject* parent = nullptr);
  ~TPageRequestChannel() override;

  // Starts listening on PageRequestSocketPath(guardName). Call only while this process holds the
  // guard: a socket file left by a copy that ended without closing it is removed first. False,
  // with error (if given) saying why, when there is no private folder or the socket cannot be
  // made; the program then runs without page requests.
  bool Open(const std::string& guardName, std::string* error = nullptr);
  // Stops listening, disconnects every client and removes the socket file.
  void Close();
  bool IsOpen() const;
  std::string Path() const { return path_; }

  // The handler for requests; it may run nested event loops (further requests, from other
  // clients, are handled meanwhile; a client's own next request waits for its previous one).
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // Sends the reply (1690 and mainWindow) to the client of request. False when that client has
  // gone or been dropped.
  bool Reply(const TPageRequest& request, std::uint64_t mainWindow);

  // Clients connected now (for tests).
  int ClientCount() const { return static_cast<int>(clients_.size()); }
  // The idle time in milliseconds (tests shorten it).
  void SetIdleTimeout(int milliseconds) { idleTimeout_ = milliseconds; }

 private:
  struct Client {
    QPointer<QLocalSocket> socket;
    QByteArray pending;     // bytes received and not yet handled
    bool busy = false;      // its request is being handled
    bool gone = false;      // disconnected; its remaining complete frames are still handled
    long long peer = -1;    // the process at the other end (-1: not known)
    QPointer<QTimer> idle;  // drops the client when it runs out; a child of the socket
  };
  void Accept();
  void Serve(std::uint64_t id);
  void Drop(std::uint64_t id);
  void Idle(std::uint64_t id);

  QLocalServer* server_ = nullptr;
  std::string path_;
  Handler handler_;
  std::map<std::uint64_t, Client> clients_;
  std::uint64_t nextId_ = 1;
  int idleTimeout_ = 5000;
};

}  // namespace remont::platform
