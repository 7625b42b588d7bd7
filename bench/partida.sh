#!/usr/bin/env bash
# The cost of bolha's start and exit: its run on an empty input (a count
# of 0, so no numbers, two empty listings) against a trivial static-pie
# program, int main() { return 0; }, built with the same compiler and the
# same compile and link flags as bolha in that build tree.  Prints a small
# markdown table: the medians of each and their ratio.
#
#   cmake --workflow --preset release && bench/partida.sh
#   bench/partida.sh BUILD_DIR [ROUNDS [PROGRAM...]]
#       (default build/release, 2000 rounds, BUILD_DIR/bolha: other
#       PROGRAMs, such as an earlier build's copy, are measured in the same
#       rounds against the trivial program built with BUILD_DIR's flags)
#
# How: a small harness starts each program itself with posix_spawn, its
# standard input a pipe that already holds "0\n" and is closed (what
# `printf '0\n' | bolha` gives it, without a shell or printf in the time),
# its output and errors /dev/null, and times spawn to reaped exit.  The
# programs run in rounds, each once a round, the first one of a round
# moving along each time, so that a drift of the machine's speed falls on
# all alike; a ratio is of the medians, and the median of the rounds'
# ratios is given beside it.
set -euo pipefail
build=${1:-build/release}
rodadas=${2:-${ROUNDS:-2000}}
bolha=${3:-$build/bolha}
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
  struct timespec antes, depois;
  clock_gettime(CLOCK_MONOTONIC, &antes);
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
  clock_gettime(CLOCK_MONOTONIC, &depois);
  posix_spawn_file_actions_destroy(&acoes);
  close(p[0]);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    fprintf(stderr, "%s: status %d\n", prog, estado);
    exit(1);
  }
  return (depois.tv_sec - antes.tv_sec) * 1e9 + (depois.tv_nsec - antes.tv_nsec);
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
  /* partida N TRIVIAL PROGRAM NAME [PROGRAM NAME ...] */
  if (argc < 6 || argc % 2 != 0)
    return 2;
  int n = atoi(argv[1]);
  int k = (argc - 2) / 2; /* programs, the trivial one first */
  nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nulo < 0 || n < 1)
    return 1;
  double *t[k], *r[k];
  for (int j = 0; j < k; ++j) {
    t[j] = malloc(sizeof *t[j] * (size_t)n);
    r[j] = malloc(sizeof *r[j] * (size_t)n);
    if (!t[j] || !r[j])
      return 1;
  }
  for (int i = 0; i < 50; ++i) /* page cache and branch predictors warm */
    for (int j = 0; j < k; ++j)
      roda(argv[2 + 2 * j]);
  /* One round runs each once, each round starting one further along, so
     that no program always follows the same one. */
  for (int i = 0; i < n; ++i) {
    for (int m = 0; m < k; ++m) {
      int j = (i + m) % k;
      t[j][i] = roda(argv[2 + 2 * j]);
    }
    for (int j = 0; j < k; ++j)
      r[j][i] = t[j][i] / t[0][i];
  }
  printf("| program | median of %d runs | ratio of the medians | median of "
         "the rounds' ratios |\n|---|---:|---:|---:|\n", n);
  double m0 = mediana(t[0], n);
  for (int j = 0; j < k; ++j) {
    double mj = j ? mediana(t[j], n) : m0;
    printf("| %s | %.1f us | %.3f | %.3f |\n", argv[3 + 2 * j], mj / 1e3,
           mj / m0, mediana(r[j], n));
  }
  return 0;
}
EOF
cc -O2 -o "$dir/partida" "$dir/partida.c"
# All run as fresh copies in one folder: the same program file run from
# elsewhere, written at another time, measured some percent apart here.
cp "$dir/trivial" "$dir/t"
programas=("$dir/t" "trivial static-pie")
i=0
for p in "$bolha" "${@:4}"; do
  cp "$p" "$dir/p$i"
  programas+=("$dir/p$i" "${p}, empty run")
  i=$((i + 1))
done
"$dir/partida" "$rodadas" "${programas[@]}"
