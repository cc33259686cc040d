// DOS-form paths and drives, files, free disk space, global memory,
// win.ini profile strings and code pages: the kernel side of the old
// platform.
//
// Inside the system every path is in DOS form ("dat\\dekln.btr",
// "E:\\x.btr"). dosHostPath() is the one place that maps such a path to
// the host: "\\" becomes "/", a relative path is taken from the emulated
// current directory, and a drive letter goes to the host folder that the
// [drives] section of win.ini names ("E=/mnt/ramdisk"). Drive C: is the
// installation folder unless [drives] says otherwise. Components are
// matched without regard to case, as DOS does, when the exact name is
// missing.
#pragma once
#include "platform/win/wintypes.h"

#include <cstdint>
#include <string>

// ---- installation folder and emulated current directory ----
// The installation folder holds win.ini. It is $QV_HOME when set, else the
// process's working directory at the first call. Tests set it directly.
void dosSetRoot(const std::string& hostDir);
std::string dosRoot();
// Current drive and directory in DOS form, e.g. "C:\\" or "C:\\DAT".
std::string dosGetCwd();
// Makes a DOS path the current drive and directory; false when it does not exist.
bool dosSetCwd(const std::string& dosPath);
// 1 = A:, 3 = C:; 0 when the current drive is unknown.
int dosGetDrive();
bool dosSetDrive(int drive);
// The host path of a DOS path; empty when it cannot be mapped (unknown drive).
std::string dosHostPath(const std::string& dosPath);
// A host name (UTF-8) as the program writes it (CP1252); false when it is
// no UTF-8 or holds a character that CP1252 has not got.
bool dosHostNameToAnsi(const std::string& host, std::string& ansi);
// Host folder of a drive letter ('C', 'E'...), empty when not mapped.
std::string dosDriveFolder(char letter);
// "C:\\WINDOWS" (the [windows] dir of the emulation).
UINT GetWindowsDirectory(LPSTR buf, UINT size);

// ---- files ----
enum : int { OF_READ = 0x0, OF_WRITE = 0x1, OF_READWRITE = 0x2, OF_SHARE_DENY_NONE = 0x40,
             OF_PARSE = 0x100, OF_DELETE = 0x200, OF_CREATE = 0x1000, OF_EXIST = 0x4000 };
enum : int { HFILE_ERROR = -1 };
struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[128];
};
HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style);
HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);
UINT _lread(HFILE f, void* buf, UINT count);
UINT _lwrite(HFILE f, const void* buf, UINT count);
LONG _llseek(HFILE f, LONG offset, int origin);
HFILE _lclose(HFILE f);
// Forces what was written to the file onto the disk.
BOOL dosCommit(HFILE f);

bool dosExists(const std::string& dosPath);
// Length in bytes, -1 when missing.
long long dosFileLength(const std::string& dosPath);
bool dosDelete(const std::string& dosPath);
// Renames and forces the folder entry onto the disk.
bool dosRename(const std::string& from, const std::string& to);
bool dosMakeDir(const std::string& dosPath);
// A new temporary file beside dosTarget for a copy that replaces it: a
// unique name of this code's own (".qvtmp-", the target's name, "-" and six
// characters; given in dosTemp), created exclusively so never through a
// symbolic link, and locked until it is closed. Temporary files of
// dosTarget that a killed program left (regular files no longer locked)
// are removed first; no other file is touched. HFILE_ERROR when it cannot
// be created.
HFILE dosCreateTemp(const std::string& dosTarget, std::string& dosTemp);

struct diskfree_t {
  unsigned total_clusters;
  unsigned avail_clusters;
  unsigned sectors_per_cluster;
  unsigned bytes_per_sector;
};
// drive: 1 = A:, 3 = C: ...; 0 on success, nonzero when the drive is unknown.
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* out);

// ---- global memory (movable blocks by handle) ----
enum : UINT { GMEM_FIXED = 0x0, GMEM_MOVEABLE = 0x2, GMEM_ZEROINIT = 0x40,
              GHND = GMEM_MOVEABLE | GMEM_ZEROINIT };
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL h);
BOOL GlobalUnlock(HGLOBAL h);
HGLOBAL GlobalFree(HGLOBAL h);
DWORD GlobalSize(HGLOBAL h);

// ---- win.ini ----
// win.ini is a real file in the installation folder. Section and key names
// compare without regard to case; values keep their bytes.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int def);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
std::string dosWinIniPath();

// ---- code pages ----
// OEM (code page 850) to ANSI (code page 1252); src and dst may be the same.
void OemToAnsi(LPCSTR src, LPSTR dst);
void AnsiToOem(LPCSTR src, LPSTR dst);
