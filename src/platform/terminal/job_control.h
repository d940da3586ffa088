// Signals and job control: the ways out that a signal takes (the terminal given back on each),
// Ctrl-Z and the shell's fg, bg and kill, and the reset a crash writes on its way out.
#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>

namespace tombi::platform {

// Set by the signal handlers, acted on at the next poll, wait, pause or present.
extern volatile std::sig_atomic_t pendingSignal;
extern volatile std::sig_atomic_t suspendRequested;
// Whether the terminal is in the game's modes and shows the game, so that a crash has to give
// it back: not before it is opened, while the game is stopped, nor once it has been given back.
extern volatile std::sig_atomic_t terminalTaken;
// Where that reset goes: the game's own descriptor of the terminal, which never blocks, so
// that a crash with a terminal that does not read still ends (the standard output until the
// terminal is opened).
extern volatile std::sig_atomic_t emergencyDescriptor;

// Only the terminal's foreground process group may change its modes or draw on it. Safe in a
// signal handler.
bool inForeground();

// Installs the handlers before curses starts (so that it keeps its hands off them), and
// the terminal's modes that a crash or a second fatal signal puts back.
void installSignalHandlers(bool haveModes, const termios& modes);
// Back to the default handlers, once the terminal is given back.
void restoreSignalHandlers();
// What a second fatal signal or a crash writes before the program ends on the spot. The reset
// starts empty; each piece is added once (adding it again does nothing), and a piece that does
// not fit in what is left of the reset's 256 bytes is left out.
void clearEmergencyReset();
void addToEmergencyReset(std::string_view bytes);

// Ends the program on a signal that came in since the last look, before anything else touches
// the terminal: the history closed first, then the terminal given back within a moment, and
// the program ends by the signal. Stops it on a Ctrl-Z that came in.
void handlePendingSignals();
// Stops the program (Ctrl-Z) with the terminal given back, and takes it again on fg.
void suspend();

// The terminal's side of a stop, defined in terminal.cpp: whether it is open, giving it back
// for the stop (`drawing`: the program is in the foreground and may still touch it), and
// taking it again when the program goes on.
bool terminalOpen();
void leaveForStop(bool drawing);
void returnAfterStop();

}  // namespace tombi::platform
