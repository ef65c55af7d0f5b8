/*
 * Writes data files so that a reader finds either the old content or the new, and reads them back
 * with the reason for a failure kept as text. JSON documents pass through ReadJsonDataFile and
 * WriteJsonDataFile, which add a version check on top of the plain byte functions. A document that
 * cannot be used is renamed aside before the caller starts empty, so a later write under the same
 * name does not destroy it. The one piece of shared state is the listener that hears of finished
 * writes.
 */
#include "engine/prefs/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

// Reads errno at the moment of the call, so it must run before another system call can overwrite
// the value.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// write() may write less than asked or be interrupted; only a full write counts.
bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write the rest follows: with 10 bytes asked and 4 written, data moves on by 4
    // and left becomes 6.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Without syncing the folder, the rename itself may not survive a power loss even though the
// file's bytes do. Some file systems refuse to sync a folder; the rename has happened by then,
// so that is only worth a warning.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    Log::Warning("data file: cannot sync folder " + folder.string() + ": " + ErrnoText());
  }
  if (fd >= 0) ::close(fd);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

// Empty until SetDurableWriteListener fills it; being a local static, it is constructed on first
// use whatever the order of static initialisation.
std::function<void(const std::filesystem::path&)>& DurableWriteListener() {
  static std::function<void(const std::filesystem::path&)> listener;
  return listener;
}

}  // namespace

void SetDurableWriteListener(std::function<void(const std::filesystem::path&)> listener) {
  DurableWriteListener() = std::move(listener);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // A bare name such as "save.json" has an empty parent path, which can be neither created nor
  // opened for syncing; "." stands for it.
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("data file: cannot create folder " + folder.string() + " for " + file.string() + ": " + ec.message());
    return false;
  }
  const std::filesystem::path temp = TemporaryFileOf(file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("data file: cannot write " + temp.string() + ": " + ErrnoText() + "; " + file.string() + " unchanged");
    return false;
  }
  // The bytes are synced before the rename; otherwise a power loss could leave the new name on a
  // file whose content had not reached the disk.
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // Taken before close, which may change errno.
  std::string why = ok ? "" : ErrnoText();
  // close can report a late write error, so it counts as a failure too; an earlier failure keeps
  // its own reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  // The rename replaces the old file in one step, so up to here every failure leaves it as it was.
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("data file: writing " + file.string() + " failed: " + why + "; the old file is unchanged");
    return false;
  }
  SyncFolder(folder);
  // Reached only once the new content is in place under its final name, so the listener can read
  // the file back. Copies made by CopyFileAside are announced as well.
  if (const auto& listener = DurableWriteListener()) listener(file);
  return true;
}

// With process id 42, "save.json" becomes "save.json.tmp.42". It stays in the same folder because
// rename cannot cross file systems.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp." + std::to_string(::getpid());
  return temp;
}

// Tries suffixes 1 to 99999: with ".corrupt-1" taken, the result ends in ".corrupt-2". A name
// whose existence cannot be determined counts as taken, and an empty path means none was found.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(aside, ec) && !ec) return aside;
  }
  return {};
}

std::filesystem::path CopyFileAside(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path aside = FreeAsideName(file);
  if (aside.empty()) {
    Log::Error("data file: no free name to keep a copy of " + file.string());
    return {};
  }
  return WriteFileAtomically(aside, text) ? aside : std::filesystem::path();
}

std::filesystem::path KeepFileAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = FreeAsideName(file);
  if (aside.empty()) {
    Log::Error("data file: no free name to keep " + file.string() + " aside");
    return {};
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("data file: cannot keep " + file.string() + " aside as " + aside.string() + ": " + ec.message());
    return {};
  }
  return aside;
}

DataFileRead ReadDataFile(const std::filesystem::path& file) {
  // Non-blocking, so a named pipe in the file's place cannot stall the boot; the handle is then
  // checked to be a regular file before anything is read from it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Kept apart from other failures because a file that does not exist yet is no error:
    // ReadJsonDataFile then returns null without logging or moving anything.
    if (errno == ENOENT) return {DataFileRead::Missing, {}, {}};
    return {DataFileRead::Unreadable, {}, "cannot be opened: " + ErrnoText()};
  }
  DataFileRead result{DataFileRead::Read, {}, {}};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result = {DataFileRead::Unreadable, {}, "cannot be examined: " + ErrnoText()};
  } else if (!S_ISREG(info.st_mode)) {
    result = {DataFileRead::Unreadable, {}, std::string("is not a regular file (") + KindOf(info.st_mode) + ")"};
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Replaces the whole result, so text read before the error is dropped.
        result = {DataFileRead::Unreadable, {}, "cannot be read: " + ErrnoText()};
        break;
      }
      if (n == 0) break;
      result.text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return result;
}

nlohmann::json ReadJsonDataFile(const std::filesystem::path& file, int version, std::string_view what,
                                std::string* text) {
  const DataFileRead read = ReadDataFile(file);
  if (read.outcome == DataFileRead::Missing) return nullptr;

  std::string problem = read.problem;
  nlohmann::json document;
  if (problem.empty()) {
    std::string error;
    if (!ParseBoundedJson(read.text, document, error)) {
      problem = error;
    } else if (!document.is_object()) {
      // Must be ruled out before the version lookup, since indexing an array or a number by key
      // throws.
      problem = "is not a JSON object";
    } else if (!document.contains("version") || document["version"] != version) {
      problem = "has no version " + std::to_string(version);
    }
  }
  if (problem.empty()) {
    if (text) *text = read.text;
    return document;
  }

  // Also moves away what could not be read at all, such as a folder in the file's place.
  const std::filesystem::path aside = KeepFileAside(file);
  Log::Error(std::string(what) + ": " + file.string() + " " + problem +
             (aside.empty() ? "" : "; kept aside as " + aside.filename().string()) + "; starting empty");
  return nullptr;
}

bool WriteJsonDataFile(const std::filesystem::path& file, int version, nlohmann::json document) {
  // Sets the version in this function's own copy, overriding one already there; a null document
  // becomes an object here.
  document["version"] = version;
  const std::string text =
      document.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace) + "\n";
  return WriteFileAtomically(file, text);
}

}  // namespace sf
