// Small file systems for the tests of full disks and read-only media: a
// tmpfs of a given size, or an ext4 image with 1 KB blocks on a loop
// device. Mounting needs the right to mount; without it the test says why
// and skips.
#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace rmtest {

class SmallDisk {
 public:
  SmallDisk() = default;
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() { unmount(); }

  // A tmpfs of kb kilobytes at dir; false and why when it cannot be had.
  bool tmpfs(const std::string& dir, int kb) {
    std::filesystem::create_directories(dir);
    std::string options = "size=" + std::to_string(kb) + "k,mode=0755";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
      return false;
    }
    dir_ = dir;
    return true;
  }

  // An ext4 of kb kilobytes with 1 KB blocks (no blocks kept for root),
  // in image, mounted at dir.
  bool ext4(const std::string& dir, const std::string& image, int kb) {
    std::filesystem::create_directories(dir);
    std::string make = "mke2fs -q -F -t ext4 -b 1024 -m 0 '" + image + "' " + std::to_string(kb) + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      why = "mke2fs is missing or failed";
      return false;
    }
    std::string mount = "mount -o loop '" + image + "' '" + dir + "' >/dev/null 2>&1";
    if (std::system(mount.c_str()) != 0) {
      why = "no loop device can be mounted here";
      std::filesystem::remove(image);
      return false;
    }
    dir_ = dir;
    image_ = image;
    return true;
  }

  bool readOnly() {
    return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  // Fills what is left with a file in dir; the disk is full afterwards.
  void fill(const std::string& name = "fuellung") {
    std::string block(1024, 'x');
    std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "wb");
    if (!f) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
    while (std::fwrite(block.data(), 1, 1, f) == 1) {}
    std::fclose(f);
  }

  void unmount() {
    if (!dir_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!image_.empty()) std::filesystem::remove(image_);
    dir_.clear();
    image_.clear();
  }

  std::string why;

 private:
  std::string dir_, image_;
};

}  // namespace rmtest
