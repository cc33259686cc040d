// Busy markers as advisory locks (flock) on files of the data folder.
#include "common/belegt.h"

#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

belegtMarke::Ergebnis belegtMarke::setzen(const std::string& datOrdner, const std::string& name) {
  freigeben();
  std::string dos = datOrdner;
  if (!dos.empty() && dos.back() != '\\' && dos.back() != ':') dos += '\\';
  const std::string pfad = dosHostPath(dos + name);
  if (pfad.empty()) return Ergebnis::ohneMarke;
  const int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Ergebnis::ohneMarke;
  // flock locks belong to the open file description: a second opening in
  // this program is refused as well as one in another program.
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool belegt = errno == EWOULDBLOCK;
    ::close(fd);
    return belegt ? Ergebnis::belegt : Ergebnis::ohneMarke;
  }
  fd_ = fd;
  return Ergebnis::gesetzt;
}

void belegtMarke::freigeben() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}
