// Runs a WASI program under Node, as the tests run the others under wine
// or qemu: its arguments after the module's path, the standard streams as
// they are, and its exit status as this process's own.
//
//   node --no-warnings --single-threaded-gc roda.mjs PROGRAM.wasm [ARG...]
import { readFile } from 'node:fs/promises';
import { argv, env, exit } from 'node:process';
import { WASI } from 'node:wasi';

const [programa, ...argumentos] = argv.slice(2);
if (!programa) {
  console.error('usage: roda.mjs PROGRAM.wasm [ARG...]');
  exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [programa, ...argumentos],
  env,
  returnOnExit: true,
});
const modulo = await WebAssembly.compile(await readFile(programa));
const instancia = await WebAssembly.instantiate(modulo, wasi.getImportObject());
exit(wasi.start(instancia));
