// The straightforward program: stdio for every read and write, and the
// bubble sort loop as it is usually written, with a branch per pair.
// Built at -O2 as the yardstick for bolha's end-to-end time; it is not
// part of bolha and checks nothing.
#include <cstdio>

#define TAMANHO_MAXIMO 10000

void le_array(int *array, int tamanho);
void imprime_array(int *array, int tamanho);
void ordena_array(int *array, int tamanho);

int main() {
  int array[TAMANHO_MAXIMO];
  int tamanho = 0;
  puts("Este programa le um array e ordena seus elementos na ordem "
       "crescente, aplicando o metodo Bubble Sort (ordenacao de bolhas)\n");
  printf("\nDigite o tamanho do array a ser lido (maximo %d): ",
         TAMANHO_MAXIMO);
  if (scanf("%d", &tamanho) != 1 || tamanho > TAMANHO_MAXIMO)
    return 1;
  le_array(array, tamanho);
  imprime_array(array, tamanho);
  ordena_array(array, tamanho);
  imprime_array(array, tamanho);
  puts("\n");
  return 0;
}

void le_array(int *array, int tamanho) {
  for (int i = 0; i < tamanho; i++) {
    printf("\nElemento %d: ", i);
    if (scanf("%d", &array[i]) != 1)
      array[i] = 0;
  }
}

void imprime_array(int *array, int tamanho) {
  printf("\n\nElementos do array: ");
  for (int i = 0; i < tamanho; i++)
    printf("%d ", array[i]);
}

void ordena_array(int *array, int tamanho) {
  for (int p = 1; p < tamanho; p++)
    for (int j = 0; j < tamanho - 1; j++)
      if (array[j] > array[j + 1]) {
        int t = array[j];
        array[j] = array[j + 1];
        array[j + 1] = t;
      }
}
