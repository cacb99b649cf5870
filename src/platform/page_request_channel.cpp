#include "platform/page_request_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace remont::platform {
namespace {

constexpr int kMaxPendingBytes = 4 * kPageRequestFrameSize;
constexpr std::size_t kMaxClients = 16;

std::uint64_t ReadLe(const char* bytes, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void WriteLe(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A folder only this user may enter: ours, a real folder (not a link to one), no access for
// group or others. Anyone else who could reach the socket could send requests in our name.
bool IsPrivateFolder(const std::string& folder, std::string* why) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    *why = folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    *why = folder + " is not a folder that only this user may enter";
    return false;
  }
  return true;
}

}  // namespace

TPageRequest ParsePageRequest(const char* record) {
  TPageRequest request;
  request.Kind = static_cast<std::uint16_t>(ReadLe(record, 2));
  const char* name = record + 16;
  request.FileName.assign(name, ::strnlen(name, kPageRequestNameSize));
  return request;
}

std::string EncodePageRequest(std::uint16_t kind, const std::string& fileName,
                              std::uint64_t senderWindow) {
  std::string frame;
  WriteLe(frame, kind, 2);
  frame.append(14, '\0');
  frame.append(fileName.substr(0, kPageRequestNameSize));
  frame.resize(kPageRequestRecordSize, '\0');
  WriteLe(frame, senderWindow, 8);
  return frame;
}

std::string EncodePageReply(std::uint64_t mainWindow) {
  std::string reply;
  WriteLe(reply, kPageReplyMessage, 4);
  WriteLe(reply, mainWindow, 8);
  return reply;
}

bool ParsePageReply(const std::string& reply, std::uint64_t* mainWindow) {
  if (reply.size() != kPageReplySize || ReadLe(reply.data(), 4) != kPageReplyMessage) return false;
  *mainWindow = ReadLe(reply.data() + 4, 8);
  return true;
}

std::string PageRequestSocketPath(const std::string& guardName, bool create, std::string* error) {
  std::string why;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsPrivateFolder(runtime, &why))
    return (std::filesystem::path(runtime) / (guardName + ".socket")).string();

  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    if (error) *error = "no temporary folder: " + ec.message();
    return {};
  }
  const std::string folder = (temp / ("remont-" + std::to_string(::geteuid()))).string();
  // mkdir fails on an existing name, whoever made it; the check below then decides.
  if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = folder + ": " + std::strerror(errno);
    return {};
  }
  if (!IsPrivateFolder(folder, &why)) {
    if (error) *error = why;
    return {};
  }
  return (std::filesystem::path(folder) / (guardName + ".socket")).string();
}

TPageRequestChannel::TPageRequestChannel(QObject* parent) : QObject(parent) {}

TPageRequestChannel::~TPageRequestChannel() { Close(); }

bool TPageRequestChannel::Open(const std::string& guardName, std::string* error) {
  Close();
  const std::string path = PageRequestSocketPath(guardName, true, error);
  if (path.empty()) return false;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The guard says no other copy runs: a socket file here is a crashed copy's leftover.
  QLocalServer::removeServer(QString::fromStdString(path));
  if (!server_->listen(QString::fromStdString(path))) {
    if (error) *error = path + ": " + server_->errorString().toStdString();
    delete server_;
    server_ = nullptr;
    return false;
  }
  path_ = path;
  connect(server_, &QLocalServer::newConnection, this, &TPageRequestChannel::Accept);
  return true;
}

void TPageRequestChannel::Close() {
  while (!clients_.empty()) Drop(clients_.begin()->first);
  if (server_) {
    server_->close();  // removes the socket file
    delete server_;
    server_ = nullptr;
  }
  path_.clear();
}

bool TPageRequestChannel::IsOpen() const { return server_ && server_->isListening(); }

void TPageRequestChannel::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (clients_.size() >= kMaxClients) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    const std::uint64_t id = nextId_++;
    clients_[id].socket = socket;
    // Past the bound the socket stops taking bytes from the system, so a client cannot make
    // the program buffer more while one of its requests runs a nested loop.
    socket->setReadBufferSize(kMaxPendingBytes + 1);
    connect(socket, &QLocalSocket::readyRead, this, [this, id] { Serve(id); });
    connect(socket, &QLocalSocket::disconnected, this, [this, id] {
      auto it = clients_.find(id);
      if (it == clients_.end()) return;
      it->second.gone = true;
      Serve(id);
    });
    // Bytes may have come with the connection, before the signals were connected.
    if (socket->bytesAvailable() > 0) Serve(id);
  }
}

void TPageRequestChannel::Serve(std::uint64_t id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  if (it->second.socket) it->second.pending.append(it->second.socket->readAll());
  if (it->second.pending.size() > kMaxPendingBytes) {
    Drop(id);
    return;
  }
  if (it->second.busy) return;  // the request being handled comes first; Serve runs again then

  // A disconnect may come before the window id: a whole record still counts.
  while (true) {
    it = clients_.find(id);
    if (it == clients_.end()) return;  // dropped while its request was handled
    Client& client = it->second;
    const int whole = client.gone ? kPageRequestRecordSize : kPageRequestFrameSize;
    if (client.pending.size() < whole) break;
    TPageRequest request = ParsePageRequest(client.pending.constData());
    if (client.pending.size() >= kPageRequestFrameSize)
      request.SenderWindow = ReadLe(client.pending.constData() + kPageRequestRecordSize, 8);
    request.Client = id;
    client.pending.remove(0, std::min<qsizetype>(client.pending.size(), kPageRequestFrameSize));
    client.busy = true;
    if (handler_) {
      // The handler may run nested event loops, in which this client can be dropped.
      struct TDone {
        TPageRequestChannel* channel;
        std::uint64_t id;
        ~TDone() {
          auto again = channel->clients_.find(id);
          if (again != channel->clients_.end()) again->second.busy = false;
        }
      } done{this, id};
      handler_(request);
    } else {
      client.busy = false;
    }
    it = clients_.find(id);
    if (it == clients_.end()) return;
    if (it->second.socket) it->second.pending.append(it->second.socket->readAll());
    if (it->second.pending.size() > kMaxPendingBytes) {
      Drop(id);
      return;
    }
  }
  it = clients_.find(id);
  if (it != clients_.end() && it->second.gone) Drop(id);  // a cut record is dropped with it
}

void TPageRequestChannel::Drop(std::uint64_t id) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  QPointer<QLocalSocket> socket = it->second.socket;
  clients_.erase(it);
  if (socket) {
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
}

bool TPageRequestChannel::Reply(const TPageRequest& request, std::uint64_t mainWindow) {
  auto it = clients_.find(request.Client);
  if (it == clients_.end() || it->second.gone || !it->second.socket ||
      it->second.socket->state() != QLocalSocket::ConnectedState)
    return false;
  const std::string reply = EncodePageReply(mainWindow);
  it->second.socket->write(reply.data(), static_cast<qint64>(reply.size()));
  it->second.socket->flush();  // without blocking: what the socket cannot take yet goes later
  return true;
}

}  // namespace remont::platform
