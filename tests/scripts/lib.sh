# What every whole-program test opens with. Source it first, with the script's own arguments:
#   source "$(dirname "$0")/lib.sh" "$@"
# It stops on unset variables, sets bin (the quorrel binary) and src (the source folder), both as
# absolute paths, makes a fresh folder $dir that is removed at exit, and gives:
#   fail WHAT                    prints "FAIL: WHAT" and $dir/err if there is one, then exits 1
#   on_exit COMMAND              runs COMMAND at exit as well, before $dir is removed
#   check_json FILE FILTER WHAT [JQ_ARGS...]
#                                fails with WHAT unless the jq FILTER is true of the JSON in FILE
#                                (JQ_ARGS such as --arg name value pass shell values in)
#   json_value FILE FILTER [JQ_ARGS...]
#                                prints what the jq FILTER gives for FILE, strings as plain text
# Dumps and preferences are read with jq (or the runner's own `expect`), never by grepping their
# printed form, so a change of spacing or order cannot break or fool a check.
set -u
[ $# -ge 1 ] || { echo "usage: $(basename "$0") QUORREL_BINARY SOURCE_DIR" >&2; exit 2; }
bin=$(realpath "$1")
src=${2:+$(realpath "$2")}
dir=$(mktemp -d)
exit_commands=
trap 'eval "$exit_commands"; rm -rf "$dir"' EXIT
on_exit() { exit_commands+="$1;"; }
fail() {
  echo "FAIL: $*"
  [ -f "$dir/err" ] && tail -n 40 "$dir/err"
  exit 1
}
check_json() {
  local file=$1 filter=$2 what=$3
  shift 3
  [ -f "$file" ] || fail "$what ($file was not written)"
  jq -e "$@" "$filter" "$file" >/dev/null || fail "$what"
}
json_value() {
  local file=$1 filter=$2
  shift 2
  jq -r "$@" "$filter" "$file"
}
