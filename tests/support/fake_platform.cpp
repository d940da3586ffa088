/*
 * Stands in for the platform layer with one in-memory state that a test scripts and the game then
 * uses up. The functions in `tombi::fake` fill its queues or read back its counters and files;
 * those in `tombi::platform` are what the game calls, and they take from the same state. Keys move
 * from `arrivals` to `waiting` in `waitForInput` and leave through `pollKey`. `reset` has to come
 * before the scripting, since it drops whatever was queued.
 */
#include "support/fake_platform.h"

#include <array>
#include <deque>
#include <map>
#include <string>

#include "platform/random_mixer.h"

namespace tombi::fake {
namespace {

// The initialisers here are also what `reset` restores, so a new field needs its starting value in
// this place.
struct FakeState {
  std::deque<std::vector<KeyCode>> arrivals;  // each group arrives at one wait
  // What `pollKey` can hand out right now; `typeAhead` fills it directly, `waitForInput` from the
  // next group.
  std::deque<KeyCode> waiting;
  double clock = 12 * 3600.0;
  platform::CalendarTime calendar{2024, 3, 5, 21, 40};
  std::deque<double> uniforms;
  std::vector<double> reseeds;
  platform::RandomMixer mixer;
  int bells = 0;
  int pauses = 0;
  int presents = 0;
  bool cursorVisible = false;
  void (*waitHook)() = nullptr;
  std::map<std::string, std::string> files;  // the history files, by path
  std::string openPath;                      // empty while no history file is open
  // By HistoryCall: how many calls of that kind until the scripted failure (0: none), and its
  // reason.
  std::array<int, 4> failAfter{};
  std::array<std::string, 4> failReason;
  int reads = 0;  // readHistory calls
  std::optional<platform::PlayerSetup> kept;
};

FakeState state;

}  // namespace

void reset() {
  // Replaces everything at once, including the wait hook, the history files and the kept setup, so
  // a hook has to be installed after this.
  state = FakeState{};
}

void pressKeys(std::initializer_list<KeyCode> keys) {
  pressKeys(std::vector<KeyCode>(keys));
}
void pressKeys(const std::vector<KeyCode>& keys) {
  // A group of one per key, so each key costs the game a wait of its own.
  for (const KeyCode& key : keys) state.arrivals.push_back({key});
}
void pressKeysTogether(std::initializer_list<KeyCode> keys) {
  state.arrivals.push_back(keys);
}
void typeAhead(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& key : keys) state.waiting.push_back(key);
}
std::vector<KeyCode> textKeys(std::string_view cp437) {
  std::vector<KeyCode> keys;
  // Through an unsigned byte, because a plain `char` may be signed and would make codes above 127
  // negative.
  for (const char c : cp437) keys.push_back(KeyCode::plain(static_cast<std::uint8_t>(c)));
  return keys;
}
bool keysLeft() {
  return !state.arrivals.empty() || !state.waiting.empty();
}

void setClock(double secondsSinceMidnight) {
  state.clock = secondsSinceMidnight;
}
void setCalendar(platform::CalendarTime time) {
  state.calendar = time;
}
void chooseUniforms(std::initializer_list<double> values) {
  chooseUniforms(std::vector<double>(values));
}
void chooseUniforms(const std::vector<double>& values) {
  // Added at the end, so several calls, `queueRoll` among them, line up one after another.
  state.uniforms.insert(state.uniforms.end(), values.begin(), values.end());
}
void queueRoll(const std::vector<int>& faces) {
  std::vector<double> uniforms{0.0};
  for (int pass = 1; pass <= 41; ++pass) {
    // The middle of the face's sixth of the range 0 to 1, away from the edges where rounding could
    // tip it to a neighbour: face 1 gives 0.083, face 6 gives 0.917. Five dice queue 1 + 41 * 5 =
    // 206 values.
    for (const int face : faces) uniforms.push_back((face - 0.5) / 6);
  }
  chooseUniforms(uniforms);
}

std::vector<KeyCode> joinKeys(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::size_t uniformsLeft() {
  return state.uniforms.size();
}
const std::vector<double>& reseeds() {
  return state.reseeds;
}

void onEveryWait(void (*hook)()) {
  state.waitHook = hook;
}

std::string historyFile(const std::string& path) {
  // Looked up with `find`, because `[]` would create the missing file and change what
  // `historyFileExists` answers.
  const auto found = state.files.find(path);
  return found == state.files.end() ? std::string() : found->second;
}
bool historyFileExists(const std::string& path) {
  return state.files.count(path) != 0;
}
void setHistoryFile(const std::string& bytes, const std::string& path) {
  state.files[path] = bytes;
}
bool historyOpen() {
  return !state.openPath.empty();
}
int historyReads() {
  return state.reads;
}
// One failure per kind of call: scripting a second one replaces the first. The enum value is the
// array index, so a new kind needs larger arrays. An empty `reason` reads as success to the
// callers.
void failHistory(HistoryCall call, int nth, const std::string& reason) {
  state.failAfter[static_cast<std::size_t>(call)] = nth;
  state.failReason[static_cast<std::size_t>(call)] = reason;
}

namespace {

// The reason the scripted failure gives, when this call is the one it is set for.
std::string scriptedFailure(HistoryCall call) {
  int& left = state.failAfter[static_cast<std::size_t>(call)];
  // Counts down in place and fires once. With `nth` 2 the first call goes from 2 to 1 and
  // succeeds, the second reaches 0 and gives the reason, and later calls find 0 and succeed.
  if (left == 0 || --left > 0) return {};
  return state.failReason[static_cast<std::size_t>(call)];
}

}  // namespace

const std::optional<platform::PlayerSetup>& keptSetup() {
  return state.kept;
}
void setKeptSetup(const std::optional<platform::PlayerSetup>& setup) {
  state.kept = setup;
}

int bellCount() {
  return state.bells;
}
int animationPauses() {
  return state.pauses;
}
int presentCount() {
  return state.presents;
}
bool terminalCursorVisible() {
  return state.cursorVisible;
}

}  // namespace tombi::fake

namespace tombi::platform {

void setTerminalOptions(const TerminalOptions&) {}
void openTerminal() {}
void closeTerminal() {}

// The grid is not kept; a test can see that a screen was presented and whether the cursor was
// shown with it.
void presentScreen(const ScreenGrid&, bool cursorVisible, int, int) {
  ++fake::state.presents;
  fake::state.cursorVisible = cursorVisible;
}

KeyCode pollKey() {
  // Gives a default `KeyCode` when nothing waits and never touches `arrivals`, so a scripted key
  // cannot be polled before a wait has brought it in.
  if (fake::state.waiting.empty()) return {};
  const KeyCode key = fake::state.waiting.front();
  fake::state.waiting.pop_front();
  return key;
}

void waitForInput(int) {
  // The hook runs first, so it also sees the waits that return at once and the one that ends the
  // run.
  if (fake::state.waitHook != nullptr) fake::state.waitHook();
  // Keys still waiting satisfy this wait; the next group stays back until they are used up.
  if (!fake::state.waiting.empty()) return;
  // Leaves the game's loop by exception, since no further key could ever come. An empty group, in
  // contrast, ends the wait without a key.
  if (fake::state.arrivals.empty()) throw fake::KeysExhausted{};
  for (const KeyCode& key : fake::state.arrivals.front()) fake::state.waiting.push_back(key);
  fake::state.arrivals.pop_front();
}

void bell() {
  ++fake::state.bells;
}
void pauseAnimation() {
  ++fake::state.pauses;
}

double secondsSinceMidnight() {
  return fake::state.clock;
}
CalendarTime calendarNow() {
  return fake::state.calendar;
}

void reseedRandom(double clockReading) {
  fake::state.reseeds.push_back(clockReading);
  fake::state.mixer.mix(clockReading);
}

double uniformRandom() {
  // The mixer does not advance while chosen values last, so they leave its own sequence where it
  // was.
  if (fake::state.uniforms.empty()) return fake::state.mixer.next();
  const double u = fake::state.uniforms.front();
  fake::state.uniforms.pop_front();
  return u;
}

std::string openHistory(const std::string& path) {
  // Let go before the attempt, so a failed open leaves no file open, not even the previous one.
  fake::state.openPath.clear();
  if (std::string reason = fake::scriptedFailure(fake::HistoryCall::Open); !reason.empty()) {
    return reason;
  }
  fake::state.files[path];  // created when missing, never truncated
  fake::state.openPath = path;
  return {};
}

std::string appendHistory(std::string_view bytes) {
  // Returns before `scriptedFailure`, so an append without an open file does not use up the
  // countdown.
  if (fake::state.openPath.empty()) return "nincs megnyitva";
  // Whole or nothing, as the real file is.
  if (std::string reason = fake::scriptedFailure(fake::HistoryCall::Append); !reason.empty()) {
    return reason;
  }
  fake::state.files[fake::state.openPath] += bytes;
  return {};
}

std::string closeHistory() {
  if (fake::state.openPath.empty()) return {};
  // Forgotten before the failure is asked for: a close that reports an error has still let the
  // file go. Closing when nothing is open succeeds and is not counted.
  fake::state.openPath.clear();
  return fake::scriptedFailure(fake::HistoryCall::Close);
}

std::string readHistory(const std::string& path, std::uint64_t offset, std::string& bytes) {
  // Failed reads count too.
  ++fake::state.reads;
  bytes.clear();
  if (std::string reason = fake::scriptedFailure(fake::HistoryCall::Read); !reason.empty()) {
    return reason;
  }
  const auto found = fake::state.files.find(path);
  if (found == fake::state.files.end()) return "nincs ilyen fájl";
  // An offset at or past the end leaves `bytes` empty with no error, which tells the caller the
  // file is finished; `substr` would throw for an offset beyond the size. One call gives at most
  // `historyPiece` bytes.
  if (offset < found->second.size()) bytes = found->second.substr(offset, historyPiece);
  return {};
}

void keepPlayerSetup(const PlayerSetup& setup) {
  fake::state.kept = setup;
}
std::optional<PlayerSetup> keptPlayerSetup() {
  return fake::state.kept;
}

void exitProgram(int status) {
  // Thrown so that the test process lives on and can look at the status.
  throw fake::ProgramExit{status, {}};
}
void failWithMessage(const std::string& message) {
  throw fake::ProgramExit{1, message};
}

}  // namespace tombi::platform
