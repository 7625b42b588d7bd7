#!/usr/bin/env bash
# Configures the release program as a distribution's packager would, with
# the compile flags in CXXFLAGS, and reads the compile lines CMake writes
# for bolha's sources (compile_commands.json): a _FORTIFY_SOURCE level in
# the packager's flags is the only one on each line, with no -U to undo
# it; without one, the build adds its own, the highest the compiler and
# C library know (3, or 2 with an older glibc or GCC, or with clang).
# The packager's flags are dpkg-buildflags' where dpkg-dev is installed,
# else what it prints on Debian 12.
#
#   empacotador.sh CMAKE SOURCE_DIR CXX_COMPILER
set -euo pipefail
cmake=$1 fonte=$(cd "$2" && pwd) compilador=$3
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falhas=0

if command -v dpkg-buildflags >/dev/null; then
  debian="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
else
  debian="-g -O2 -ffile-prefix-map=$fonte=. -fstack-protector-strong -Wformat"
  debian+=" -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2"
fi

# The level the build adds, told from the compiler's own macros.
macros=$(echo '#include <cstring>' | "$compilador" -x c++ -E -dM -)
macro() { awk -v m="$1" '$1 == "#define" && $2 == m { print $3 }' <<<"$macros"; }
glibc=$(($(macro __GLIBC__ || true) + 0)) menor=$(($(macro __GLIBC_MINOR__ || true) + 0))
gnuc=$(($(macro __GNUC__) + 0))
nivel=2
if [ $((glibc * 100 + menor)) -ge 234 ] && [ "$gnuc" -ge 12 ] &&
  ! macro __clang__ | grep -q .; then
  nivel=3
fi

# CXXFLAGS, and the _FORTIFY_SOURCE options expected on each line.
casos=(
  "$debian|-D_FORTIFY_SOURCE=2"
  "-g -O2 -Wp,-D_FORTIFY_SOURCE=2|-Wp,-D_FORTIFY_SOURCE=2"
  "-g -O2 -Wp,-O2,-D_FORTIFY_SOURCE=1|-Wp,-O2,-D_FORTIFY_SOURCE=1"
  "-g -O2|-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=$nivel"
  "|-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=$nivel"
)
for caso in "${casos[@]}"; do
  flags=${caso%|*} esperado=${caso#*|}
  rm -rf "$pasta/build"
  CXXFLAGS=$flags "$cmake" -S "$fonte" -B "$pasta/build" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compilador" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$pasta/log" 2>&1 ||
    { cat "$pasta/log" >&2; exit 1; }
  # CMake writes one key a line: the command comes before its file.
  awk -v src="$fonte/src/" '
    /^  "command": / { comando = $0 }
    /^  "file": / && index($0, "\"" src) { print comando }
  ' "$pasta/build/compile_commands.json" >"$pasta/linhas"
  [ -s "$pasta/linhas" ] ||
    { echo "CXXFLAGS='$flags': no compile line of src/" >&2; exit 1; }
  vistas=0
  while IFS= read -r linha; do
    # Objects compiled unoptimised (a check of the kernels' calls) have
    # no checked calls to make, and the build gives them no level.
    [ "$(grep -oE -- ' -O[0-9a-z]*' <<<"$linha" | tail -1)" != " -O0" ] || continue
    vistas=$((vistas + 1))
    visto=$(grep -oE -- '-(Wp,[^ ]*)?[DU] *_FORTIFY_SOURCE(=[0-9]+)?' <<<"$linha" |
      paste -sd' ' || true)
    if [ "$visto" != "$esperado" ]; then
      echo "CXXFLAGS='$flags': '$visto', not '$esperado', in: $linha" >&2
      falhas=1
      break
    fi
  done <"$pasta/linhas"
  [ "$vistas" -gt 0 ] ||
    { echo "CXXFLAGS='$flags': no optimised compile line of src/" >&2; exit 1; }
done
[ "$falhas" -eq 0 ] && echo "empacotador: the packager's _FORTIFY_SOURCE kept, level $nivel without one"
exit "$falhas"
