/*
 * Shows the window model of qvwin as Qt widgets and hands the user's input back to it. The model
 * stays the authority: changed() receives its notices, builds or updates the widget of the handle
 * concerned, and Qt signals go out through the input functions, after which the model's state is
 * usually written back into the widget. The counter syncing_ keeps changes made by this code from
 * being taken for user input. Modal dialogs and idle waiting run nested event loops which wake()
 * ends. A QApplication must exist before install() creates the view and sets the dialog units.
 */
#include "platform/qt/qtview.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"
#include "platform/qt/cp1252.h"
#include "platform/win/resource.h"

#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace qvqt {

using namespace qvwin;

namespace {

// Name of the dynamic property that ties a widget to its model handle. handleOf() reads it while
// climbing the parents, and setClientSize() uses it to tell the model's controls from Qt's own
// child widgets.
const char* const kHandle = "qvHandle";

QString ui(const std::string& s) { return toUnicode(s); }

// List rows show tabs as blanks.
QString rowText(const std::string& s) {
  QString t = toUnicode(s);
  t.replace(QChar('\t'), QStringLiteral("    "));
  return t;
}

// Statics show "&" as Windows does: the next letter underlined, "&&" one "&".
QString staticText(const Window* w) {
  QString t = ui(w->text);
  if (w->style & SS_NOPREFIX) t.replace(QStringLiteral("&"), QStringLiteral("&&"));
  return t;
}

// Takes the mnemonic marks out for widgets that show no underlined letter. An "&" is dropped and
// the character after it copied unseen, so "&Datei" gives "Datei" and "A&&B" gives "A&B"; a lone
// "&" at the very end stays.
QString plainText(QString t) {
  QString out;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    out += t[i];
  }
  return out;
}

// Turns Qt's line ends into those the model's edit text uses: "a\nb" becomes "a\r\nb". The input
// must hold bare "\n", as toPlainText() delivers it, because a "\r" already there would be
// doubled.
std::string crlf(const QString& t) {
  std::string a = toAnsi(t), out;
  for (char c : a) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The way back from crlf(). applyText() also compares its result with toPlainText(), so without it
// a text of several lines would seem changed at every call and be set again.
QString lf(const std::string& s) {
  QString t = ui(s);
  t.remove(QChar('\r'));
  return t;
}

QColor colorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The frame of a top-level window as its style asks: a caption, a system
// menu with its close box, minimise and maximise boxes, nothing else.
Qt::WindowFlags frameFlags(DWORD style) {
  // CustomizeWindowHint switches off Qt's default decorations, so that just the parts added below
  // are asked for.
  Qt::WindowFlags f = Qt::CustomizeWindowHint;
  // WS_CAPTION is made of more than one bit, one of them WS_BORDER; testing for a non-zero result
  // would give a title to a window that has a mere border.
  if ((style & WS_CAPTION) == WS_CAPTION) f |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

// Picks one of three families by parts of the face name, in lower case, and the first match wins:
// "Courier New" gives the mono family, "Times New Roman" the serif one. A name that matches
// nothing gives the sans family, and just an empty name leaves the choice to gdi::defaultFamily().
QString familyFor(const LOGFONT& lf) {
  QString face = toUnicode(lf.lfFaceName).toLower();
  if (face.contains("courier") || face.contains("mono") || face.contains("fixedsys") ||
      face.contains("terminal"))
    return QStringLiteral("DejaVu Sans Mono");
  if (face.contains("times") || face.contains("roman") || face.contains("serif"))
    return QStringLiteral("DejaVu Serif");
  if (!face.isEmpty()) return QStringLiteral("DejaVu Sans");
  switch (gdi::defaultFamily(lf)) {
    case gdi::DefaultFamily::Mono: return QStringLiteral("DejaVu Sans Mono");
    case gdi::DefaultFamily::Serif: return QStringLiteral("DejaVu Serif");
    default: return QStringLiteral("DejaVu Sans");
  }
}

// A gdi font as the screen shows it: the cell height in pixels.
QFont qfontOf(HFONT font) {
  // No font, the stock system font, a handle GetObject can't describe and a height of 0 all end in
  // the dialog font, so callers get a usable font in every case.
  if (!font || font == static_cast<HFONT>(GetStockObject(SYSTEM_FONT))) return dialogFont();
  LOGFONT lf{};
  if (GetObject(font, sizeof lf, &lf) != sizeof lf) return dialogFont();
  QFont f(familyFor(lf));
  // The sign of the height decides the size: 20 gives 20 * 4 / 5 = 16 pixels, while -20 gives 20
  // pixels. The lower bound of 1 catches a height of 1, which would round down to 0, a size Qt
  // rejects.
  int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  if (h == 0) return dialogFont();
  // A positive height is the cell (ascent + descent); the em is a little smaller.
  f.setPixelSize(std::max(1, lf.lfHeight > 0 ? h * 4 / 5 : h));
  // The screen shows the system font as the dialog font: a font made from
  // its metrics (no face, the system font's weight) keeps that weight.
  LOGFONT sys{};
  GetObject(GetStockObject(SYSTEM_FONT), sizeof sys, &sys);
  const bool wieSystem = lf.lfFaceName[0] == 0 && lf.lfWeight == sys.lfWeight;
  f.setBold(!wieSystem && lf.lfWeight >= FW_SEMIBOLD);
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  // The hint steers Qt's substitute when the family isn't installed, so that columns set in a
  // fixed pitch still line up.
  if (familyFor(lf).contains("Mono")) f.setStyleHint(QFont::Monospace);
  f.setKerning(false);
  return f;
}

// The pictures of the resources: a host file, or one drawn here.
void drawPicture(QPainter& p, const QRect& r, const std::string& name, const std::string& file) {
  // A file that is missing or can't be decoded is no error: the code falls through to the drawn
  // picture, chosen by name. Any name but "application" gets the landscape.
  if (!file.empty()) {
    QImage img(QString::fromLocal8Bit(file.c_str()));
    if (!img.isNull()) {
      p.drawImage(r, img);
      return;
    }
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (name == "application") {
    p.fillRect(r, QColor(0, 0, 128));
    p.fillRect(r.adjusted(r.width() / 8, r.height() / 4, -r.width() / 8, -r.height() / 8), Qt::white);
  } else {
    // Fields under a sky: stripes of green and earth, a sun.
    QLinearGradient sky(r.topLeft(), QPoint(r.left(), r.center().y()));
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(215, 235, 250));
    p.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), sky);
    int bands = 6;
    // Multiplying before dividing spreads the rounding over the bands. In a rectangle 32 high
    // starting at 0 the edges lie at 16, 18, 21, 24, 26, 29 and 32; one band's y1 is the next
    // one's y0, so no gap opens between them.
    for (int i = 0; i < bands; ++i) {
      int y0 = r.top() + r.height() / 2 + i * r.height() / (2 * bands);
      int y1 = r.top() + r.height() / 2 + (i + 1) * r.height() / (2 * bands);
      p.fillRect(QRect(r.left(), y0, r.width(), y1 - y0 + 1),
                 i % 2 ? QColor(150, 110, 60) : QColor(70, 140, 50));
    }
    int s = std::max(4, r.height() / 6);
    p.setBrush(QColor(250, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(r.right() - r.width() / 5, r.top() + r.height() / 5), s, s);
  }
  p.restore();
}

// Looks in the given instance first, then in every instance that has dialogs, and the first hit
// wins. drawItem() passes 0 because a recorded item carries a bitmap name but no instance. The
// result is null for an empty or unknown name, which callers must check.
const qvres::Picture* pictureOf(HINSTANCE inst, const std::string& name) {
  if (name.empty()) return nullptr;
  if (const qvres::Picture* p = qvFindPicture(inst, name.c_str())) return p;
  for (auto& [h, t] : qvAllDialogs()) {
    (void)t;
    if (const qvres::Picture* p = qvFindPicture(h, name.c_str())) return p;
  }
  return nullptr;
}

// Paints one recorded drawing step. Both paint handlers replay their whole list of items in order,
// so later items cover earlier ones.
void drawItem(QPainter& p, const gdi::Item& it) {
  QRect box(it.box.left, it.box.top, it.box.right - it.box.left, it.box.bottom - it.box.top);
  switch (it.kind) {
    case gdi::Item::Kind::Text: {
      QString text = toUnicode(it.text);
      QFont f = qfontOf(0);
      f.setFamily(familyFor(it.font));
      // The size comes from the box the item was recorded with, not from the font's own height, so
      // the text fits the measured cell.
      f.setPixelSize(std::max(1, box.height() * 4 / 5));
      f.setBold(it.font.lfWeight >= FW_SEMIBOLD);
      f.setItalic(it.font.lfItalic != 0);
      QFontMetrics fm(f);
      int w = fm.horizontalAdvance(text);
      // Text wider than its box is made smaller in proportion: at 16 pixels, a width of 100 in a
      // box of 80 gives 16 * 80 / 100 = 12 pixels. The metrics are then taken anew, since the
      // baseline below depends on them.
      if (w > box.width() && box.width() > 0) {
        f.setPixelSize(std::max(1, f.pixelSize() * box.width() / w));
        fm = QFontMetrics(f);
      }
      if (it.bkMode == OPAQUE) p.fillRect(box, colorOf(it.bkColor));
      p.setFont(f);
      p.setPen(colorOf(it.color));
      // This drawText() takes a baseline, not a top edge. With a box 20 high, ascent 15 and
      // descent 4 the baseline lies (20 + 15 - 4) / 2 = 15 below the top, which centres the cell
      // in the box.
      p.drawText(box.left(), box.top() + (box.height() + fm.ascent() - fm.descent()) / 2, text);
      break;
    }
    case gdi::Item::Kind::Line:
      if (it.pen.lopnStyle == PS_NULL) break;
      // A pen width of 0 means one pixel here, as it does in GDI.
      p.setPen(QPen(colorOf(it.pen.lopnColor), std::max(1, it.pen.lopnWidth.x)));
      p.drawLine(it.x, it.y, it.x2, it.y2);
      break;
    case gdi::Item::Kind::Rect:
      p.setPen(it.pen.lopnStyle == PS_NULL ? QPen(Qt::NoPen) : QPen(colorOf(it.pen.lopnColor)));
      p.setBrush(it.brush.lbStyle == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(colorOf(it.brush.lbColor)));
      // Qt draws a one-pixel outline one pixel beyond the width and height of the rectangle, while
      // the right and bottom of a GDI box are exclusive. Taking one off keeps a box from 0 to 10
      // on the pixels 0 to 9.
      p.drawRect(box.adjusted(0, 0, -1, -1));
      break;
    case gdi::Item::Kind::Bitmap: {
      const qvres::Picture* pic = pictureOf(0, it.bitmap);
      // An image file recorded with the item goes before the file of the resource; with neither,
      // drawPicture() draws its own picture.
      std::string file = !it.bitmapImage.empty() ? it.bitmapImage : (pic ? pic->file : std::string());
      drawPicture(p, box, pic && !pic->builtin.empty() ? pic->builtin : "logo", file);
      break;
    }
  }
}

// Translates a Qt key into the virtual key code the model expects. Letters, digits and function
// keys lie in a row in both sets, so an offset does: F5 becomes VK_F1 + 4. The result 0 means
// there is no counterpart, and the caller leaves such a key to Qt.
UINT vkOf(const QKeyEvent* e) {
  int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<UINT>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<UINT>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

class QtView;
// The one view, set by install() and cleared by uninstall(). ClientWidget has no pointer to its
// view and reaches it through here, so it must allow for null.
QtView* theQtView = nullptr;

// ---- the widgets ----

class DlgWidget : public QDialog {
 public:
  DlgWidget(HWND h, QWidget* parent, Qt::WindowFlags f) : QDialog(parent, f), h_(h) {}

  // The widget the controls lie on: the dialog itself, or, once the dialog
  // is larger than the screen, a canvas that scrolls inside it.
  QWidget* canvas() { return canvas_ ? canvas_ : this; }
  // Sets the client size and, when it exceeds the screen less a margin, moves the controls to a
  // scrolling canvas. On a 1024 x 768 screen the limits are 1008 x 720: a dialog of 600 x 900 with
  // a scroll bar 16 wide becomes 616 x 720 around a canvas of 600 x 900. Once made, the canvas
  // stays, even if the dialog shrinks later.
  void setClientSize(int w, int h, const QRect& screen) {
    const int maxW = std::max(200, screen.width() - 16), maxH = std::max(150, screen.height() - 48);
    if (!canvas_ && (w > maxW || h > maxH)) {
      scroll_ = new QScrollArea(this);
      scroll_->setFrameShape(QFrame::NoFrame);
      canvas_ = new QWidget();
      for (QObject* o : children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == scroll_ || c->isWindow() || !c->property(kHandle).isValid()) continue;
        // setParent() hides a widget, so its state is read before and put back after.
        // isVisibleTo() also answers rightly while the dialog itself isn't shown yet.
        const bool shown = c->isVisibleTo(this);
        c->setParent(canvas_);
        c->setVisible(shown);
      }
      scroll_->setWidget(canvas_);
      scroll_->show();
    }
    if (!canvas_) {
      setFixedSize(w, h);
      return;
    }
    canvas_->setFixedSize(w, h);
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A scroll bar along one side takes room from the other direction, so its extent is added
    // there, up to the limit; otherwise one bar would force the second.
    const int fw = std::min(maxW, w + (h > maxH ? sb : 0));
    const int fh = std::min(maxH, h + (w > maxW ? sb : 0));
    setFixedSize(fw, fh);
    scroll_->setGeometry(0, 0, fw, fh);
  }

 protected:
  // Return and Escape go to the model, which knows the default button and what cancelling means.
  // The other keys go to QWidget's handler and past QDialog's, which has its own ideas about both
  // keys.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      input::key(h_, VK_RETURN);
      e->accept();
    } else if (e->key() == Qt::Key_Escape) {
      input::key(h_, VK_ESCAPE);
      e->accept();
    } else {
      QWidget::keyPressEvent(e);
    }
  }
  // Qt's own closing is refused, as the widget may disappear only when the model ends the dialog.
  // The request is passed on as input, but not for a dialog that has already ended and whose loop
  // is just about to leave.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    const Window* w = qvwin::window(h_);
    if (w && !w->ended) input::close(h_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      // The point is wanted relative to the area the controls lie on; in a scrolled dialog this
      // adds the distance scrolled.
      const QPoint p = canvas()->mapFrom(this, e->position().toPoint());
      input::rightClick(h_, p.x(), p.y());
    }
    QDialog::mousePressEvent(e);
  }
  void reject() override {}  // a dialog ends through its procedure only
  // Under the controls: what the dialog's procedure painted on the dialog.
  void paintEvent(QPaintEvent* e) override {
    QDialog::paintEvent(e);
    if (canvas_) return;
    const std::vector<gdi::Item> items = gdi::screenItems(h_);
    if (items.empty()) return;
    QPainter p(this);
    for (const gdi::Item& it : items) drawItem(p, it);
  }

 private:
  HWND h_;
  QScrollArea* scroll_ = nullptr;
  QWidget* canvas_ = nullptr;
};

// The client area of a main window: what the program painted.
class ClientWidget : public QWidget {
 public:
  ClientWidget(HWND h, QWidget* parent) : QWidget(parent), h_(h) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
  }

 protected:
  // Nothing is kept between paints: the ground is cleared to white and the recorded items are
  // replayed in full, so an update() is enough to show a change.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (const gdi::Item& it : gdi::screenItems(h_)) drawItem(p, it);
  }
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent* e) override {
    // Keys without a virtual code go on to Qt, which can pass them up to the parent; the others
    // end here.
    UINT vk = vkOf(e);
    if (!vk) return QWidget::keyPressEvent(e);
    Qt::KeyboardModifiers m = e->modifiers();
    input::keyDown(h_, vk, m & Qt::ControlModifier, m & Qt::ShiftModifier, m & Qt::AltModifier);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton)
      input::rightClick(h_, e->position().toPoint().x(), e->position().toPoint().y());
  }

 private:
  HWND h_;
};

// A top-level window whose central widget stands for the client area. Controls are parented to
// that widget, not to the frame, so their model coordinates don't have to allow for the menu bar.
class MainWidget : public QMainWindow {
 public:
  MainWidget(HWND h, Qt::WindowFlags f) : QMainWindow(nullptr, f), h_(h) {
    client = new ClientWidget(h, this);
    // The client carries the same handle as its frame, while widgets_ holds the frame; a lookup by
    // handle therefore gives the MainWidget.
    client->setProperty(kHandle, QVariant::fromValue<uint>(h));
    setCentralWidget(client);
  }
  ClientWidget* client;

 protected:
  // A window manager may draw a close button the style has not: it ends
  // the program as closing it from outside does.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    const Window* w = qvwin::window(h_);
    if (!w) return;
    if (w->style & WS_SYSMENU) input::close(h_);
    else input::closeByManager(h_);
  }

 private:
  HWND h_;
};

// The edit and the list of a CBS_SIMPLE combo in one widget, wired up by makeCombo(). It has no
// Q_OBJECT, so it must be found with dynamic_cast, as qobject_cast wouldn't accept it; the same
// holds for DlgWidget and MainWidget.
class SimpleCombo : public QWidget {
 public:
  explicit SimpleCombo(QWidget* parent) : QWidget(parent) {
    edit = new QLineEdit(this);
    list = new QListWidget(this);
  }
  QLineEdit* edit;
  QListWidget* list;
  int editHeight = 24;

 protected:
  // The edit keeps its height and the list gets the rest: 100 high with an edit of 24 leaves 76.
  // In a control lower than the edit the list shrinks to 0 instead of going negative.
  void resizeEvent(QResizeEvent*) override {
    edit->setGeometry(0, 0, width(), editHeight);
    list->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
  }
};

// Rows exactly as high as the model counts them.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), h_(h) {}
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QSize s = QStyledItemDelegate::sizeHint(o, i);
    // The height is asked for at each call because it follows the control's font; applyFont() has
    // the list laid out again so that a new value takes effect.
    s.setHeight(listRowHeight(h_));
    return s;
  }

 private:
  HWND h_;
};

// A group box as the old dialogs draw it: the frame line runs through the
// middle of the caption.
class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  // The order makes the gap in the line: frame, then the caption's field filled with the window
  // colour, then the text. With a font 16 high the top line runs at y = 8. The title arrives
  // without "&" marks, since applyText() has removed them.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int mitte = fm.height() / 2;
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(QRect(0, mitte, width() - 1, height() - 1 - mitte));
    const QString t = title();
    if (t.isEmpty()) return;
    const QRect feld(6, 0, fm.horizontalAdvance(t) + 4, fm.height());
    p.fillRect(feld, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(feld, Qt::AlignCenter, t);
  }
};

// ---- the view ----

class QtView : public View {
 public:
  QtView();
  ~QtView() override;

  void runModal(HWND dlg) override;
  int messageBox(const BoxEntry& box) override;
  void help(const HelpEntry& e) override;
  bool waitForInput() override;
  void processInput() override;
  void wake() override;
  void changed(HWND h, Change c, int index) override;

  QWidget* widget(HWND h) const {
    auto it = widgets_.find(h);
    return it == widgets_.end() ? nullptr : it->second.data();
  }
  void reportClientSize(HWND h, QWidget* client);

 private:
  // Marks the time in which this code changes widgets itself. Signal handlers return at once while
  // the count is above 0, which breaks the loop from model to widget and back. It counts instead
  // of using a flag because the apply functions call each other, and the destructor covers their
  // early returns.
  struct Sync {
    explicit Sync(QtView& v) : v_(v) { ++v_.syncing_; }
    ~Sync() { --v_.syncing_; }
    QtView& v_;
  };

  void build(HWND h);
  void buildDialog(HWND h);
  void buildMain(HWND h);
  void buildControl(HWND h);
  QWidget* makeStatic(HWND h, QWidget* parent);
  QWidget* makeButton(HWND h, QWidget* parent);
  QWidget* makeEdit(HWND h, QWidget* parent);
  QWidget* makeList(HWND h, QWidget* parent);
  QWidget* makeCombo(HWND h, QWidget* parent);
  void finishControl(HWND h, QWidget* made);
  void place(HWND h);
  void applyAll(HWND h);
  void applyText(HWND h);
  void applyStyle(HWND h);
  void applyFont(HWND h);
  void applyItems(HWND h);
  void applySelection(HWND h);
  void applyTop(HWND h);
  void applyCheck(HWND h);
  void applyFocus(HWND h);
  void applyCursor();
  void applyShown(HWND h);
  void applyItemChange(HWND h, Change c, int index);
  void menuDue(HWND h);
  void reportRows(HWND h);
  void rebuildMenu(HWND h);
  void fillMenu(HWND owner, QMenu* into, HMENU m);
  void onListSelection(HWND h);
  QListWidget* listOf(HWND h) const;
  void forget(HWND h);

  // Built widgets by handle. Qt may delete a control along with its parent, and the QPointer then
  // reads null, so widget() can give null although the entry still exists.
  std::unordered_map<HWND, QPointer<QWidget>> widgets_;
  // Event loops now running, innermost last. They live on the stack of runModal() or
  // waitForInput(), so each must be taken out again before its function goes on.
  std::vector<QEventLoop*> loops_;
  std::vector<HWND> menusDue_;
  QPointer<QDialog> help_;
  // Context object of the signal connections. When it dies with the view, Qt drops them, so that
  // no lambda runs with a dangling this.
  QObject ctx_;
  int syncing_ = 0;
  bool waitCursor_ = false;
};

QtView::QtView() {
  // Reports a focus change made by mouse or Tab. The handle is found through the parents, so the
  // line edit inside a combo counts as the combo. Comparing with GetFocus() keeps a focus the
  // model already has from being reported again. A null widget means the application has lost the
  // focus, and the model keeps its own.
  QObject::connect(qApp, &QApplication::focusChanged, &ctx_, [this](QWidget*, QWidget* now) {
    if (syncing_ || !now) return;
    HWND h = handleOf(now);
    const Window* w = window(h);
    if (!w || w->kind == Kind::Dialog || w->kind == Kind::Window || w->kind == Kind::Static) return;
    if (GetFocus() != h) input::focus(h);
  });
  // Lets the model measure a font as it is really shown, so that row heights counted there agree
  // with the rows drawn here.
  setFontHeightResolver([](HFONT f) { return QFontMetrics(qfontOf(f)).height(); });
}

// Top-level widgets are deleted here and take their children with them; the QPointers of those
// then read null, so the loop deletes nothing twice.
QtView::~QtView() {
  for (QEventLoop* l : loops_) l->quit();
  for (auto& [h, w] : widgets_)
    if (w && !w->parentWidget()) delete w.data();
  if (help_) delete help_.data();
  setFontHeightResolver(nullptr);
}

void QtView::forget(HWND h) {
  auto it = widgets_.find(h);
  if (it == widgets_.end()) return;
  QPointer<QWidget> w = it->second;
  // The entry goes first, so that notices arriving during the rest of the work find no widget for
  // this handle.
  widgets_.erase(it);
  if (w && help_ && help_->parentWidget() == w) {
    // The help window outlives the dialog it was asked from.
    const bool offen = help_->isVisible();
    // The dialog would delete the help window as its child. Changing the parent hides a window, so
    // one that was open is shown again.
    help_->setParent(nullptr, Qt::Window);
    if (offen) help_->show();
  }
  if (w) {
    w->hide();
    // Deletion waits for the event loop because a window is often destroyed from within a signal
    // of its own widgets, such as the click on a button, and that code still has to return.
    w->deleteLater();
  }
}

// The list of a list box or of a simple combo. Drop-down combos give null, which is how the
// callers choose between their list branch and their QComboBox branch.
QListWidget* QtView::listOf(HWND h) const {
  QWidget* w = widget(h);
  if (auto* l = qobject_cast<QListWidget*>(w)) return l;
  if (auto* s = dynamic_cast<SimpleCombo*>(w)) return s->list;
  return nullptr;
}

void QtView::build(HWND h) {
  const Window* w = window(h);
  if (!w || widget(h)) return;
  switch (w->kind) {
    case Kind::Dialog: buildDialog(h); break;
    case Kind::Window: buildMain(h); break;
    default: buildControl(h); break;
  }
}

void QtView::buildDialog(HWND h) {
  const Window* w = window(h);
  QWidget* owner = widget(w->owner);
  auto* d = new DlgWidget(h, owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | frameFlags(w->style));
  d->setProperty(kHandle, QVariant::fromValue<uint>(h));
  d->setFont(dialogFont());
  d->setModal(true);
  // The entry must exist before applyText() and place(), as both find the widget through it.
  widgets_[h] = d;
  applyText(h);
  // Placing comes before the controls: it decides whether there is a scrolling canvas, and
  // buildControl() parents the controls to that.
  place(h);
  // Built in the model's order, since Qt's tab order follows the order in which widgets are
  // created.
  for (HWND c : w->children) buildControl(c);
  // A static's mnemonic moves to the next control that takes the focus, as
  // in the old dialogs; without one it shows no "&".
  for (size_t i = 0; i < w->children.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widget(w->children[i]));
    const Window* lw = window(w->children[i]);
    if (!label || !lw || (lw->style & SS_NOPREFIX) || (lw->style & 0x0F) == SS_ICON) continue;
    QWidget* next = nullptr;
    for (size_t k = i + 1; k < w->children.size() && !next; ++k) {
      QWidget* c = widget(w->children[k]);
      // A simple combo is a plain container; the mnemonic must lead to the edit in it.
      if (auto* s = dynamic_cast<SimpleCombo*>(c)) c = s->edit;
      if (c && c->focusPolicy() != Qt::NoFocus && !qobject_cast<QGroupBox*>(c)) next = c;
    }
    if (next) label->setBuddy(next);
    else label->setText(plainText(label->text()));
  }
}

void QtView::buildMain(HWND h) {
  const Window* w = window(h);
  auto* m = new MainWidget(h, Qt::Window | frameFlags(w->style));
  m->setProperty(kHandle, QVariant::fromValue<uint>(h));
  m->setFont(dialogFont());
  widgets_[h] = m;
  applyText(h);
  // The menu is filled before the window is placed, because place() adds the height of the menu
  // bar.
  rebuildMenu(h);
  place(h);
}

void QtView::buildControl(HWND h) {
  const Window* w = window(h);
  if (!w || widget(h)) return;
  QWidget* parent = widget(w->parent);
  // A control announced before its dialog has a widget is left out here; buildDialog() later goes
  // through all children and builds it then. The check for an existing widget above keeps one from
  // being built twice.
  if (!parent) return;
  if (auto* mw = dynamic_cast<MainWidget*>(parent)) parent = mw->client;
  if (auto* dw = dynamic_cast<DlgWidget*>(parent)) parent = dw->canvas();
  QWidget* made = nullptr;
  switch (w->kind) {
    case Kind::Static: made = makeStatic(h, parent); break;
    case Kind::Button: made = makeButton(h, parent); break;
    case Kind::Edit: made = makeEdit(h, parent); break;
    case Kind::ListBox: made = makeList(h, parent); break;
    case Kind::ComboBox: made = makeCombo(h, parent); break;
    default: return;
  }
  if (made) finishControl(h, made);
}

// Text, picture, or a black frame or rectangle.
QWidget* QtView::makeStatic(HWND h, QWidget* parent) {
  const Window* w = window(h);
  QWidget* made = nullptr;
  UINT ss = w->style & 0x0F;
  if (ss == SS_ICON) {
    auto* l = new QLabel(parent);
    made = l;
  } else if (ss == SS_BLACKRECT || ss == SS_BLACKFRAME) {
    auto* fr = new QFrame(parent);
    fr->setFrameShape(ss == SS_BLACKFRAME ? QFrame::Box : QFrame::NoFrame);
    if (ss == SS_BLACKRECT) {
      // A plain QFrame paints no ground of its own; the black shows only with the fill switched on
      // and the palette changed.
      fr->setAutoFillBackground(true);
      QPalette pal = fr->palette();
      pal.setColor(QPalette::Window, Qt::black);
      fr->setPalette(pal);
    }
    made = fr;
  } else {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    Qt::Alignment a = Qt::AlignTop;
    a |= ss == SS_RIGHT ? Qt::AlignRight : ss == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    l->setAlignment(a);
    made = l;
  }
  made->setFocusPolicy(Qt::NoFocus);
  return made;
}

// Group box, check box, radio button or push button.
QWidget* QtView::makeButton(HWND h, QWidget* parent) {
  const Window* w = window(h);
  UINT t = w->buttonType();
  if (t == BS_GROUPBOX) {
    auto* g = new GroupFrame(parent);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
  } else if (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE) {
    auto* c = new QCheckBox(parent);
    c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
    // Qt has already toggled the box when clicked() arrives. The model decides whether the state
    // really changes, so applyCheck() puts its answer back: a box whose check the click left alone
    // in the model returns to its old mark. The window may be gone after the click, which
    // applyCheck() allows for.
    QObject::connect(c, &QCheckBox::clicked, &ctx_, [this, h] {
      if (syncing_) return;
      input::click(h);
      applyCheck(h);
    });
    return c;
  } else if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) {
    auto* r = new QRadioButton(parent);
    // Qt would group all radio buttons of one parent, but a dialog can hold several groups. Which
    // button goes off is left to the model.
    r->setAutoExclusive(false);
    QObject::connect(r, &QRadioButton::clicked, &ctx_, [this, h] {
      if (syncing_) return;
      input::click(h);
      applyCheck(h);
    });
    return r;
  } else {
    auto* b = new QPushButton(parent);
    // Inside a QDialog, push buttons are auto-default unless told otherwise and would take over
    // the default frame with the focus. The default button is set by applyStyle() from the button
    // type alone.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, &ctx_, [this, h] {
      if (!syncing_) input::click(h);
    });
    return b;
  }
}

// One line, or several.
QWidget* QtView::makeEdit(HWND h, QWidget* parent) {
  const Window* w = window(h);
  if (w->style & ES_MULTILINE) {
    auto* e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(true);
    // textChanged() also fires when the text is set by code, so the check of syncing_ is essential
    // here. The single-line edit below uses textEdited(), which reports just the user's typing.
    QObject::connect(e, &QPlainTextEdit::textChanged, &ctx_, [this, h, e] {
      if (syncing_) return;
      input::type(h, crlf(e->toPlainText()));
      // Shows what the model made of the input; if it cut or refused part of the text, the widget
      // follows. An equal text isn't set again, so the caret stays where it was.
      applyText(h);
    });
    return e;
  } else {
    auto* e = new QLineEdit(parent);
    QObject::connect(e, &QLineEdit::textEdited, &ctx_, [this, h](const QString& t) {
      if (syncing_) return;
      input::type(h, toAnsi(t));
      applyText(h);
    });
    return e;
  }
}

QWidget* QtView::makeList(HWND h, QWidget* parent) {
  const Window* w = window(h);
  auto* l = new QListWidget(parent);
  l->setUniformItemSizes(true);
  l->setItemDelegate(new RowDelegate(h, l));
  // With scrolling by item the scroll bar's value is a row index. The handler below passes it on
  // as the top row and applyTop() sets it from w->top; scrolling by pixel would break both.
  l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  l->setSelectionMode(w->style & LBS_EXTENDEDSEL   ? QAbstractItemView::ExtendedSelection
                      : w->style & LBS_MULTIPLESEL ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::SingleSelection);
  l->setFrameShape((w->style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  l->setLineWidth(1);
  QObject::connect(l, &QListWidget::itemSelectionChanged, &ctx_, [this, h] { onListSelection(h); });
  QObject::connect(l, &QListWidget::itemDoubleClicked, &ctx_, [this, h, l](QListWidgetItem* it) {
    if (!syncing_ && it) input::doubleClick(h, l->row(it));
  });
  QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, &ctx_, [this, h](int v) {
    if (syncing_) return;
    input::scroll(h, v);
    // The model may not accept the row asked for; this moves the bar to the one it holds.
    applyTop(h);
  });
  return l;
}

// A simple combo is an edit over a list; the others drop down.
QWidget* QtView::makeCombo(HWND h, QWidget* parent) {
  const Window* w = window(h);
  if (w->comboType() == CBS_SIMPLE) {
    auto* s = new SimpleCombo(parent);
    // The edit gets the height of the dialog font plus 8: base units 16 high give 24. A control
    // lower than that is all edit.
    s->editHeight = std::min(w->rect.bottom - w->rect.top,
                             static_cast<int>(HIWORD(static_cast<std::uintptr_t>(GetDialogBaseUnits()))) + 8);
    s->list->setUniformItemSizes(true);
    s->list->setItemDelegate(new RowDelegate(h, s->list));
    s->list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QObject::connect(s->edit, &QLineEdit::textEdited, &ctx_, [this, h](const QString& t) {
      if (syncing_) return;
      input::type(h, toAnsi(t));
      applyText(h);
    });
    QObject::connect(s->list, &QListWidget::itemSelectionChanged, &ctx_, [this, h] { onListSelection(h); });
    QObject::connect(s->list, &QListWidget::itemDoubleClicked, &ctx_, [this, h, s](QListWidgetItem* it) {
      if (!syncing_ && it) input::doubleClick(h, s->list->row(it));
    });
    QObject::connect(s->list->verticalScrollBar(), &QScrollBar::valueChanged, &ctx_, [this, h](int v) {
      if (!syncing_) input::scroll(h, v);
    });
    return s;
  } else {
    auto* c = new QComboBox(parent);
    c->setEditable(w->comboType() == CBS_DROPDOWN);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (c->isEditable()) {
      // The built-in completer would add text the user hasn't typed, and the model would receive
      // it as input.
      c->setCompleter(nullptr);
      QObject::connect(c->lineEdit(), &QLineEdit::textEdited, &ctx_, [this, h](const QString& t) {
        if (syncing_) return;
        input::type(h, toAnsi(t));
        applyText(h);
      });
    }
    // activated() reports the user's choice, also when the same row is picked again, and is silent
    // when code sets the index. Selection and text are then both read back, as the choice may
    // change either.
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), &ctx_, [this, h](int i) {
      if (syncing_) return;
      input::selectRow(h, i);
      applySelection(h);
      applyText(h);
    });
    return c;
  }
}

// What every control gets: its handle, focus policy, the model's state,
// and for lists the row count reported on each resize.
void QtView::finishControl(HWND h, QWidget* made) {
  const Window* w = window(h);
  made->setProperty(kHandle, QVariant::fromValue<uint>(h));
  if (w->kind != Kind::Static) {
    bool tab = (w->style & WS_TABSTOP) != 0;
    // A control without WS_TABSTOP can still be reached by a click but is passed over by Tab.
    // Group boxes keep the NoFocus they were made with.
    if (!(w->kind == Kind::Button && w->buttonType() == BS_GROUPBOX))
      made->setFocusPolicy(tab ? Qt::StrongFocus : Qt::ClickFocus);
  }
  widgets_[h] = made;
  // A group box may come after the controls it surrounds and would then lie over them, covering
  // them and taking their clicks.
  if (w->kind == Kind::Button && w->buttonType() == BS_GROUPBOX) made->lower();
  made->installEventFilter(&ctx_);
  applyAll(h);
  if (w->isList()) {
    // Rows shown change with the size: the model counts them.
    class RowWatch : public QObject {
     public:
      RowWatch(QtView* v, HWND h, QObject* parent) : QObject(parent), v_(v), h_(h) {}
      // Watches the viewport rather than the list, as its height is what remains for rows. It is a
      // child of the list and dies with it; returning false lets the event go its normal way.
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) v_->reportClientSize(h_, nullptr);
        return false;
      }
     private:
      QtView* v_;
      HWND h_;
    };
    QListWidget* l = listOf(h);
    if (l) l->viewport()->installEventFilter(new RowWatch(this, h, l));
  }
}

// Brings a new widget to the model's state. The font comes before the placing because the height
// of a list depends on its rows, and visibility comes last, so that the control appears complete.
void QtView::applyAll(HWND h) {
  applyText(h);
  applyStyle(h);
  applyFont(h);
  place(h);
  applyItems(h);
  applyCheck(h);
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (w && wd && w->kind != Kind::Dialog && w->kind != Kind::Window) {
    wd->setEnabled(w->enabled);
    wd->setVisible(w->shown);
  }
}

void QtView::applyText(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd) return;
  Sync s(*this);
  QString t = ui(w->text);
  switch (w->kind) {
    case Kind::Dialog:
    case Kind::Window:
      wd->setWindowTitle(t);
      break;
    case Kind::Static:
      if (auto* l = qobject_cast<QLabel*>(wd)) {
        if ((w->style & 0x0F) == SS_ICON) {
          const qvres::Picture* pic = pictureOf(w->instance, w->text);
          // An icon static has no text to show: its text is the name of a picture, drawn here into
          // a transparent field of 32 x 32. An unknown name gives the drawn application picture.
          QPixmap px(32, 32);
          px.fill(Qt::transparent);
          QPainter p(&px);
          drawPicture(p, px.rect(), pic && !pic->builtin.empty() ? pic->builtin : "application",
                      pic ? pic->file : std::string());
          p.end();
          l->setPixmap(px);
        } else {
          l->setText(staticText(w));
        }
      }
      break;
    case Kind::Button:
      if (auto* b = qobject_cast<QAbstractButton*>(wd)) b->setText(t);
      else if (auto* g = qobject_cast<QGroupBox*>(wd)) g->setTitle(plainText(t));
      break;
    case Kind::Edit:
      if (auto* e = qobject_cast<QLineEdit*>(wd)) {
        // Setting a text moves the caret to the end, so it happens only on a real difference;
        // otherwise typing in the middle of a word would throw the caret out after each letter.
        if (e->text() != t) e->setText(t);
      } else if (auto* m = qobject_cast<QPlainTextEdit*>(wd)) {
        if (m->toPlainText() != lf(w->text)) m->setPlainText(lf(w->text));
      }
      break;
    case Kind::ComboBox:
      if (auto* c = qobject_cast<QComboBox*>(wd)) {
        if (c->isEditable()) {
          if (c->currentText() != t) c->setEditText(t);
        }
      } else if (auto* sc = dynamic_cast<SimpleCombo*>(wd)) {
        if (sc->edit->text() != t) sc->edit->setText(t);
      }
      break;
    default:
      break;
  }
}

void QtView::applyStyle(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd) return;
  Sync s(*this);
  if (auto* e = qobject_cast<QLineEdit*>(wd)) {
    // Any password character switches to Qt's hidden display; the character itself isn't passed
    // on.
    e->setEchoMode(w->passwordChar ? QLineEdit::Password : QLineEdit::Normal);
    e->setReadOnly(w->readOnly);
    // A limit of 0 or less means none was set. The widget then gets a large fixed limit in place
    // of a length of 0, which would block all typing.
    e->setMaxLength(w->limit > 0 ? w->limit : 30000);
    e->setFrame((w->style & WS_BORDER) != 0);
    UINT a = w->style & 0x3;
    e->setAlignment(a == ES_RIGHT ? Qt::AlignRight : a == ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(wd)) {
    m->setReadOnly(w->readOnly);
  } else if (auto* b = qobject_cast<QPushButton*>(wd)) {
    b->setDefault(w->buttonType() == BS_DEFPUSHBUTTON);
  } else if (auto* sc = dynamic_cast<SimpleCombo*>(wd)) {
    sc->edit->setMaxLength(w->limit > 0 ? w->limit : 32767);
  } else if (auto* c = qobject_cast<QComboBox*>(wd)) {
    if (c->lineEdit()) c->lineEdit()->setMaxLength(w->limit > 0 ? w->limit : 32767);
  }
}

void QtView::applyFont(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd || w->kind == Kind::Dialog || w->kind == Kind::Window) return;
  QFont f = qfontOf(w->font);
  if (wd->font() != f) wd->setFont(f);
  if (QListWidget* l = listOf(h)) {
    l->setFont(f);
    // The rows have to be measured again: the delegate answers with the new height only when the
    // list asks.
    l->doItemsLayout();
    place(h);  // whole rows of the row height, which may have changed
  }
}

void QtView::place(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd) return;
  Sync s(*this);
  // The model gives the client area in screen coordinates. A dialog gets its size first, since
  // whether it scrolls decides if its position has to be corrected.
  if (w->kind == Kind::Dialog) {
    POINT p{0, 0};
    ClientToScreen(h, &p);
    RECT c;
    GetClientRect(h, &c);
    auto* d = static_cast<DlgWidget*>(wd);
    const QScreen* scr = d->screen() ? d->screen() : QGuiApplication::primaryScreen();
    const QRect frei = scr ? scr->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    d->setClientSize(c.right, c.bottom, frei);
    // On a screen 1024 wide a dialog of 616 asked for at x = 900 moves to 1023 - 616 = 407. The
    // inner max() keeps the upper bound from falling below the lower one, which std::clamp doesn't
    // allow; a dialog wider than the screen then starts at its left edge.
    if (d->canvas() != d) {
      // A dialog larger than the screen stays on it.
      p.x = std::clamp<int>(p.x, frei.left(), std::max(frei.left(), frei.right() - d->width()));
      p.y = std::clamp<int>(p.y, frei.top(), std::max(frei.top(), frei.bottom() - d->height()));
    }
    d->move(p.x, p.y);
    return;
  }
  if (w->kind == Kind::Window) {
    auto* m = dynamic_cast<MainWidget*>(wd);
    if (!m) return;
    if (w->style & WS_MAXIMIZE) {
      // Fill the screen also where no window manager maximises.
      if (w->shown) {
        if (QScreen* scr = m->screen()) m->setGeometry(scr->availableGeometry());
        m->showMaximized();
      }
      return;
    }
    POINT p{0, 0};
    ClientToScreen(h, &p);
    RECT c;
    GetClientRect(h, &c);
    // The model's client area lies below the menu bar, but Qt counts the bar as part of the
    // window's content. With a bar of 22, a client of 800 x 600 at (10, 50) needs the geometry
    // (10, 28) with 800 x 622.
    int bar = m->menuBar() ? m->menuBar()->sizeHint().height() : 0;
    m->setGeometry(p.x, p.y - bar, c.right, c.bottom + bar);
    return;
  }
  int height = w->rect.bottom - w->rect.top;
  if (auto* l = qobject_cast<QListWidget*>(wd); l && !(w->style & LBS_NOINTEGRALHEIGHT)) {
    // Whole rows only: the list is as high as its rows and frame.
    int frame = 2 * l->frameWidth(), row = std::max(1, listRowHeight(h));
    int rows = std::max(1, (height - frame) / row);
    height = rows * row + frame;
  }
  wd->setGeometry(w->rect.left, w->rect.top, w->rect.right - w->rect.left, height);
  // dropHeight covers the field and the opened list together, so the field is taken off first:
  // (120 - 24) / 16 gives 6 rows.
  if (auto* c = qobject_cast<QComboBox*>(wd))
    c->setMaxVisibleItems(std::max(1, (w->dropHeight - (w->rect.bottom - w->rect.top)) / std::max(1, listRowHeight(h))));
}

// Fills the list afresh from the model. Clearing also loses the selection, the scroll position
// and, in an editable combo, the text, which is why all three are applied again at the end.
void QtView::applyItems(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd || !w->isList()) return;
  Sync s(*this);
  if (QListWidget* l = listOf(h)) {
    l->clear();
    for (const ListItem& it : w->items) l->addItem(rowText(it.text));
  } else if (auto* c = qobject_cast<QComboBox*>(wd)) {
    c->clear();
    for (const ListItem& it : w->items) c->addItem(rowText(it.text));
  }
  applySelection(h);
  applyTop(h);
  applyText(h);
}

void QtView::applySelection(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd) return;
  Sync s(*this);
  if (QListWidget* l = listOf(h)) {
    if (w->multiSelect()) {
      for (int i = 0; i < l->count() && i < static_cast<int>(w->items.size()); ++i)
        l->item(i)->setSelected(w->items[static_cast<size_t>(i)].selected);
      // NoUpdate moves the current row without touching the marks set just before; the default
      // would select that row in addition or instead.
      if (w->current >= 0 && w->current < l->count())
        l->setCurrentRow(w->current, QItemSelectionModel::NoUpdate);
    } else if (w->current >= 0 && w->current < l->count()) {
      l->setCurrentRow(w->current, QItemSelectionModel::ClearAndSelect);
    } else {
      l->clearSelection();
      l->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    // Setting the current row can scroll it into view, so the model's top row has to be put back
    // afterwards.
    applyTop(h);
  } else if (auto* c = qobject_cast<QComboBox*>(wd)) {
    c->setCurrentIndex(w->current);
    // Changing the index writes that row's text into the edit field. The model's text may differ
    // from any row and takes precedence.
    if (c->isEditable() && c->currentText() != ui(w->text)) c->setEditText(ui(w->text));
  }
}

void QtView::applyTop(HWND h) {
  const Window* w = window(h);
  QListWidget* l = listOf(h);
  if (!w || !l) return;
  Sync s(*this);
  l->verticalScrollBar()->setValue(w->top);
}

void QtView::applyCheck(HWND h) {
  const Window* w = window(h);
  if (!w || w->kind != Kind::Button) return;
  Sync s(*this);
  if (auto* c = qobject_cast<QCheckBox*>(widget(h)))
    c->setCheckState(w->check == BST_CHECKED ? Qt::Checked
                     : w->check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
  else if (auto* r = qobject_cast<QRadioButton*>(widget(h)))
    r->setChecked(w->check == BST_CHECKED);
}

void QtView::applyFocus(HWND h) {
  QWidget* wd = widget(h);
  // The focus may have moved on since the notice was sent; an outdated one must not pull it back.
  if (!wd || GetFocus() != h) return;
  Sync s(*this);
  if (auto* sc = dynamic_cast<SimpleCombo*>(wd)) wd = sc->edit;
  wd->setFocus(Qt::OtherFocusReason);
}

// Carries a size set by the user or the window manager back to the model. Lists go first and
// ignore syncing_, because their row count has to be right also when this code has caused the
// resize.
void QtView::reportClientSize(HWND h, QWidget* client) {
  const Window* w = window(h);
  if (!w) return;
  if (w->isList()) {
    reportRows(h);
    return;
  }
  if (syncing_ || !client || w->kind != Kind::Window) return;
  QPoint o = client->mapToGlobal(QPoint(0, 0));
  RECT in = frameInsets(h);
  int x = o.x() - in.left, y = o.y() - in.top;
  // The model keeps the outer rectangle, so the frame is added. With insets of 4 left, right and
  // below and 42 above, a client of 800 x 600 at (10, 50) becomes 808 x 646 at (6, 8).
  int cw = client->width() + in.left + in.right, ch = client->height() + in.top + in.bottom;
  if (w->rect.left != x || w->rect.top != y || w->rect.right - w->rect.left != cw ||
      w->rect.bottom - w->rect.top != ch) {
    // MoveWindow() can come back as a geometry change and resize the widget again; the guard ends
    // that circle here.
    Sync s(*this);
    MoveWindow(h, x, y, cw, ch, TRUE);
  }
}

void QtView::reportRows(HWND h) {
  QListWidget* l = listOf(h);
  Window* w = windowMutable(h);
  if (!l || !w) return;
  // Counts whole rows: a viewport of 98 with rows of 16 holds 6. At least one is reported, so the
  // model doesn't have to deal with an empty page, and the result is written straight into its
  // window record.
  int rows = std::max(1, l->viewport()->height() / std::max(1, listRowHeight(h)));
  if (w->visibleRows != rows) w->visibleRows = rows;
  applyTop(h);
}

// Passes the user's selection to the model. With multiple selection, only rows whose mark differs
// from the model's are sent; otherwise the one selected row is sent, and an emptied selection is
// not reported. Afterwards the model's state is shown again, so a selection it hasn't taken over
// disappears.
void QtView::onListSelection(HWND h) {
  if (syncing_) return;
  const Window* w = window(h);
  QListWidget* l = listOf(h);
  if (!w || !l) return;
  if (w->multiSelect()) {
    for (int i = 0; i < l->count() && i < static_cast<int>(w->items.size()); ++i) {
      bool on = l->item(i)->isSelected();
      const Window* again = window(h);
      if (!again) return;
      if (again->items[static_cast<size_t>(i)].selected != on) input::setRowSelected(h, i, on);
    }
  } else {
    QList<QListWidgetItem*> sel = l->selectedItems();
    int row = sel.isEmpty() ? -1 : l->row(sel.first());
    if (row >= 0) input::selectRow(h, row);
  }
  applySelection(h);
  // The window is looked up anew, because the selection may have led the program to destroy it.
  if (window(h) && window(h)->kind == Kind::ComboBox) applyText(h);
}

// Fills a popup from the model's menu and calls itself for each submenu. An unknown menu handle
// adds nothing.
void QtView::fillMenu(HWND owner, QMenu* into, HMENU m) {
  const Menu* menu = qvwin::menu(m);
  if (!menu) return;
  for (size_t i = 0; i < menu->entries.size(); ++i) {
    const MenuEntry& e = menu->entries[i];
    if (e.flags & MF_SEPARATOR) {
      into->addSeparator();
    } else if (e.popup) {
      QMenu* sub = into->addMenu(ui(e.text));
      sub->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
      fillMenu(owner, sub, e.popup);
      // Handle and position are copied for the lambda: e refers into the model's menu, which may
      // have changed by the time the popup opens.
      HMENU popup = e.popup;
      WPARAM pos = i;
      QObject::connect(sub, &QMenu::aboutToShow, &ctx_, [owner, popup, pos] {
        // Sent before the popup appears, so that the program can update its entries; the position
        // goes in the low word of the last argument.
        SendMessage(owner, WM_INITMENUPOPUP, popup, MAKELONG(static_cast<WORD>(pos), 0));
      });
    } else {
      QAction* a = into->addAction(ui(e.text));
      a->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
      // Made checkable only when marked, so that unmarked entries don't switch a mark on by
      // themselves when chosen. A new mark arrives with the next rebuild.
      a->setCheckable((e.flags & MF_CHECKED) != 0);
      a->setChecked((e.flags & MF_CHECKED) != 0);
      UINT id = e.id;
      QObject::connect(a, &QAction::triggered, &ctx_, [owner, id] { input::menuCommand(owner, id); });
    }
  }
}

void QtView::rebuildMenu(HWND h) {
  auto* mw = dynamic_cast<MainWidget*>(widget(h));
  const Window* w = window(h);
  if (!mw || !w) return;
  QMenuBar* bar = mw->menuBar();
  bar->clear();
  const Menu* menu = qvwin::menu(w->menu);
  if (!menu) {
    bar->hide();
    return;
  }
  bar->show();
  for (size_t i = 0; i < menu->entries.size(); ++i) {
    const MenuEntry& e = menu->entries[i];
    // Separators are passed over in the bar but still counted in i, so the positions sent with
    // WM_INITMENUPOPUP remain those of the model.
    if (e.flags & MF_SEPARATOR) continue;
    if (e.popup) {
      QMenu* sub = bar->addMenu(ui(e.text));
      sub->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
      fillMenu(h, sub, e.popup);
      // A menu closed (with Escape, too) gives the keys back to the window,
      // so that its accelerators work at once.
      QObject::connect(sub, &QMenu::aboutToHide, &ctx_, [mw] {
        // While aboutToHide() runs the popup is still open, so the check waits one turn. If
        // another menu of the bar has opened by then, the focus is left alone.
        QTimer::singleShot(0, mw, [mw] {
          if (QApplication::activePopupWidget() == nullptr && mw->menuBar()->hasFocus())
            mw->client->setFocus(Qt::OtherFocusReason);
        });
      });
      HMENU popup = e.popup;
      WPARAM pos = i;
      QObject::connect(sub, &QMenu::aboutToShow, &ctx_, [h, popup, pos] {
        SendMessage(h, WM_INITMENUPOPUP, popup, MAKELONG(static_cast<WORD>(pos), 0));
      });
    } else {
      QAction* a = bar->addAction(ui(e.text));
      a->setEnabled(!(e.flags & (MF_GRAYED | MF_DISABLED)));
      UINT id = e.id;
      QObject::connect(a, &QAction::triggered, &ctx_, [h, id] { input::menuCommand(h, id); });
    }
  }
}

// The wait cursor follows the platform's cursor.
void QtView::applyCursor() {
  bool wait = isWaitCursor(currentCursor());
  // Qt stacks override cursors. Acting on a change alone keeps one set matched by one restore,
  // however many cursor notices arrive.
  if (wait != waitCursor_) {
    waitCursor_ = wait;
    if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }
}

// A window shown, maximised, minimised or hidden; a combo box's list
// dropped or closed.
void QtView::applyShown(HWND h) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (w->kind == Kind::Window) {
    Sync s(*this);
    if (!w->shown) wd->hide();
    else if (w->style & WS_MAXIMIZE) {
      // Fill the screen also where no window manager maximises.
      if (QScreen* scr = wd->screen()) wd->setGeometry(scr->availableGeometry());
      wd->showMaximized();
    }
    else if (w->style & WS_MINIMIZE) wd->showMinimized();
    else wd->showNormal();
    if (w->shown)
      if (auto* m = dynamic_cast<MainWidget*>(wd)) m->client->setFocus();  // keys reach the loop
  } else if (w->kind == Kind::ComboBox) {
    wd->setVisible(w->shown);
    if (auto* cb = qobject_cast<QComboBox*>(wd)) {
      if (w->dropped && w->shown) cb->showPopup();
      else cb->hidePopup();
    }
  } else if (w->kind != Kind::Dialog) {
    wd->setVisible(w->shown);
  }
}

// One item inserted or removed; any other item change refills the list.
void QtView::applyItemChange(HWND h, Change c, int index) {
  const Window* w = window(h);
  QWidget* wd = widget(h);
  Sync s(*this);
  QListWidget* l = listOf(h);
  auto* cb = qobject_cast<QComboBox*>(wd);
  if (c == Change::ItemInserted && index >= 0 && index < static_cast<int>(w->items.size())) {
    QString t = rowText(w->items[static_cast<size_t>(index)].text);
    if (l) l->insertItem(index, t);
    else if (cb) cb->insertItem(index, t);
  } else if (c == Change::ItemRemoved && index >= 0) {
    if (l && index < l->count()) delete l->takeItem(index);
    else if (cb && index < cb->count()) cb->removeItem(index);
  } else {
    applyItems(h);
  }
  // Qt shifts its own current row when rows come or go, so the model's selection is set again.
  applySelection(h);
}

// Menus are rebuilt once, after the changes of this turn.
void QtView::menuDue(HWND h) {
  if (std::find(menusDue_.begin(), menusDue_.end(), h) == menusDue_.end()) {
    menusDue_.push_back(h);
    QTimer::singleShot(0, &ctx_, [this] {
      std::vector<HWND> due;
      due.swap(menusDue_);
      for (HWND m : due) rebuildMenu(m);
    });
  }
}

// Entry point for the model's notices. The first three cases come before the lookup because they
// can't rely on it: a cursor change concerns no window, a new window has no widget yet, and a
// destroyed one may already be missing from the model. All others need both window and widget.
void QtView::changed(HWND h, Change c, int index) {
  (void)index;
  if (c == Change::Cursor) {
    applyCursor();
    return;
  }
  if (c == Change::Created) {
    build(h);
    return;
  }
  if (c == Change::Destroyed) {
    forget(h);
    return;
  }
  const Window* w = window(h);
  QWidget* wd = widget(h);
  if (!w || !wd) return;
  switch (c) {
    case Change::Text: applyText(h); break;
    case Change::Enabled:
      if (w->kind != Kind::Dialog && w->kind != Kind::Window) wd->setEnabled(w->enabled);
      break;
    case Change::Shown:
      applyShown(h);
      break;
    case Change::Geometry: place(h); break;
    case Change::Font: applyFont(h); break;
    case Change::Style: applyStyle(h); break;
    case Change::ItemInserted:
    case Change::ItemRemoved:
    case Change::ItemText:
      applyItemChange(h, c, index);
      break;
    case Change::ItemsReset: applyItems(h); break;
    case Change::Selection: applySelection(h); break;
    case Change::TopRow: applyTop(h); break;
    case Change::Check: applyCheck(h); break;
    case Change::Focus: applyFocus(h); break;
    case Change::Invalidated:
      if (auto* m = dynamic_cast<MainWidget*>(wd)) m->client->update();
      else if (auto* d = dynamic_cast<DlgWidget*>(wd)) d->update();
      break;
    case Change::Menu:
      menuDue(h);
      break;
    // The dialog has ended in the model, but its event loop still waits; waking it lets runModal()
    // see that.
    case Change::ModalEnded: wake(); break;
    default: break;
  }
}

// Shows a dialog and returns when the model has marked it as ended or dropped it. It may run
// inside itself when one dialog opens another, each call with its own event loop.
void QtView::runModal(HWND dlg) {
  if (!widget(dlg)) build(dlg);
  QPointer<QWidget> wd = widget(dlg);
  if (!wd) {
    reportFailure("the view has no window for a dialog");
    // Without a widget nobody could answer the dialog, so it ends with -1 instead of waiting for
    // ever.
    EndDialog(dlg, -1);
    return;
  }
  place(dlg);
  {
    // Showing and activating make Qt choose a focus of its own. The guard keeps that choice from
    // reaching the model, whose focus is then applied.
    Sync s(*this);
    wd->setWindowModality(Qt::ApplicationModal);
    wd->show();
    wd->raise();
    wd->activateWindow();
    for (HWND c : window(dlg)->children)
      if (window(c) && window(c)->isList()) reportRows(c);
    if (HWND f = GetFocus()) applyFocus(f);
  }
  for (;;) {
    const Window* w = window(dlg);
    if (!w || w->ended) break;
    dispatchPending(dlg);
    flushPaint();
    // The messages just handled may have ended or destroyed the dialog. Without this second look
    // the loop below would wait for a wake() that has already gone by.
    w = window(dlg);
    if (!w || w->ended) break;
    QEventLoop loop;
    loops_.push_back(&loop);
    loop.exec();
    // The loop object dies at the end of this round, so its pointer has to leave the list first.
    loops_.erase(std::remove(loops_.begin(), loops_.end(), &loop), loops_.end());
  }
  if (wd) wd->hide();
}

// Ends all running loops, not just the innermost. A dialog further out that is still open checks
// its state once its turn comes and starts waiting again.
void QtView::wake() {
  for (QEventLoop* l : loops_) l->quit();
}

// Waits until wake() is called; false tells the caller that there is nothing left to wait for,
// either because Qt is shutting down or because no top-level window is visible and no message is
// pending. In that state no input could arrive to end the wait.
bool QtView::waitForInput() {
  for (auto& [h, w] : widgets_)
    if (auto* m = dynamic_cast<MainWidget*>(w.data())) m->client->update();
  if (QCoreApplication::closingDown()) return false;
  bool anyWindow = false;
  for (HWND t : topLevelWindows()) anyWindow = anyWindow || IsWindowVisible(t);
  if (!anyWindow && !hasPending()) return false;
  QEventLoop loop;
  loops_.push_back(&loop);
  loop.exec();
  loops_.erase(std::remove(loops_.begin(), loops_.end(), &loop), loops_.end());
  return true;
}

void QtView::processInput() {
  for (auto& [h, w] : widgets_)
    if (auto* m = dynamic_cast<MainWidget*>(w.data())) m->client->update();
  // Handles what is waiting and returns without blocking, unlike waitForInput().
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A message box with the buttons of its flags in German.
class Box : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  // False for boxes that need a definite answer. QMessageBox can choose an escape button by itself
  // from the button roles, so Escape and the close box are both stopped in the handlers below.
  bool escapeAllowed = true;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && !escapeAllowed) return e->accept();
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!escapeAllowed) return e->ignore();
    QMessageBox::closeEvent(e);
  }
};

int QtView::messageBox(const BoxEntry& b) {
  QWidget* parent = widget(b.owner);
  if (auto* m = dynamic_cast<MainWidget*>(parent)) parent = m;
  // A hidden owner would be a poor anchor, so the open modal dialog takes its place, then the
  // active window; with none of them the box stands alone.
  if (!parent || !parent->isVisible()) parent = QApplication::activeModalWidget();
  if (!parent) parent = QApplication::activeWindow();
  Box box(parent);
  box.setWindowTitle(b.caption.empty() ? QStringLiteral("Fehler") : ui(b.caption));
  box.setText(ui(b.text));
  switch (b.flags & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  std::vector<int> ids = boxButtons(b.flags);
  int def = defaultBoxAnswer(b.flags);
  QAbstractButton* escape = nullptr;
  for (int id : ids) {
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    switch (id) {
      case IDOK: text = QStringLiteral("OK"); break;
      case IDCANCEL: text = QStringLiteral("Abbrechen"); role = QMessageBox::RejectRole; break;
      case IDYES: text = QStringLiteral("&Ja"); role = QMessageBox::YesRole; break;
      case IDNO: text = QStringLiteral("&Nein"); role = QMessageBox::NoRole; break;
      case IDABORT: text = QStringLiteral("&Abbrechen"); role = QMessageBox::RejectRole; break;
      case IDRETRY: text = QStringLiteral("&Wiederholen"); break;
      case IDIGNORE: text = QStringLiteral("&Ignorieren"); break;
    }
    QPushButton* pb = box.addButton(text, role);
    buttons.emplace_back(pb, id);
    if (id == def) box.setDefaultButton(pb);
    // Escape stands for Cancel, or for OK when that is the sole button. A yes/no box has neither
    // and must be answered by a button.
    if (id == IDCANCEL || (ids.size() == 1 && id == IDOK)) escape = pb;
  }
  if (escape) box.setEscapeButton(escape);
  box.escapeAllowed = escape != nullptr;
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (auto& [btn, id] : buttons)
    if (btn == clicked) return id;
  // Reached when the box closed without one of its buttons being clicked: the answer is then the
  // escape button's, or the default one if there is none.
  return escape ? (ids.size() == 1 ? IDOK : IDCANCEL) : def;
}

void QtView::help(const HelpEntry& e) {
  if (e.command == HELP_QUIT) {
    if (help_) help_->hide();
    return;
  }
  // Built once and reused. The pointer is null at first and again if a parent window took the help
  // window with it, and then a new one is made.
  if (!help_) {
    help_ = new QDialog(nullptr, Qt::Window);
    help_->setWindowTitle(QStringLiteral("Hilfe"));
    help_->setFont(dialogFont());
    auto* layout = new QVBoxLayout(help_);
    auto* scroll = new QScrollArea(help_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(380, 160);
    auto* text = new QLabel(scroll);
    // The label is found again under this name in later calls, as no member points to it.
    text->setObjectName("text");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    scroll->setWidget(text);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(help_);
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    QObject::connect(close, &QPushButton::clicked, help_, &QDialog::hide);
    layout->addWidget(buttons);
  }
  QString topic;
  switch (e.command) {
    case HELP_CONTEXT: topic = QStringLiteral("Thema Nr. %1").arg(static_cast<qulonglong>(e.data)); break;
    case HELP_INDEX: topic = QStringLiteral("Inhalt"); break;
    case HELP_HELPONHELP: topic = QStringLiteral("Hilfe benutzen"); break;
    case HELP_SETINDEX: topic = QStringLiteral("Inhalt festlegen"); break;
    case HELP_KEY: topic = QStringLiteral("Thema \"%1\"").arg(ui(e.key)); break;
    case HELP_PARTIALKEY:
      topic = e.key.empty() ? QStringLiteral("Suchen") : QStringLiteral("Suchen nach \"%1\"").arg(ui(e.key));
      break;
    default: topic = QStringLiteral("Befehl %1").arg(e.command); break;
  }
  if (auto* text = help_->findChild<QLabel*>("text"))
    text->setText(QStringLiteral("Hilfedatei %1\n%2").arg(ui(e.file), topic));
  // A modal dialog blocks every window but its own: the help window opens
  // as one of the dialog's, above it, and stays usable while it is open.
  QWidget* over = modalStack().empty() ? nullptr : widget(modalStack().back());
  // Done only on a real change, since setParent() hides the window and gives it new flags. When
  // the dialog goes away, forget() takes the help window off it.
  if (help_->parentWidget() != over) help_->setParent(over, Qt::Window);
  help_->adjustSize();
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void ClientWidget::resizeEvent(QResizeEvent*) {
  if (theQtView) theQtView->reportClientSize(h_, this);
}

}  // namespace

// The common base font: the dialog units are measured from it and it replaces the system font on
// the screen. Changing its family or size therefore changes the size of every dialog.
QFont dialogFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(13);
  f.setStyleHint(QFont::SansSerif);
  f.setKerning(false);
  return f;
}

// Makes the view and hands it to the model; a second call does nothing. Units and screen size are
// set before the view, so that they hold for whatever is built through it.
void install() {
  if (theQtView) return;
  QFontMetrics fm(dialogFont());
  QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Average letter width rounded to the nearest pixel: the 52 letters are divided by 26, which
  // gives twice the average, then 1 is added and the sum halved. A total of 390 gives 15, then 16
  // / 2 = 8 for an average of 7.5.
  int x = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
  setDialogBaseUnits(x, fm.height());
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect g = s->geometry();
    setScreenSize(g.width(), g.height());
  }
  theQtView = new QtView();
  setView(theQtView);
}

void uninstall() {
  if (!theQtView) return;
  // Taken out of the model before it is deleted, so that no notice reaches a view being destroyed.
  // A different view set in the meantime stays in place.
  if (installedView() == theQtView) setView(nullptr);
  delete theQtView;
  theQtView = nullptr;
}

bool installed() { return theQtView != nullptr; }

QWidget* widgetOf(HWND h) { return theQtView ? theQtView->widget(h) : nullptr; }

// Climbs from the widget to the nearest one that carries a handle, so inner parts such as a list's
// viewport lead to their control. The result is 0 for null and for widgets outside the model, such
// as the help window when it has no parent.
HWND handleOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property(kHandle);
    if (v.isValid()) return static_cast<HWND>(v.toUInt());
  }
  return 0;
}

}  // namespace qvqt
