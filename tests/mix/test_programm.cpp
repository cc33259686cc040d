// The mixing program as its users start it: through the same start as
// main(), on a new installation whose printer is the PDF device, driven
// with mouse clicks and keys on the Qt widgets. A blend of N, P2O5 and K2O
// is computed, "P&apiere" prints the mixing order and the delivery note,
// and both PDF files are read back.
#include "mix/kornat.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_resn.h"
#include "mix/res/res_rezept.h"
#include "platform/dos/dos.h"
#include "platform/qt/qtview.h"
#include "platform/qt/qvrun.h"
#include "platform/win/model.h"
#include "tests/support/qt_druck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

HWND oben() { return qvwin::modalStack().empty() ? 0 : qvwin::modalStack().back(); }

// Dialog `id` is on top and on the screen.
bool offen(int id) {
  const HWND d = oben();
  if (d == 0 || qvwin::window(d)->templateId != id || !qvwin::window(d)->shown) return false;
  QWidget* w = qvqt::widgetOf(d);
  return w != nullptr && w->isVisible() && QApplication::activePopupWidget() == nullptr;
}

template <class T>
T* control(int id) {
  return qobject_cast<T*>(qvqt::widgetOf(GetDlgItem(oben(), id)));
}

void klicken(int id) {
  auto* b = control<QAbstractButton>(id);
  ASSERT_NE(b, nullptr) << id;
  ASSERT_TRUE(b->isEnabled()) << id;
  QTest::mouseClick(b, Qt::LeftButton);
}

// A click on the row of list `id` that reads `text`.
void zeileKlicken(int id, const char* text) {
  auto* l = control<QListWidget>(id);
  ASSERT_NE(l, nullptr) << id;
  const QList<QListWidgetItem*> treffer = l->findItems(QString::fromLatin1(text), Qt::MatchExactly);
  ASSERT_EQ(treffer.size(), 1) << text;
  l->scrollToItem(treffer[0]);
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(treffer[0]).center());
}

// The amount of dialog 700, typed over the proposal, then "&Ende".
void mengeTippen(const char* menge) {
  auto* e = control<QLineEdit>(ID_RESTR_WERT);
  ASSERT_NE(e, nullptr);
  e->setFocus();
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, QString::fromLatin1(menge));
  klicken(ID_RESTR_ENDE);
}

// Steps of the user, each taken when its window is there. A step's action
// runs from the event loop, so that a dialog it opens runs its own loop
// while the next steps wait for it.
struct Schritt {
  std::function<bool()> bereit;
  std::function<void()> tun;
};
std::vector<Schritt> schritte;
std::size_t naechster = 0;
bool unterwegs = false;
std::string kunde;

QMainWindow* hauptfenster() {
  return hWndMain != 0 ? qobject_cast<QMainWindow*>(qvqt::widgetOf(hWndMain)) : nullptr;
}

void rezeptDesNutzers() {
  auto nurHaupt = [] {
    QMainWindow* m = hauptfenster();
    return oben() == 0 && m != nullptr && m->isVisible() && QApplication::activeModalWidget() == nullptr;
  };
  // Ctrl+R on the main window opens the recipe dialog.
  schritte.push_back({nurHaupt, [] {
                        QWidget* c = hauptfenster()->centralWidget();
                        c->setFocus();
                        QTest::keyClick(c, Qt::Key_R, Qt::ControlModifier);
                      }});
  // The first customer of the list, with the arrow key.
  schritte.push_back({[] { return offen(800); }, [] {
                        auto* c = control<QComboBox>(ID_AD_NAME);
                        ASSERT_NE(c, nullptr);
                        c->setFocus();
                        QTest::keyClick(c, Qt::Key_Down);
                        kunde = c->currentText().toStdString();
                      }});
  for (auto [naehrstoff, menge] : {std::pair{"N", "100"}, std::pair{"P2O5", "50"}, std::pair{"K2O", "120"}}) {
    schritte.push_back({[] { return offen(800); }, [n = naehrstoff] {
                          zeileKlicken(ID_RESN_NA, n);
                          klicken(ID_RESN_ERFASSEN);
                        }});
    schritte.push_back({[] { return offen(700); }, [m = menge] { mengeTippen(m); }});
  }
  schritte.push_back({[] { return offen(800); }, [] { klicken(ID_RESN_RECHNEN); }});
  schritte.push_back({[] { return offen(900); }, [] { klicken(ID_ERG_PAPIERE); }});
  schritte.push_back({[] { return offen(900); }, [] { klicken(ID_ERG_ENDE); }});
  // The printed order goes into the mixing book.
  schritte.push_back({[] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                      [] {
                        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                        for (QAbstractButton* b : box->buttons())
                          if (b->text() == "&Ja") QTest::mouseClick(b, Qt::LeftButton);
                      }});
  schritte.push_back({[] { return offen(800); }, [] { klicken(ID_RESN_ENDE); }});
  // Ctrl+E ends the program.
  schritte.push_back({nurHaupt, [] {
                        QWidget* c = hauptfenster()->centralWidget();
                        c->setFocus();
                        QTest::keyClick(c, Qt::Key_E, Qt::ControlModifier);
                      }});
}

// The program's entry as main() hands it over, with the user at work.
int mitNutzer(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  auto* t = new QTimer();
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [] {
    if (unterwegs || naechster >= schritte.size() || !schritte[naechster].bereit()) return;
    unterwegs = true;
    QTimer::singleShot(0, [f = schritte[naechster++].tun] {
      unterwegs = false;
      f();
    });
  });
  t->start();
  const int r = kornatStart(inst, prev, cmd, show);
  delete t;
  return r;
}

std::string pdfText(const fs::path& datei) {
  return qvtest::ausfuehren("pdftotext -layout '" + datei.string() + "' - 2>/dev/null");
}

TEST(KornatProgramm, VomStartUeberDieMischungZuDenPapierenAlsPdf) {
  const fs::path root = fs::temp_directory_path() / ("qv_programm_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream(root / "win.ini") << "[windows]\ndevice=PDF,PDF,C:\\DRUCK\n";
  dosSetRoot(root.string());
  rezeptDesNutzers();

  static char name[] = "kornat";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const int ende = qvRunProgram(argc, argv, "KORNAT", mitNutzer);
  EXPECT_EQ(ende, 0);
  EXPECT_EQ(naechster, schritte.size()) << "the user got as far as step " << naechster;
  // The first start laid out the sample data.
  EXPECT_TRUE(fs::exists(root / "dat" / "nahrstff.btr") || fs::exists(root / "dat" / "NAHRSTFF.BTR"));

  std::vector<fs::path> auftraege, scheine;
  if (fs::exists(root / "DRUCK"))
    for (const auto& e : fs::directory_iterator(root / "DRUCK")) {
      const std::string n = e.path().filename().string();
      if (n.rfind("mi_auftr_", 0) == 0 && e.path().extension() == ".pdf") auftraege.push_back(e.path());
      if (n.rfind("mi_wbegl_", 0) == 0 && e.path().extension() == ".pdf") scheine.push_back(e.path());
    }
  ASSERT_EQ(auftraege.size(), 1u);
  ASSERT_EQ(scheine.size(), 1u);
  ASSERT_FALSE(kunde.empty());

  const std::string auftrag = pdfText(auftraege[0]);
  for (const std::string& t : {std::string("M I S C H A U F T R A G"), kunde, std::string("Kaliumchlorid"),
                               std::string("KAS 27"), std::string("Drehzahl"),
                               std::string("Raiffeisen-Warengenossenschaft"),
                               std::string("Telefon 05123 4567-0")})
    EXPECT_NE(auftrag.find(t), std::string::npos) << t << "\n" << auftrag;

  const std::string schein = pdfText(scheine[0]);
  for (const std::string& t :
       {std::string("W A R E N B E G L E I T P A P I E R"), std::string(reinterpret_cast<const char*>(u8"NPK-Dünger")), kunde,
        std::string("Hersteller:"), std::string("Raiffeisen-Warengenossenschaft Lindenau eG"),
        std::string("Weitere Angaben:"), std::string("Chlorid")})
    EXPECT_NE(schein.find(t), std::string::npos) << t << "\n" << schein;
  // Kaliumchlorid brings chloride: the blend is not declared low in it.
  EXPECT_EQ(schein.find("chloridarm"), std::string::npos) << schein;

  const char* behalten = std::getenv("QV_BILDER");
  if (behalten != nullptr && *behalten != 0) {
    fs::copy_file(auftraege[0], fs::path(behalten) / "mischauftrag.pdf", fs::copy_options::overwrite_existing);
    fs::copy_file(scheine[0], fs::path(behalten) / "lieferschein.pdf", fs::copy_options::overwrite_existing);
  }
  fs::remove_all(root);
}

}  // namespace
