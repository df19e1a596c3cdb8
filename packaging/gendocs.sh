#!/usr/bin/env bash
# Writes the manual page of a Kelvara program from what it prints for --help (and each command's
# --help), and for kelvara-cli and kelvara-sim their bash completion from the table their
# --completion-table prints (the declarations --help is made of), so that neither can drift from
# the program.
#   gendocs.sh PROGRAM H2M_FOLDER OUT_FOLDER HELP2MAN   the manual page and the completion
#   gendocs.sh --completion PROGRAM FILE                the completion only
set -euo pipefail
completion_only=false
if [ "${1-}" = --completion ]; then
  completion_only=true program=$2 completion_file=$3
else
  program=$1 h2m_folder=$2 out=$3 help2man=$4
  completion_file=$out/completion/$(basename "$program")
  mkdir -p "$out/completion"
fi
name=$(basename "$program")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The commands must not touch the builder's home: folders, settings and data go to a scratch folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
# Started by name, so that usage lines name the program and not the build folder.
export PATH="$(cd "$(dirname "$program")" && pwd):$PATH"
run() { "$name" "$@" 2>/dev/null; }

write_completion() {
  local table func script
  table=$(run --completion-table)
  func=_$(echo "$name" | tr -c 'a-z0-9\n' '_')
  script=$(<"$here/completion.bash.in")
  # The table is put in as it is: no "&" of it may stand for the matched text.
  shopt -u patsub_replacement 2>/dev/null || true
  script=${script//@PROGRAM@/$name}
  script=${script//@FUNCTION@/$func}
  script=${script//@TABLE@/$table}
  printf '%s\n' "$script" >"$completion_file"
}

if $completion_only; then
  write_completion
  exit 0
fi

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
write_completion
