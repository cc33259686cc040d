// The PDF device against the recording printer: one job printed on both,
// the PDF's text and lines checked with poppler against the recording.
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"
#include "platform/qt/print/qtprint.h"
#include "tests/support/qt_druck.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs print jobs through GDI calls on a PDF context and reads the resulting files back with
// poppler. pdfWords turns a file into words per page in device pixels, and the tests hold these
// against recorded items or against positions they worked out while drawing. The fixture points
// the emulated DOS root at a folder named after the test, so it must be set up before a context is
// opened. A job has to be ended, by ENDDOC or by the end of its context or application, before its
// file is looked for. The environment object belongs to googletest once it is registered here.
const auto* const g_env =
    ::testing::AddGlobalTestEnvironment(new qvtest::QtDruckUmgebung("gdi_qtprint_test"));

using qvtest::ausfuehren;

bool havePoppler() { return !ausfuehren("command -v pdftotext && command -v pdftoppm").empty(); }

// Code page 1252 text as UTF-8, for comparing with what poppler extracts.
std::string utf8(const std::string& ansi) {
  // Only bytes 0x80 to 0x9F need the table; from 0xA0 on, a byte of code page 1252 is already its
  // code point. The euro sign, byte 0x80, becomes 0x20AC and then E2 82 AC; ü, byte 0xFC, becomes
  // C3 BC.
  static const char16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  // The bytes are taken as unsigned, because a negative char would pass the test for ASCII or
  // index outside the table.
  for (unsigned char c : ansi) {
    unsigned u = c < 0x80 ? c : (c < 0xA0 ? high[c - 0x80] : c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

struct Word {
  double xMin, yMin, xMax, yMax;  // device pixels at 300 dpi
  std::string text;               // UTF-8
};

std::string unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (auto [from, to] : entities) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + 1))
      s.replace(p, std::strlen(from), to);
  }
  return s;
}

// Rows from top to bottom (words within a few pixels of a row's top belong to it), each
// row from left to right: the order the job drew its texts in, independent of how
// poppler groups columns.
void readingOrder(std::vector<Word>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const Word& a, const Word& b) { return a.yMin < b.yMin; });
  // A row is measured from its first word, not from the previous word, so small offsets cannot
  // chain rows together: tops of 200, 204 and 207 make one row of the first two and start another
  // at 207.
  for (std::size_t row = 0; row < words.size();) {
    std::size_t end = row + 1;
    while (end < words.size() && words[end].yMin - words[row].yMin < 6) ++end;
    std::stable_sort(words.begin() + static_cast<long>(row), words.begin() + static_cast<long>(end),
                     [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    row = end;
  }
}

// The words of each page with their boxes, from pdftotext -bbox.
std::vector<std::vector<Word>> pdfWords(const fs::path& pdf) {
  std::string xml = ausfuehren("pdftotext -bbox '" + pdf.string() + "' -");
  std::vector<std::vector<Word>> pages;
  std::regex page("<page ");
  std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::istringstream in(xml);
  std::string line;
  // pdftotext gives its boxes in points, 72 to the inch, so 72 points become 300 pixels.
  const double k = 300.0 / 72.0;
  while (std::getline(in, line)) {
    std::smatch m;
    // A page tag opens an entry even if no word follows, so the size of the result is the page
    // count of the PDF. Words go to the page opened last.
    if (std::regex_search(line, page)) {
      pages.emplace_back();
    } else if (std::regex_search(line, m, word) && !pages.empty()) {
      pages.back().push_back({std::stod(m[1]) * k, std::stod(m[2]) * k, std::stod(m[3]) * k,
                              std::stod(m[4]) * k, unescape(m[5])});
    }
  }
  for (auto& p : pages) readingOrder(p);
  return pages;
}

std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream in(s);
  std::string x;
  while (in >> x) w.push_back(x);
  return w;
}

std::vector<fs::path> files(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> r;
  if (!fs::exists(dir)) return r;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) r.push_back(e.path());
  // The order of a directory listing is unspecified; sorting lets a test address files by
  // position.
  std::sort(r.begin(), r.end());
  return r;
}

// A two-page form in the way the prints draw: fixed positions, a bigger
// heading, labels with right-aligned amounts, rules and a frame line.
void printSample(HDC dc) {
  // A failing ASSERT here leaves only this function, and the calling test goes on. The lengths
  // passed to Escape and TextOut count bytes, one per character in code page 1252.
  ASSERT_GT(Escape(dc, STARTDOC, 12, "Mischauftrag", nullptr), 0);
  // A negative height asks for the character height without internal leading: 100 pixels at 300
  // dpi are 24 points.
  HFONT big = CreateFont(-100, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                         VARIABLE_PITCH | FF_ROMAN, nullptr);
  HGDIOBJ normal = SelectObject(dc, big);
  TextOut(dc, 300, 200, "Untersuchungsbefund", 19);
  // The old font goes back in first, since a font must not be deleted while it is selected into a
  // context.
  SelectObject(dc, normal);
  DeleteObject(big);
  TextOut(dc, 300, 450, "Kunde: Müller & Söhne, Großenhain", 33);
  MoveTo(dc, 300, 560);
  LineTo(dc, 2180, 560);
  const char* rows[][2] = {{"Kalkammonsalpeter", "250,00"},
                           {"Kornkali 40 %", "1.250,50"},
                           {"Tripelsuperphosphat", "75,25"}};
  int y = 620;
  for (auto& row : rows) {
    // The alignment stays with the context until it is changed, so each row sets it twice, and it
    // is put back to left before the second page is drawn.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOut(dc, 300, y, row[0], static_cast<int>(std::strlen(row[0])));
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    TextOut(dc, 2180, y, row[1], static_cast<int>(std::strlen(row[1])));
    y += 100;
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  MoveTo(dc, 300, 950);
  LineTo(dc, 2180, 950);
  MoveTo(dc, 1500, 1100);
  LineTo(dc, 1500, 1400);
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  TextOut(dc, 300, 300, "Seite 2: Summe € 1.575,75", 25);
  MoveTo(dc, 300, 400);
  LineTo(dc, 1200, 400);
  // This closes the second page. The ENDDOC after it must not add a third, which the comparison of
  // page counts would show.
  ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
}

class QtPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::clearRecordedJobs();
    root = fs::current_path() /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder is emptied before a test and not after it, so the files of the last run stay
    // until the next.
    fs::remove_all(root);
    fs::create_directories(root);
    dosSetRoot(root.string());
  }
  fs::path root;
};

TEST_F(QtPrint, APdfJobHoldsTheRecordedTextAndLines) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils missing";
  HDC rec = CreateDC("REC", "Aufzeichnung", "NUL:", nullptr);
  HDC pdf = CreateDC("PDF", "PDF", "C:\\DRUCK", nullptr);
  ASSERT_NE(rec, 0u);
  ASSERT_NE(pdf, 0u);
  // Equal page sizes let the same coordinates serve both devices without scaling.
  EXPECT_EQ(GetDeviceCaps(pdf, HORZRES), GetDeviceCaps(rec, HORZRES));
  EXPECT_EQ(GetDeviceCaps(pdf, VERTRES), GetDeviceCaps(rec, VERTRES));
  EXPECT_EQ(GetDeviceCaps(pdf, LOGPIXELSY), 300);
  printSample(rec);
  printSample(pdf);
  DeleteDC(rec);
  DeleteDC(pdf);

  auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const gdi::RecordedJob& job = jobs[0];
  auto pdfs = files(root / "DRUCK", ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].filename().string().rfind("Mischauftrag_", 0), 0u);
  EXPECT_TRUE(files(root / "DRUCK", ".part").empty());

  auto pages = pdfWords(pdfs[0]);
  // The loops below index both page lists with the same number, so a difference has to end the
  // test here.
  ASSERT_EQ(pages.size(), job.pages.size());
  const double tol = 4;  // pixels
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // The words, in reading order, are the words the job printed.
    auto texts = job.pages[p].texts();
    // The same order as readingOrder gives: by top edge, then from left to right, so a label comes
    // before the amount on its row.
    std::stable_sort(texts.begin(), texts.end(), [](const gdi::Item& a, const gdi::Item& b) {
      return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    std::vector<std::string> expected, got;
    for (const auto& t : texts)
      for (const auto& w : splitWords(utf8(t.text))) expected.push_back(w);
    for (const auto& w : pages[p]) got.push_back(w.text);
    EXPECT_EQ(got, expected);

    // Each text starts (or, right-aligned, ends) at its reference point, on its row.
    std::size_t at = 0;
    for (const auto& t : texts) {
      // Counting in the unconverted text is enough, because utf8 leaves white space as it is. The
      // count says how many PDF words belong to this text.
      std::size_t n = splitWords(t.text).size();
      // If the word lists differ, the comparison above has already failed; this keeps the index
      // inside the page.
      if (n == 0 || at + n > pages[p].size()) break;
      const Word& first = pages[p][at];
      const Word& last = pages[p][at + n - 1];
      // TA_CENTER has both horizontal bits set and so serves as the mask: 6 for centred, 2 for
      // right and 0 for left.
      if ((t.align & TA_CENTER) == TA_RIGHT)
        EXPECT_NEAR(last.xMax, t.x, tol) << t.text;
      else
        EXPECT_NEAR(first.xMin, t.x, tol) << t.text;
      EXPECT_NEAR(first.yMin, t.box.top, tol) << t.text;
      at += n;
    }
  }

  // The lines are where the recording has them: dark on their course, white beside it.
  std::string prefix = (root / "page").string();
  // At 300 dpi one image pixel is one device pixel, so recorded coordinates address the image
  // directly.
  ausfuehren("pdftoppm -r 300 -gray -png '" + pdfs[0].string() + "' '" + prefix + "'");
  for (std::size_t p = 0; p < job.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    QImage img(QString::fromStdString(prefix + "-" + std::to_string(p + 1) + ".png"));
    ASSERT_FALSE(img.isNull());
    // Takes the darkest of nine pixels, so a line may lie one pixel off. For the points beside a
    // line it is the stricter reading: one dark pixel in the patch fails the check.
    auto dark = [&](int x, int y) {
      int best = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, qGray(img.pixel(x + dx, y + dy)));
      return best < 128;
    };
    auto lines = job.pages[p].lines();
    // Without this a page with no recorded lines would pass with nothing checked.
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
      bool horizontal = l.y == l.y2;
      // Samples at a quarter, half and three quarters, away from the ends. The rule from 300 to
      // 2180 is checked at x 770, 1240 and 1710, each time also 8 pixels above and below; a
      // vertical line is checked 8 pixels to the left and right.
      for (int f = 1; f <= 3; ++f) {
        int x = l.x + (l.x2 - l.x) * f / 4;
        int y = l.y + (l.y2 - l.y) * f / 4;
        EXPECT_TRUE(dark(x, y)) << x << "," << y;
        EXPECT_FALSE(dark(horizontal ? x : x - 8, horizontal ? y - 8 : y)) << x << "," << y;
        EXPECT_FALSE(dark(horizontal ? x : x + 8, horizontal ? y + 8 : y)) << x << "," << y;
      }
    }
  }
}

TEST_F(QtPrint, PdfMetricsMatchWhatIsDrawn) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils missing";
  HDC pdf = CreateDC("PDF", "PDF", "C:\\DRUCK", nullptr);
  ASSERT_NE(pdf, 0u);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(pdf, &tm));
  EXPECT_EQ(tm.tmPitchAndFamily & 0x03, FIXED_PITCH);  // 12 pt fixed pitch by default
  // 12 points are 50 pixels at 300 dpi, and 30 is six tenths of that.
  EXPECT_NEAR(tm.tmAveCharWidth, 30, 1);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);

  // A cell height asked for is the cell height got.
  HFONT cell = CreateFont(87, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, nullptr);
  SelectObject(pdf, cell);
  ASSERT_TRUE(GetTextMetrics(pdf, &tm));
  // A positive height names the whole cell, ascent plus descent, unlike the negative one in
  // printSample.
  EXPECT_NEAR(tm.tmHeight, 87, 1);
  EXPECT_EQ(tm.tmPitchAndFamily & 0x03, VARIABLE_PITCH);

  // Pieces placed one after another by their extents meet in the PDF.
  ASSERT_GT(Escape(pdf, STARTDOC, 5, "Stück", nullptr), 0);
  const char* pieces[] = {"P", "2", "O", "5", "-Gehalt"};
  int x = 400;
  std::vector<int> starts;
  for (const char* s : pieces) {
    starts.push_back(x);
    TextOut(pdf, x, 500, s, static_cast<int>(std::strlen(s)));
    // The width is in the low word of the extent. After the loop x is the right end of the last
    // piece, which the check of xMax uses.
    x += LOWORD(GetTextExtent(pdf, s, static_cast<int>(std::strlen(s))));
  }
  SetTextAlign(pdf, TA_CENTER);
  TextOut(pdf, 1240, 800, "Mitte", 5);
  ASSERT_GT(Escape(pdf, ENDDOC, 0, nullptr, nullptr), 0);
  // Measured while the font of the drawn text is still selected; after the next call the width
  // would be that of another font.
  SIZE mitte{};
  GetTextExtentPoint(pdf, "Mitte", 5, &mitte);
  SelectObject(pdf, GetStockObject(DEVICE_DEFAULT_FONT));
  DeleteObject(cell);
  DeleteDC(pdf);

  auto pdfs = files(root / "DRUCK", ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].filename().string().rfind(utf8("Stück_"), 0), 0u);
  auto pages = pdfWords(pdfs[0]);
  ASSERT_EQ(pages.size(), 1u);
  // The five pieces must come back as one word. A gap wide enough for poppler to split them would
  // raise this count.
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(pages[0][0].text, "P2O5-Gehalt");
  EXPECT_NEAR(pages[0][0].xMin, starts.front(), 4);
  EXPECT_NEAR(pages[0][0].xMax, x, 4);
  EXPECT_NEAR(pages[0][1].xMin, 1240 - mitte.cx / 2.0, 4);
  EXPECT_NEAR(pages[0][1].xMax, 1240 + mitte.cx / 2.0, 4);
}

TEST_F(QtPrint, EveryJobGetsItsOwnCompleteFile) {
  ::umask(022);
  HDC pdf = CreateDC("PDF", "PDF", "LPT1:", nullptr);  // no folder: the installation folder
  ASSERT_NE(pdf, 0u);
  for (int i = 0; i < 3; ++i) {  // in the same second: no file replaces another
    // The star cannot stay in the file name and becomes an underscore; a second one separates the
    // date, hence ST_BU__ in the pattern below.
    ASSERT_GT(Escape(pdf, STARTDOC, 6, "ST_BU*", nullptr), 0);
    TextOut(pdf, 100, 100, "Seite", 5);
    ASSERT_GT(Escape(pdf, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(pdf, ENDDOC, 0, nullptr, nullptr), 0);
  }
  ASSERT_GT(Escape(pdf, STARTDOC, 4, "leer", nullptr), 0);  // no page: no file
  ASSERT_GT(Escape(pdf, ENDDOC, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(pdf, STARTDOC, 3, "weg", nullptr), 0);
  TextOut(pdf, 100, 100, "verworfen", 9);
  ASSERT_GT(Escape(pdf, ABORTDOC, 0, nullptr, nullptr), 0);
  // Slash, colon and backslash become underscores and the trailing blank is dropped, which gives
  // a_b_c_d before the separator.
  ASSERT_GT(Escape(pdf, STARTDOC, 8, "a/b:c\\d ", nullptr), 0);
  TextOut(pdf, 100, 100, "offen", 5);
  DeleteDC(pdf);  // ends the open job with its page

  auto pdfs = files(root, ".pdf");
  // Three jobs of the loop and the one ended by DeleteDC; the empty and the aborted job leave
  // nothing.
  ASSERT_EQ(pdfs.size(), 4u);
  std::vector<std::string> names;
  for (const auto& f : pdfs) {
    names.push_back(f.filename().string());
    // The umask 022 set above turns 0666 into 0644, so the finished file must have ordinary
    // permissions and not those of a private temporary file.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
  }
  // Capitals sort before small letters, so the three ST_BU files come first and the a_b_c_d file
  // is the last.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(std::regex_match(names[i], std::regex(R"(ST_BU__\d{8}-\d{6}(-\d)?\.pdf)")))
        << names[i];
  EXPECT_TRUE(std::regex_match(names[3], std::regex(R"(a_b_c_d_\d{8}-\d{6}\.pdf)"))) << names[3];
  EXPECT_TRUE(files(root, ".part").empty());
  for (const auto& e : fs::directory_iterator(root))
    EXPECT_NE(e.path().filename().string().rfind(".druck-", 0), 0u) << e.path();
}

TEST_F(QtPrint, AJobStillOpenWhenTheProgramEndsIsWrittenAndTheEndIsClean) {
  // In this style the child process starts the test again from the top, SetUp included, and so
  // empties the folder itself. The parent looks for the PDF only after the child has ended.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HDC pdf = CreateDC("PDF", "PDF", "C:\\DRUCK", nullptr);
        if (!pdf || Escape(pdf, STARTDOC, 4, "Ende", nullptr) <= 0) std::_Exit(2);
        TextOut(pdf, 300, 300, "noch offen", 10);
        delete QCoreApplication::instance();  // the context was never deleted
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  auto pdfs = files(root / "DRUCK", ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  // A plain return, not a skip: the exit code and the file have been checked by now.
  if (!havePoppler()) return;
  auto pages = pdfWords(pdfs[0]);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(pages[0][0].text + " " + pages[0][1].text, "noch offen");
}

TEST_F(QtPrint, DevicesThatCannotBeOpenedGiveNoContextOrFailTheJob) {
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // CreateDC is called.
  std::ofstream(root / "win.ini") << "[drives]\nE=" << (root / "e").string() << "\n";
  EXPECT_EQ(CreateDC("PDF", "PDF", "Q:\\DRUCK", nullptr), 0u);  // drive not mapped
  EXPECT_EQ(CreateDC("HPPCL5E", "Kein solcher Drucker", "LPT1:", nullptr), 0u);
  EXPECT_EQ(CreateDC("QT", "Kein solcher Drucker", "LPT1:", nullptr), 0u);

  // A missing folder is made; a file in the folder's place fails the job.
  HDC made = CreateDC("pdf", "PDF", "E:\\AUS\\DRUCK", nullptr);
  ASSERT_NE(made, 0u);
  ASSERT_GT(Escape(made, STARTDOC, 1, "x", nullptr), 0);
  TextOut(made, 0, 0, "x", 1);
  ASSERT_GT(Escape(made, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(made);
  EXPECT_EQ(files(root / "e" / "AUS" / "DRUCK", ".pdf").size(), 1u);

  // Relies on the job above having made the folder e; without it this file could not be created
  // and nothing would block the path.
  std::ofstream(root / "e" / "BLOCK") << "no folder";
  HDC blocked = CreateDC("PDF", "PDF", "E:\\BLOCK", nullptr);
  ASSERT_NE(blocked, 0u);
  // A context for the blocked path can still be had; the failure appears when the job starts, and
  // drawing then fails too.
  EXPECT_EQ(Escape(blocked, STARTDOC, 1, "x", nullptr), SP_ERROR);
  EXPECT_FALSE(TextOut(blocked, 0, 0, "x", 1));
  DeleteDC(blocked);
}

TEST_F(QtPrint, LandscapeDeviceModeTurnsThePdfPage) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils missing";
  DEVMODE dm{};
  // dmFields names the members that count; orientation and paper size are both given.
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = DMORIENT_LANDSCAPE;
  dm.dmPaperSize = DMPAPER_A4;
  HDC pdf = CreateDC("PDF", "PDF", "C:\\DRUCK", &dm);
  ASSERT_NE(pdf, 0u);
  EXPECT_EQ(GetDeviceCaps(pdf, HORZRES), 3508);
  EXPECT_EQ(GetDeviceCaps(pdf, VERTRES), 2480);
  ASSERT_GT(Escape(pdf, STARTDOC, 4, "quer", nullptr), 0);
  // 3000 lies beyond the 2480 pixels of an upright page, so the word fits only if the page is
  // really turned.
  TextOut(pdf, 3000, 100, "rechts", 6);
  ASSERT_GT(Escape(pdf, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(pdf);
  auto pdfs = files(root / "DRUCK", ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  std::string info = ausfuehren("pdfinfo '" + pdfs[0].string() + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))")));
  // pdfinfo reports points: 297 mm are about 842 and 210 mm about 595.
  EXPECT_NEAR(std::stod(m[1]), 842, 1);
  EXPECT_NEAR(std::stod(m[2]), 595, 1);
  auto pages = pdfWords(pdfs[0]);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 1u);
  EXPECT_NEAR(pages[0][0].xMin, 3000, 4);
}

}  // namespace
