# The command line: --help (or -h) and --version answer on stdout and end
# with exit code 0; anything else is refused on stderr, naming the word and
# what is accepted, with exit code 2. None of them starts the game: they run
# with no display, where a start would end in exit code 1.
. "$(dirname "$0")/lib.sh"
e2e_init command_line "$1"

# The version the build was given: the project's, in the top CMakeLists.txt.
VERSION=$(sed -n 's/^project(kanarie VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$VERSION" ] || fail "no project version in CMakeLists.txt"

# run_case NAME CODE STREAM TEXT ARGS...: exit code CODE; STREAM (out or
# err) holds TEXT (a grep -F pattern) and the other stream is empty.
run_case() {
    _name=$1 _code=$2 _stream=$3 _text=$4
    shift 4
    rc=0
    timeout -k 2 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        "$BIN/kanarie" "$@" </dev/null >"$WORK/$_name.out" 2>"$WORK/$_name.err" || rc=$?
    if [ "$_stream" = out ]; then _other=err; else _other=out; fi
    if [ "$rc" -ne "$_code" ]; then
        check_failed "$_name: exit code $rc, expected $_code; stderr: $(head -c 1000 "$WORK/$_name.err")"
    elif ! grep -qF -- "$_text" "$WORK/$_name.$_stream"; then
        check_failed "$_name: std$_stream lacks '$_text': $(head -c 1000 "$WORK/$_name.$_stream")"
    elif [ -s "$WORK/$_name.$_other" ]; then
        check_failed "$_name: wrote on std$_other: $(head -c 1000 "$WORK/$_name.$_other")"
    else
        note "$_name: exit code $rc, $(head -n 1 "$WORK/$_name.$_stream")"
    fi
}

run_case help 0 out "Usage: kanarie [--help | --version]" --help
run_case help-short 0 out "Usage: kanarie [--help | --version]" -h
run_case version 0 out "kanarie $VERSION" --version
run_case unknown-option 2 err "kanarie: unknown option '--fullscreen': it takes no arguments but --help or --version" \
    --fullscreen
run_case stray-word 2 err "kanarie: unexpected argument 'start': it takes no arguments but --help or --version" start
run_case help-and-more 2 err "kanarie: unexpected argument 'now'" --help now
run_case two-versions 2 err "kanarie: unexpected argument '--version'" --version --version

# The help says where the data and the save file are: beside the program.
grep -qF "$BIN/" "$WORK/help.out" || check_failed "--help does not name the data folder $BIN/: $(cat "$WORK/help.out")"
grep -qF "SAVEDATA.DAT" "$WORK/help.out" || check_failed "--help does not name the save file"
# --version says that alone.
[ "$(cat "$WORK/version.out")" = "kanarie $VERSION" ] ||
    check_failed "--version says '$(cat "$WORK/version.out")', expected 'kanarie $VERSION'"
e2e_finish
