// Directory lists: LB_DIR and CB_DIR, DlgDirList and DlgDirSelect, over the
// DOS paths of platform/dos.
#include "platform/win/win_internal.h"

#include "platform/dos/dos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qvwin {

namespace {

namespace fs = std::filesystem;

// DOS wildcards, without regard to case: '*' any run, '?' one character;
// "*.*" is every name.
bool wildMatch(const std::string& pat, const std::string& name) {
  // "*.*" needs this shortcut: the loop below would look for a real dot and turn down a name such
  // as "README".
  if (pat == "*.*" || pat == "*") return true;
  // star is the place of the last '*' met in the pattern, mark the place in the name up to which
  // that star has swallowed characters.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || upperChar(pat[p]) == upperChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      // A star first stands for nothing; it grows only when what follows it fails to match.
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes one more character and the rest of the pattern is tried
      // again. With "*.txt" on "a.b.txt" the dot after "a" matches, 't' fails on 'b', and the star
      // grows until it holds "a.b".
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && (pat[p] == '*' || (pat[p] == '.' && p + 1 == pat.size()))) ++p;
  // What is left of the pattern when the name ends may be stars and one closing dot, so "README."
  // still matches "README".
  return p == pat.size();
}

// Cuts behind the last backslash or colon and leaves the separator in dir: "C:\DATA\*.TXT" becomes
// "C:\DATA\" and "*.TXT". A bare pattern leaves dir empty, which the callers take as the current
// directory.
void splitSpec(const std::string& muster, std::string& dir, std::string& pattern) {
  size_t cut = muster.find_last_of("\\:");
  if (cut == std::string::npos) {
    dir.clear();
    pattern = muster;
  } else {
    dir = muster.substr(0, cut + 1);
    pattern = muster.substr(cut + 1);
  }
  if (pattern.empty()) pattern = "*.*";
}

std::string hostDir(std::string dir) {
  if (dir.empty()) return dosHostPath(dosGetCwd());
  // The closing backslash goes, except where it is the root itself: "C:\DATA\" becomes "C:\DATA",
  // but "C:\" and "\" stay, since "C:" alone means something else in DOS.
  if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
  return dosHostPath(dir);
}

bool atRoot(const std::string& dir) {
  std::string d = dir.empty() ? dosGetCwd() : dir;
  // Without the drive, the root is what leaves nothing or a lone backslash: "C:\" leaves "\",
  // "C:\DATA\" leaves "\DATA\".
  if (d.size() >= 2 && d[1] == ':') d = d.substr(2);
  return d.empty() || d == "\\";
}

}  // namespace

// The entries of a directory list, in the order they are added.
bool dirEntries(UINT attr, const std::string& muster, std::vector<std::string>& out) {
  // New entries go behind what out already holds: files, then directories, then drives. On failure
  // out stays as it was.
  std::string dir, pattern;
  splitSpec(muster.empty() ? "*.*" : muster, dir, pattern);
  std::string host = hostDir(dir);
  std::error_code ec;
  // With the error code passed in, a path that cannot be examined counts as no directory instead
  // of throwing.
  if (host.empty() || !fs::is_directory(host, ec)) return false;
  std::vector<std::string> files, dirs;
  for (const auto& e : fs::directory_iterator(host, ec)) {
    // Shown as the program writes names; one it cannot write is left out.
    std::string name;
    if (!dosHostNameToAnsi(e.path().filename().string(), name)) continue;
    // A leading dot stands in for the DOS hidden attribute.
    bool hidden = !name.empty() && name[0] == '.';
    if (hidden && !(attr & DDL_HIDDEN)) continue;
    if (e.is_directory(ec)) {
      // Directories are not held against the pattern, so "*.TXT" still lists every subdirectory
      // that passed the tests above.
      if (attr & DDL_DIRECTORY) dirs.push_back("[" + name + "]");
    } else if (!(attr & DDL_EXCLUSIVE) && wildMatch(pattern, name)) {
      files.push_back(name);
    }
  }
  auto byName = [](const std::string& a, const std::string& b) { return collate(a, b) < 0; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  // Put in after the sort so that it leads the directories; a root has no parent to go to.
  if ((attr & DDL_DIRECTORY) && !atRoot(dir)) dirs.insert(dirs.begin(), "[..]");
  out.insert(out.end(), files.begin(), files.end());
  out.insert(out.end(), dirs.begin(), dirs.end());
  // Adding 32 turns the letter into lower case: 'C' gives "[-c-]", the form dirSelect recognises
  // as a drive.
  if (attr & DDL_DRIVES)
    for (char d = 'A'; d <= 'Z'; ++d)
      if (!dosDriveFolder(d).empty()) out.push_back(std::string("[-") + static_cast<char>(d + 32) + "-]");
  return true;
}

}  // namespace qvwin

using namespace qvwin;

namespace {

// Moves the current directory first and fills the list afterwards with the bare pattern. An idList
// or idStatic of 0 skips that control.
int dirList(HWND dlg, LPSTR pathSpec, int idList, int idStatic, UINT attr, bool combo) {
  std::string muster = pathSpec && *pathSpec ? pathSpec : "*.*";
  std::string dir, pattern;
  splitSpec(muster, dir, pattern);
  if (!dir.empty()) {
    std::string d = dir;
    if (d.size() > 1 && d.back() == '\\' && d[d.size() - 2] != ':') d.pop_back();
    // A directory that cannot be entered ends the call before the list, the static text or
    // pathSpec has been touched.
    if (!dosSetCwd(d)) return FALSE;
    // The size of the caller's buffer is not known, so the room taken by the old text and its
    // terminator is the limit.
    if (pathSpec) copyOut(pattern, pathSpec, static_cast<int>(muster.size()) + 1);
  }
  if (idList) {
    HWND l = GetDlgItem(dlg, idList);
    if (!l) return FALSE;
    // LB_DIR and CB_DIR add to what is there, so the old rows have to go first.
    SendMessage(l, combo ? static_cast<UINT>(CB_RESETCONTENT) : static_cast<UINT>(LB_RESETCONTENT), 0, 0);
    SendMessage(l, combo ? static_cast<UINT>(CB_DIR) : static_cast<UINT>(LB_DIR), attr, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (idStatic) {
    std::string cwd = dosGetCwd();
    for (char& c : cwd) c = lowerChar(c);
    SetDlgItemText(dlg, idStatic, cwd.c_str());
  }
  return TRUE;
}

// Reads the chosen row straight from the window model, where list boxes and combo boxes keep
// current and items alike; this is why combo has no effect.
BOOL dirSelect(HWND dlg, LPSTR out, int id, bool combo) {
  HWND l = GetDlgItem(dlg, id);
  // Emptied up front, so that a call without a selection leaves an empty string.
  if (out) out[0] = 0;
  const Window* w = window(l);
  if (!w || w->current < 0 || w->current >= static_cast<int>(w->items.size())) return FALSE;
  std::string t = w->items[static_cast<size_t>(w->current)].text;
  BOOL isDir = FALSE;
  // The drive test must come before the directory test, which "[-c-]" would pass as well. Here it
  // becomes "c:".
  if (t.size() == 5 && t.compare(0, 2, "[-") == 0 && t.compare(3, 2, "-]") == 0) {
    t = std::string(1, t[2]) + ":";
    isDir = TRUE;
  } else if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
    // "[DATA]" becomes "DATA\" and "[..]" becomes "..\", ready for a pattern to be appended.
    t = t.substr(1, t.size() - 2) + "\\";
    isDir = TRUE;
  }
  (void)combo;
  // The caller's buffer must have room for 128 characters.
  if (out) copyOut(t, out, 128);
  // FALSE means a file name as well as no selection; out tells the two apart, being empty without
  // a selection.
  return isDir;
}

}  // namespace

int DlgDirList(HWND dlg, LPSTR pathSpec, int idList, int idStatic, UINT attr) {
  return dirList(dlg, pathSpec, idList, idStatic, attr, false);
}

int DlgDirListComboBox(HWND dlg, LPSTR pathSpec, int idCombo, int idStatic, UINT attr) {
  return dirList(dlg, pathSpec, idCombo, idStatic, attr, true);
}

BOOL DlgDirSelect(HWND dlg, LPSTR out, int idList) { return dirSelect(dlg, out, idList, false); }
BOOL DlgDirSelectComboBox(HWND dlg, LPSTR out, int idCombo) { return dirSelect(dlg, out, idCombo, true); }
