/*
 * Maps an errno value to a Hungarian phrase through one switch. The number comes in as a parameter
 * and errno itself is not read, so a caller can save it before another call overwrites it.
 */
#include "text/system_error.h"

#include <cerrno>

namespace tombi {

std::string systemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "nincs ilyen fájl vagy mappa";
    case EACCES:
    case EPERM:
      return "nincs hozzá jogosultság";
    case ENOSPC:
      return "megtelt a lemez";
    case EDQUOT:
      return "elfogyott a lemezkvóta";
    case EROFS:
      return "csak olvasható fájlrendszeren van";
    case EISDIR:
      return "ez egy mappa, nem fájl";
    case ENOTDIR:
      return "az útvonal egyik tagja nem mappa";
    case EMFILE:
      return "a játéknak túl sok fájl van nyitva";
    case ENFILE:
      return "a rendszerben túl sok fájl van nyitva";
    case EIO:
      return "írási vagy olvasási hiba az eszközön";
    case EFBIG:
      return "túl nagy lett a fájl";
    case ENAMETOOLONG:
      return "túl hosszú a fájl neve";
    case ELOOP:
      return "túl sok egymásra mutató hivatkozás";
    case ENOMEM:
      return "elfogyott a memória";
    case EBUSY:
    case ETXTBSY:
      return "a fájlt vagy az eszközt más használja";
    case EEXIST:
      return "már van ilyen nevű fájl";
    case ENXIO:
    case ENODEV:
      return "nincs ilyen eszköz";
    case EPIPE:
      return "a kimenetet fogadó program már nem olvas";
    case EBADF:
      return "a fájl nincs megnyitva";
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so this case covers both there, and a
    // second label for it would not compile.
    case EAGAIN:
      return "a fájl most nem érhető el";
    case EINTR:
      return "egy jelzés megszakította";
    case ESTALE:
      return "a hálózati fájl már nem érhető el";
    // Keeps the number, so that an error without words of its own can still be looked up; 0, which
    // is no error's number, ends here too.
    default:
      return "rendszerhiba (a hiba száma: " + std::to_string(error) + ")";
  }
}

}  // namespace tombi
