#!/usr/bin/env bash
# The game when things go wrong around it: killed in the middle of a roll, its terminal
# closed, its window shrunk under a turn, a history file that cannot be written, terminal
# types it has no description of, only eight colours, no cursor addressing or no alternate
# screen, signals of every kind, a kill while it is stopped, and a closed standard error.
#
# Each case that passes prints its fault and what the game did; the README's reliability
# table must have a row for every one of them.
. "$(dirname "$0")/lib.sh"
tombi=$1
tombiPath=$(realpath "$tombi")
readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
history=$E2E_DIR/tombi.hst
diceLine='^(\[?[1-6]\]? ){5}$'

faults=()
fault() {
  faults+=("$1")
  printf 'fault: %s -> %s\n' "$1" "$2"
}

# A script that starts tombi after its shell lines ($1), with redirections ($2); it ends in
# exec, so the pid the harness records stays tombi's.
launcher() {
  printf '#!/usr/bin/env bash\n%s\nexec "%s" %s\n' "$1" "$tombiPath" "${2:-}" >"$E2E_DIR/.launcher"
  chmod +x "$E2E_DIR/.launcher"
  echo "$E2E_DIR/.launcher"
}

# From the title screen into the first turn of a game with the history switch on (of tombi,
# or of the launcher $1).
startGameWithHistory() {
  e2e_start "${1:-$tombi}"
  e2e_wait_for "Ne készüljön lista"
  e2e_menu_choose 2
  e2e_wait_for "Készüljön lista"
  e2e_menu_choose 1 Up
  e2e_wait_for "kockaválasztás"
  e2e_settle
}

# The record so far, as text without its line ends.
historyText() { iconv -f CP437 -t UTF-8 "$history" | tr -d '\r'; }

# Enter rolls again; the signal comes while the dice are still tumbling.
for signal_and_status in TERM:143 HUP:129; do
  rm -f "$history"
  startGameWithHistory
  e2e_keys Enter
  rolling=0
  for _ in $(seq 40); do
    first=$(e2e_row_escapes 6)
    sleep 0.02
    if [ "$(e2e_row_escapes 6)" != "$first" ]; then
      kill -"${signal_and_status%:*}" "$(e2e_pid)"
      rolling=1
      break
    fi
  done
  [ $rolling = 1 ] || e2e_fail "no roll was seen in progress"
  e2e_expect_exit "${signal_and_status#*:}"
  e2e_expect_whole_lines "$history"
  # The roll that was cut short left no line: the only dice line is the turn's first roll.
  [ "$(historyText | grep -cE "$diceLine")" = 1 ] ||
    e2e_fail "SIG${signal_and_status%:*}: the dice lines are not the first roll's alone"
  historyText | tail -n 1 | grep -qE "$diceLine" ||
    e2e_fail "SIG${signal_and_status%:*}: the record does not end with the first roll"
  fault "SIG${signal_and_status%:*} in the middle of a roll" \
    "ends with ${signal_and_status#*:}, terminal restored, the record whole up to the last roll"
done

# The terminal closed under the game: the program ends, it does not linger without one,
# and the record holds whole lines.
rm -f "$history"
startGameWithHistory
pid=$(e2e_pid)
"${E2E_TMUX[@]}" kill-pane -t "$E2E_TARGET"
e2e_wait_until "tombi to end without its terminal" sh -c "! kill -0 $pid 2>/dev/null"
e2e_expect_whole_lines "$history"
historyText | tail -n 1 | grep -qE "$diceLine" || e2e_fail "the closed terminal lost the last roll"
fault "the terminal closed under a game" "ends, the record whole up to the last roll"

# A window shrunk below 80 x 25 in the middle of a turn shows the notice; grown back, the
# play screen is there whole and the turn goes on.
e2e_start "$tombi"
e2e_wait_for "Ne készüljön lista"
e2e_keys Enter
e2e_wait_for "kockaválasztás"
e2e_settle
turn=$(e2e_screen)
bar=$(e2e_row 8)
[ "${bar:0:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] || e2e_fail "the dice cursor is not under die 1"
for size in "79 25" "80 24" "40 10"; do
  # shellcheck disable=SC2086
  e2e_resize $size
  e2e_wait_for "Kicsi az ablak."
  e2e_resize 80 25
  e2e_wait_for "kockaválasztás"
  e2e_wait_until "the play screen whole again after $size" test "$(e2e_screen)" = "$turn"
done
e2e_expect_style 10 11 240 34  # the name box of the player on turn: dark grey on green
e2e_keys Right
for _ in $(seq 50); do
  bar=$(e2e_row 8)
  [ "${bar:16:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] && break
  sleep 0.05
done
[ "${bar:16:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] && [ "${bar:0:14}" = "              " ] ||
  e2e_fail "Right did not move the dice cursor after the resize"
e2e_keys C-c
e2e_expect_exit 130
fault "the window shrunk below 80 x 25 in a turn" \
  "a notice; grown back, the play screen whole and the turn goes on"

# A history file that cannot even be opened: the game goes on without it, and row 25 says
# why until the next key.
rm -f "$history"
mkdir "$history"
e2e_start "$tombi"
e2e_wait_for "Ne készüljön lista"
e2e_menu_choose 2
e2e_wait_for "Készüljön lista"
e2e_menu_choose 1 Up
e2e_wait_for "A tombi.hst fájl nem nyitható meg: ez egy könyvtár"
e2e_keys 1
e2e_wait_for "kockaválasztás"
e2e_keys C-c
e2e_expect_exit 130
rmdir "$history"
fault "a history file that cannot be opened" \
  "the game goes on without the history; row 25 names the file and the reason until a key"

# A terminal type nobody described and the Linux console's eight colours: the menu stands,
# its selection shows, and a game starts.
for term in no-such-terminal linux; do
  E2E_TERM=$term e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  e2e_wait_for "Tombi 1.0"
  e2e_expect_text 10 37 "Játék"
  if [ $term = linux ]; then
    # The menu's other items light red: red made bright by bold; its selection light grey on
    # ANSI blue, where light red would lose the contrast it has in the classic palette.
    e2e_expect_style 12 35 1 0
    e2e_expect_style 10 37 7 4
  fi
  e2e_keys Enter
  e2e_wait_for "kockaválasztás"
  e2e_wait_for "összesen"
  e2e_settle
  e2e_keys C-c
  e2e_expect_exit 130
  if [ $term = linux ]; then
    fault "TERM=linux (eight colours)" "plays, bright colours made with bold"
  else
    fault "TERM with no description" "plays as xterm"
  fi
done

# A history write past `ulimit -f`: the write fails instead of the game dying of SIGXFSZ in
# raw mode; the line it tore is cut back, and the game goes on without the history.
for line in $(seq 62); do printf '%014d\r\n' "$line"; done >"$history"  # 992 bytes
e2e_start "$(launcher 'ulimit -f 1')"                                    # 1 KiB in bash
e2e_wait_for "Ne készüljön lista"
e2e_menu_choose 2
e2e_wait_for "Készüljön lista"
e2e_menu_choose 1 Up
e2e_wait_for "A tombi.hst fájl nem írható: túl nagy lett a fájl"
e2e_keys C-c
e2e_expect_exit 130
[ "$(stat -c %s "$history")" = 992 ] || e2e_fail "the torn line was not cut back"
e2e_expect_whole_lines "$history"
rm -f "$history"
fault "a history write past ulimit -f (SIGXFSZ)" \
  "the torn line cut back; the game goes on, row 25 names the file and the reason"

# SIGPIPE and SIGXFSZ from outside are ignored: the menu goes on.
e2e_start "$tombi"
e2e_wait_for "A játékosok megadása"
kill -PIPE "$(e2e_pid)"
kill -XFSZ "$(e2e_pid)"
e2e_keys Down
e2e_wait_style 12 30 203 19
e2e_keys Escape
e2e_expect_exit 0
fault "SIGPIPE or SIGXFSZ sent to the game" "ignored: the game goes on"

# The signals that nobody sends a game by mistake end it as SIGTERM does.
for signal_and_status in USR1:138 USR2:140 ALRM:142 XCPU:152 VTALRM:154 PROF:155; do
  e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  kill -"${signal_and_status%:*}" "$(e2e_pid)"
  e2e_expect_exit "${signal_and_status#*:}"
done
fault "SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM or SIGPROF" \
  "ends as SIGTERM does: status 128 + the signal, terminal restored"

# A crash (here sent from outside): the handler gives the terminal back, and the program dies
# of the same signal.
for signal_and_status in SEGV:139 ABRT:134 BUS:135 FPE:136 ILL:132; do
  e2e_start "$(launcher 'ulimit -c 0')"
  e2e_wait_for "A játékosok megadása"
  kill -"${signal_and_status%:*}" "$(e2e_pid)"
  e2e_expect_exit "${signal_and_status#*:}"
done
fault "SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL" \
  "terminal restored in the handler, then dies of the same signal"

# kill %1 on a stopped game: the shell sends the signal and then continues the job. The game
# ends at once, without drawing from the background, and the shell's cursor stays shown.
# A few tries, since the shell's continue and the game's own stops race on a busy machine.
e2e_start_shell
for try in 1 2 3 4 5; do
  rm -f "$E2E_DIR/job.pid"
  e2e_type "clear; $tombiPath"
  e2e_keys Enter
  e2e_wait_for "A játékosok megadása"
  e2e_keys C-z
  e2e_wait_for "Stopped"
  e2e_type "jobs -p >job.pid; kill %1"
  e2e_keys Enter
  e2e_wait_until "the stopped job's pid" test -s "$E2E_DIR/job.pid"
  pid=$(cat "$E2E_DIR/job.pid")
  # Gone, or a zombie the shell has yet to collect; not stopped again.
  gone() { ! ps -o stat= -p "$pid" | grep -qv '^Z'; }
  e2e_wait_until "the killed game to end (try $try)" gone
  # The shell tells of the ended job before a prompt, once it has collected the game. On a
  # busy machine bash can miss the SIGCHLD of a job killed while stopped: the game is then a
  # zombie the shell still lists as stopped, until a SIGCHLD of its own makes it look again.
  told=""
  nudge="true"
  for _ in $(seq 20); do
    e2e_type "$nudge"
    e2e_keys Enter
    for _ in $(seq 20); do _e2e_screen_has "Terminated" && { told=yes; break 2; }; sleep 0.05; done
    nudge='kill -CHLD $$'
  done
  [ -n "$told" ] || e2e_fail "kill %1: the shell never told of the ended job"
  e2e_type "clear; echo \"jobs left: \$(jobs -p | wc -l) after $try\""
  e2e_keys Enter
  e2e_wait_for "jobs left: 0 after $try"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "kill %1: on the alternate screen"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "kill %1: the shell's cursor is hidden"
done
fault "kill %1 on a stopped game" "ends at once without touching the terminal from the background"

# A terminal that can neither place the cursor nor clear the screen is refused.
E2E_TERM=dumb E2E_CAPTURE_STDERR=1 e2e_start "$tombi"
e2e_expect_exit 1
e2e_stderr | grep -qF "TERM=dumb" || e2e_fail "the refusal does not name the terminal: $(e2e_stderr)"
e2e_stderr | grep -qF "teljes képernyős terminál kell" ||
  e2e_fail "the refusal does not say why: $(e2e_stderr)"
fault "TERM=dumb (no cursor addressing)" "refused at start with a message, status 1"

# A corrupt description (its strings' offsets lead nowhere): curses has words of its own for
# it, in English, on standard error; the terminal shows the game's refusal alone.
if command -v tic >/dev/null; then
  terminfo=$E2E_DIR/terminfo
  mkdir -p "$terminfo"
  printf '%s\n' 'tombi-broken|a terminal with a corrupt description,' '	am, cols#80, lines#24,' \
    '	clear=\E[H\E[2J, cup=\E[%i%p1%d;%p2%dH,' >"$terminfo/source"
  tic -o "$terminfo" "$terminfo/source"
  python3 - "$terminfo"/*/tombi-broken <<'EOF'
import struct, sys
path = sys.argv[1]
entry = bytearray(open(path, "rb").read())
magic, names, booleans, numbers, strings, _ = struct.unpack("<6h", entry[:12])
at = 12 + names + booleans
at += at % 2
at += numbers * (4 if magic == 0o1036 else 2)
for i in range(strings):
    if struct.unpack_from("<h", entry, at + 2 * i)[0] >= 0:
        struct.pack_into("<h", entry, at + 2 * i, -5)
open(path, "wb").write(entry)
EOF
  E2E_TERM=tombi-broken E2E_ENV="TERMINFO='$terminfo'" e2e_start "$tombi"
  e2e_expect_exit 1
  e2e_wait_for "TERM=tombi-broken terminálon"
  [[ "$(e2e_screen | grep -v '^ *$' | head -1)" == "tombi: a TERM=tombi-broken "* ]] ||
    e2e_fail "a corrupt description: something before the game's refusal on the terminal"
  fault "a corrupt terminfo entry" \
    "refused at start with the game's message alone (none of curses' own), status 1"
else
  echo "faults: the corrupt terminfo entry is skipped: tic is missing"
fi

# Without an alternate screen the exit clears the screen, as the game's exit clears its grid:
# only the harness's own line is left.
for term_and_way in linux:Esc vt100:Esc ansi:Esc linux:Vége; do
  term=${term_and_way%:*}
  E2E_TERM=$term e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  if [ "${term_and_way#*:}" = Vége ]; then
    e2e_keys Up
    e2e_wait_style 18 37 7 4  # the selection on "Vége"
    e2e_keys Enter
  else
    e2e_keys Escape
  fi
  e2e_expect_exit 0
  [ "$(e2e_screen | grep -v '^ *$')" = "TOMBI-EXITED 0" ] ||
    e2e_fail "TERM=$term, ${term_and_way#*:}: the game's screen stayed after the exit"
done
fault "an exit on a terminal without an alternate screen (TERM=linux, vt100, ansi)" \
  "leaves a cleared screen"

# Started with standard error closed, the history file would take its descriptor: /dev/null
# takes it first.
rm -f "$history"
startGameWithHistory "$(launcher '' '2>&-')"
e2e_wait_until "standard error on /dev/null" \
  test "$(readlink "/proc/$(e2e_pid)/fd/2")" = /dev/null
e2e_keys C-c
e2e_expect_exit 130
e2e_expect_whole_lines "$history"
fault "standard error closed at start (2>&-)" "/dev/null takes its place, the record stays apart"

# Every fault above is in the README's table.
for name in "${faults[@]}"; do
  grep -qF "| $name |" "$readme" || e2e_fail "the README's reliability table has no row \"$name\""
done
echo "faults: ok"
