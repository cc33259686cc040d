// For the tests that print to PDF files: the Qt application the print
// devices need, registered for the whole test program, and the output of a
// shell command (the poppler tools that read the files back).
#pragma once
#include "platform/qt/print/qtprint.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace qvtest {

class QtDruckUmgebung : public ::testing::Environment {
 public:
  explicit QtDruckUmgebung(std::string programm) : programm_(std::move(programm)) {}
  void SetUp() override {
    argv_[0] = programm_.data();
    app_ = new QGuiApplication(argc_, argv_);
    qvRegisterQtPrintDevices();
  }
  void TearDown() override { delete app_; }

 private:
  std::string programm_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
  QGuiApplication* app_ = nullptr;
};

// What the command writes to its standard output.
inline std::string ausfuehren(const std::string& befehl) {
  std::string aus;
  if (FILE* p = ::popen(befehl.c_str(), "r")) {
    char puffer[4096];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0) aus.append(puffer, n);
    ::pclose(p);
  }
  return aus;
}

}  // namespace qvtest
