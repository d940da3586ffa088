#include "platform/terminal/job_control.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

namespace tombi::platform {

volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t terminalTaken = 0;
volatile std::sig_atomic_t emergencyDescriptor = STDOUT_FILENO;

namespace {

// Leave the alternate screen (or clear a terminal that has none), show the cursor, plain
// colours, the mouse off: filled while the terminal opens.
char emergencyReset[256];
std::size_t emergencyResetLength = 0;
termios emergencyModes{};
volatile std::sig_atomic_t emergencyModesSet = 0;

// Signals that end the program as Ctrl-C does: the terminal given back and the history's
// lines on disk, at the next poll.
constexpr std::array<int, 10> fatalSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                                           SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF};
// Faults of the program itself (or signals sent as if it had one): there is no next poll, so
// the handler gives the terminal back itself and the program dies of the same signal.
constexpr std::array<int, 5> crashSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// A write past `ulimit -f` or into a closed pipe then fails with an error the writer reports
// with the terminal given back first, instead of killing the program in the game's modes.
constexpr std::array<int, 2> ignoredSignals{SIGXFSZ, SIGPIPE};

// Gives the terminal back from inside a signal handler, with async-signal-safe calls only.
void emergencyGiveBack() {
  if (terminalTaken == 0 || !inForeground()) return;
  terminalTaken = 0;
  if (emergencyResetLength > 0) {
    [[maybe_unused]] const ssize_t written =
        ::write(emergencyDescriptor, emergencyReset, emergencyResetLength);
  }
  if (emergencyModesSet != 0) tcsetattr(STDIN_FILENO, TCSANOW, &emergencyModes);
}

extern "C" void onFatalSignal(int signal) {
  if (pendingSignal != 0) {
    // The game has not reached a poll since the first one: give the terminal back here.
    emergencyGiveBack();
    _exit(128 + signal);
  }
  pendingSignal = signal;
}

extern "C" void onCrashSignal(int signal) {
  emergencyGiveBack();
  // The handler was installed to reset itself, so the signal raised again here ends the
  // program with its default action, core dump included.
  raise(signal);
}

extern "C" void onStopSignal(int) {
  suspendRequested = 1;
}

void installHandler(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void defaultHandler(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Ends the program on a signal that came in since the last look, before anything else
// touches the terminal.
void endOnPendingSignal() {
  const int signal = pendingSignal;
  if (signal == 0) return;
  // The history first: its lines are on disk whole already, and its lock is free for the next
  // game at once, however long the terminal then takes (at most a moment: see closeTerminal).
  closeHistory();
  closeTerminal();
  // Handled, so no core dump: the core-dumping ones end with their status instead.
  if (signal == SIGQUIT || signal == SIGXCPU) std::_Exit(128 + signal);
  defaultHandler(signal);
  raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace

// A terminal that is gone has no foreground either; one that is not the program's controlling
// terminal (ENOTTY: started with setsid) has no job control over it and is always its own.
bool inForeground() {
  const pid_t group = tcgetpgrp(STDIN_FILENO);
  if (group == -1) return errno == ENOTTY;
  return group == getpgrp();
}

void installSignalHandlers(bool haveModes, const termios& modes) {
  if (haveModes) {
    emergencyModes = modes;
    emergencyModesSet = 1;
  }
  for (const int signal : fatalSignals) installHandler(signal, onFatalSignal);
  for (const int signal : crashSignals) installHandler(signal, onCrashSignal, SA_RESETHAND);
  for (const int signal : ignoredSignals) installHandler(signal, SIG_IGN);
  installHandler(SIGTSTP, onStopSignal);
}

void restoreSignalHandlers() {
  for (const int signal : fatalSignals) defaultHandler(signal);
  defaultHandler(SIGTSTP);
}

void clearEmergencyReset() {
  emergencyResetLength = 0;
}

void addToEmergencyReset(std::string_view bytes) {
  const std::string_view reset(emergencyReset, emergencyResetLength);
  if (bytes.empty() || reset.find(bytes) != std::string_view::npos) return;
  if (emergencyResetLength + bytes.size() >= sizeof emergencyReset) return;
  std::memcpy(emergencyReset + emergencyResetLength, bytes.data(), bytes.size());
  emergencyResetLength += bytes.size();
}

void suspend() {
  if (!terminalOpen()) return;
  leaveForStop(inForeground());
  terminalTaken = 0;
  // Away from the terminal there is nothing to give back, so a signal that ends the game
  // takes its default action: the kernel ends a stopped game on the spot. A handler would
  // only run after a continue, and the shell's continue may come before the game has
  // stopped again, leaving it stopped for good with the signal noted but never acted on.
  for (const int signal : fatalSignals) defaultHandler(signal);
  endOnPendingSignal();
  defaultHandler(SIGTSTP);
  // The whole process group stops, as the terminal's own Ctrl-Z would stop it: a make or a
  // shell script that started the game then stops with it, and its shell gets the prompt.
  kill(0, SIGTSTP);
  // Here the shell has resumed the program: with fg or bg (a kill's signal has ended it
  // already), or, with no shell to stop for, it never stopped.
  while (!inForeground()) {
    if (tcgetpgrp(STDIN_FILENO) == -1) {
      // The terminal is gone (hung up): nobody is left to play.
      defaultHandler(SIGHUP);
      raise(SIGHUP);
    }
    // In the background the game can be neither seen nor played: stopped again, as the
    // terminal stops a background job that touches its modes, until fg.
    kill(0, SIGTTOU);
    timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  for (const int signal : fatalSignals) installHandler(signal, onFatalSignal);
  installHandler(SIGTSTP, onStopSignal);
  returnAfterStop();
  terminalTaken = 1;
}

void handlePendingSignals() {
  endOnPendingSignal();
  if (suspendRequested != 0) {
    suspendRequested = 0;
    suspend();
  }
}

}  // namespace tombi::platform
