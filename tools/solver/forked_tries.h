#pragma once
// Runs tries in forked child processes, at most `jobs` at a time. Each child starts as an
// exact copy of the caller's process, so a try continues the caller's world from the state
// it has now (no replay from the level's start) and whatever the try changes (the world,
// the process-wide progress records) dies with the child. Results come back through a pipe
// and are returned in the order of the tries, whatever order the children finish in, so
// the outcome does not depend on `jobs`.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <type_traits>
#include <vector>

namespace of::solver {

template <class R>
struct TryResult {
  bool ran = false;  // false: the child died before reporting
  R value{};
};

namespace detail {
struct Child {
  int index;
  int fd;
};
// Waits for one child and reads what it reported; returns its index.
template <class R>
void reapOne(std::map<pid_t, Child>& running, std::vector<TryResult<R>>& out) {
  int status = 0;
  pid_t pid = ::waitpid(-1, &status, 0);
  if (pid < 0) {
    std::perror("of_solve: waitpid");
    std::exit(1);
  }
  auto it = running.find(pid);
  if (it == running.end()) return;
  Child c = it->second;
  running.erase(it);
  R value{};
  ssize_t got = ::read(c.fd, &value, sizeof value);
  ::close(c.fd);
  if (got == static_cast<ssize_t>(sizeof value) && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    out[c.index] = {true, value};
}
}  // namespace detail

template <class R, class F>
std::vector<TryResult<R>> runForked(int count, int jobs, F&& work) {
  static_assert(std::is_trivially_copyable_v<R>, "a try's result crosses a pipe as bytes");
  static_assert(sizeof(R) <= 512, "a try's result must fit one atomic pipe write");
  std::vector<TryResult<R>> out(count);
  std::map<pid_t, detail::Child> running;
  std::fflush(stdout);
  std::fflush(stderr);
  for (int i = 0; i < count; ++i) {
    while (static_cast<int>(running.size()) >= std::max(1, jobs)) detail::reapOne(running, out);
    int fds[2];
    if (::pipe(fds) != 0) {
      std::perror("of_solve: pipe");
      std::exit(1);
    }
    pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("of_solve: fork");
      std::exit(1);
    }
    if (pid == 0) {
      ::close(fds[0]);
      int rc = 1;
      try {
        R value = work(i);
        rc = ::write(fds[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value) ? 0 : 1;
      } catch (...) {
      }
      ::_exit(rc);  // no destructors, no buffered output: the parent owns all of that
    }
    ::close(fds[1]);
    running[pid] = {i, fds[0]};
  }
  while (!running.empty()) detail::reapOne(running, out);
  return out;
}

}  // namespace of::solver
