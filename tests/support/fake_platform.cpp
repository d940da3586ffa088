#include "support/fake_platform.h"

#include <deque>

#include "platform/random_mixer.h"

namespace tombi::fake {
namespace {

struct FakeState {
  std::deque<std::vector<KeyCode>> arrivals;  // each group arrives at one wait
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
};

FakeState state;

}  // namespace

void reset() {
  state = FakeState{};
}

void pressKeys(std::initializer_list<KeyCode> keys) {
  pressKeys(std::vector<KeyCode>(keys));
}
void pressKeys(const std::vector<KeyCode>& keys) {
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
  state.uniforms.insert(state.uniforms.end(), values.begin(), values.end());
}
void queueRoll(const std::vector<int>& faces) {
  std::vector<double> uniforms{0.0};
  for (int pass = 1; pass <= 41; ++pass) {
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

void presentScreen(const ScreenGrid&, bool cursorVisible, int, int) {
  ++fake::state.presents;
  fake::state.cursorVisible = cursorVisible;
}

KeyCode pollKey() {
  if (fake::state.waiting.empty()) return {};
  const KeyCode key = fake::state.waiting.front();
  fake::state.waiting.pop_front();
  return key;
}

void waitForInput(int) {
  if (fake::state.waitHook != nullptr) fake::state.waitHook();
  if (!fake::state.waiting.empty()) return;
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
  if (fake::state.uniforms.empty()) return fake::state.mixer.next();
  const double u = fake::state.uniforms.front();
  fake::state.uniforms.pop_front();
  return u;
}

void exitProgram(int status) {
  throw fake::ProgramExit{status, {}};
}
void failWithMessage(const std::string& message) {
  throw fake::ProgramExit{1, message};
}

}  // namespace tombi::platform
