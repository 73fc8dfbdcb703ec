# Sourced by the scripts beside it.

# wine_session NAME makes a temporary folder $work, removed with everything in it when the
# script ends, and sets Wine up with its prefix there (below).
wine_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap 'wine_finish; rm -rf "$work"' EXIT
  wine_setup "$work"
}

# wine_setup FOLDER finds Wine (Debian: wine, or wine64 alone),
# sets WINEDEBUG=-all and, unless WINEPREFIX is set already, a fresh prefix under FOLDER, and
# starts the prefix once so that its set-up talk stays out of every later run's console.
# wine_finish stops the wine server of a prefix made here; the caller removes FOLDER.
wine_setup() {
  wine=${WINE:-$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)}
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  export WINEDEBUG=-all
  own_prefix=0
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$1/prefix"
    own_prefix=1
  fi
  timeout 180 "$wine" wineboot --init >/dev/null 2>&1 || true
}

wine_finish() {
  if [ "${own_prefix:-0}" = 1 ]; then "$wineserver" -k >/dev/null 2>&1 || true; fi
}

# The console with CR LF line ends made LF and the elapsed minutes and seconds written as MM:SS,
# as the Linux end-to-end test compares it.
console_as_compared() {
  tr -d '\r' | sed '0,/Elapsed time: [0-9][0-9]:[0-9][0-9]/s//Elapsed time: MM:SS/'
}
