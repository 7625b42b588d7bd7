# cmake -DENTRADA=FILE -DSAIDA=FILE -P crlf.cmake
# Copies a text file with every line ended in CR LF, as Notepad on older
# Windows wants it; lines already so ended stay as they are.
file(READ "${ENTRADA}" texto)
string(REPLACE "\r\n" "\n" texto "${texto}")
string(REPLACE "\n" "\r\n" texto "${texto}")
file(WRITE "${SAIDA}" "${texto}")
