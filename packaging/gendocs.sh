#!/usr/bin/env bash
# Writes the manual page of a Kelvara program, and for kelvara-cli and kelvara-sim their bash
# completion, from what the program itself prints for --help (and each command's --help), so
# that neither can drift from the program.
#   gendocs.sh PROGRAM H2M_FOLDER OUT_FOLDER HELP2MAN
set -euo pipefail
program=$1 h2m_folder=$2 out=$3 help2man=$4
name=$(basename "$program")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/completion"

# The commands must not touch the builder's home: folders, settings and data go to a scratch folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
# Started by name, so that usage lines name the program and not the build folder.
export PATH="$(cd "$(dirname "$program")" && pwd):$PATH"
run() { "$name" "$@" 2>/dev/null; }

# The commands: the indented first words of the "Commands:" list of --help.
commands=$(run --help | awk '/^Commands:/ {in_list = 1; next} in_list && /^  [a-z]/ {print $1}')

command_help() {
  if [ "$name" = kelvara-cli ]; then
    run --data-dir "$work/data" "$1" --help
  else
    run "$1" --help
  fi
}

include="$work/$name.h2m"
cp "$h2m_folder/$name.h2m" "$include"
if [ -n "$commands" ]; then
  {
    echo
    echo "[COMMANDS]"
    for c in $commands; do
      echo ".SS \"$c\""
      echo ".nf"
      command_help "$c" | sed -e 's/\\/\\e/g' -e 's/^\([.[]\)/\\\&\1/' -e "s/^'/\\\\\&'/"
      echo ".fi"
    done
  } >>"$include"
fi
"$help2man" --no-info --no-discard-stderr --include="$include" --output="$out/$name.1" "$name"

[ "$name" = kelvara ] && exit 0

# Completion: per command its sub-commands (the lower-case words of its usage before the first
# option) and its options; an option that takes a value names it in angle brackets.
# A value is written <name>, an upper-case NAME or a choice such as pl|en.
options_of() {
  { grep -oE -- '^ +(-[a-zA-Z], )?--[a-z][a-z0-9-]*( <[^>]+>| [A-Z][A-Z_.]*\b| [a-z]+(\|[a-z]+)+)?' || true; } \
    | sed -E 's/^ +(-[a-zA-Z], )?//; s/ <([^>]+)>$/=\1/; s/ ([^ ]+)$/=\1/' | sort -u
}
# Every program answers --help and --version, whether or not its help lists them.
global_options=$({ run --help | awk '/^Commands:/ {exit} {print}' | options_of; printf -- '--help\n--version\n'; } \
  | sort -u | tr '\n' ' ')
cases=""
for c in $commands; do
  usage=$(run --help | awk -v c="$c" '$1 == c {print; exit}')
  subs=$(echo "$usage" | sed -E 's/^ *[^ ]+//; s/ [[(-].*$//' | tr ' |' '\n\n' | grep -E '^[a-z]+$' | sort -u | tr '\n' ' ' || true)
  opts=$(command_help "$c" | options_of | tr '\n' ' ')
  cases+="        $c) subs=\"${subs% }\"; opts=\"${opts% }\" ;;"$'\n'
done
func=_$(echo "$name" | tr -c 'a-z0-9\n' '_')
script=$(<"$here/completion.bash.in")
script=${script//@PROGRAM@/$name}
script=${script//@FUNCTION@/$func}
script=${script//@COMMANDS@/$(echo $commands)}
script=${script//@GLOBAL_OPTIONS@/${global_options% }}
script=${script//@CASES@/${cases%$'\n'}}
printf '%s\n' "$script" >"$out/completion/$name"
