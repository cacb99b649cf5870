// The page-request channel through a real local socket: requests parsed and answered, clients
// that stop half-way, flood or hold their connection, the private folder the socket and the
// single-copy guard live in.
#include "platform/page_request_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/single_instance.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Points XDG_RUNTIME_DIR and TMPDIR at folders of the test while it lives.
class Environment {
 public:
  Environment() : runtime_(qgetenv("XDG_RUNTIME_DIR")), tmp_(qgetenv("TMPDIR")) {}
  ~Environment() {
    Restore("XDG_RUNTIME_DIR", runtime_);
    Restore("TMPDIR", tmp_);
  }
  static void Set(const char* name, const std::filesystem::path& value) {
    qputenv(name, QByteArray::fromStdString(value.string()));
  }

 private:
  static void Restore(const char* name, const std::optional<QByteArray>& value) {
    if (value && !value->isEmpty())
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  std::optional<QByteArray> runtime_, tmp_;
};

// A channel listening in a private runtime folder of its own, recording what it is handed.
struct Fixture {
  Environment env;
  test::TempDir runtime;
  platform::TPageRequestChannel channel;
  std::vector<platform::TPageRequest> got;
  Fixture() {
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    Environment::Set("XDG_RUNTIME_DIR", runtime.path());
    std::string why;
    EXPECT_TRUE(channel.Open("ТЕК", &why)) << why;
    channel.SetHandler([this](const platform::TPageRequest& r) { got.push_back(r); });
  }
  std::unique_ptr<QLocalSocket> Connect() {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(channel.Path()));
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
  }
};

// A frame written byte by byte, so that the test does not lean on the channel's own encoder.
std::string RawFrame(unsigned kind, const std::string& name, std::uint64_t window,
                     bool withWindow = true) {
  std::string frame(platform::kPageRequestRecordSize, '\0');
  frame[0] = static_cast<char>(kind & 0xFF);
  frame[1] = static_cast<char>(kind >> 8);
  for (int i = 2; i < 16; ++i) frame[i] = '\x5A';  // never read
  frame.replace(16, name.size(), name);
  if (withWindow)
    for (int i = 0; i < 8; ++i) frame.push_back(static_cast<char>((window >> (8 * i)) & 0xFF));
  return frame;
}

void Send(QLocalSocket& socket, const std::string& bytes) {
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  socket.flush();
}

TEST(PageRequestChannel, HandsOverEachRecordAndAnswersTheOnesItIsAskedTo) {
  Fixture f;
  f.channel.SetHandler([&](const platform::TPageRequest& r) {
    f.got.push_back(r);
    if (r.Kind == 0) {
      EXPECT_TRUE(f.channel.Reply(r, 0x1122334455667788ull));
    }
  });
  const std::string full(274, 'a');  // fills the field: no NUL, all 274 bytes taken
  const std::string cyrillic = std::string("Страницы\\Двигатель.htm"_cp);
  auto client = f.Connect();
  Send(*client, RawFrame(2, "other.htm", 0) + RawFrame(1, full, 0x0102030405060708ull) +
                    RawFrame(0x0100, "x.htm", 0) + RawFrame(0, cyrillic, 42));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.got.size() == 4; }, 5000));
  EXPECT_EQ(f.got[0].Kind, 2);
  EXPECT_EQ(f.got[0].FileName, "other.htm");
  EXPECT_EQ(f.got[0].SenderWindow, 0u);
  EXPECT_EQ(f.got[1].Kind, 1);
  EXPECT_EQ(f.got[1].FileName, full);
  EXPECT_EQ(f.got[1].SenderWindow, 0x0102030405060708ull);
  EXPECT_EQ(f.got[2].Kind, 0x0100);  // little-endian: 256, not 1
  EXPECT_EQ(f.got[3].Kind, 0);
  EXPECT_EQ(f.got[3].FileName, cyrillic);
  EXPECT_EQ(f.got[3].SenderWindow, 42u);

  // The answer: 1690 and the window, little-endian.
  ASSERT_TRUE(QTest::qWaitFor([&] { return client->bytesAvailable() >= 12; }, 5000));
  const QByteArray reply = client->readAll();
  EXPECT_EQ(reply.toStdString(),
            std::string("\x9A\x06\x00\x00\x88\x77\x66\x55\x44\x33\x22\x11", 12));
  std::uint64_t window = 0;
  EXPECT_TRUE(platform::ParsePageReply(reply.toStdString(), &window));
  EXPECT_EQ(window, 0x1122334455667788ull);

  // The channel's own encoder, as remont-send uses it, writes the same bytes.
  std::string expected = RawFrame(0, cyrillic, 42);
  std::fill(expected.begin() + 2, expected.begin() + 16, '\0');
  EXPECT_EQ(platform::EncodePageRequest(0, cyrillic, 42), expected);
}

TEST(PageRequestChannel, ClientsThatStopHalfWay) {
  Fixture f;
  // A record cut short: nothing is handed on.
  {
    auto client = f.Connect();
    Send(*client, RawFrame(0, "cut.htm", 0).substr(0, 200));
    client->disconnectFromServer();
  }
  // A whole record and then gone before the window id: a request without a window, no answer
  // due to anyone.
  {
    auto client = f.Connect();
    Send(*client, RawFrame(1, "pic.bmp", 0, false) + "\x07\x00");
    client->disconnectFromServer();
  }
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return f.got.size() == 1 && f.channel.ClientCount() == 0; }, 5000));
  EXPECT_EQ(f.got[0].FileName, "pic.bmp");
  EXPECT_EQ(f.got[0].SenderWindow, 0u);
  // Both clients are gone, so everything they sent has been read: the cut record would be here.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.got.size(), 1u) << "the cut record came through";
}

TEST(PageRequestChannel, FloodingClientsAreDroppedAndOthersStillServed) {
  Fixture f;
  // A client that pours out bytes is cut off without any of them handed on.
  auto flood = f.Connect();
  Send(*flood, std::string(64 * 1024, '\0'));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return flood->state() == QLocalSocket::UnconnectedState; }, 5000));
  EXPECT_TRUE(f.got.empty());

  // A client that sends on while its request is being handled (the handler runs a nested loop,
  // as a print preview does) is dropped once that request is done, and nothing more of it is
  // handed on; a new client is served meanwhile; an answer to the dropped one goes nowhere.
  auto pushy = f.Connect();
  std::unique_ptr<QLocalSocket> polite;
  std::optional<platform::TPageRequest> first;
  f.channel.SetHandler([&](const platform::TPageRequest& r) {
    f.got.push_back(r);
    if (r.FileName == "first.htm") {
      first = r;
      std::string more;
      for (int i = 0; i < 8; ++i) more += RawFrame(0, "more.htm", 0);
      Send(*pushy, more);
      polite = f.Connect();
      Send(*polite, RawFrame(0, "polite.htm", 0));
      EXPECT_TRUE(QTest::qWaitFor([&] { return f.got.size() == 2; }, 5000));
    } else {
      f.channel.Reply(r, 2);
    }
  });
  Send(*pushy, RawFrame(0, "first.htm", 0));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return pushy->state() == QLocalSocket::UnconnectedState; }, 5000));
  ASSERT_EQ(f.got.size(), 2u);
  EXPECT_EQ(f.got[1].FileName, "polite.htm");
  EXPECT_FALSE(f.channel.Reply(*first, 1));
  ASSERT_TRUE(polite->bytesAvailable() >= 12 || polite->waitForReadyRead(5000));
  std::uint64_t window = 0;
  EXPECT_TRUE(platform::ParsePageReply(polite->readAll().toStdString(), &window));
  EXPECT_EQ(window, 2u);
  EXPECT_EQ(f.channel.ClientCount(), 1);  // the polite one, still connected
}

TEST(PageRequestChannel, NoClientCanHoldTheChannel) {
  Fixture f;
  f.channel.SetIdleTimeout(300);
  auto unconnected = [](const std::vector<std::unique_ptr<QLocalSocket>>& sockets) {
    return std::count_if(sockets.begin(), sockets.end(), [](const auto& s) {
      return s->state() == QLocalSocket::UnconnectedState;
    });
  };
  // Three that say nothing and one that stops half-way through its record: one process keeps
  // four connections at most, a fifth is turned away at once.
  std::vector<std::unique_ptr<QLocalSocket>> held;
  for (int i = 0; i < 4; ++i) held.push_back(f.Connect());
  Send(*held.back(), RawFrame(0, "slow.htm", 0).substr(0, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.channel.ClientCount() == 4; }, 5000));
  std::vector<std::unique_ptr<QLocalSocket>> more;
  more.push_back(f.Connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return unconnected(more) == 1; }, 5000));
  EXPECT_EQ(unconnected(held), 0);
  // After the idle time all four are gone, and the channel serves again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return unconnected(held) == 4; }, 5000));
  EXPECT_EQ(f.channel.ClientCount(), 0);
  EXPECT_TRUE(f.got.empty());
  auto client = f.Connect();
  Send(*client, RawFrame(0, "page.htm", 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.got.size() == 1; }, 5000));
  EXPECT_EQ(f.got[0].FileName, "page.htm");
  // A client that stays connected after its request is dropped in its turn.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return client->state() == QLocalSocket::UnconnectedState; }, 5000));

  // A request that takes long (the handler waits for the reader) keeps its client meanwhile.
  f.channel.SetHandler([&](const platform::TPageRequest& r) {
    f.got.push_back(r);
    QTest::qWait(700);
    f.channel.Reply(r, 7);
  });
  auto patient = f.Connect();
  Send(*patient, RawFrame(0, "long.htm", 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return patient->bytesAvailable() >= 12; }, 5000))
      << "dropped while its request was handled";
  std::uint64_t window = 0;
  EXPECT_TRUE(platform::ParsePageReply(patient->readAll().toStdString(), &window));
  EXPECT_EQ(window, 7u);
}

TEST(SingleCopyGuard, OnlyAGuardInThePrivateFolderCounts) {
  Environment env;
  test::TempDir tmp;
  qunsetenv("XDG_RUNTIME_DIR");
  Environment::Set("TMPDIR", tmp.path());
  // Someone else's lock file in the shared temporary folder, held: it is not ours to heed.
  const auto shared = tmp.path() / "ТЕК.lock";
  const int foreign = ::open(shared.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(foreign, 0);
  ASSERT_EQ(::flock(foreign, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(platform::AcquireSingleInstance("ТЕК"));
  const auto folder = tmp.path() / ("remont-" + std::to_string(::geteuid()));
  EXPECT_EQ(platform::SingleInstanceLockPath("ТЕК"), (folder / "ТЕК.lock").string());
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A second copy finds the guard held.
  const int second = ::open((folder / "ТЕК.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(second, 0);
  EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0);
  ::close(second);
  platform::ReleaseSingleInstance();

  // A lock file that is a link (to a file someone holds) is not trusted either: the program runs.
  std::filesystem::remove(folder / "ТЕК.lock");
  std::filesystem::create_symlink(shared, folder / "ТЕК.lock");
  EXPECT_TRUE(platform::AcquireSingleInstance("ТЕК"));
  platform::ReleaseSingleInstance();
  // So does a private folder that others may enter.
  std::filesystem::remove(folder / "ТЕК.lock");
  ::chmod(folder.c_str(), 0777);
  EXPECT_TRUE(platform::SingleInstanceLockPath("ТЕК").empty());
  EXPECT_TRUE(platform::AcquireSingleInstance("ТЕК"));
  platform::ReleaseSingleInstance();
  ::close(foreign);
}

TEST(PageRequestChannel, LivesInAFolderOnlyTheUserMayEnter) {
  Environment env;
  test::TempDir tmp;
  qunsetenv("XDG_RUNTIME_DIR");
  Environment::Set("TMPDIR", tmp.path());
  const auto folder = tmp.path() / ("remont-" + std::to_string(::geteuid()));
  const auto socketFile = folder / "ТЕК.socket";
  struct stat st {};
  {
    // A crashed copy's leftover does not stop a new copy from listening.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    std::FILE* stale = std::fopen(socketFile.c_str(), "w");
    ASSERT_NE(stale, nullptr);
    std::fclose(stale);

    platform::TPageRequestChannel channel;
    std::string why;
    ASSERT_TRUE(channel.Open("ТЕК", &why)) << why;
    EXPECT_EQ(channel.Path(), socketFile.string());
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(socketFile.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "others may reach the socket";
    channel.Close();
    EXPECT_FALSE(std::filesystem::exists(socketFile)) << "the socket file stays behind";
  }
  {
    // A folder that others may enter is not used, nor is a runtime folder that others may enter.
    ::chmod(folder.c_str(), 0755);
    test::TempDir openRuntime;
    std::filesystem::permissions(openRuntime.path(), std::filesystem::perms::all);
    Environment::Set("XDG_RUNTIME_DIR", openRuntime.path());
    platform::TPageRequestChannel channel;
    std::string why;
    EXPECT_FALSE(channel.Open("ТЕК", &why));
    EXPECT_NE(why.find(folder.string()), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(socketFile));
    EXPECT_TRUE(platform::PageRequestSocketPath("ТЕК", false).empty());
  }
}

}  // namespace
