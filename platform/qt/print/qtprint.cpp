// PDF and system-printer devices: the drawing of a device context done by
// a QPainter on a QPdfWriter or a QPrinter.
#include "platform/qt/print/qtprint.h"

#include "platform/dos/dos.h"
#include "platform/gdi/device.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using gdi::Item;

constexpr int kPdfDpi = 300;

// Code page 1252 to Unicode.
QString fromAnsi(std::string_view s) {
  // The codes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character assigned and keep their own
  // number.
  static const char16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  for (unsigned char c : s) {
    char16_t u = c < 0x80 ? c : (c < 0xA0 ? high[c - 0x80] : c);
    out.append(QChar(u));
  }
  return out;
}

// Unicode to code page 1252 for the few names handed back (faces); '?' where none fits.
std::string toAnsi(const QString& s) {
  std::string out;
  for (QChar ch : s) {
    char16_t u = ch.unicode();
    out += u < 0x100 && (u < 0x80 || u >= 0xA0) ? static_cast<char>(u) : '?';
  }
  return out;
}

QString familyName(gdi::DefaultFamily f) {
  switch (f) {
    case gdi::DefaultFamily::Mono: return QStringLiteral("DejaVu Sans Mono");
    case gdi::DefaultFamily::Serif: return QStringLiteral("DejaVu Serif");
    case gdi::DefaultFamily::Sans: break;
  }
  return QStringLiteral("DejaVu Sans");
}

// Chooses the family in this order: no name, the default for the requested family; a name from the
// table, its substitute; an installed font, that font; anything else, the default again. The table
// comes before the installed fonts, so "Arial" gives DejaVu Sans even where Arial exists.
QString familyFor(const LOGFONT& lf) {
  // The name may fill the whole array without a terminating zero, hence the bounded length.
  QString face = fromAnsi(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)))
                     .trimmed();
  if (face.isEmpty()) return familyName(gdi::defaultFamily(lf));
  static const std::map<QString, gdi::DefaultFamily> known = {
      {"courier", gdi::DefaultFamily::Mono},       {"courier new", gdi::DefaultFamily::Mono},
      {"modern", gdi::DefaultFamily::Mono},        {"fixedsys", gdi::DefaultFamily::Mono},
      {"terminal", gdi::DefaultFamily::Mono},      {"times new roman", gdi::DefaultFamily::Serif},
      {"times", gdi::DefaultFamily::Serif},        {"tms rmn", gdi::DefaultFamily::Serif},
      {"roman", gdi::DefaultFamily::Serif},        {"arial", gdi::DefaultFamily::Sans},
      {"helv", gdi::DefaultFamily::Sans},          {"helvetica", gdi::DefaultFamily::Sans},
      {"ms sans serif", gdi::DefaultFamily::Sans}, {"system", gdi::DefaultFamily::Sans},
      {"swiss", gdi::DefaultFamily::Sans},
  };
  // The keys of the table are in lower case, so the name is lowered for the search; a new key must
  // be lower case as well.
  auto it = known.find(face.toLower());
  if (it != known.end()) return familyName(it->second);
  if (QFontDatabase::hasFamily(face)) return face;
  return familyName(gdi::defaultFamily(lf));
}

// Family bits in the request win. Otherwise they follow the font found: fixed pitch first, then
// the name. "DejaVu Serif" gives FF_ROMAN, while a name containing both Sans and Serif gives
// FF_SWISS.
BYTE familyBits(const LOGFONT& lf, const QString& family, bool fixed) {
  BYTE asked = lf.lfPitchAndFamily & 0xF0;
  if (asked) return asked;
  if (fixed) return FF_MODERN;
  if (family.contains(QStringLiteral("Serif")) && !family.contains(QStringLiteral("Sans")))
    return FF_ROMAN;
  return FF_SWISS;
}

QColor colorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen penFor(const LOGPEN& p) {
  QPen pen(colorOf(p.lopnColor));
  pen.setWidth(p.lopnWidth.x <= 1 ? 0 : p.lopnWidth.x);  // 0: one device pixel
  switch (p.lopnStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    case PS_NULL: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  // Flat ends stop at the end points; Qt's default cap would lengthen a wide line by half its
  // width at each end.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

class PainterDevice;
// The devices that shutdownDevices has to reach. It holds plain pointers and owns none: the
// constructor enters a device and the destructor takes it out.
std::set<PainterDevice*>& liveDevices() {
  static std::set<PainterDevice*> live;
  return live;
}

// Drawing and measuring with a QPainter; the subclasses give the paint device.
class PainterDevice : public gdi::Device {
 public:
  PainterDevice() { liveDevices().insert(this); }
  ~PainterDevice() override { liveDevices().erase(this); }
  bool isPrinter() const override { return true; }

  // The application is going: an open job ends with what was printed, and everything
  // of Qt is let go; the device draws and measures nothing after that.
  virtual void shutdown() = 0;

  TEXTMETRIC metrics(const LOGFONT& lf) override {
    // After shutdown there is no paint device left to measure with, so this check must come before
    // realize.
    if (dead_) return TEXTMETRIC{};
    const Realized& r = realize(lf);
    QFontMetrics fm(r.font, metricsDevice());
    TEXTMETRIC tm{};
    tm.tmHeight = fm.height();
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    // The part of the cell above the em size; never negative, even for a font whose cell is
    // smaller than its em.
    tm.tmInternalLeading = std::max(0, fm.height() - r.font.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily =
        static_cast<BYTE>(familyBits(lf, r.font.family(), r.fixed) |
                          (r.fixed ? FIXED_PITCH : VARIABLE_PITCH));
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? BYTE{ANSI_CHARSET} : lf.lfCharSet;
    // caps is the subclass's, so the aspect is the resolution of the PDF or of the printer.
    tm.tmDigitizedAspectX = caps(LOGPIXELSX);
    tm.tmDigitizedAspectY = caps(LOGPIXELSY);
    return tm;
  }

  // Adds up fractional advances and rounds once for the whole text, so the width can differ from
  // the sum of singly measured characters. The height comes from the whole-number metrics, to
  // agree with tmHeight.
  SIZE extent(const LOGFONT& lf, std::string_view text) override {
    if (dead_) return SIZE{0, 0};
    const Realized& r = realize(lf);
    QFontMetricsF fm(r.font, metricsDevice());
    return SIZE{static_cast<int>(std::lround(fm.horizontalAdvance(fromAnsi(text)))),
                QFontMetrics(r.font, metricsDevice()).height()};
  }

  std::string face(const LOGFONT& lf) override {
    return dead_ ? std::string() : toAnsi(realize(lf).font.family());
  }

  bool draw(const Item& item) override {
    // The painter becomes active in startPage, so drawing before the first page or after the end
    // of the document is refused.
    if (dead_ || !painter_.isActive()) return false;
    switch (item.kind) {
      case Item::Kind::Text: {
        const Realized& r = realize(item.font);
        QRect box(item.box.left, item.box.top, item.box.right - item.box.left,
                  item.box.bottom - item.box.top);
        // The background covers the whole text box and has to be painted before the characters.
        if (item.bkMode == OPAQUE) painter_.fillRect(box, colorOf(item.bkColor));
        painter_.setFont(r.font);
        painter_.setPen(colorOf(item.color));
        // drawText wants the baseline, while the item gives the top of the box: top 100 with
        // ascent 40 is drawn at 140.
        painter_.drawText(QPointF(item.box.left, item.box.top + item.ascent),
                          fromAnsi(item.text));
        return true;
      }
      case Item::Kind::Line:
        if (item.pen.lopnStyle == PS_NULL) return true;
        painter_.setPen(penFor(item.pen));
        painter_.drawLine(QPoint(item.x, item.y), QPoint(item.x2, item.y2));
        return true;
      case Item::Kind::Rect: {
        painter_.setPen(penFor(item.pen));
        if (item.brush.lbStyle == BS_NULL)
          painter_.setBrush(Qt::NoBrush);
        else
          painter_.setBrush(colorOf(item.brush.lbColor));
        int w = item.box.right - item.box.left, h = item.box.bottom - item.box.top;
        // A GDI box excludes its right and bottom edge, while QPainter's outline reaches one pixel
        // past the width given. A box from 10 to 20 is passed with width 9, and its outline lies
        // at 10 and 19. Empty or reversed boxes draw nothing.
        if (w > 0 && h > 0) painter_.drawRect(QRect(item.box.left, item.box.top, w - 1, h - 1));
        return true;
      }
      case Item::Kind::Bitmap: {
        QImage img(QString::fromLocal8Bit(item.bitmapImage.c_str()));
        if (img.isNull()) return true;  // nothing to show for it
        QRect dst(item.box.left, item.box.top, item.box.right - item.box.left,
                  item.box.bottom - item.box.top);
        QRect src(item.src.left, item.src.top, item.src.right - item.src.left,
                  item.src.bottom - item.src.top);
        // Scales the chosen part of the image to the target box.
        painter_.drawImage(dst, img, src);
        return true;
      }
    }
    return false;
  }

 protected:
  // A LOGFONT turned into a Qt font, with the pitch of the font actually found.
  struct Realized {
    QFont font;
    bool fixed = false;
  };

  // The device that fonts are measured against; it must have the same resolution as the one drawn
  // on, or measured and printed widths differ.
  virtual QPaintDevice* metricsDevice() = 0;
  virtual int defaultPixels() const = 0;  // 12 pt

  // Finds or builds the Qt font for a LOGFONT. The reference stays valid while other fonts are
  // added, because a std::map does not move its elements, and ends with releaseFonts.
  const Realized& realize(const LOGFONT& lf) {
    // The key is the raw bytes of the structure. Bytes behind the end of the face name count too,
    // so two equal requests may take two entries, which costs time but changes no result.
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    QString family = familyFor(lf);
    QFont f(family);
    switch (gdi::defaultFamily(lf)) {
      case gdi::DefaultFamily::Mono: f.setStyleHint(QFont::Monospace); break;
      case gdi::DefaultFamily::Serif: f.setStyleHint(QFont::Serif); break;
      case gdi::DefaultFamily::Sans: f.setStyleHint(QFont::SansSerif); break;
    }
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning no pair of letters is moved together, and without hinting the shapes are not
    // fitted to the pixel grid.
    f.setKerning(false);
    int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 100, 900);
    // GDI and QFont use the same numbers, 400 for normal and 700 for bold, so the clamped weight
    // passes straight through.
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    int px = defaultPixels();
    // A negative height is the em size and is used directly; a positive one is the height of the
    // cell and has to be converted; 0 keeps the device's 12 pt default.
    if (lf.lfHeight < 0) {
      px = static_cast<int>(std::min<long long>(-static_cast<long long>(lf.lfHeight), 0x7FFF));
    } else if (lf.lfHeight > 0) {
      // The em size whose cell (ascent + descent) is the height asked for.
      QFont ref(f);
      // Measured at a large size to keep rounding small. If the cell is 1200 at an em of 1000, a
      // requested height of 60 gives 60 * 1000 / 1200 = 50 pixels.
      ref.setPixelSize(1000);
      QFontMetricsF rm(ref, metricsDevice());
      double cell = rm.ascent() + rm.descent();
      px = cell > 0 ? static_cast<int>(std::lround(std::min(lf.lfHeight, 0x7FFF) * 1000.0 / cell))
                    : lf.lfHeight;
    }
    // Qt accepts only pixel sizes above zero.
    f.setPixelSize(std::max(px, 1));
    if (lf.lfWidth > 0) {
      // Measured after the pixel size is set, since the stretch is a percentage of the natural
      // width at that size: 20 natural and 30 requested give 150.
      double natural = QFontMetricsF(f, metricsDevice()).averageCharWidth();
      if (natural > 0)
        f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / natural)), 1,
                                4000));
    }
    Realized r;
    r.font = f;
    // Asks about the font that Qt resolved, which need not have the pitch requested.
    r.fixed = QFontInfo(f).fixedPitch();
    return fonts_.emplace(std::move(key), std::move(r)).first->second;
  }

  // Ends the references handed out by realize; called on shutdown, while the Qt application's
  // clean-up is still running.
  void releaseFonts() { fonts_.clear(); }

  // Lives in the base class and is therefore destroyed after the members of a subclass. The
  // subclasses must end it in their own destructors, before their paint device goes.
  QPainter painter_;
  bool dead_ = false;

 private:
  std::map<std::string, Realized> fonts_;
};

// Called as the application object goes.
void shutdownDevices();

// Registers shutdownDevices once for an application object; later calls for the same object return
// at once. Called by both factories before they create a device.
void ensureShutdown() {
  static QCoreApplication* watched = nullptr;
  if (watched == QCoreApplication::instance()) return;
  watched = QCoreApplication::instance();
  qAddPostRoutine(shutdownDevices);
}

void shutdownDevices() {
  // Works on a copy, so a device that leaves the set meanwhile does not disturb the loop. The
  // devices are not deleted: their owners keep them, and they answer as dead.
  std::vector<PainterDevice*> devices(liveDevices().begin(), liveDevices().end());
  for (PainterDevice* d : devices) d->shutdown();
}

// ---- PDF ----

bool isDevicePort(const std::string& port) {
  // Tells a port such as "LPT1:" from a path. "C:" is too short and counts as a drive, and a name
  // containing a separator is a path.
  return port.size() > 2 && port.back() == ':' &&
         port.find_first_of("\\/") == std::string::npos;
}

// Makes a file name from a job name: "Liste 3/4" becomes "Liste 3_4". Leading dots go, so the file
// is not hidden, and 64 characters are the limit. If nothing is left, the name is "Druck".
QString safeJobName(const std::string& job) {
  QString name = fromAnsi(job);
  QString out;
  for (QChar c : name) {
    bool bad = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
    out.append(bad ? QChar('_') : c);
  }
  out = out.trimmed();
  while (out.startsWith('.')) out.remove(0, 1);
  if (out.size() > 64) out.truncate(64);
  if (out.isEmpty()) out = QStringLiteral("Druck");
  return out;
}

// Prints into a temporary file that gets its final name in endDoc, so an unfinished or aborted
// document never appears under a PDF name. Between documents, fonts are measured on probe_, a
// writer on a memory buffer; during one, on writer_. Both go through setUp, so the measurements
// agree.
class PdfDevice : public PainterDevice {
 public:
  PdfDevice(QString folder, const gdi::DeviceRequest& r)
      : folder_(std::move(folder)), probe_(std::make_unique<QPdfWriter>(&probeBuffer_)) {
    gdi::Paper p = gdi::paperFromDevMode(r.mode);
    paper_ = p;
    width_ = gdi::tenthMmToPixels(p.width, kPdfDpi);
    height_ = gdi::tenthMmToPixels(p.height, kPdfDpi);
    setUp(*probe_);
  }
  // Ends an active painter while its writer still exists, and drops a document that was not
  // finished.
  ~PdfDevice() override { abortDoc(); }

  void shutdown() override {
    // First, because finishing the document still needs the writer and the fonts; dead_ then keeps
    // the measuring calls away from the missing probe_.
    if (writer_) endDoc();
    releaseFonts();
    probe_.reset();
    dead_ = true;
  }

  int caps(int index) const override {
    switch (index) {
      case TECHNOLOGY: return DT_RASPRINTER;
      case HORZSIZE: return (paper_.width + 5) / 10;
      case VERTSIZE: return (paper_.height + 5) / 10;
      case HORZRES: case PHYSICALWIDTH: return width_;
      case VERTRES: case PHYSICALHEIGHT: return height_;
      case LOGPIXELSX: case LOGPIXELSY: case ASPECTX: case ASPECTY: return kPdfDpi;
      // 300 by 300 dpi measured along the diagonal, 424.26.
      case ASPECTXY: return 424;
      case BITSPIXEL: return 24;
      case PLANES: return 1;
      case NUMCOLORS: return -1;
      case DRIVERVERSION: return 0x0300;
      default: return 0;
    }
  }

  bool startDoc(const std::string& name) override {
    if (dead_ || !QDir().mkpath(folder_)) return false;
    stem_ = safeJobName(name) + '_' +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    title_ = fromAnsi(name);
    // Created in the target folder, so that publish can link or rename it without crossing to
    // another file system.
    file_ = std::make_unique<QTemporaryFile>(folder_ + QStringLiteral("/.druck-XXXXXX.part"));
    file_->setAutoRemove(true);
    if (!file_->open()) {
      file_.reset();
      return false;
    }
    // A print is an ordinary file: the permissions the umask gives, not the temporary 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file_->handle(), 0666 & ~mask);
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    setUp(*writer_);
    writer_->setTitle(title_);
    pages_ = 0;
    return true;
  }

  bool startPage() override {
    if (!writer_) return false;
    // Beginning the painter opens the first page by itself; asking for a new page there too would
    // leave an empty one in front. From the second page on newPage does the work.
    if (!painter_.isActive()) {
      if (!painter_.begin(writer_.get())) return false;
    } else if (!writer_->newPage()) {
      return false;
    }
    ++pages_;
    return true;
  }

  bool endDoc() override {
    if (!writer_) return false;
    bool ok = true;
    // The order matters: the painter ends on a living writer, the writer goes before the file is
    // flushed, and the file is checked for errors before it gets its name.
    if (painter_.isActive()) ok = painter_.end();
    writer_.reset();
    ok = ok && file_->flush() && file_->error() == QFileDevice::NoError;
    // A document without pages leaves no file behind but still counts as a success.
    if (ok && pages_ > 0) ok = publish();
    file_.reset();  // removes the temporary file unless it was published
    return ok;
  }

  // Also called by the destructor, and does nothing when no document is open. The painter goes
  // before the writer and the writer before the file it writes to, which then removes itself.
  void abortDoc() override {
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    file_.reset();
  }

 protected:
  QPaintDevice* metricsDevice() override {
    return writer_ ? static_cast<QPaintDevice*>(writer_.get()) : probe_.get();
  }
  // 12 pt is a sixth of an inch: 300 / 6 = 50 pixels.
  int defaultPixels() const override { return kPdfDpi / 6; }

 private:
  void setUp(QPdfWriter& w) const {
    w.setResolution(kPdfDpi);
    w.setCreator(QString());
    // The exact match keeps Qt from replacing a size by a standard one that is merely close.
    QPageSize size(QSizeF(paper_.width / 10.0, paper_.height / 10.0), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
    // The page size is given upright and the orientation turns it: paper of 297 x 210 mm is set as
    // 210 x 297 with Landscape. Passing the wide size with Landscape would turn it twice.
    if (paper_.width > paper_.height)
      size = QPageSize(QSizeF(paper_.height / 10.0, paper_.width / 10.0), QPageSize::Millimeter,
                       QString(), QPageSize::ExactMatch);
    w.setPageLayout(QPageLayout(size,
                                paper_.width > paper_.height ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0)));
  }

  // Gives the finished file its name without replacing any file already there.
  bool publish() {
    QByteArray tmp = QFile::encodeName(file_->fileName());
    // Tries the plain name, then "-2", "-3" and so on up to "-9999".
    for (int n = 1; n < 10000; ++n) {
      QString name = stem_ + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                     QStringLiteral(".pdf");
      QByteArray target = QFile::encodeName(folder_ + '/' + name);
      // link fails if the target exists, so checking and claiming the name are one step. The data
      // then has two names, and removing the temporary one in endDoc leaves the PDF.
      if (::link(tmp.constData(), target.constData()) == 0) return true;
      if (errno == EEXIST) continue;
      // No hard links here: rename, after checking that the name is free.
      if (QFileInfo::exists(folder_ + '/' + name)) continue;
      if (::rename(tmp.constData(), target.constData()) == 0) {
        // After the rename nothing is left under the temporary name that would have to be removed.
        file_->setAutoRemove(false);
        return true;
      }
      // Any other error would most likely meet the next number too, so the search stops.
      return false;
    }
    return false;
  }

  // The folder for finished files, as a host path; startDoc creates it if needed.
  QString folder_;
  gdi::Paper paper_;
  int width_ = 0, height_ = 0;
  QBuffer probeBuffer_;
  // Declared after probeBuffer_ and so destroyed before it, since the writer writes to that
  // buffer.
  std::unique_ptr<QPdfWriter> probe_;
  QString stem_, title_;
  std::unique_ptr<QTemporaryFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  int pages_ = 0;
};

// Needs a running GUI application for the fonts. A port such as "LPT1:" puts the files into the
// DOS root; any other is taken as the folder to print to. A path without a host form gives no
// device.
std::unique_ptr<gdi::Device> makePdf(const gdi::DeviceRequest& r) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  std::string host = isDevicePort(r.port) ? dosRoot() : dosHostPath(r.port);
  if (host.empty()) return nullptr;
  ensureShutdown();
  return std::make_unique<PdfDevice>(QFile::decodeName(host.c_str()), r);
}

// ---- system printers ----

class PrinterDevice : public PainterDevice {
 public:
  PrinterDevice(const QPrinterInfo& info, const gdi::DeviceRequest& r)
      : printer_(std::make_unique<QPrinter>(info, QPrinter::HighResolution)) {
    // The origin is the corner of the printable area and not of the sheet; caps reports the
    // distance between them as PHYSICALOFFSETX and PHYSICALOFFSETY.
    printer_->setFullPage(false);
    // Without a device mode the printer keeps its own default paper.
    if (r.mode) {
      gdi::Paper p = gdi::paperFromDevMode(r.mode);
      bool landscape = p.width > p.height;
      // Upright size plus orientation, as in PdfDevice.
      QSizeF mm = landscape ? QSizeF(p.height / 10.0, p.width / 10.0)
                            : QSizeF(p.width / 10.0, p.height / 10.0);
      printer_->setPageSize(QPageSize(mm, QPageSize::Millimeter));
      printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
  }
  // The painter has to end before printer_ is destroyed, and the base class destructor would come
  // too late for that.
  ~PrinterDevice() override { abortDoc(); }

  void shutdown() override {
    if (inDoc_) endDoc();
    releaseFonts();
    printer_.reset();
    dead_ = true;
  }

  int caps(int index) const override {
    // After shutdown the printer is gone, and each capability reads 0.
    if (!printer_) return 0;
    QPrinter& p = *printer_;
    QRectF paper = p.paperRect(QPrinter::DevicePixel);
    QRectF page = p.pageRect(QPrinter::DevicePixel);
    switch (index) {
      case TECHNOLOGY: return DT_RASPRINTER;
      case HORZSIZE: return p.widthMM();
      case VERTSIZE: return p.heightMM();
      case HORZRES: return p.width();
      case VERTRES: return p.height();
      case LOGPIXELSX: case ASPECTX: return p.logicalDpiX();
      case LOGPIXELSY: case ASPECTY: return p.logicalDpiY();
      case ASPECTXY:
        // Calculated here because the resolutions are the printer's: 600 by 600 gives 849.
        return static_cast<int>(std::lround(std::hypot(p.logicalDpiX(), p.logicalDpiY())));
      case PHYSICALWIDTH: return static_cast<int>(std::lround(paper.width()));
      case PHYSICALHEIGHT: return static_cast<int>(std::lround(paper.height()));
      case PHYSICALOFFSETX: return static_cast<int>(std::lround(page.left() - paper.left()));
      case PHYSICALOFFSETY: return static_cast<int>(std::lround(page.top() - paper.top()));
      case BITSPIXEL: return p.depth();
      case PLANES: return 1;
      case NUMCOLORS: return -1;
      case DRIVERVERSION: return 0x0300;
      default: return 0;
    }
  }

  // Only notes the name and the state; the printer itself is opened by the first startPage, so one
  // that cannot be opened shows up there. The name must be set before that.
  bool startDoc(const std::string& name) override {
    if (!printer_) return false;
    printer_->setDocName(fromAnsi(name));
    inDoc_ = true;
    return true;
  }

  bool startPage() override {
    if (!inDoc_ || !printer_) return false;
    // As with the PDF, beginning the painter provides the first page.
    if (!painter_.isActive()) return painter_.begin(printer_.get());
    return printer_->newPage();
  }

  bool endDoc() override {
    inDoc_ = false;
    // No page was begun, so there is nothing to finish; it counts as a success as long as the
    // printer exists.
    if (!painter_.isActive()) return printer_ != nullptr;
    // The painter must end first, since the state that counts is the one after the last page was
    // handed over.
    return painter_.end() && printer_->printerState() != QPrinter::Error;
  }

  void abortDoc() override {
    if (painter_.isActive()) {
      // Aborted before the painter ends, because ending it is what normally completes the job.
      printer_->abort();
      painter_.end();
    }
    inDoc_ = false;
  }

 protected:
  QPaintDevice* metricsDevice() override { return printer_.get(); }
  int defaultPixels() const override {
    // A sixth of an inch, so 100 pixels at 600 dpi; at least 1, so the font size stays valid.
    return printer_ ? std::max(1, printer_->logicalDpiY() / 6) : 1;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  bool inDoc_ = false;
};

// Looks the printer up by its name as the system knows it, converted from ANSI; an unknown name
// gives no device.
std::unique_ptr<gdi::Device> makePrinter(const gdi::DeviceRequest& r) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  QPrinterInfo info = QPrinterInfo::printerInfo(fromAnsi(r.device));
  if (info.isNull()) return nullptr;
  ensureShutdown();
  return std::make_unique<PrinterDevice>(info, r);
}

}  // namespace

// Only enters the two factories, so it can run before the Qt application exists; they check for it
// themselves when a context is created.
void qvRegisterQtPrintDevices() {
  gdi::registerDevice("PDF", makePdf);
  gdi::registerDevice("", makePrinter);
}
