// Code page 1252 (Windows ANSI) and Unicode, at the screen boundary.
#pragma once
#include <QString>

#include <string>

namespace qvqt {

QString toUnicode(const std::string& ansi);
QString toUnicode(const char* ansi);
// Characters without an ANSI form become '?'.
std::string toAnsi(const QString& text);

}  // namespace qvqt
