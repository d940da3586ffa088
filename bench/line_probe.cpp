// A slow line to the real tombi, measured from the terminal's side: how long after a key in
// the menu its answer is on the screen, at 3, 15, 40, 65 and 120 s after the start, and what
// share of the line the idle menu takes. Five lines, measured at the same time:
//
//   - a serial line of 9600 baud: a pseudo-terminal whose modes say so, read at 960 B/s;
//   - a pseudo-terminal read no faster than 960 or 3840 B/s (its modes say 38 400 baud, as
//     every pseudo-terminal's do however slow the link behind it);
//   - ssh at 960 or 3840 B/s: a real sshd started here on 127.0.0.1 with keys of its own, and
//     ssh to it through a relay that passes the server's bytes on no faster than the rate.
//     ssh reads the game's pseudo-terminal as fast as the game writes, and what the link
//     cannot carry waits in the sockets' buffers (megabytes), as it waits in a real network's
//     queues: only the terminal's answers tell the game what has arrived.
//
// The probe plays the terminal (an 80 × 25 model of xterm) and answers the game's questions
// as xterm does once it has read them.
//
//   line_probe TOMBI [LINE]     (LINE: only the lines whose name holds it)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "probe/pty_child.h"

namespace {

using namespace probe;

constexpr std::string_view lastMenuText = "V\xC3\xA9ge";
constexpr int firstItemRow = 9;
constexpr int secondItemRow = 11;
constexpr int menuColumn = 29;
constexpr std::string_view keyDown = "\x1bOB";
constexpr std::string_view keyUp = "\x1bOA";
constexpr double keyTimes[] = {3, 15, 40, 65, 120};
constexpr double patience = 40;  // a key not answered in this long is "> 40 s"
// The idle share is taken over this stretch of the menu, between the keys.
constexpr double idleFrom = 45, idleTo = 60;

struct Line {
  const char* name;
  double bytesPerSecond;
  bool overSsh;
  int modesBaud = 38400;  // what the pseudo-terminal's modes say
};

struct Result {
  double latency[std::size(keyTimes)];
  double idleShare = -1;
  int questions = 0;
};

// A relay from 127.0.0.1:`port` to 127.0.0.1:`to` for one connection, passing the server's
// bytes on at `rate` bytes a second and the client's at once. Runs in a process of its own.
[[noreturn]] void relay(int listener, int to, double rate) {
  const int client = accept(listener, nullptr, nullptr);
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(to));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (client < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    _exit(1);
  }
  double allowance = 0;
  double last = now();
  char buffer[65536];
  for (;;) {
    const double at = now();
    allowance = std::min(allowance + (at - last) * rate, rate * 0.01);
    last = at;
    const bool mayRead = allowance >= 1;
    pollfd watched[] = {{client, POLLIN, 0}, {server, static_cast<short>(mayRead ? POLLIN : 0), 0}};
    poll(watched, 2, mayRead ? 100 : 5);
    if ((watched[0].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) _exit(0);
      if (write(server, buffer, static_cast<std::size_t>(n)) != n) _exit(0);
    }
    if (mayRead && (watched[1].revents & (POLLIN | POLLHUP)) != 0) {
      const auto most = std::min(sizeof buffer, static_cast<std::size_t>(allowance));
      const ssize_t n = read(server, buffer, most);
      if (n <= 0) _exit(0);
      allowance -= static_cast<double>(n);
      for (ssize_t sent = 0; sent < n;) {
        const ssize_t w = write(client, buffer + sent, static_cast<std::size_t>(n - sent));
        if (w <= 0) _exit(0);
        sent += w;
      }
    }
  }
}

int listenOnLoopback(int& port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("relay");
    std::exit(2);
  }
  port = ntohs(address.sin_port);
  return listener;
}

int freePort() {
  int port = 0;
  close(listenOnLoopback(port));
  return port;
}

// A sshd of the probe's own on 127.0.0.1, with its own host key and the key of the user it
// lets in; its pid, and the port.
pid_t startSshd(const std::string& directory, int& port) {
  const std::string keys = "ssh-keygen -q -t ed25519 -N '' -f " + directory + "/host && " +
                           "ssh-keygen -q -t ed25519 -N '' -f " + directory + "/user && " + "cp " +
                           directory + "/user.pub " + directory + "/authorized_keys";
  if (std::system(keys.c_str()) != 0) return -1;
  port = freePort();
  std::ofstream config(directory + "/sshd_config");
  config << "Port " << port << "\nListenAddress 127.0.0.1\nHostKey " << directory << "/host\n"
         << "AuthorizedKeysFile " << directory << "/authorized_keys\nPidFile " << directory
         << "/sshd.pid\nUsePAM no\nStrictModes no\nPermitRootLogin yes\n"
         << "PasswordAuthentication no\nKbdInteractiveAuthentication no\n";
  config.close();
  [[maybe_unused]] const int made = std::system("mkdir -p /run/sshd 2>/dev/null");
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string file = directory + "/sshd_config";
    const std::string log = directory + "/sshd.log";
    execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-f", file.c_str(), "-E", log.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until it listens.
  for (int tries = 0; tries < 100; ++tries) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    if (up) return pid;
    usleep(50000);
  }
  return -1;
}

Result measure(const char* tombi, const std::string& directory, const Line& line, int sshdPort) {
  Result result;
  std::fill(std::begin(result.latency), std::end(result.latency), -1);
  ChildOptions options;
  options.baud = line.modesBaud;
  pid_t relayPid = -1;
  if (line.overSsh) {
    int port = 0;
    const int listener = listenOnLoopback(port);
    relayPid = fork();
    if (relayPid == 0) relay(listener, sshdPort, line.bytesPerSecond);
    close(listener);
    const char* user = std::getenv("USER");
    options.command = {"ssh",
                       "-F",
                       "/dev/null",
                       "-p",
                       std::to_string(port),
                       "-i",
                       directory + "/user",
                       "-o",
                       "StrictHostKeyChecking=no",
                       "-o",
                       "UserKnownHostsFile=/dev/null",
                       "-o",
                       "LogLevel=ERROR",
                       "-tt",
                       std::string(user != nullptr ? user : "root") + "@127.0.0.1",
                       "cd " + directory + " && LANG=C.UTF-8 exec " + tombi};
  }
  Child child = start(tombi, directory.c_str(), options);
  if (!line.overSsh) child.drainRate = line.bytesPerSecond;
  tombi::TerminalModel model;
  std::string seen;
  double started = -1;
  readFor(child, 60.0, [&](std::string_view chunk, double at) {
    model.feed(chunk);
    seen += chunk;
    if (seen.find(lastMenuText) == std::string::npos) return false;
    started = at;
    return true;
  });
  if (started < 0) return result;
  // The game's own start: ssh's login comes before it.
  started = line.overSsh ? started - 1.0 : child.started;
  const auto feed = [&](std::string_view chunk, double) {
    model.feed(chunk);
    return false;
  };
  // The selection bar: the cells of the first item in the look only the selected item has,
  // once the line has brought them.
  const auto barDrawn = [&] {
    return !(model.cells[firstItemRow][menuColumn].attributes ==
             model.cells[secondItemRow][menuColumn].attributes);
  };
  readFor(child, 10.0, [&](std::string_view chunk, double at) {
    feed(chunk, at);
    return barDrawn();
  });
  readFor(child, 0.5, feed);
  const tombi::ModelAttributes selected = model.cells[firstItemRow][menuColumn].attributes;
  std::vector<int> bar;
  for (int column = 0; column < tombi::modelColumns; ++column) {
    if (model.cells[firstItemRow][column].attributes == selected &&
        !(model.cells[secondItemRow][column].attributes == selected)) {
      bar.push_back(column);
    }
  }
  const auto barOn = [&](int row) {
    for (const int column : bar) {
      if (!(model.cells[row][column].attributes == selected)) return false;
    }
    return !bar.empty();
  };
  std::size_t idleBytes = 0;
  const auto feedCounting = [&](std::string_view chunk, double at) {
    model.feed(chunk);
    if (at - started >= idleFrom && at - started < idleTo) idleBytes += chunk.size();
    return false;
  };
  for (std::size_t key = 0; key < std::size(keyTimes); ++key) {
    const double wait = started + keyTimes[key] - now();
    if (wait > 0) readFor(child, wait, feedCounting);
    const bool down = key % 2 == 0;
    const int from = down ? firstItemRow : secondItemRow;
    const int to = down ? secondItemRow : firstItemRow;
    const double sent = now();
    send(child, down ? keyDown : keyUp);
    readFor(child, patience, [&](std::string_view chunk, double when) {
      feedCounting(chunk, when);
      if (!barOn(to) || barOn(from)) return false;
      result.latency[key] = when - sent;
      return true;
    });
    if (result.latency[key] < 0) break;
  }
  result.idleShare = static_cast<double>(idleBytes) / ((idleTo - idleFrom) * line.bytesPerSecond);
  result.questions = child.questions;
  kill(child.pid, SIGHUP);
  child.drainRate = 0;
  waitEnd(child, 5.0);
  close(child.master);
  if (relayPid > 0) {
    kill(relayPid, SIGTERM);
    waitpid(relayPid, nullptr, 0);
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TOMBI\n", argv[0]);
    return 2;
  }
  char* tombi = realpath(argv[1], nullptr);
  if (tombi == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  char directory[] = "/tmp/tombi-line.XXXXXX";
  if (mkdtemp(directory) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  int sshdPort = 0;
  const pid_t sshd = startSshd(directory, sshdPort);
  const Line lines[] = {{"serial, 9600", 960, false, 9600},
                        {"pty, 960 B/s", 960, false},
                        {"pty, 3840 B/s", 3840, false},
                        {"ssh, 960 B/s", 960, true},
                        {"ssh, 3840 B/s", 3840, true}};
  // Each line in a process of its own, all at once; the results come back through a pipe.
  std::vector<std::pair<pid_t, int>> runs;
  for (const Line& line : lines) {
    if (argc > 2 && std::string_view(line.name).find(argv[2]) == std::string_view::npos) {
      runs.push_back({-2, -1});
      continue;
    }
    if (line.overSsh && sshd < 0) {
      runs.push_back({-1, -1});
      continue;
    }
    int pipe_[2];
    if (pipe(pipe_) != 0) return 2;
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipe_[0]);
      const Result result = measure(tombi, directory, line, sshdPort);
      [[maybe_unused]] const ssize_t n = write(pipe_[1], &result, sizeof result);
      _exit(0);
    }
    close(pipe_[1]);
    runs.push_back({pid, pipe_[0]});
  }
  std::printf("a key in the menu to its answer on the screen, at seconds after the start\n");
  std::printf("  %-14s", "line");
  for (const double at : keyTimes) std::printf(" %7.0f s", at);
  std::printf("   idle menu's share of the line (%g-%g s)\n", idleFrom, idleTo);
  bool met = true;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    Result result;
    if (runs[i].first == -2) continue;
    if (runs[i].first < 0 || read(runs[i].second, &result, sizeof result) != sizeof result) {
      std::printf("  %-14s (not measured%s)\n", lines[i].name,
                  runs[i].first < 0 ? ": no sshd" : "");
      met = false;
      continue;
    }
    waitpid(runs[i].first, nullptr, 0);
    std::printf("  %-14s", lines[i].name);
    for (const double latency : result.latency) {
      if (latency < 0) {
        std::printf("  > %3.0f s", patience);
      } else {
        std::printf(" %7.2f s", latency);
      }
      met = met && latency >= 0 && latency < 0.75;
    }
    std::printf("   %.0f %%%s\n", result.idleShare * 100,
                result.idleShare <= 0.34 ? "" : " (over a third)");
    met = met && result.idleShare <= 0.34;
  }
  std::printf(
      "  goal: 0.5 s and the answer's own time on the line (0.25 s at most) from the first"
      " key: %s\n",
      met ? "met" : "MISSED");
  if (sshd > 0) kill(sshd, SIGTERM);
  waitpid(sshd, nullptr, 0);
  std::string cleanup = std::string("rm -rf ") + directory;
  [[maybe_unused]] const int removed = std::system(cleanup.c_str());
  return 0;
}
