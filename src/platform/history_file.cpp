// The history file on disk: opened for appending without blocking, locked for one game,
// appended to whole lines or nothing, and found again when its name is taken away.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform.h"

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

// The reasons people meet, in the game's own language; the system's words for the rest.
std::string reasonOf(int error) {
  switch (error) {
    case ENOENT:
      return "nincs ilyen könyvtár";
    case EACCES:
    case EPERM:
      return "nincs hozzá jogosultság";
    case ENOSPC:
      return "megtelt a lemez";
    case EDQUOT:
      return "elfogyott a lemezkvóta";
    case EROFS:
      return "csak olvasható fájlrendszeren van";
    case EISDIR:
      return "ez egy könyvtár";
    case EFBIG:
      return "túl nagy lett a fájl";
    case ENXIO:
      return notRegular;
    default:
      return std::string("rendszerhiba (") + std::strerror(error) + ")";
  }
}

void closeDescriptor() {
  if (history.descriptor >= 0) ::close(history.descriptor);
  history.descriptor = -1;
}

// O_NONBLOCK: a FIFO or a device under the name must never hold the game up.
std::string openByName() {
  const int descriptor =
      ::open(history.path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (descriptor < 0) return reasonOf(errno);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return notRegular;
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
