// Kernel side of the old platform on a POSIX host.
#include "platform/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

// Empty until dosSetRoot or the first dosRoot call sets it; afterwards without a trailing slash,
// except for "/" itself.
std::string g_root;
// Always a capital letter, so it can be compared directly with the drive that parseDos returns.
char g_drive = 'C';
// There is one directory for the current drive and none for the others; switching drives empties
// it. The components keep the spelling of the DOS path and are matched with host names at each
// use.
std::vector<std::string> g_cwd;  // components below the drive's root

// The cast is needed because toupper is undefined for negative char values, which ANSI umlauts can
// be.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Compares byte by byte. In the C locale just the ASCII letters fold, so other letters have to
// match exactly.
bool ieq(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Also removes \r and \n, so the same parsers work on the raw lines that WriteProfileString
// handles.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool isDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool existsHost(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// The characters of CP1252's bytes 0x80 to 0x9F (the five it leaves
// undefined stand for themselves).
const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// ANSI bytes of a name to UTF-8 for the host file system.
std::string ansiToUtf8(const std::string& s) {
  const char16_t* high = kHigh;
  std::string out;
  for (unsigned char c : s) {
    // Byte 0xE4 keeps its value and becomes C3 A4; byte 0x80 is looked up as 0x20AC and becomes E2
    // 82 AC. Three bytes suffice, since the table holds nothing above 0xFFFF.
    unsigned cp = c < 0x80 ? c : (c < 0xA0 ? high[c - 0x80] : c);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// One component below dir: the exact name when present, else a name that
// matches without regard to case, else the name as given.
std::string resolveComponent(const std::string& dir, const std::string& name) {
  std::string host = ansiToUtf8(name);
  // The exact name goes first, so that two files differing in case alone can both be reached.
  if (existsHost(dir + "/" + host)) return host;
  if (DIR* d = ::opendir(dir.c_str())) {
    std::string found;
    while (dirent* e = ::readdir(d)) {
      // With several matches the first one that readdir delivers wins, and that order is up to the
      // file system.
      if (ieq(e->d_name, host)) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(d);
    if (!found.empty()) return found;
  }
  // A name that does not exist yet is returned as well; creating a file depends on it.
  return host;
}

struct DosPath {
  char drive = 0;
  std::vector<std::string> parts;
};

// Splits a DOS path into drive and normalised components; false when malformed.
bool parseDos(const std::string& p, DosPath& out) {
  std::string rest = p;
  out.drive = g_drive;
  bool absolute = false;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    out.drive = upper(rest[0]);
    rest = rest.substr(2);
    // "D:X.DAT" with C current therefore means X.DAT in the root of D, while "C:X.DAT" stays
    // relative to the current directory.
    if (out.drive != g_drive) absolute = true;  // only the current drive keeps a directory
  }
  if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) absolute = true;
  if (!absolute) out.parts = g_cwd;
  std::string cur;
  // Takes up one finished component. Empty ones from doubled separators and "." are dropped, and
  // ".." at the root has no effect. With the current directory DATEN, "..\X.DAT" gives the single
  // component X.DAT.
  auto flush = [&]() {
    if (cur.empty() || cur == ".") {
    } else if (cur == "..") {
      if (!out.parts.empty()) out.parts.pop_back();
    } else {
      out.parts.push_back(cur);
    }
    cur.clear();
  };
  // Both kinds of slash separate, and an embedded zero byte ends the path.
  for (char c : rest) {
    if (c == '\\' || c == '/')
      flush();
    else if (c == '\0')
      break;
    else
      cur += c;
  }
  // The last component has no separator behind it and would be lost without this call.
  flush();
  return true;
}

std::string hostOf(const DosPath& dp) {
  // A drive without a folder gives an empty result, which the callers treat as failure.
  std::string base = dosDriveFolder(dp.drive);
  if (base.empty()) return "";
  std::string host = base;
  for (const auto& part : dp.parts) {
    // Each component is looked up in the host folder found so far, so the walk has to go from left
    // to right.
    std::string comp = resolveComponent(host, part);
    if (host.empty() || host.back() != '/') host += '/';
    host += comp;
  }
  return host;
}

// ---- win.ini ----
std::vector<std::string> readLines(const std::string& path) {
  // For reading only: the line ends are stripped, and a missing file gives no lines. Rewriting
  // needs readRawLines, which keeps them.
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// "[ drives ]" yields "drives"; name is untouched when the line is no header.
bool sectionHeader(const std::string& line, std::string& name) {
  std::string t = trim(line);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
    name = trim(t.substr(1, t.size() - 2));
    return true;
  }
  return false;
}

// Splits at the first equals sign, so "a=b=c" has the key "a" and the value "b=c". Lines starting
// with a semicolon are comments.
bool keyLine(const std::string& line, std::string& key, std::string& value) {
  std::string t = trim(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return true;
}

// A temporary file that replaces name is ".qvtmp-<name>-XXXXXX" beside it:
// a name of this code's own, so that no file of the user's is taken for one.
const char kTempPrefix[] = ".qvtmp-";

std::string tempName(const std::string& name) { return kTempPrefix + name + "-XXXXXX"; }

bool isOwnTemp(const std::string& entry, const std::string& name) {
  const std::string start = kTempPrefix + name + "-";
  // mkostemp replaces exactly six characters. For win.ini the start has 15 characters, so an entry
  // must have 21; a longer name with the same beginning fails here.
  if (entry.size() != start.size() + 6 || entry.compare(0, start.size(), start) != 0) return false;
  for (size_t i = start.size(); i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

// Removes the temporary files of name in dir that a killed program left.
// Only regular files are opened (a FIFO would block the open); with
// unlocked, only those that no writer holds locked.
void removeLeftTemps(const std::string& dir, const std::string& name, bool unlockedOnly = false) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  // The names are collected first and removed after the folder is closed, because it is
  // unspecified whether readdir sees changes made during the walk.
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (isOwnTemp(n, name)) stale.push_back(n);
  }
  ::closedir(d);
  for (const auto& n : stale) {
    std::string file = dir + "/" + n;
    // O_NOFOLLOW refuses a symbolic link, so a link with a matching name is left alone.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // The writers below lock their temporary file, so the attempt fails while one is still at
    // work. The lock of a killed program is gone and its file is removed.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!unlockedOnly || ::flock(fd, LOCK_EX | LOCK_NB) == 0))
      ::unlink(file.c_str());
    ::close(fd);
  }
}

// Writes content to a new file with a unique name beside path (created
// exclusively, so never through a symbolic link), syncs it and renames it
// over path: readers see the old file or the new one, never a part. A
// symbolic link at path is written through: its target is replaced. The
// file keeps its mode.
bool writeFileAtomic(const std::string& linkPath, const std::string& content) {
  std::string path = linkPath;
  struct stat ls;
  if (::lstat(linkPath.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
    // Fails for a link whose target does not exist; nothing is written then. realpath allocates
    // the result, hence the free.
    char* real = ::realpath(linkPath.c_str(), nullptr);
    if (!real) return false;
    path = real;
    std::free(real);
  }
  size_t cut = path.find_last_of('/');
  // The temporary file must lie in the folder of the target, since rename replaces a file in one
  // step just within one file system. "/a/b" gives "/a", "/win.ini" gives "/" and a bare name
  // gives ".".
  std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  removeLeftTemps(folder, name, true);
  std::string tmp = (folder == "/" ? "" : folder) + "/" + tempName(name);
  // Overwrites the six X in tmp with the name chosen. The file is created with mode 0600, so the
  // mode has to be set below.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::flock(fd, LOCK_EX | LOCK_NB);
  struct stat old;
  if (::stat(path.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    // The mask can be read only by setting it, so it is put back at once. With 022 a new file gets
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  const char* p = content.data();
  size_t left = content.size();
  // write may take less than it is given, so the rest is offered again. On failure the temporary
  // file goes and the old file stays as it was.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The content has to reach the disk before the rename; otherwise a crash could leave the new
  // name on an incomplete file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. A failure here is not reported, because
  // the file has already been replaced.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Every writer of win.ini holds this lock (an exclusive lock on the
// installation folder) from reading the file to replacing it; a killed
// program's lock goes with it.
class WinIniLock {
 public:
  // Waits until the lock is free. On failure fd_ is -1, so the user has to ask held() before
  // relying on the lock.
  explicit WinIniLock(const std::string& dir) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      // A signal merely interrupts the waiting, so the call is repeated; other errors give up.
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~WinIniLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice and drop the lock too early.
  WinIniLock(const WinIniLock&) = delete;
  WinIniLock& operator=(const WinIniLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file's lines with their own line ends; false when it exists and
// cannot be read.
bool readRawLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file counts as an empty one. Other errors must be told apart, or WriteProfileString
  // would replace an unreadable file by one with a single entry.
  if (fd < 0) return errno == ENOENT;
  std::string content;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  size_t at = 0;
  // "a\r\nb" gives "a\r\n" and "b". No line is ever empty, which WriteProfileString relies on when
  // it looks at the last character of the last line.
  while (at < content.size()) {
    size_t nl = content.find('\n', at);
    size_t e = nl == std::string::npos ? content.size() : nl + 1;
    lines.push_back(content.substr(at, e - at));
    at = e;
  }
  return true;
}

// Cuts to size - 1 characters and always ends the string: "abcdef" with size 4 gives "abc" and
// returns 3. Without a buffer nothing is written and 0 is returned.
int copyOut(const std::string& value, LPSTR out, int size) {
  if (!out || size <= 0) return 0;
  int n = std::min(static_cast<int>(value.size()), size - 1);
  std::memcpy(out, value.data(), static_cast<size_t>(n));
  out[n] = '\0';
  return n;
}

// ---- global memory ----
struct Block {
  void* mem = nullptr;
  // The size asked for; for 0 bytes mem still points to one allocated byte.
  DWORD size = 0;
};
// Owns the memory of the blocks; g_memMutex has to be held for any access.
std::map<HGLOBAL, Block> g_blocks;
std::mutex g_memMutex;

// ---- code pages ----
unsigned char g_oemToAnsi[256];
unsigned char g_ansiToOem[256];
// The tables are filled at the first conversion and are read-only from then on.
std::once_flag g_cpOnce;

unsigned char convertByte(iconv_t cd, unsigned char b) {
  char in[1] = {static_cast<char>(b)};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t il = 1, ol = sizeof out;
  // Resets the converter, so that a failed byte does not affect the next one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A character missing in the target code page, or one that does not give exactly one byte,
  // becomes an underscore. This keeps the length of a converted string.
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || op - out != 1) return '_';
  return static_cast<unsigned char>(out[0]);
}

void initCodePages() {
  // Starts from the identity: ASCII needs no conversion, and if iconv does not offer a code page,
  // the upper half also stays as it is.
  for (int i = 0; i < 256; ++i) g_oemToAnsi[i] = g_ansiToOem[i] = static_cast<unsigned char>(i);
  iconv_t o2a = iconv_open("CP1252", "CP850");
  iconv_t a2o = iconv_open("CP850", "CP1252");
  for (int i = 128; i < 256; ++i) {
    if (o2a != reinterpret_cast<iconv_t>(-1)) g_oemToAnsi[i] = convertByte(o2a, static_cast<unsigned char>(i));
    if (a2o != reinterpret_cast<iconv_t>(-1)) g_ansiToOem[i] = convertByte(a2o, static_cast<unsigned char>(i));
  }
  if (o2a != reinterpret_cast<iconv_t>(-1)) iconv_close(o2a);
  if (a2o != reinterpret_cast<iconv_t>(-1)) iconv_close(a2o);
}

}  // namespace

// The reverse of ansiToUtf8. ansi is changed only on success, so a host name without an ANSI form
// leaves the caller's string alone.
bool dosHostNameToAnsi(const std::string& host, std::string& ansi) {
  std::string out;
  for (std::size_t i = 0; i < host.size();) {
    unsigned char c = static_cast<unsigned char>(host[i]);
    unsigned cp = 0;
    // The lead byte gives the length. Four-byte sequences and stray continuation bytes get 0 and
    // are refused, because CP1252 has no characters above 0xFFFF.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0 || i + n > host.size()) return false;
    // C3 A4 is read as 3, shifted by 6 bits and joined with 0x24, which gives 0xE4.
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : (c & 0x0F);
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(host[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800)) return false;  // overlong
    i += n;
    if (cp == 0) return false;
    // Code points from 0x80 to 0x9F do not pass here. They go through the table, where just the
    // five undefined ones stand for themselves.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    int b = -1;
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) b = 0x80 + k;
    if (b < 0) return false;
    out += static_cast<char>(b);
  }
  ansi = out;
  return true;
}

// ---- installation folder and current directory ----

void dosSetRoot(const std::string& hostDir) {
  // Also returns to the root of C, since a current directory of the former installation would make
  // no sense in the new one.
  g_root = hostDir;
  while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
  g_drive = 'C';
  g_cwd.clear();
}

std::string dosRoot() {
  // Found at the first use: QV_HOME if it is set and not empty, else the directory the process is
  // in, else ".".
  if (g_root.empty()) {
    const char* home = std::getenv("QV_HOME");
    if (home && *home) {
      dosSetRoot(home);
    } else {
      char buf[PATH_MAX];
      dosSetRoot(::getcwd(buf, sizeof buf) ? buf : ".");
    }
  }
  return g_root;
}

std::string dosGetCwd() {
  // Called before the state is read, because the first call goes through dosSetRoot and resets
  // drive and directory. The functions below do the same.
  dosRoot();
  std::string s(1, g_drive);
  s += ":\\";
  // The root reads "C:\" and a folder "C:\DATEN", without a closing backslash.
  for (size_t i = 0; i < g_cwd.size(); ++i) {
    if (i) s += '\\';
    s += g_cwd[i];
  }
  return s;
}

bool dosSetCwd(const std::string& dosPath) {
  dosRoot();
  DosPath dp;
  if (!parseDos(dosPath, dp)) return false;
  std::string host = hostOf(dp);
  // The state changes only after the folder has been found, so a failed call keeps the old
  // directory. Unlike the DOS command, success also switches the drive.
  if (host.empty() || !isDir(host)) return false;
  g_drive = dp.drive;
  g_cwd = dp.parts;
  return true;
}

int dosGetDrive() {
  dosRoot();
  // Counts from A = 1, so C is 3.
  return g_drive - 'A' + 1;
}

bool dosSetDrive(int drive) {
  dosRoot();
  if (drive < 1 || drive > 26) return false;
  char letter = static_cast<char>('A' + drive - 1);
  if (dosDriveFolder(letter).empty()) return false;
  // Choosing the current drive again keeps its directory; another one starts at its root.
  if (letter != g_drive) {
    g_drive = letter;
    g_cwd.clear();
  }
  return true;
}

std::string dosDriveFolder(char letter) {
  std::string root = dosRoot();
  letter = upper(letter);
  char key[2] = {letter, 0};
  char buf[1024];
  // Read from win.ini at each call, so a changed entry takes effect at once. GetProfileString must
  // not go through dosHostPath for its file, or the two would call each other without end.
  GetProfileString("drives", key, "", buf, sizeof buf);
  std::string v = trim(buf);
  if (!v.empty()) {
    // A relative entry lies below the installation folder: "daten/" becomes the root followed by
    // "/daten".
    if (v[0] != '/') v = root + "/" + v;
    while (v.size() > 1 && v.back() == '/') v.pop_back();
    return v;
  }
  // Without an entry C is the installation folder itself; other letters then have no folder and
  // count as missing drives.
  if (letter == 'C') return root;
  return "";
}

// An empty result means failure. A path that does not exist is still translated, as creating files
// requires.
std::string dosHostPath(const std::string& dosPath) {
  dosRoot();
  if (dosPath.empty()) return "";
  DosPath dp;
  if (!parseDos(dosPath, dp)) return "";
  return hostOf(dp);
}

UINT GetWindowsDirectory(LPSTR buf, UINT size) {
  // A fixed name; win.ini itself is read from the installation folder, not from below this path.
  return static_cast<UINT>(copyOut("C:\\WINDOWS", buf, static_cast<int>(size)));
}

// ---- files ----

HFILE _lopen(LPCSTR path, int mode) {
  if (!path) return HFILE_ERROR;
  std::string host = dosHostPath(path);
  if (host.empty()) return HFILE_ERROR;
  int flags = O_RDONLY;
  // The two lowest bits hold the access mode; sharing bits above them have no effect.
  switch (mode & 3) {
    case OF_WRITE: flags = O_WRONLY; break;
    case OF_READWRITE: flags = O_RDWR; break;
    default: break;
  }
  int fd = ::open(host.c_str(), flags | O_CLOEXEC);
  // POSIX opens a directory for reading without complaint, so it has to be refused explicitly.
  if (fd >= 0 && isDir(host)) {
    ::close(fd);
    return HFILE_ERROR;
  }
  return fd < 0 ? HFILE_ERROR : fd;
}

HFILE _lcreat(LPCSTR path, int attribute) {
  if (!path) return HFILE_ERROR;
  std::string host = dosHostPath(path);
  if (host.empty()) return HFILE_ERROR;
  // An existing file is emptied. The attribute is not used.
  int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd < 0 ? HFILE_ERROR : fd;
}

UINT _lread(HFILE f, void* buf, UINT count) {
  if (f < 0) return static_cast<UINT>(HFILE_ERROR);
  char* p = static_cast<char*>(buf);
  UINT done = 0;
  // read may deliver less than asked, so the loop goes on until count is reached or the file ends.
  // A result below count therefore means the end of the file.
  while (done < count) {
    ssize_t n = ::read(f, p + done, count - done);
    if (n < 0) return static_cast<UINT>(HFILE_ERROR);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT _lwrite(HFILE f, const void* buf, UINT count) {
  if (f < 0) return static_cast<UINT>(HFILE_ERROR);
  if (count == 0) {
    // Writing nothing cuts the file at the current position.
    off_t pos = ::lseek(f, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f, pos) != 0) return static_cast<UINT>(HFILE_ERROR);
    return 0;
  }
  const char* p = static_cast<const char*>(buf);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::write(f, p + done, count - done);
    // If some bytes were written before the error, their number is returned: 60 of 100 on a full
    // disk. Callers have to compare the result with count.
    if (n <= 0) return done == 0 ? static_cast<UINT>(HFILE_ERROR) : done;
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE f, LONG offset, int origin) {
  if (f < 0) return HFILE_ERROR;
  // Any origin other than 1 or 2 counts from the start of the file.
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  off_t r = ::lseek(f, offset, whence);
  return r < 0 ? HFILE_ERROR : static_cast<LONG>(r);
}

HFILE _lclose(HFILE f) {
  if (f < 0) return HFILE_ERROR;
  return ::close(f) == 0 ? 0 : HFILE_ERROR;
}

HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style) {
  // of may be null. Otherwise it is zeroed first, which also ends szPathName when strncpy cuts a
  // long path.
  if (of) {
    std::memset(of, 0, sizeof *of);
    of->cBytes = sizeof *of;
    if (path) std::strncpy(of->szPathName, path, sizeof of->szPathName - 1);
  }
  if (!path) return HFILE_ERROR;
  std::string host = dosHostPath(path);
  // Puts the DOS error code into the structure: 3 for a path that has no host folder, 2 for the
  // rest.
  auto fail = [&](WORD code) {
    if (of) of->nErrCode = code;
    return HFILE_ERROR;
  };
  if (host.empty()) return fail(3);
  // Parsing, deleting and testing return 0 or 1 as a mere sign of success. These are not open
  // files and must not be passed to _lclose.
  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) return ::unlink(host.c_str()) == 0 ? 1 : fail(2);
  if (style & OF_EXIST) {
    if (!existsHost(host) || isDir(host)) return fail(2);
    return 1;
  }
  HFILE f = (style & OF_CREATE) ? _lcreat(path, 0) : _lopen(path, static_cast<int>(style & 3));
  if (f == HFILE_ERROR) return fail(2);
  return f;
}

bool dosExists(const std::string& dosPath) {
  std::string host = dosHostPath(dosPath);
  // True for folders too, unlike OF_EXIST in OpenFile.
  return !host.empty() && existsHost(host);
}

long long dosFileLength(const std::string& dosPath) {
  std::string host = dosHostPath(dosPath);
  struct stat st;
  // -1 tells a missing file or a folder from an empty file, which gives 0.
  if (host.empty() || ::stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool dosDelete(const std::string& dosPath) {
  std::string host = dosHostPath(dosPath);
  return !host.empty() && ::unlink(host.c_str()) == 0;
}

// Returns once the system has handed the file's data to the disk.
BOOL dosCommit(HFILE f) { return f >= 0 && ::fsync(f) == 0 ? TRUE : FALSE; }

bool dosRename(const std::string& from, const std::string& to) {
  std::string a = dosHostPath(from), b = dosHostPath(to);
  // rename replaces an existing target, so a file from dosCreateTemp can take the place of the
  // original in one step.
  if (a.empty() || b.empty() || ::rename(a.c_str(), b.c_str()) != 0) return false;
  std::string dir = b.substr(0, b.find_last_of('/') == std::string::npos ? 0 : b.find_last_of('/'));
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

bool dosMakeDir(const std::string& dosPath) {
  std::string host = dosHostPath(dosPath);
  if (host.empty()) return false;
  // A folder that is already there counts as success. The folders above it are not created.
  return ::mkdir(host.c_str(), 0755) == 0 || isDir(host);
}

HFILE dosCreateTemp(const std::string& dosTarget, std::string& dosTemp) {
  std::string host = dosHostPath(dosTarget);
  size_t slash = host.find_last_of('/');
  // Refuses a path that names no file, such as the root of a drive.
  if (host.empty() || slash == std::string::npos || slash + 1 == host.size()) return HFILE_ERROR;
  std::string dir = slash == 0 ? "/" : host.substr(0, slash);
  std::string name = host.substr(slash + 1);
  // Removes what earlier runs left for this target, sparing files still locked by a running
  // writer.
  removeLeftTemps(dir, name, true);
  std::string tmp = (slash == 0 ? "" : dir) + "/" + tempName(name);
  // The handle is returned open and locked; the lock marks the file as in use until the caller
  // closes it.
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return HFILE_ERROR;
  ::flock(fd, LOCK_EX | LOCK_NB);
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The same name in DOS form: the target's folder, then the new name.
  size_t cut = dosTarget.find_last_of("\\/:");
  // "C:\DATEN\A.DAT" gives "C:\DATEN\.qvtmp-A.DAT-" plus six characters, so the caller can hand it
  // to dosRename.
  dosTemp = (cut == std::string::npos ? std::string() : dosTarget.substr(0, cut + 1)) + tmp.substr(slash + 1);
  return fd;
}

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* out) {
  if (!out || drive < 1 || drive > 26) return 15;
  std::string folder = dosDriveFolder(static_cast<char>('A' + drive - 1));
  struct statvfs sv;
  if (folder.empty() || ::statvfs(folder.c_str(), &sv) != 0) return 15;
  const unsigned long long cluster = 4096;
  // The block counts are in units of f_frsize; f_bsize steps in where that is 0.
  unsigned long long frsize = sv.f_frsize ? sv.f_frsize : sv.f_bsize;
  // Converted to clusters of 8 sectors of 512 bytes: 1,000,000 free blocks of 1024 bytes give
  // 250,000. The multiplication runs in 64 bits, and the result is capped below rather than
  // wrapped.
  unsigned long long avail = static_cast<unsigned long long>(sv.f_bavail) * frsize / cluster;
  unsigned long long total = static_cast<unsigned long long>(sv.f_blocks) * frsize / cluster;
  out->bytes_per_sector = 512;
  out->sectors_per_cluster = static_cast<unsigned>(cluster / 512);
  out->avail_clusters = static_cast<unsigned>(std::min<unsigned long long>(avail, UINT_MAX));
  out->total_clusters = static_cast<unsigned>(std::min<unsigned long long>(total, UINT_MAX));
  return 0;
}

// ---- global memory ----

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  // The memory is zeroed whatever the flags say. At least one byte is allocated, so a request for
  // 0 bytes also gets a valid handle.
  void* mem = std::calloc(1, bytes ? bytes : 1);
  if (!mem) return 0;
  std::lock_guard<std::mutex> lock(g_memMutex);
  // Handles stay small: reuse freed numbers.
  HGLOBAL h = 1;
  while (g_blocks.count(h)) ++h;
  // Handles must fit 16 bits, and 0 is kept for failure, so 65535 blocks can exist at once.
  if (h > 0xFFFF) {
    std::free(mem);
    return 0;
  }
  g_blocks[h] = Block{mem, bytes};
  return h;
}

void* GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_memMutex);
  auto it = g_blocks.find(h);
  // Blocks do not move and locks are not counted: the pointer stays valid until GlobalFree,
  // whether or not GlobalUnlock is called.
  return it == g_blocks.end() ? nullptr : it->second.mem;
}

BOOL GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_memMutex);
  return g_blocks.count(h) ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_memMutex);
  auto it = g_blocks.find(h);
  // The convention is reversed here: the handle itself means failure, 0 means success.
  if (it == g_blocks.end()) return h;
  std::free(it->second.mem);
  g_blocks.erase(it);
  return 0;
}

DWORD GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_memMutex);
  auto it = g_blocks.find(h);
  // 0 stands both for an unknown handle and for a block requested with 0 bytes.
  return it == g_blocks.end() ? 0 : it->second.size;
}

// ---- win.ini ----

std::string dosWinIniPath() { return dosRoot() + "/win.ini"; }

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size) {
  // Reads the file from the root directly; see dosDriveFolder, which depends on this function.
  std::string root = g_root.empty() ? dosRoot() : g_root;
  auto lines = readLines(root + "/win.ini");
  std::string cur;
  bool in = false;
  std::string keys;  // key == null: all keys of the section, each ended by a zero
  for (const auto& line : lines) {
    std::string name, k, v;
    if (sectionHeader(line, name)) {
      in = section && ieq(name, section);
      continue;
    }
    if (!in || !keyLine(line, k, v)) continue;
    if (!key) {
      keys += k;
      keys += '\0';
    } else if (ieq(k, key)) {
      // The first match wins. An entry with an empty value returns 0 and not the default.
      return copyOut(v, out, size);
    }
  }
  if (!key) {
    if (!out || size <= 1) return 0;
    // Two bytes are kept back for the zeros that end the list. The keys AB and C make 5 characters
    // with their own zeros; a buffer of 5 holds "AB" and the end marks and returns 3.
    int n = std::min(static_cast<int>(keys.size()), size - 2);
    std::memcpy(out, keys.data(), static_cast<size_t>(n));
    out[n] = '\0';
    out[n + 1] = '\0';
    return n;
  }
  return copyOut(def ? def : "", out, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) {
  char buf[64];
  // A missing entry and an empty one both give the default, while text without a leading number
  // gives 0; "12abc" gives 12.
  if (GetProfileString(section, key, "", buf, sizeof buf) == 0) return static_cast<UINT>(def);
  char* end = nullptr;
  long v = std::strtol(buf, &end, 10);
  if (end == buf) return 0;
  return static_cast<UINT>(v);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (!section) return FALSE;
  // One entry is one line: a line break would write further sections or
  // keys into the file.
  for (LPCSTR part : {section, key, value})
    if (part && std::strpbrk(part, "\r\n")) return FALSE;
  std::string path = dosWinIniPath();
  std::string dir = path.substr(0, path.find_last_of('/'));
  // Read, change and replace under the lock, so that two programs writing
  // at once both keep their entries. Lines other than the one written keep
  // their bytes, line ends included.
  WinIniLock lock(dir.empty() ? "/" : dir);
  if (!lock.held()) return FALSE;
  std::vector<std::string> lines;
  // Read after the lock is taken, or an entry written by another program in between would be lost.
  if (!readRawLines(path, lines)) return FALSE;
  // New lines follow the file: one CRLF line is enough to choose CRLF.
  std::string eol = "\n";
  for (const auto& l : lines)
    if (l.size() >= 2 && l.compare(l.size() - 2, 2, "\r\n") == 0) {
      eol = "\r\n";
      break;
    }
  // The section's lines are [start, end); start is its header.
  size_t start = std::string::npos, end = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (!sectionHeader(lines[i], name)) continue;
    if (start != std::string::npos) {
      // The section ends before the next header of any name, or else with the file.
      end = i;
      break;
    }
    if (ieq(name, section)) start = i;
  }
  // Without this a new line would be joined to an unterminated last line.
  if (!lines.empty() && lines.back().back() != '\n') lines.back() += eol;
  bool changed = true;
  if (start == std::string::npos) {
    if (key && value) {
      // A blank line sets the new section off, unless the file already ends with one.
      if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back(eol);
      lines.push_back(std::string("[") + section + "]" + eol);
      lines.push_back(std::string(key) + "=" + value + eol);
    } else {
      // A deletion in a section that does not exist has nothing to do and still counts as success.
      changed = false;
    }
  } else if (!key) {
    // A null key removes the whole section with its header.
    lines.erase(lines.begin() + static_cast<long>(start), lines.begin() + static_cast<long>(end));
  } else {
    bool done = false;
    for (size_t i = start + 1; i < end; ++i) {
      std::string k, v;
      // The key keeps the spelling it has in the file; spaces around the equals sign are dropped.
      if (keyLine(lines[i], k, v) && ieq(k, key)) {
        if (value)
          lines[i] = k + "=" + value + eol;
        else
          lines.erase(lines.begin() + static_cast<long>(i));
        done = true;
        break;
      }
    }
    if (!done && value) {
      // The new entry goes before the blank lines that close the section. With the header at 4,
      // keys at 5 and 6, blanks at 7 and 8 and end 9, it is inserted at 7.
      size_t pos = end;
      while (pos > start + 1 && trim(lines[pos - 1]).empty()) --pos;
      lines.insert(lines.begin() + static_cast<long>(pos), std::string(key) + "=" + value + eol);
    } else if (!done) {
      changed = false;
    }
  }
  // Leaves the file untouched when there is nothing to write.
  if (!changed) return TRUE;
  std::string content;
  for (const auto& l : lines) content += l;
  return writeFileAtomic(path, content) ? TRUE : FALSE;
}

// ---- code pages ----

void OemToAnsi(LPCSTR src, LPSTR dst) {
  if (!src || !dst) return;
  // The tables must be filled before the first lookup; call_once also holds back other threads
  // until they are.
  std::call_once(g_cpOnce, initCodePages);
  size_t i = 0;
  // One byte becomes one byte, so dst needs the length of src and may be the same buffer.
  for (; src[i]; ++i) dst[i] = static_cast<char>(g_oemToAnsi[static_cast<unsigned char>(src[i])]);
  dst[i] = '\0';
}

void AnsiToOem(LPCSTR src, LPSTR dst) {
  if (!src || !dst) return;
  // Shares the flag with OemToAnsi, since one call fills both tables.
  std::call_once(g_cpOnce, initCodePages);
  size_t i = 0;
  for (; src[i]; ++i) dst[i] = static_cast<char>(g_ansiToOem[static_cast<unsigned char>(src[i])]);
  dst[i] = '\0';
}
