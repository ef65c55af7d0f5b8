// DataFolderLock: one game at a time on a data folder. Two games writing the same preferences file
// would each replace the other's progress (the last writer wins), so a game holds an exclusive
// lock on "<folder>/game.lock" for as long as it runs; a second game on the folder does not get it
// and is told which process holds it. The lock is flock(2)'s: the system drops it when the
// holder ends, however it ends, so a killed game never leaves the folder locked. Once it holds
// the lock, it removes the temporary files that games killed in the middle of a write left behind.
//
// The lock is per open file: two locks on one folder conflict inside one process too.
#pragma once

#include <filesystem>
#include <string>

namespace sf {

class DataFolderLock {
 public:
  /// Takes the lock of `folder`, making the folder and its lock file when missing; never waits.
  explicit DataFolderLock(const std::filesystem::path& folder);
  /// Lets the lock go.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Whether this holds the lock.
  bool held() const { return fd_ >= 0; }
  /// Why the lock is not held, as a sentence ("the data folder data is in use by another game
  /// (process 4242)"); empty when held.
  const std::string& problem() const { return problem_; }

  /// The lock file's name inside the folder.
  static constexpr const char* kFileName = "game.lock";

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace sf
