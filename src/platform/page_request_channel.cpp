#include "platform/page_request_channel.h"

#include <sys/socket.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "platform/private_folder.h"

namespace remont::platform {
namespace {

constexpr int kMaxPendingBytes = 4 * kPageRequestFrameSize;
constexpr std::size_t kMaxClients = 64;
constexpr int kMaxClientsPerPeer = 4;

std::uint64_t ReadLe(const char* bytes, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void WriteLe(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The process at the other end of a local socket, -1 when the system does not say.
long long PeerProcess(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
  return credentials.pid;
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
  const std::string folder = PrivateRuntimeFolder(create, error);
  if (folder.empty()) return {};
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
    const long long peer = PeerProcess(*socket);
    int fromPeer = 0;
    for (const auto& [other, client] : clients_)
      if (peer >= 0 && client.peer == peer) ++fromPeer;
    if (clients_.size() >= kMaxClients || fromPeer >= kMaxClientsPerPeer) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    const std::uint64_t id = nextId_++;
    Client& client = clients_[id];
    client.socket = socket;
    client.peer = peer;
    client.idle = new QTimer(socket);
    client.idle->setSingleShot(true);
    connect(client.idle, &QTimer::timeout, this, [this, id] { Idle(id); });
    client.idle->start(idleTimeout_);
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
      const auto done = qScopeGuard([this, id] {
        auto again = clients_.find(id);
        if (again != clients_.end()) again->second.busy = false;
      });
      if (client.idle) client.idle->stop();  // the reader may take long over it
      handler_(request);
    } else {
      client.busy = false;
    }
    it = clients_.find(id);
    if (it == clients_.end()) return;
    if (it->second.idle) it->second.idle->start(idleTimeout_);
    if (it->second.socket) it->second.pending.append(it->second.socket->readAll());
    if (it->second.pending.size() > kMaxPendingBytes) {
      Drop(id);
      return;
    }
  }
  it = clients_.find(id);
  if (it != clients_.end() && it->second.gone) Drop(id);  // a cut record is dropped with it
}

void TPageRequestChannel::Idle(std::uint64_t id) {
  auto it = clients_.find(id);
  if (it == clients_.end() || it->second.busy) return;
  Drop(id);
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
