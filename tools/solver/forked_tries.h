#pragma once
// Runs tries in forked child processes, at most `jobs` at a time. Each child starts as an
// exact copy of the caller's process, so a try continues the caller's world from the state
// it has now (no replay from the level's start) and whatever the try changes (the world,
// the process-wide progress records) dies with the child. Results come back through a pipe
// and are returned in the order of the tries, whatever order the children finish in, so
// the outcome does not depend on `jobs`.
//
// A fork takes a while, and a slot waiting for it does nothing: one child beyond the running
// ones is forked ahead and waits at its gate until a slot frees, and a slot frees as soon as
// its child's result has arrived, before that child has finished tearing its copy down.
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
  pid_t pid;
  int index;
  int result;  // read end of the child's result pipe
  int gate;    // write end of the pipe the child waits on; -1 once it runs
};

inline void fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

// Forks a child that waits at its gate, then reports work(index) through its result pipe.
template <class R, class F>
Child spawn(int index, F& work) {
  int result[2], gate[2];
  if (::pipe(result) != 0 || ::pipe(gate) != 0) fail("of_solve: pipe");
  pid_t pid = ::fork();
  if (pid < 0) fail("of_solve: fork");
  if (pid == 0) {
    ::close(result[0]);
    ::close(gate[1]);
    char go = 0;
    if (::read(gate[0], &go, 1) != 1) ::_exit(1);  // the parent is gone: nothing to report to
    int rc = 1;
    try {
      R value = work(index);
      rc = ::write(result[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value) ? 0 : 1;
    } catch (...) {
    }
    ::_exit(rc);  // no destructors, no buffered output: the parent owns all of that
  }
  ::close(result[1]);
  ::close(gate[0]);
  return {pid, index, result[0], gate[1]};
}

inline void letRun(Child& c) {
  char go = 1;
  if (::write(c.gate, &go, 1) != 1) fail("of_solve: starting a try");
  ::close(c.gate);
  c.gate = -1;
}

// Reaps the children that have exited; with `block`, waits for all of them.
inline void reap(std::vector<pid_t>& ending, bool block) {
  for (size_t i = 0; i < ending.size();) {
    int status = 0;
    pid_t got = ::waitpid(ending[i], &status, block ? 0 : WNOHANG);
    if (got == 0) {
      ++i;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    ending[i] = ending.back();
    ending.pop_back();
  }
}
}  // namespace detail

template <class R, class F>
std::vector<TryResult<R>> runForked(int count, int jobs, F&& work) {
  static_assert(std::is_trivially_copyable_v<R>, "a try's result crosses a pipe as bytes");
  static_assert(sizeof(R) <= 512, "a try's result must fit one atomic pipe write");
  std::vector<TryResult<R>> out(count);
  size_t slots = static_cast<size_t>(std::max(1, jobs));
  std::vector<detail::Child> running;
  std::optional<detail::Child> ahead;  // forked, waiting at its gate
  std::vector<pid_t> ending;           // reported, not yet reaped
  std::vector<pollfd> fds;
  int next = 0;
  std::fflush(stdout);
  std::fflush(stderr);
  while (next < count || ahead || !running.empty()) {
    while (running.size() < slots && (ahead || next < count)) {
      if (!ahead) ahead = detail::spawn<R>(next++, work);
      detail::letRun(*ahead);
      running.push_back(*ahead);
      ahead.reset();
    }
    if (!ahead && next < count) ahead = detail::spawn<R>(next++, work);  // while the slots work
    fds.clear();
    for (const detail::Child& c : running) fds.push_back({c.result, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      detail::fail("of_solve: poll");
    }
    for (size_t i = fds.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      detail::Child c = running[i];
      R value{};
      ssize_t got = ::read(c.result, &value, sizeof value);  // all or nothing: one atomic write
      ::close(c.result);
      if (got == static_cast<ssize_t>(sizeof value)) out[static_cast<size_t>(c.index)] = {true, value};
      ending.push_back(c.pid);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    detail::reap(ending, false);
  }
  detail::reap(ending, true);
  return out;
}

}  // namespace of::solver
