// The history file on disk: opened for appending without blocking, locked for one game,
// appended to whole lines or nothing, and found again when its name is taken away.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/system_error.h"

namespace tombi::platform {
namespace {

struct HistoryFile {
  int descriptor = -1;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};

HistoryFile history;

constexpr const char* notRegular = "nem közönséges fájl";
constexpr const char* heldByAnother = "egy másik játék írja";
constexpr const char* systemFile = "a rendszer belső fájlja";
constexpr const char* danglingLink = "nem létező fájlra mutató hivatkozás";

// The reasons people meet, in the words a history file's notice has for them; the game's
// words for the system's errors for the rest.
std::string reasonOf(int error) {
  switch (error) {
    case ENOENT:
      return "nincs ilyen könyvtár";
    case EISDIR:
      return "ez egy könyvtár";
    case ENXIO:
      return notRegular;
    default:
      return systemErrorText(error);
  }
}

void closeDescriptor() {
  if (history.descriptor >= 0) ::close(history.descriptor);
  history.descriptor = -1;
}

// Whether the file lives on one of the kernel's own file systems (processes, devices,
// settings): their "files" look regular but a write there is no record, and as root it
// could change the system. The file system is asked, never the path.
bool onSystemFileSystem(int descriptor) {
#ifdef __linux__
  struct statfs system {};
  if (::fstatfs(descriptor, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case 0x62656570:  // configfs
    case 0x65735543:  // fusectl
      return true;
    default:
      return false;
  }
#else
  (void)descriptor;
  return false;
#endif
}

// An existing file is opened wherever its name leads, through symbolic links too; a missing
// one is created only under the name itself (O_EXCL follows no link), never at the far end
// of a link that leads nowhere. O_NONBLOCK: a FIFO or a device under the name must never
// hold the game up.
int openOrCreate(std::string& reason) {
  constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const char* path = history.path.c_str();
  int descriptor = ::open(path, flags);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = ::open(path, flags | O_CREAT | O_EXCL, 0644);
    // Something stands under the name that did not lead to a file: a link to nowhere, or a
    // file another program made in the meantime.
    if (descriptor < 0 && errno == EEXIST) {
      descriptor = ::open(path, flags);
      if (descriptor < 0 && errno == ENOENT) {
        reason = danglingLink;
        return -1;
      }
    }
  }
  if (descriptor < 0) reason = reasonOf(errno);
  return descriptor;
}

std::string openByName() {
  std::string reason;
  const int descriptor = openOrCreate(reason);
  if (descriptor < 0) return reason;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return notRegular;
  }
  if (onSystemFileSystem(descriptor)) {
    ::close(descriptor);
    return systemFile;
  }
  // Two games writing one file would interleave their records line by line.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(descriptor);
    return error == EWOULDBLOCK ? heldByAnother : reasonOf(error);
  }
  history.descriptor = descriptor;
  history.device = status.st_dev;
  history.inode = status.st_ino;
  return {};
}

// Whether the name still leads to the file we hold.
bool nameLeadsToOpenFile() {
  struct stat status {};
  if (::stat(history.path.c_str(), &status) != 0) return false;
  return status.st_dev == history.device && status.st_ino == history.inode;
}

}  // namespace

std::string openHistory(const std::string& path) {
  closeDescriptor();
  history.path = path;
  return openByName();
}

std::string appendHistory(std::string_view bytes) {
  if (history.descriptor < 0 || !nameLeadsToOpenFile()) {
    // Deleted or replaced since the game began: the record goes on under the name.
    closeDescriptor();
    if (std::string reason = openByName(); !reason.empty()) return reason;
  }
  struct stat status {};
  if (::fstat(history.descriptor, &status) != 0) return reasonOf(errno);
  const off_t lengthBefore = status.st_size;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count =
        ::write(history.descriptor, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    const int error = count < 0 ? errno : ENOSPC;
    // Whole lines or nothing: the file is ours alone (locked), so cutting it back is safe.
    if (written > 0 && ::ftruncate(history.descriptor, lengthBefore) != 0) {
      return reasonOf(errno);
    }
    return reasonOf(error);
  }
  return {};
}

std::string closeHistory() {
  if (history.descriptor < 0) return {};
  const int descriptor = history.descriptor;
  history.descriptor = -1;
  if (::close(descriptor) != 0 && errno != EINTR) return reasonOf(errno);
  return {};
}

}  // namespace tombi::platform

namespace tombi::platform {

std::string readHistory(const std::string& path, std::uint64_t offset, std::string& bytes) {
  bytes.clear();
  // Its own descriptor, read-only and never locked: the game's own lock stays as it is.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return errno == ENOENT ? "nincs ilyen fájl" : reasonOf(errno);
  struct stat status {};
  std::string reason;
  if (::fstat(descriptor, &status) != 0) {
    reason = reasonOf(errno);
  } else if (S_ISDIR(status.st_mode)) {
    reason = reasonOf(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    reason = notRegular;
  } else if (onSystemFileSystem(descriptor)) {
    reason = systemFile;
  } else if (offset < static_cast<std::uint64_t>(status.st_size)) {
    bytes.resize(historyPiece);
    ssize_t count;
    do {
      count = ::pread(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    } while (count < 0 && errno == EINTR);
    if (count < 0) reason = reasonOf(errno);
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  }
  ::close(descriptor);
  return reason;
}

}  // namespace tombi::platform
