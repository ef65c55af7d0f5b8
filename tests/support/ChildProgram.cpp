/*
 * Starts programs with fork and execv, either collecting their output through a pipe under a
 * deadline or sending it to a file and returning at once. Both ways build an Argv first and hand
 * it to ExecChild, which never returns. RunChild reaps its own child, while a pid from StartChild
 * has to go to EndChild.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace sf::test {

namespace {

// The argument vector, made before the fork: the child only calls what is safe after a fork.
struct Argv {
  std::vector<std::string> strings;
  std::vector<char*> pointers;
  Argv(const std::filesystem::path& program, const std::vector<std::string>& args) : strings{program.string()} {
    strings.insert(strings.end(), args.begin(), args.end());
    // Taken only once strings is complete, since a later insertion could move the strings and
    // leave these pointers dangling.
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
};

[[noreturn]] void ExecChild(Argv& argv, int outFd, long long fileSizeLimit) {
  ::dup2(outFd, STDOUT_FILENO);
  ::dup2(outFd, STDERR_FILENO);
  if (fileSizeLimit >= 0) {
    // A write past the limit then fails with EFBIG instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::execv(argv.pointers[0], argv.pointers.data());
  ::_exit(127);
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ChildRun RunChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const ChildLimits& limits) {
  // A pipe, not a file: a file the child writes would fall under its own file size limit.
  int fds[2];
  ChildRun run;
  // Close-on-exec leaves the new program only the dup2 copies, so the pipe's original ends don't
  // leak into it.
  if (::pipe2(fds, O_CLOEXEC) != 0) return run;
  Argv argv(program, args);
  const pid_t pid = ::fork();
  if (pid == 0) ExecChild(argv, fds[1], limits.fileSizeLimit);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return run;
  }
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  // Emptying the pipe every round keeps a child that prints more than it holds from blocking until
  // the deadline. The read end is non-blocking, so a silent child doesn't stall the loop.
  auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      run.output.append(buffer, static_cast<std::size_t>(n));
  };

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.seconds);
  int status = 0;
  for (;;) {
    drain();
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Picks up what was written between the last drain and the child's end.
  drain();
  ::close(fds[0]);
  run.exitCode = run.timedOut ? -1 : ExitCodeOf(status);
  return run;
}

pid_t StartChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& outputFile) {
  const int outFd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outFd < 0) return -1;
  Argv argv(program, args);
  const pid_t pid = ::fork();
  if (pid == 0) ExecChild(argv, outFd, -1);
  ::close(outFd);
  return pid;
}

void EndChild(pid_t pid) {
  // A failed StartChild gives -1, and kill(-1) would signal every process the user may signal; 0
  // would hit the caller's own group.
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace sf::test
