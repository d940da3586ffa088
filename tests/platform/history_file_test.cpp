// The history file on a real disk: whole lines or nothing, one game at a time, and never a
// hang on something that is not a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"

namespace tombi::platform {
namespace {

class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tombi-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "tombi.hst").string();
  }
  void TearDown() override {
    closeHistory();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(HistoryFileTest, AppendsAfterWhatTheFileHoldsAndCreatesItReadableByAll) {
  const mode_t previous = ::umask(022);
  ASSERT_EQ(openHistory(path_), "");
  ::umask(previous);
  EXPECT_EQ(appendHistory("first\r\n"), "");
  EXPECT_EQ(closeHistory(), "");
  ASSERT_EQ(openHistory(path_), "");
  EXPECT_EQ(appendHistory("second\r\n"), "");
  EXPECT_EQ(bytes(), "first\r\nsecond\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A write the disk cannot finish leaves the file as it was before it, with the reason.
TEST_F(HistoryFileTest, AShortWriteIsCutBack) {
  write(std::string(4090, 'x'));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};  // room for six more bytes: the next line is torn
    ::setrlimit(RLIMIT_FSIZE, &limit);
    if (openHistory(path_) != "") ::_exit(2);
    const std::string reason = appendHistory("2026. 12. 30. 10:00\r\n");
    ::_exit(reason == "túl nagy lett a fájl" ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(bytes(), std::string(4090, 'x'));
}

TEST_F(HistoryFileTest, ASecondGameIsRefusedWhileTheFirstHoldsTheFile) {
  ASSERT_EQ(openHistory(path_), "");
  const int other = ::open(path_.c_str(), O_WRONLY);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the game holds no lock";
  EXPECT_EQ(closeHistory(), "");
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "closing gives the lock up";
  EXPECT_EQ(openHistory(path_), "egy másik játék írja");
  ::close(other);
}

TEST_F(HistoryFileTest, WhatIsNotAFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(openHistory(path_), "nem közönséges fájl") << "a FIFO without a reader";
  const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(openHistory(path_), "nem közönséges fájl") << "a FIFO with a reader";
  ::close(reader);
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  EXPECT_EQ(openHistory(path_), "ez egy könyvtár");
  EXPECT_EQ(openHistory((dir_ / "nincs" / "tombi.hst").string()), "nincs ilyen könyvtár");
}

// The kernel's own files look regular; the file system tells them, wherever the name is.
TEST_F(HistoryFileTest, AFileOfTheSystemIsRefusedAndLeftAsItWas) {
  const std::filesystem::path link = dir_ / "comm.hst";
  std::filesystem::create_symlink("/proc/self/comm", link);
  for (const std::string& path : {std::string("/proc/self/comm"), link.string()}) {
    std::ifstream before("/proc/self/comm");
    const std::string name{std::istreambuf_iterator<char>(before), {}};
    EXPECT_EQ(openHistory(path), "a rendszer belső fájlja") << path;
    EXPECT_EQ(appendHistory("2 4 1 4 2\r\n"), "a rendszer belső fájlja") << path;
    std::ifstream after("/proc/self/comm");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), name) << path;
  }
}

// A link to a file that is there leads to it, as any name does; a link to nowhere creates
// nothing at its far end.
TEST_F(HistoryFileTest, ALinkLeadsToAFileButNeverCreatesOne) {
  const std::filesystem::path link = dir_ / "link.hst";
  std::filesystem::create_symlink(path_, link);
  EXPECT_EQ(openHistory(link.string()), "nem létező fájlra mutató hivatkozás");
  EXPECT_EQ(appendHistory("one\r\n"), "nem létező fájlra mutató hivatkozás");
  EXPECT_FALSE(std::filesystem::exists(path_));
  write("old\r\n");
  ASSERT_EQ(openHistory(link.string()), "");
  EXPECT_EQ(appendHistory("two\r\n"), "");
  EXPECT_EQ(bytes(), "old\r\ntwo\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST_F(HistoryFileTest, AFileDeletedOrReplacedMidGameIsFoundAgainByItsName) {
  ASSERT_EQ(openHistory(path_), "");
  ASSERT_EQ(appendHistory("one\r\n"), "");
  std::filesystem::remove(path_);
  ASSERT_EQ(appendHistory("two\r\n"), "");
  EXPECT_EQ(bytes(), "two\r\n");
  std::filesystem::rename(path_, dir_ / "old.hst");
  write("new\r\n");
  ASSERT_EQ(appendHistory("three\r\n"), "");
  EXPECT_EQ(bytes(), "new\r\nthree\r\n");
}

TEST_F(HistoryFileTest, AProgramKilledMidGameLeavesOnlyWholeLines) {
  const std::string line = "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)\r\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (openHistory(path_) != "") ::_exit(2);
    // Bounded, so a parent that fails early leaves no writer running for ever.
    for (int turn = 0; turn < 400000; ++turn) appendHistory(line);
    ::_exit(0);
  }
  struct stat status {};
  for (int wait = 0; wait < 400; ++wait) {
    if (::stat(path_.c_str(), &status) == 0 && status.st_size > 20000) break;
    ::usleep(2000);
  }
  ::kill(child, SIGTERM);
  int exitStatus = 0;
  ::waitpid(child, &exitStatus, 0);
  ASSERT_TRUE(WIFSIGNALED(exitStatus)) << "the writer ended before the signal";
  const std::string all = bytes();
  ASSERT_FALSE(all.empty());
  ASSERT_EQ(all.size() % line.size(), 0u);
  for (std::size_t at = 0; at < all.size(); at += line.size()) {
    ASSERT_EQ(all.compare(at, line.size(), line), 0) << "broken line at byte " << at;
  }
}

// Reading the file back for the review: in pieces from any offset, while the game holds it
// open and locked, never changing, creating or locking it; what is no file is refused at
// once with a reason, a FIFO without waiting for a writer.
TEST_F(HistoryFileTest, ReadingBackTakesPiecesAndChangesNothing) {
  const std::string content = std::string(historyPiece + 10, 'x') + "end\r\n";
  write(content);
  ASSERT_EQ(openHistory(path_), "");  // the game's own lock stays as it is
  std::string read;
  std::string piece;
  for (std::uint64_t offset = 0;; offset += piece.size()) {
    ASSERT_EQ(readHistory(path_, offset, piece), "");
    if (piece.empty()) break;
    EXPECT_LE(piece.size(), historyPiece);
    read += piece;
  }
  EXPECT_EQ(read, content);
  EXPECT_EQ(appendHistory("more\r\n"), "");
  EXPECT_EQ(bytes(), content + "more\r\n");
  EXPECT_EQ(closeHistory(), "");
  // Nobody else holds a lock on it now: reading took none.
  const int descriptor = ::open(path_.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(::flock(descriptor, LOCK_EX | LOCK_NB), 0);
  ::close(descriptor);

  const std::string missing = (dir_ / "none.hst").string();
  EXPECT_EQ(readHistory(missing, 0, piece), "nincs ilyen fájl");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(readHistory(dir_.string(), 0, piece), "ez egy könyvtár");
  const std::string fifo = (dir_ / "fifo.hst").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(readHistory(fifo, 0, piece), "nem közönséges fájl");
  EXPECT_TRUE(piece.empty());
}

}  // namespace
}  // namespace tombi::platform
