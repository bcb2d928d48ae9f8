# Shell functions for the project's scripts (scripts/, bench/, fuzz/run). Sourced, never run.

# The project's version, as CMakeLists.txt gives it.
project_version() {
  sed -n 's/^project(quartermaster VERSION \([^ )]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# What every script does with its command line, as the program does with its own. Given the
# script's name, its usage, the options it reads itself, "--" and its arguments: --help (or -h)
# prints the usage on stdout and --version the project's version, either ending the script with
# status 0; a word that starts with '-' and is none of its own options ends it with status 2,
# rather than being taken for a folder or a number. The words are looked at in order.
script_options() {  # NAME USAGE [OPTION...] -- ARGUMENT...
  local name=$1 usage=$2 word own
  shift 2
  local -a options=()
  while [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  shift
  for word; do
    case $word in
      --help | -h) printf '%s\n' "$usage"; exit 0 ;;
      --version) printf '%s %s\n' "$name" "$(project_version)"; exit 0 ;;
      -?*)
        for own in "${options[@]}"; do [ "$word" = "$own" ] && continue 2; done
        printf "%s: unknown option '%s'\n%s\n" "$name" "$word" "$usage" >&2
        exit 2
        ;;
    esac
  done
}
