// The recipe road in the Qt view: the recipe dialog and the results dialog
// of a computed blend on the screen, with no text cut off and the parallel
// lists on one row. With QV_BILDER set to a folder, both dialogs are saved
// there as rezept.png and ergebnisse.png.
#include "tests/mix/test_restr_umgebung.h"

#include "mix/kornat_ids.h"

#include "platform/qt/cp1252.h"
#include "platform/qt/qtview.h"
#include "platform/qt/qvrun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <cstdlib>

namespace rezepttest {
namespace {

using qvqt::toUnicode;

// Looked up at the moment of the call. A handler therefore takes its handle first and keeps it:
// once it opens another dialog, this returns the new one. With no modal dialog the result is 0.
HWND oben() { return qvwin::modalStack().empty() ? 0 : qvwin::modalStack().back(); }

// Runs `f` once dialog `id` is the one on top and its event loop runs.
void wennOffen(int id, std::function<void()> f) {
  // The dialogs are modal, so the click or message that opens one comes back only after it has
  // closed. The step for a dialog must therefore be armed here before that call; the timer then
  // looks every 5 ms from within the running event loop.
  auto* t = new QTimer();
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, id, f = std::move(f)] {
    const HWND d = oben();
    if (d == 0 || qvwin::window(d)->templateId != id || !qvwin::window(d)->shown) return;
    // Stopped before `f` runs, because `f` may open further dialogs whose loops would fire the
    // timer again and run `f` twice. deleteLater waits until control is back in the loop that
    // fired the timer, so the closure holding `f` outlives the call.
    t->stop();
    t->deleteLater();
    f();
  });
  t->start();
}
HWND item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

// Start index -1 makes the search begin at the first row. Without an exact match the result is
// LB_ERR, which is -1.
int zeile(HWND dlg, int id, const char* text) {
  return static_cast<int>(SendDlgItemMessage(dlg, id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(text)));
}

// Drops an "&" that is not followed by another one, which leaves the text as it is drawn: "&Ende"
// becomes "Ende" and "A && B" becomes "A & B".
QString ohneKuerzel(QString t) {
  t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return t;
}

// Every control of a dialog whose text does not fit its widget.
std::vector<std::string> abgeschnitten(HWND dlg) {
  // An empty result means that all measured texts fit. An entry reads like `12 "Ende" needs 40 of
  // 36`, so comparing with an empty vector prints the offenders. Hidden widgets and kinds of
  // widget without a branch below are passed over.
  std::vector<std::string> aus;
  QWidget* d = qvqt::widgetOf(dlg);
  // Returned as an entry, since an empty list would count as a dialog with nothing cut off.
  if (d == nullptr) return {"no widget"};
  for (QWidget* w : d->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const QFontMetrics fm(w->font());
    auto melden = [&](const QString& text, int noetig, int da) {
      if (noetig > da)
        aus.push_back(std::to_string(GetDlgCtrlID(qvqt::handleOf(w))) + " \"" +
                      text.toStdString() + "\" needs " + std::to_string(noetig) + " of " +
                      std::to_string(da));
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const QString t = ohneKuerzel(l->text());
      if (!t.isEmpty()) melden(t, fm.horizontalAdvance(t), l->contentsRect().width());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      // The box and the gap beside it use up part of the widget's width, so they are added to the
      // text: 60 pixels of text, a box of 13 and a gap of 6 need 79.
      const int marke = w->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
      const QString t = ohneKuerzel(c->text());
      melden(t, fm.horizontalAdvance(t) + marke, c->width());
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
      const int marke = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                        w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
      const QString t = ohneKuerzel(r->text());
      melden(t, fm.horizontalAdvance(t) + marke, r->width());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      const QString t = ohneKuerzel(b->text());
      melden(t, fm.horizontalAdvance(t) + 6, b->width());
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      // The viewport excludes the frame and a visible vertical scroll bar, so a text reaching
      // under the bar is reported. Rows scrolled out of sight are measured too.
      const int da = list->viewport()->width();
      for (int i = 0; i < list->count(); ++i) {
        const QString t = list->item(i)->text();
        // The item draws its text inside a small margin on each side.
        const int rand = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        melden(t, fm.horizontalAdvance(t) + rand, da);
      }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // The edit field inside a combo box is left out; it is recognised by its parent.
      if (qobject_cast<QComboBox*>(e->parentWidget()) == nullptr)
        melden(e->text(), fm.horizontalAdvance(e->text()) + 4, e->width());
    }
  }
  return aus;
}

// The lists of a group show the same rows side by side, at one height.
void aufEinerZeile(HWND dlg, std::initializer_list<int> gruppe) {
  // The first list sets the reference values and the others are compared with it; `oben` at -1
  // marks that no reference is set yet. Here `oben` is a row number and hides the function of that
  // name.
  int oben = -1, auswahl = -2, hoehe = -1, y = -1;
  for (int id : gruppe) {
    auto* l = qobject_cast<QListWidget*>(qvqt::widgetOf(item(dlg, id)));
    ASSERT_NE(l, nullptr) << id;
    // An empty list has no last item to measure below, so the check ends here.
    ASSERT_GT(l->count(), 0) << id;
    // The point (2, 2) of the viewport lies in the topmost visible row, which makes `t` the scroll
    // position.
    const int t = l->row(l->itemAt(2, 2));
    const int s = l->currentRow();
    // The last row's position depends on both the scroll position and the height of the rows above
    // it. With rows of 16 pixels and row 0 on top, the tenth row starts at 144; one list with
    // taller rows or another scroll position gives a different value.
    const QRect letzte = l->visualItemRect(l->item(l->count() - 1));
    if (oben == -1) {
      oben = t;
      auswahl = s;
      hoehe = letzte.height();
      y = letzte.top();
    }
    EXPECT_EQ(t, oben) << id;
    EXPECT_EQ(s, auswahl) << id;
    EXPECT_EQ(letzte.height(), hoehe) << id;
    EXPECT_EQ(letzte.top(), y) << id;
  }
}

// Does nothing when the variable is unset or empty, so a normal run writes no pictures. Pending
// events are handled before the grab so that the picture shows the latest selections.
void speichern(HWND dlg, const char* datei) {
  const char* ordner = std::getenv("QV_BILDER");
  if (ordner == nullptr || *ordner == 0) return;
  QWidget* w = qvqt::widgetOf(dlg);
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(ordner) + "/" + datei));
}

class RezeptAnsicht : public Umgebung {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, hence static
    // storage. An application object that already exists is reused.
    static int argc = 1;
    static char name[] = "mix_restr_qt";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    qvStartQt();
  }
  static void TearDownTestSuite() { qvStopQt(); }
};

// In dialog 700 (on top): the amount, then "&Ende".
void menge700(const char* menge) {
  // Works on whatever dialog is on top, so it is called from a step that wennOffen has armed for
  // DLG_RESTRIKTION.
  const HWND r = oben();
  qvwin::input::type(item(r, ID_RESTR_WERT), menge);
  qvwin::input::click(item(r, ID_RESTR_ENDE));
}

TEST_F(RezeptAnsicht, RezeptUndErgebnisAufDemBildschirm) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  // A step whose dialog never opens simply does not run, and its checks with it. The flag turns
  // that case into a failure at the end.
  bool ergebnisGesehen = false;
  wennOffen(DLG_REZEPT, [&] {
    const HWND d = oben();
    qvwin::input::selectRow(item(d, ID_AD_NAME), 0);
    qvwin::input::type(item(d, ID_RESN_SCHLAG), "Am Bach");
    qvwin::input::type(item(d, ID_RESN_SNR), "12");
    for (auto [name, menge] : {std::pair{"N", "100"}, std::pair{"P2O5", "50"}}) {
      qvwin::input::selectRow(item(d, ID_RESN_NA), zeile(d, ID_RESN_NA, name));
      // Armed before the click that opens dialog 700. The amount is copied into the closure under
      // a new name, as the loop's structured binding is not captured directly.
      wennOffen(DLG_RESTRIKTION, [m = menge] { menge700(m); });
      qvwin::input::click(item(d, ID_RESN_ERFASSEN));
    }
    qvwin::input::selectRow(item(d, ID_RESN_DUM), zeile(d, ID_RESN_DUM, "Kaliumchlorid"));
    wennOffen(DLG_NAEHRSTOFFE_AUS_DUENGER, [] {
      const HWND n = oben();
      qvwin::input::selectRow(item(n, ID_RESND_NA), 0);
      wennOffen(DLG_RESTRIKTION, [] { menge700("120"); });
      qvwin::input::click(item(n, ID_RESND_ERFASSEN));
      EXPECT_EQ(abgeschnitten(n), std::vector<std::string>{});
      qvwin::input::click(item(n, ID_RESND_ENDE));
    });
    qvwin::input::click(item(d, ID_RESN_ERF_D));
    // The row number comes from the name list but is selected in the amount list. This works
    // because the lists are parallel, and aufEinerZeile below then proves that the name and unit
    // lists have followed.
    qvwin::input::selectRow(item(d, ID_RESN_NA_MEN), zeile(d, ID_RESN_NA, "P2O5"));
    QApplication::processEvents();
    EXPECT_EQ(abgeschnitten(d), std::vector<std::string>{});
    aufEinerZeile(d, {ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN});
    aufEinerZeile(d, {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN});
    speichern(d, "rezept.png");

    wennOffen(DLG_ERGEBNISSE, [&] {
      const HWND e = oben();
      ergebnisGesehen = true;
      // Only one list of each group is selected by hand; the others must follow for aufEinerZeile
      // to pass.
      qvwin::input::selectRow(item(e, ID_ERG_MENGE), 2);
      qvwin::input::selectRow(item(e, ID_ERG_NA_PREIS), 3);
      QApplication::processEvents();
      EXPECT_EQ(abgeschnitten(e), std::vector<std::string>{});
      aufEinerZeile(e, {ID_ERG_ZELLE, ID_ERG_NAME, ID_ERG_MENGE, ID_ERG_DREHZAHL});
      aufEinerZeile(e, {ID_ERG_NA, ID_ERG_NA_MENGE, ID_ERG_NA_PROZ, ID_ERG_NA_PREIS});
      speichern(e, "ergebnisse.png");
      qvwin::input::click(item(e, ID_ERG_ENDE));
    });
    // Returns after the results dialog has been closed by its own step, so the recipe dialog is on
    // top again for the next click.
    qvwin::input::click(item(d, ID_RESN_RECHNEN));
    qvwin::input::click(item(d, ID_RESN_ENDE));
  });
  // Blocks until the recipe dialog closes. The steps above hold references to this test's locals,
  // which stay alive during the call.
  SendMessage(hWndMain, WM_COMMAND, CM_REZEPT, 0);
  EXPECT_TRUE(ergebnisGesehen);
  EXPECT_EQ(boxTexte(), std::vector<std::string>{});
}

// In dialog 700 (on top): the word, the amount, then "&Ende".
void restriktion700(bool hoechstens, const char* menge) {
  const HWND r = oben();
  qvwin::input::click(item(r, hoechstens ? ID_RESTR_HOECHSTENS : ID_RESTR_MINDESTENS));
  menge700(menge);
}

TEST_F(RezeptAnsicht, OhneLoesungSagtEsDasErgebnis) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  bool ergebnisGesehen = false;
  wennOffen(DLG_REZEPT, [&] {
    const HWND d = oben();
    qvwin::input::selectRow(item(d, ID_AD_NAME), 0);
    // N from fertilisers that may hold none: no blend meets it.
    struct R {
      int liste;
      const char* name;
      bool hoechstens;
      const char* menge;
    };
    // The three entries contradict each other: at least 100 of N, but at most 0 of "KAS 27" and of
    // "DAP". `liste` says in which list the name is looked up and selected.
    for (const R& r : {R{ID_RESN_NA, "N", false, "100"}, R{ID_RESN_DUM, "KAS 27", true, "0"},
                       R{ID_RESN_DUM, "DAP", true, "0"}}) {
      qvwin::input::selectRow(item(d, r.liste), zeile(d, r.liste, r.name));
      wennOffen(DLG_RESTRIKTION, [r] { restriktion700(r.hoechstens, r.menge); });
      qvwin::input::click(item(d, ID_RESN_ERFASSEN));
    }
    // The solver's box, answered on the screen.
    auto* t = new QTimer();
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      t->stop();
      t->deleteLater();
      EXPECT_EQ(box->windowTitle(), toUnicode("Keine Lösung Möglich"));
      box->buttons().front()->click();
    });
    t->start();
    wennOffen(DLG_ERGEBNISSE, [&] {
      const HWND e = oben();
      ergebnisGesehen = true;
      QApplication::processEvents();
      QWidget* w = qvqt::widgetOf(e);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->windowTitle(), toUnicode("Ergebnisse - Keine Lösung Möglich"));
      // Without a solution the buttons that would use the blend are disabled, while the one that
      // closes the dialog must still work.
      for (int id : {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE})
        EXPECT_FALSE(qvqt::widgetOf(item(e, id))->isEnabled()) << id;
      EXPECT_TRUE(qvqt::widgetOf(item(e, ID_ERG_ENDE))->isEnabled());
      EXPECT_EQ(abgeschnitten(e), std::vector<std::string>{});
      speichern(e, "ergebnisse_keine_loesung.png");
      qvwin::input::click(item(e, ID_ERG_ENDE));
    });
    qvwin::input::click(item(d, ID_RESN_RECHNEN));
    qvwin::input::click(item(d, ID_RESN_ENDE));
  });
  SendMessage(hWndMain, WM_COMMAND, CM_REZEPT, 0);
  EXPECT_TRUE(ergebnisGesehen);
}

TEST_F(RezeptAnsicht, AngeboteUndRestriktionOhneAbgeschnittenes) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  wennOffen(DLG_REZEPT, [&] {
    const HWND d = oben();
    qvwin::input::selectRow(item(d, ID_AD_NAME), 0);
    qvwin::input::selectRow(item(d, ID_RESN_KOM), 2);
    // Unlike menge700, this step measures dialog 700 itself before it enters the amount.
    wennOffen(DLG_RESTRIKTION, [] {
      const HWND r = oben();
      EXPECT_EQ(abgeschnitten(r), std::vector<std::string>{});
      qvwin::input::type(item(r, ID_RESTR_WERT), "20");
      qvwin::input::click(item(r, ID_RESTR_ENDE));
    });
    qvwin::input::click(item(d, ID_RESN_ERFASSEN));
    qvwin::input::click(item(d, ID_RESN_SICHERN));
    wennOffen(DLG_ANGEBOTE, [] {
      const HWND a = oben();
      qvwin::input::selectRow(item(a, ID_RESS_KDNR), 0);
      qvwin::input::selectRow(item(a, ID_RESS_DATUM), 0);
      QApplication::processEvents();
      EXPECT_EQ(abgeschnitten(a), std::vector<std::string>{});
      speichern(a, "angebote.png");
      qvwin::input::click(item(a, ID_RESS_ENDE));
    });
    qvwin::input::click(item(d, ID_RESN_HOLEN));
    qvwin::input::click(item(d, ID_RESN_ENDE));
  });
  SendMessage(hWndMain, WM_COMMAND, CM_REZEPT, 0);
}

// Dialog 10100 at each step of the simplex ("M&atrix anzeigen"): every
// row name, column name and value of the tableau can be read in full.
TEST_F(RezeptAnsicht, SimplexMatrixZeigtAllesLesbar) {
  starten();
  kundenAnlegen({adresse("Hofgut Lindenau", "4711", "Lindenallee 3", "Lindenau")});
  int matrizen = 0;
  std::vector<std::string> fehler;
  // A repeating timer instead of wennOffen, because the tableau dialog comes up more than once in
  // a run. It chooses by template id: 10100 is counted and clicked on, 900 is closed.
  auto* t = new QTimer();
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [&] {
    const HWND d = oben();
    if (d == 0 || !qvwin::window(d)->shown) return;
    const int id = qvwin::window(d)->templateId;
    if (id == 10100) {
      QApplication::processEvents();
      // The first tableau is measured and saved; later ones are just counted and clicked on.
      // Findings are collected in `fehler` and compared after the run.
      if (matrizen++ == 0) {
        for (const std::string& f : abgeschnitten(d)) fehler.push_back(f);
        EXPECT_GT(SendDlgItemMessage(d, 10102, LB_GETCOUNT, 0, 0), 2);
        speichern(d, "matrix.png");
      }
      qvwin::input::click(item(d, 10122));
    } else if (id == 900) {
      qvwin::input::click(item(d, ID_ERG_ENDE));
    }
  });
  t->start();
  wennOffen(DLG_REZEPT, [&] {
    const HWND d = oben();
    qvwin::input::selectRow(item(d, ID_AD_NAME), 0);
    wennOffen(DLG_OPTIONEN, [] {
      const HWND o = oben();
      qvwin::input::click(item(o, 10202));
      qvwin::input::click(item(o, 10203));
    });
    // The options are set before the calculation, so that the solver finds them when
    // ID_RESN_RECHNEN starts it.
    qvwin::input::click(item(d, ID_RESN_OPTIONEN));
    for (auto [name, menge] : {std::pair{"N", "100"}, std::pair{"P2O5", "50"}, std::pair{"K2O", "80"}}) {
      qvwin::input::selectRow(item(d, ID_RESN_NA), zeile(d, ID_RESN_NA, name));
      wennOffen(DLG_RESTRIKTION, [m = menge] { menge700(m); });
      qvwin::input::click(item(d, ID_RESN_ERFASSEN));
    }
    qvwin::input::click(item(d, ID_RESN_RECHNEN));
    qvwin::input::click(item(d, ID_RESN_ENDE));
  });
  SendMessage(hWndMain, WM_COMMAND, CM_REZEPT, 0);
  // The closure refers to locals of this test, so the timer must be gone before they are. It can
  // be deleted directly here, since its handler is no longer running.
  t->stop();
  delete t;
  EXPECT_GT(matrizen, 0);
  EXPECT_EQ(fehler, std::vector<std::string>{});
}

}  // namespace
}  // namespace rezepttest
