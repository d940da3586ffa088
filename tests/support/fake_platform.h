// The scripted platform of the tests: keys from a script, a clock the test sets, uniform
// values the test chooses, and the end of the program as an exception.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "screen/keys.h"

namespace tombi::fake {

// Thrown when the game waits for a key and the script has none left: the run is over.
struct KeysExhausted {};
// Thrown where the real program would end.
struct ProgramExit {
  int status;
  std::string message;
};

// Everything back to its start: no keys, clock at noon of 2024-03-05, no chosen values.
void reset();

// Keys that arrive one by one, each when the game next waits for input.
void pressKeys(std::initializer_list<KeyCode> keys);
void pressKeys(const std::vector<KeyCode>& keys);
// Keys that arrive all at once, at the same wait, as a burst typed in one go.
void pressKeysTogether(std::initializer_list<KeyCode> keys);
// Keys that are already waiting now, as if typed ahead.
void typeAhead(std::initializer_list<KeyCode> keys);
// The characters of a code page 437 text as plain keys.
std::vector<KeyCode> textKeys(std::string_view cp437);
// Whether any scripted key is still to arrive or waiting.
bool keysLeft();

void setClock(double secondsSinceMidnight);
void setCalendar(platform::CalendarTime time);
// The next uniform values the generator gives, in order; after them the generator's own.
void chooseUniforms(std::initializer_list<double> values);
void chooseUniforms(const std::vector<double>& values);
// One roll settling on `faces`, one per rolling die in slot order: the first value asks for
// the fewest animation passes (41), and every pass shows those faces.
void queueRoll(const std::vector<int>& faces);
// Key sequences joined from pieces.
std::vector<KeyCode> joinKeys(std::initializer_list<std::vector<KeyCode>> parts);
// Which values are still queued.
std::size_t uniformsLeft();
// The clock readings mixed into the generator so far.
const std::vector<double>& reseeds();

// Called every time the game waits for a key, before the next key arrives.
void onEveryWait(void (*hook)());

// The history files the game wrote, in memory by path; "" for a file that is not there.
std::string historyFile(const std::string& path = "tombi.hst");
bool historyFileExists(const std::string& path = "tombi.hst");
void setHistoryFile(const std::string& bytes, const std::string& path = "tombi.hst");
// Whether the game holds a history file open now.
bool historyOpen();
// How many times the game has read a history file back (readHistory), since the reset.
int historyReads();
// The `nth` call of that kind from now (1: the next one) fails with `reason`. A failing
// append adds nothing to the file, as the real one cuts a torn line back.
enum class HistoryCall { Open, Append, Close, Read };
void failHistory(HistoryCall call, int nth, const std::string& reason);

// The players the program kept as it ended, which its next start is given back (as the page
// does); setKeptSetup puts any setup there, a broken one too.
const std::optional<platform::PlayerSetup>& keptSetup();
void setKeptSetup(const std::optional<platform::PlayerSetup>& setup);

int bellCount();
int animationPauses();
int presentCount();
bool terminalCursorVisible();

}  // namespace tombi::fake
