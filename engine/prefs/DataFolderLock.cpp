#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace sf {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The holder's process id as it wrote it, for the message ("" when unreadable).
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  std::string_view id(text, static_cast<std::size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
  for (char c : id) {
    if (c < '0' || c > '9') return "";
  }
  return std::string(id);
}

// "<name>.tmp.<digits>": what WriteFileAtomically writes before its rename (TemporaryFileOf).
bool IsTemporaryName(const std::string& name) {
  const std::size_t at = name.rfind(".tmp.");
  if (at == std::string::npos || at == 0 || at + 5 == name.size()) return false;
  for (std::size_t i = at + 5; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

// Temporary files of games that ended in the middle of a write: with the lock held, no other game
// is writing here, so none of them is in use.
void RemoveLeftTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (IsTemporaryName(it->path().filename().string()) && it->is_regular_file(kind)) {
      std::filesystem::remove(it->path(), kind);
    }
  }
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::string where = "the data folder " + folder.string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    problem_ = where + " cannot be made: " + ec.message();
    return;
  }
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    problem_ = where + " cannot be locked (" + file.string() + ": " + ErrnoText(errno) + ")";
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      const std::string holder = HolderOf(fd);
      problem_ = where + " is in use by another game" + (holder.empty() ? "" : " (process " + holder + ")") +
                 "; one game at a time plays on a data folder";
    } else {
      problem_ = where + " cannot be locked (" + file.string() + ": " + ErrnoText(error) + ")";
    }
    ::close(fd);
    return;
  }
  // Who holds it, for the message a second game prints; the lock itself does not depend on it.
  const std::string id = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
    // A full disk may refuse the few bytes; the lock holds all the same.
  }
  fd_ = fd;
  RemoveLeftTemporaries(folder);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sf
