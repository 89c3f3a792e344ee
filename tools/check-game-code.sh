#!/usr/bin/env bash
# Fails, printing file:line and the fault, when game code hides the script it follows:
#   - static_cast<bool>( on a variable reference (code.Self/Other/On/Global(...)): test the
#     variable as a condition directly;
#   - On(kTargetGlobal, ...): a global is code.Global(...) (game/facade/ implements it so);
#   - a numeric literal as the sprite or sound of a drawing, sprite or audio built-in or of the
#     game's sound scripts (the first argument; the second of audio_play_sound_on): content is
#     named through game_content.h (spr::, snd::);
#   - a GameCode whose frame is a literal "wzl_Script_<name>" or "wzl_Object_<name>" where
#     <name> is not the enclosing function (the last definition opened in column 0), or whose
#     prefix is not that of its function's entry in game/game_functions.def (GAME_SCRIPT:
#     Script, GAME_EVENT: Object). A frame built by a macro ("wzl_Script_" #name) or passed in
#     (GameCode code(name, ...) in a shared helper) is derived from its function and not checked.
#   - a Value made around a literal where the literal converts by itself (game/facade/ aside):
#     x op Value(<number>), Value(<number>) op x, x + Value("<text>"), Value("<text>") + x
#     (op a comparison or arithmetic; two literals side by side keep one Value) and
#     Return(result, Value(<literal>)): write the literal, as the script does;
#   - a variable read with .Get() where the variable converts by itself: x = y.Get(),
#     x += y.Get(), const Value v = y.Get() (not auto), and code.Call(..., y.Get(), ...),
#     code.Script(..., y.Get(), ...) for y a variable code.Self/Other/Global/On(...): write y.
#   - a state number (current_act, previous_act) given a bare number, a k... constant or a choose
#     among them, which writes a real: the player's and the enemies' own code writes 64-bit
#     integers (Value::Int64). The files of the shared scripts scr_enemy_stroll,
#     scr_enemy_patrol_path and scr_path_step_begin write reals, as those scripts do.
#   tools/check-game-code.sh [folder]    the game folder to check (game/ of the tree by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/game}
folder=${folder%/}
functions=$root/game/game_functions.def

mapfile -t files < <(find "$folder" -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "No C++ files under $folder" >&2; exit 2; }

# The built-ins and scripts whose content argument comes first, and those where it comes second.
first='draw_sprite|draw_sprite_ext|draw_sprite_part|draw_sprite_part_ext|draw_sprite_stretched|sprite_[a-z_]+'
first+='|audio_play_sound|audio_is_playing|audio_stop_sound|audio_pause_sound|audio_resume_sound'
first+='|audio_exists|audio_get_name|audio_sound_gain|audio_sound_get_gain'
scripts='scr_audio_sfx_play|scr_audio_sfx_play_centered|scr_audio_sfx_play_current_position|scr_audio_track_create'
second='audio_play_sound_on'

# The files of the shared scripts that write their state numbers as reals.
real_acts=$(grep -lE '^RValue& (scr_enemy_stroll|scr_enemy_patrol_path|scr_path_step_begin)\(' "${files[@]}" || true)

faults=$(awk -v folder="$folder" -v first="$first" -v second="$second" -v scripts="$scripts" -v functions="$functions" \
    -v real_acts="$real_acts" '
BEGIN {
    split(real_acts, listed, "\n")
    for (i in listed) realActs[listed[i]] = 1
    while ((getline entry < functions) > 0) {
        if (match(entry, /^GAME_(SCRIPT|EVENT)\([A-Za-z0-9_]+\)/)) {
            name = substr(entry, RSTART, RLENGTH)
            kind = name ~ /^GAME_SCRIPT/ ? "Script" : "Object"
            sub(/^GAME_[A-Z]+\(/, "", name)
            sub(/\)$/, "", name)
            prefix[name] = kind
        }
    }
    # A number, or a choice among numbers.
    literal = "((m_)?code\\.Call\\(builtin::choose,[ \t]*)?[0-9][0-9.]*[^A-Za-z0-9_.]"
    callee = "(builtin::(" first ")|(^|[^A-Za-z0-9_])(" scripts "))"
    content_first = callee ",[ \t]*" literal
    content_second = "builtin::(" second "),[ \t]*[^,()]+,[ \t]*" literal
    # A number or a text in a Value of its own, and the operators that convert one by themselves.
    number = "-?[0-9][0-9.]*"
    text = "\"([^\"\\\\]|\\\\.)*\""
    wrapped = "Value\\([ \t]*(" number "|" text ")[ \t]*\\)"
    operator = "(==|!=|<=|>=|<|>|[-+*/%])"
    # A variable reference, read with .Get().
    reference = "(m_)?code\\.(Self|Other|Global|On)\\([^()]*\\)\\.Get\\(\\)"
}
function fault(line, what) { printf "%s:%d: %s\n", FILENAME, line, what }
# A state number given as a real: a bare number, a k... constant or a choose among them.
function state_number(code, at,    rest) {
    if (!match(code, /var::(current_act|previous_act)\)[ \t]*=[ \t]*[^= \t]/)) return
    rest = substr(code, RSTART + RLENGTH - 1)
    if (rest ~ /^(-?[0-9]|k[A-Z]|(m_)?code\.Call\(builtin::choose,[ \t]*(-?[0-9]|k[A-Z]))/)
        fault(at, "a state number written as a real: write Value::Int64(...)")
}
# The noise that the plain forms replace (the literal and the variable convert by themselves).
function plain_forms(code, at,    rest) {
    if (code ~ ("Return\\(result,[ \t]*" wrapped "[ \t]*\\)"))
        fault(at, "Return(result, Value(<literal>)): write Return(result, <literal>)")
    rest = code
    gsub(wrapped "[ \t]*" operator "[ \t]*" wrapped, "", rest)
    if (rest ~ (operator "[ \t]*Value\\([ \t]*" number "[ \t]*\\)"))
        fault(at, "x op Value(<number>): write x op <number>")
    if (rest ~ ("Value\\([ \t]*" number "[ \t]*\\)[ \t]*" operator "([^=]|$)") && rest !~ ("Value\\([ \t]*" number "[ \t]*\\)[ \t]*" operator "[ \t]*[0-9\"]"))
        fault(at, "Value(<number>) op x: write <number> op x")
    if (rest ~ ("\\+[ \t]*Value\\([ \t]*" text))
        fault(at, "x + Value(\"<text>\"): write x + \"<text>\"")
    if (rest ~ ("Value\\([ \t]*" text "[ \t]*\\)[ \t]*\\+") && rest !~ ("Value\\([ \t]*" text "[ \t]*\\)[ \t]*\\+[ \t]*[0-9\"]"))
        fault(at, "Value(\"<text>\") + x: write \"<text>\" + x")
    if (code ~ ("(^|[^=!<>*/%+-])[-+]?=[ \t]*[^;?]*\\.Get\\(\\)[ \t]*;") && code !~ /(^|[^A-Za-z0-9_])auto[ \t]/)
        fault(at, "x = y.Get(): write x = y (a variable converts to Value)")
    if (code ~ ("code\\.(Call|Script|CallUncounted)\\(.*[(,][ \t]*" reference "[ \t]*[,)]"))
        fault(at, "code.Call(f, y.Get()): write code.Call(f, y) (the call reads the variable)")
}
FNR == 1 { fn = ""; held = ""; heldLine = 0; heldAct = ""; heldActLine = 0 }
# The enclosing function: a definition opened in column 0.
/^[A-Za-z_][A-Za-z0-9_:<>&*, ]* [&*]?[A-Za-z_][A-Za-z0-9_]*\(/ &&
    !/;[ \t]*$/ && !/^(namespace|using|typedef|return|struct|class|enum)[ \t]/ {
    head = $0
    sub(/\(.*/, "", head)
    n = split(head, words, /[ &*]+/)
    fn = words[n]
}
{
    # A call broken after its callee reads as one line with the next.
    joined = held != "" ? held " " $0 : $0
    at = held != "" ? heldLine : FNR
    held = ""
    if ($0 ~ ("(" callee "|builtin::(" second ")),[ \t]*$")) { held = $0; heldLine = FNR }
    code = joined
    sub(/\/\/.*/, "", code)
    if (code ~ /static_cast<bool>\([ \t]*(m_)?[A-Za-z_]*[Cc]ode\.(Self|Other|On|Global)\(/)
        fault(at, "static_cast<bool> of a variable reference: test the variable as a condition")
    if (code ~ /On\(kTargetGlobal/ && substr(FILENAME, length(folder) + 2) !~ /^facade\//)
        fault(at, "On(kTargetGlobal, ...): write code.Global(...)")
    if (code ~ content_first || code ~ content_second)
        fault(at, "a bare sprite or sound index: name it through game_content.h (spr::, snd::)")
    if (substr(FILENAME, length(folder) + 2) !~ /^facade\//) plain_forms(code, at)
    # A state number whose value stands on the next line reads as one line with it.
    act = heldAct != "" ? heldAct " " $0 : $0
    actAt = heldAct != "" ? heldActLine : FNR
    heldAct = ""
    sub(/\/\/.*/, "", act)
    if (act ~ /var::(current_act|previous_act)\)[ \t]*=[ \t]*$/) {
        heldAct = act
        heldActLine = actAt
    } else if (!(FILENAME in realActs)) {
        state_number(act, actAt)
    }
    if (match($0, /GameCode [A-Za-z_]+\("wzl_(Script|Object)_[A-Za-z0-9_]*"/) && $0 !~ /"wzl_[A-Za-z]+_"[ \t]*#/) {
        frame = substr($0, RSTART, RLENGTH)
        sub(/^[^"]*"/, "", frame)
        sub(/"$/, "", frame)
        name = frame
        sub(/^wzl_[A-Za-z]+_/, "", name)
        kind = frame ~ /^wzl_Script_/ ? "Script" : "Object"
        if (name != fn)
            fault(FNR, "the frame \"" frame "\" is not named after its function " fn)
        else if (!(fn in prefix))
            fault(FNR, "the frame \"" frame "\" belongs to " fn ", which game/game_functions.def lacks")
        else if (prefix[fn] != kind)
            fault(FNR, "the frame \"" frame "\" is wzl_" prefix[fn] "_" fn " for its entry")
    }
}
' "${files[@]}")

if [ -n "$faults" ]; then
  echo "$faults" >&2
  exit 1
fi
echo "All ${#files[@]} game code files name their content, variables, frames and state numbers as the scripts do."
