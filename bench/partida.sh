#!/usr/bin/env bash
# The cost of bolha's start and exit: its run on an empty input (a count
# of 0, so no numbers, two empty listings) against a trivial static-pie
# program, int main() { return 0; }, built with the same compiler and the
# same compile and link flags as bolha in that build tree.  Prints a small
# markdown table: the medians of each and their ratio.
#
#   cmake --workflow --preset release && bench/partida.sh
#   bench/partida.sh BUILD_DIR [PAIRS]        (default build/release, 2000)
#
# How: a small harness starts each program itself with posix_spawn, its
# standard input a pipe that already holds "0\n" and is closed (what
# `printf '0\n' | bolha` gives it, without a shell or printf in the time),
# its output and errors /dev/null, and times spawn to reaped exit.  The
# two programs run in pairs, the order swapped every pair, so that a
# drift of the machine's speed falls on both alike; the ratio is of the
# medians, and the median of the pairs' ratios is given beside it.
set -euo pipefail
build=${1:-build/release}
pares=${2:-${PAIRS:-2000}}
bolha=$build/bolha
ligacao=$build/CMakeFiles/bolha.dir/link.txt
opcoes=$build/CMakeFiles/bolha.dir/flags.make
for f in "$bolha" "$ligacao" "$opcoes"; do
  [ -e "$f" ] || { echo "partida.sh: no $f (build $build first)" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# bolha's own compiler and link flags, up to its objects; its compile
# flags from the same build.
read -r -a link <<<"$(sed 's/ CMakeFiles\/.*//' "$ligacao")"
read -r -a compila <<<"$(sed -n 's/^CXX_FLAGS = //p' "$opcoes")"
printf 'int main() { return 0; }\n' >"$dir/trivial.cpp"
(cd "$build" && "${link[@]}" "${compila[@]:0}" "$dir/trivial.cpp" \
  -o "$dir/trivial")
if ! file "$dir/trivial" | grep -q 'static-pie'; then
  echo "partida.sh: note: the trivial program is not static-pie here" >&2
fi

cat >"$dir/partida.c" <<'EOF'
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static int nulo;

/* One run of prog, in nanoseconds; exits if it does not end with 0. */
static double roda(char *prog) {
  int p[2];
  if (pipe(p) != 0 || write(p[1], "0\n", 2) != 2 || close(p[1]) != 0) {
    perror("pipe");
    exit(1);
  }
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, p[0], 0);
  posix_spawn_file_actions_adddup2(&acoes, nulo, 1);
  posix_spawn_file_actions_adddup2(&acoes, nulo, 2);
  posix_spawn_file_actions_addclose(&acoes, p[0]);
  posix_spawn_file_actions_addclose(&acoes, nulo);
  char *argv[] = {prog, NULL};
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  pid_t pid;
  int e = posix_spawn(&pid, prog, &acoes, NULL, argv, environ);
  if (e != 0) {
    fprintf(stderr, "%s: %s\n", prog, strerror(e));
    exit(1);
  }
  int estado;
  if (waitpid(pid, &estado, 0) != pid) {
    perror("waitpid");
    exit(1);
  }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  posix_spawn_file_actions_destroy(&acoes);
  close(p[0]);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    fprintf(stderr, "%s: status %d\n", prog, estado);
    exit(1);
  }
  return (t1.tv_sec - t0.tv_sec) * 1e9 + (t1.tv_nsec - t0.tv_nsec);
}

static int compara(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static double mediana(double *v, int n) {
  qsort(v, (size_t)n, sizeof *v, compara);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int main(int argc, char **argv) {
  if (argc != 4)
    return 2;
  int n = atoi(argv[3]);
  nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
  double *a = malloc(sizeof *a * (size_t)n), *b = malloc(sizeof *b * (size_t)n);
  double *r = malloc(sizeof *r * (size_t)n);
  if (nulo < 0 || !a || !b || !r || n < 1)
    return 1;
  for (int i = 0; i < 50; ++i) /* page cache and branch predictors warm */
    roda(argv[1]), roda(argv[2]);
  for (int i = 0; i < n; ++i) {
    if (i % 2) {
      a[i] = roda(argv[1]);
      b[i] = roda(argv[2]);
    } else {
      b[i] = roda(argv[2]);
      a[i] = roda(argv[1]);
    }
    r[i] = b[i] / a[i];
  }
  double ma = mediana(a, n), mb = mediana(b, n), mr = mediana(r, n);
  printf("| program | median of %d runs |\n|---|---:|\n", n);
  printf("| trivial static-pie | %.1f us |\n", ma / 1e3);
  printf("| bolha, empty run | %.1f us |\n", mb / 1e3);
  printf("| ratio of the medians | %.3f |\n", mb / ma);
  printf("| median of the pairs' ratios | %.3f |\n", mr);
  return 0;
}
EOF
cc -O2 -o "$dir/partida" "$dir/partida.c"
"$dir/partida" "$dir/trivial" "$bolha" "$pares"
