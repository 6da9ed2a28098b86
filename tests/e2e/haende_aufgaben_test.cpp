// The task list as two users meet it, through the user's hands: the demo
// user DEMO creates tasks in the task editor, the warehouse user LAGER
// logs in afterwards and opens his list. The demo firm names LAGER the
// deputy of DEMO from the installation's day for fifteen days, so a task
// DEMO sets for himself is LAGER's as well while it is due in those days,
// and no longer when it is due later.
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenu>
#include <QTabWidget>
#include <functional>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "admin/login/fadmin.h"
#include "admin/tools/fmonitor.h"
#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "components/grid/dbgrid.h"
#include "core/main/haupt.h"
#include "orders/auftragsform/fauftrag.h"
#include "partners/kunden/fkunden.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/form.h"
#include "quotations/angebotform/fangebot.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class AufgabenHaende : public mv::e2e::Installation {
protected:
    // the program started as that user up to the shown main window, the
    // previous start ended first
    void startenAls(const QString& benutzer, const QString& passwort)
    {
        beenden();
        QDir(m_ordner).mkpath(QStringLiteral("User/") + benutzer);
        m_programm = std::make_unique<TProgramm>();
        const auto e = m_programm->Starten({QStringLiteral("/U") + benutzer, QStringLiteral("/P") + passwort,
                                            QStringLiteral("/INI") + m_ini,
                                            QStringLiteral("/MUTEXE2E%1").arg(getpid())});
        ASSERT_EQ(e, TProgramm::Ergebnis::Laeuft) << texte().toStdString();
        haupt()->show();
        mv::vcl::processMessages();
    }

    // the administrator mode switched on with the guide's password, as the
    // guide tells the administrator
    void adminModusEinschalten()
    {
        QFile anleitung(QStringLiteral(MV_QUELLE) + QStringLiteral("/docs/guide/dokumente.md"));
        ASSERT_TRUE(anleitung.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch kennwort =
            QRegularExpression(QStringLiteral("Admin-Modus[^„]*?Kennwort[\\s\\S]*?lautet es „([^“]+)“"))
                .match(QString::fromUtf8(anleitung.readAll()));
        ASSERT_TRUE(kennwort.hasMatch());
        m_dialog = [&](mv::vcl::Form& f) {
            auto* admin = qobject_cast<TFAdmin*>(&f);
            ASSERT_NE(admin, nullptr) << f.className().toStdString();
            klicken(admin->edPasswort);
            tippen(kennwort.captured(1));
            klicken(admin->btnModus);
        };
        menue({QStringLiteral("System"), QStringLiteral("Admin-Modus ein-/ausschalten")});
        m_dialog = nullptr;
    }

    void beenden()
    {
        if (!m_programm)
            return;
        haupt()->Beenden_Ohne_Rueckfrage = true;
        m_programm->Beenden();
        mv::vcl::processMessages();
        m_programm.reset();
    }

    // the task list: the one the start opened, else through its menu entry
    TFAufgaben* aufgabenliste()
    {
        if (auto* f = fenster<TFAufgaben>(); f && f->isVisible())
            return f;
        menue({QStringLiteral("Fertigung"), QStringLiteral("Aufgaben/Termine")});
        return fenster<TFAufgaben>();
    }
};

// the texts of a grid's tasks
QStringList gezeigt(mv::comp::TwowCustomDBGrid* g)
{
    QStringList l;
    for (const QString& t : {QStringLiteral("Angebot Hausmann nachfassen"), QStringLiteral("Urlaubsplanung"),
                             QStringLiteral("Inventur Regal 3")})
        if (zeileMit(g, QStringLiteral("AUFGABE_TEXT"), t) >= 0)
            l << t;
    return l;
}

struct Fall {
    const char* text;
    const char* empfaenger;
    int tage;                // due in that many days, at ten
    bool demoSieht, lagerSieht;
};

// DEMO's own tasks within and after the deputy period and one for LAGER
const Fall kFaelle[] = {
    {"Angebot Hausmann nachfassen", "DEMO", 2, true, true},
    {"Urlaubsplanung", "DEMO", 20, true, false},
    {"Inventur Regal 3", "LAGER", 2, false, true},
};

TEST_F(AufgabenHaende, LagerSiehtVonDemosAufgabenNurDieSeinerVertretung)
{
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    TFAufgaben* liste = aufgabenliste();
    ASSERT_NE(liste, nullptr);
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.text);
        bool editor = false;
        m_dialog = [&](mv::vcl::Form& f) {
            auto* e = qobject_cast<TFAufgabeDetail*>(&f);
            if (!e) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            editor = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            const QDate tag = QDate::currentDate().addDays(fall.tage);
            eingeben(e->edTermin, tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 10:00"));
            if (QLatin1String(fall.empfaenger) != QLatin1String("DEMO")) {
                // the recipient chosen in the list the click opens, with the
                // arrow keys and Enter
                klicken(e->cbEmpfaenger);
                const int i = e->cbEmpfaenger->findText(QLatin1String(fall.empfaenger));
                EXPECT_GE(i, 0);
                EXPECT_TRUE(e->cbEmpfaenger->view()->isVisible());
                for (int n = e->cbEmpfaenger->currentIndex(); n < i; ++n)
                    taste(Qt::Key_Down);
                taste(Qt::Key_Return);
                EXPECT_EQ(e->cbEmpfaenger->currentText(), QLatin1String(fall.empfaenger));
            }
            klicken(e->mmAufgabeText);
            tippen(QLatin1String(fall.text));
            klicken(e->btn_Speichern);
            klicken(e->btn_Schliessen);
        };
        klicken(liste->btn_Neu);
        m_dialog = nullptr;
        ASSERT_TRUE(editor) << texte().toStdString();
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABEN where ABSENDER = 'DEMO' and EMPFAENGER = '%1' "
                                      "and cast(TERMIN as date) = '%2' and AUFGABE_TEXT containing '%3'")
                           .arg(QLatin1String(fall.empfaenger),
                                QDate::currentDate().addDays(fall.tage).toString(Qt::ISODate),
                                QLatin1String(fall.text)))
                      .toInt(),
                  1)
            << texte().toStdString();
    }
    const QStringList demo = gezeigt(liste->grd_Liste) + gezeigt(liste->grdNeu);

    for (const Fall& fall : kFaelle)
        EXPECT_EQ(demo.contains(QLatin1String(fall.text)), fall.demoSieht)
            << fall.text << ": " << demo.join(QStringLiteral(", ")).toStdString();

    // LAGER's list as the start opens it (he has tasks due) and as the menu
    // entry opens it after he closed it
    startenAls(QStringLiteral("LAGER"), QStringLiteral("lager"));
    for (const bool ueberMenue : {false, true}) {
        SCOPED_TRACE(ueberMenue ? "Menü" : "Start");
        if (ueberMenue) {
            QPointer<TFAufgaben> offen(fenster<TFAufgaben>());
            if (offen)
                schliessenKlicken(offen);
            ASSERT_TRUE(QTest::qWaitFor([&] { return offen.isNull() || !offen->isVisible(); }, mv::e2e::kGeduldMs));
            menue({QStringLiteral("Fertigung"), QStringLiteral("Aufgaben/Termine")});
        }
        liste = fenster<TFAufgaben>();
        ASSERT_TRUE(liste && liste->isVisible());
        EXPECT_EQ(liste->cbFuer->currentText(), QStringLiteral("LAGER"));
        const QStringList lager = gezeigt(liste->grd_Liste) + gezeigt(liste->grdNeu);
        for (const Fall& fall : kFaelle)
            EXPECT_EQ(lager.contains(QLatin1String(fall.text)), fall.lagerSieht)
                << fall.text << ": " << lager.join(QStringLiteral(", ")).toStdString();
    }
}

// --- a document's tasks: made, opened and deleted from its task page ----------------

enum class Befehl { Neu, Aendern, Loeschen };

// The task page of an order and of a quotation: the new task's editor comes
// filled with the document as its subject, the task typed there is listed on
// the page, the listed task opens in the editor as "Aufgabe/Termin ändern"
// with its text, and deleting it (confirmed) takes it out of the list and
// the table. The order gives the commands in the page's menu and by a
// double click, the quotation with its buttons.
TEST_F(AufgabenHaende, DieAufgabenseiteEinesBelegsErstelltOeffnetUndLoeschtAufgaben)
{
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    TFAuftrag* auftrag = nullptr;
    TFAngebot* angebot = nullptr;
    // a right click on the row (below the rows for -1) and the menu's entry
    const auto imMenue = [&](mv::comp::TwowCustomDBGrid* g, int zeile, QAction* eintrag) {
        const QPoint p = zeile >= 0 ? zelle(g, zeile, QStringLiteral("TERMIN")).center()
                                    : QPoint(g->width() / 2, g->height() - 10);
        klicken(g, p, Qt::RightButton);
        QMenu* menue = auftrag->PopupAufgaben;
        ASSERT_TRUE(menue->isVisible());
        klicken(menue, menue->actionGeometry(eintrag).center());
    };
    struct Fall {
        const char* name;
        int betreffKz;
        int nummer;
        std::function<mv::comp::TwowCustomDBGrid*()> oeffnen;
        std::function<void(mv::comp::TwowCustomDBGrid*, Befehl, int)> befehl;
    };
    const Fall faelle[] = {
        {"Auftrag", 1, 26003,
         [&]() -> mv::comp::TwowCustomDBGrid* {
             menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
             auftrag = fenster<TFAuftrag>();
             if (!auftrag)
                 return nullptr;
             eingeben(auftrag->edt_suchtxt, QStringLiteral("26003"));
             if (!auftrag->PageControl1->isVisible())
                 klicken(auftrag->btn_OpenCloseKopfdaten);
             reiterKlicken(auftrag->PageControl1, QStringLiteral("Aufgaben/Termine"));
             return auftrag->wowgrd_Aufgaben;
         },
         [&](mv::comp::TwowCustomDBGrid* g, Befehl b, int zeile) {
             switch (b) {
             case Befehl::Neu:
                 imMenue(g, -1, auftrag->mnuAufgabeNeu);
                 break;
             case Befehl::Aendern:
                 zelleDoppelklicken(g, zeile, QStringLiteral("TERMIN"));
                 break;
             case Befehl::Loeschen:
                 imMenue(g, zeile, auftrag->mnuAufgabeDelete);
                 break;
             }
         }},
        {"Angebot", 2, 15001,
         [&]() -> mv::comp::TwowCustomDBGrid* {
             menue({QStringLiteral("Kalkulation"), QStringLiteral("Angebot")});
             angebot = fenster<TFAngebot>();
             if (!angebot)
                 return nullptr;
             eingeben(angebot->edt_AngebotNr, QStringLiteral("15001"));
             if (!angebot->pc_Kopf->isVisible())
                 klicken(angebot->btn_KopfUmschalten);
             reiterKlicken(angebot->pc_Kopf, QStringLiteral("Aufgaben/Termine"));
             return angebot->grdAufgaben;
         },
         [&](mv::comp::TwowCustomDBGrid* g, Befehl b, int zeile) {
             if (zeile >= 0)
                 zelleKlicken(g, zeile, QStringLiteral("TERMIN"));
             klicken(b == Befehl::Neu ? angebot->btn_AufgabeNeu
                     : b == Befehl::Aendern ? angebot->btn_AufgabeAendern
                                            : angebot->btn_AufgabeLoeschen);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        mv::comp::TwowCustomDBGrid* g = fall.oeffnen();
        ASSERT_NE(g, nullptr) << texte().toStdString();
        const QString text = QStringLiteral("Nachfassen zum ") + QLatin1String(fall.name);
        const QString wo = QStringLiteral("from AUFGABEN where BETREFF_KZ = %1 and BETREFF_TEXT = '%2' and "
                                          "AUFGABE_TEXT containing '%3'")
                               .arg(fall.betreffKz)
                               .arg(fall.nummer)
                               .arg(text);

        // new: the editor filled with the document, the task typed and saved
        QString betreff;
        m_dialog = [&](mv::vcl::Form& f) {
            auto* e = qobject_cast<TFAufgabeDetail*>(&f);
            if (!e) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            betreff = e->edBetreffText->text();
            klicken(e->mmAufgabeText);
            tippen(text);
            klicken(e->btn_Speichern);
            klicken(e->btn_Schliessen);
        };
        fall.befehl(g, Befehl::Neu, -1);
        EXPECT_EQ(betreff, QString::number(fall.nummer)) << texte().toStdString();
        ASSERT_EQ(wert(QStringLiteral("select count(*) ") + wo).toInt(), 1) << texte().toStdString();
        const int nummer = wert(QStringLiteral("select NUMMER ") + wo).toInt();
        const int zeile = zeileMit(g, QStringLiteral("NUMMER"), QString::number(nummer));
        ASSERT_GE(zeile, 0) << "the page does not list the new task";

        // changed: the listed task in the editor
        QString caption, gezeigt;
        m_dialog = [&](mv::vcl::Form& f) {
            if (auto* e = qobject_cast<TFAufgabeDetail*>(&f)) {
                caption = e->caption();
                gezeigt = e->mmAufgabeText->toPlainText();
                klicken(e->btn_Schliessen);
            } else {
                f.setModalResult(mv::vcl::mrCancel);
            }
        };
        fall.befehl(g, Befehl::Aendern, zeile);
        EXPECT_EQ(caption, QStringLiteral("Aufgabe/Termin ändern"));
        EXPECT_EQ(gezeigt, text);
        m_dialog = nullptr;

        // deleted after the question
        m_boxen.answer(mv::vcl::mrYes);
        fall.befehl(g, Befehl::Loeschen, zeileMit(g, QStringLiteral("NUMMER"), QString::number(nummer)));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABEN where NUMMER = %1").arg(nummer)).toInt(), 0)
            << texte().toStdString();
        EXPECT_LT(zeileMit(g, QStringLiteral("NUMMER"), QString::number(nummer)), 0);
        fensterSchliessen();
    }
}

// A customer's action becomes a task of the user with "Aufgabe / Termin
// erstellen" on the actions page (after his yes): the action's subject, text
// and date, the customer's search name, kind "Aufgabe", general subject.
TEST_F(AufgabenHaende, DieAktionDesKundenWirdZurAufgabe)
{
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* f = fenster<TFKunden>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    const int kunde = zeileMit(f->grd_Kunden, QStringLiteral("KUNDENNR"), QStringLiteral("10001"));
    ASSERT_GE(kunde, 0);
    zelleKlicken(f->grd_Kunden, kunde, QStringLiteral("SUCHNAME"));
    reiterKlicken(f->pc_Daten, QStringLiteral("Aktionen"));
    const int aktion = zeileMit(f->grd_Aktionen, QStringLiteral("BETREFF"), QStringLiteral("Werksbesuch"));
    ASSERT_GE(aktion, 0);
    hinrollen(f->grd_Aktionen, zelle(f->grd_Aktionen, aktion, QStringLiteral("BETREFF")).center());
    zelleKlicken(f->grd_Aktionen, aktion, QStringLiteral("BETREFF"));
    const QString wo = QStringLiteral(" from AUFGABEN where BETREFF_TEXT = 'Werksbesuch'");
    ASSERT_EQ(wert(QStringLiteral("select count(*)") + wo).toInt(), 0);
    m_boxen.answer(mv::vcl::mrYes);
    hinrollen(f->btn_AktAufgabe);
    klicken(f->btn_AktAufgabe);
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Möchten Sie für die gewählte Aktion eine neue Aufgabe / Termin erstellen?")))
        << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select ABSENDER || '|' || EMPFAENGER || '|' || ART || '|' || BETREFF_KZ || '|' || "
                                  "AUFGABE_KZ || '|' || KUNDENNAME || '|' || AUFGABE_TEXT || '|' || "
                                  "cast(TERMIN as varchar(24)) || '|' || GESEHEN || ERINNERN || ERLEDIGT")
                       + wo)
                  .toString(),
              wert(QStringLiteral("select 'DEMO|DEMO|Aufgabe|7|1|' || trim(SUCHNAME) || "
                                  "'|Fertigung und Prüfung besichtigt.|2026-11-10 14:00:00.0000|NJN' from KUNDEN "
                                  "where KUNDENNR = '10001'"))
                  .toString())
        << texte().toStdString();
}

// The administrator's user monitor: "neue Aufgabe für Benutzer" in the
// context menu of the user table makes a task for the user of the row
// (the guide's password switches the administrator mode on first).
TEST_F(AufgabenHaende, DerBenutzermonitorStelltDemBenutzerEineAufgabe)
{
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    adminModusEinschalten();
    menue({QStringLiteral("System"), QStringLiteral("Adminbereich (im Admin-Modus)"), QStringLiteral("eingeloggte Benutzer")});
    auto* monitor = fenster<TFDatabaseInfo>();
    ASSERT_NE(monitor, nullptr) << texte().toStdString();
    // every user of the table, logged in or not
    klicken(monitor->rgFilter->button(2));
    mv::comp::TwowCustomDBGrid* g = monitor->grdUserdaten;
    const int lager = zeileMit(g, QStringLiteral("USERNAME"), QStringLiteral("LAGER"));
    ASSERT_GE(lager, 0);
    // the window system hands the activation back to the main window once the
    // administrator mode's dialog is gone, as a click into it does
    vorn(g);
    zelleKlicken(g, lager, QStringLiteral("USERNAME"));
    // the right click, and the desktop's request for a context menu that follows it
    const QPoint p = zelle(g, lager, QStringLiteral("USERNAME")).center();
    klicken(g, p, Qt::RightButton);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, p, g->mapToGlobal(p));
    QCoreApplication::sendEvent(g, &anfrage);
    auto* menue = monitor->findChild<QMenu*>(QStringLiteral("pmBenutzer"));
    ASSERT_TRUE(menue && menue->isVisible());
    QAction* eintrag = monitor->findChild<QAction*>(QStringLiteral("pmiNeueAufgabe"));
    ASSERT_NE(eintrag, nullptr);
    klicken(menue, menue->actionGeometry(eintrag).center());
    EXPECT_EQ(wert(QStringLiteral("select list(ABSENDER || '|' || ART || '|' || BETREFF_KZ) from AUFGABEN where "
                                  "EMPFAENGER = 'LAGER' and BETREFF_TEXT = 'Benutzer-Info'"))
                  .toString(),
              QStringLiteral("DEMO|Aufgabe|7"))
        << texte().toStdString();
}

// The administrator's conversion of pro-forma invoices: the program asks
// first; "Nein" leaves the invoices as they are, "Ja" writes the note into
// each invoice that points to a pro-forma invoice and tells how many.
TEST_F(AufgabenHaende, DieProformaUmstellungFragtErstUndNenntDieZahlDerUmgestelltenRechnungen)
{
    ausfuehren(QStringLiteral("update RECHKOPF set PROFORMA_RECHNR = 0"));
    ausfuehren(QStringLiteral("update RECHKOPF set PROFORMA_RECHNR = 99, BEMERKUNGINTERN = 'intern' where RECHNR = 36001"));
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    adminModusEinschalten();
    const QStringList eintrag{QStringLiteral("System"), QStringLiteral("Adminbereich (im Admin-Modus)"),
                              QStringLiteral("Update-Routinen"), QStringLiteral("Proforma-Rechnungen umstellen ...")};
    const QString bemerkung = QStringLiteral("select BEMERKUNGINTERN from RECHKOPF where RECHNR = 36001");

    m_boxen.answer(mv::vcl::mrNo);
    menue(eintrag);
    ASSERT_TRUE(m_boxen.last().text.startsWith(QStringLiteral("Umstellung der Proforma-Rechnungen"))) << texte().toStdString();
    EXPECT_TRUE(m_boxen.last().text.endsWith(QStringLiteral("Umstellung beginnen?")));
    EXPECT_EQ(wert(bemerkung).toString(), QStringLiteral("intern"));

    m_boxen.answer(mv::vcl::mrYes);
    m_boxen.answer(mv::vcl::mrOk);
    menue(eintrag);
    EXPECT_EQ(m_boxen.last().text, QStringLiteral("Es wurden 1 Umstellungen vorgenommen.")) << texte().toStdString();
    EXPECT_EQ(wert(bemerkung).toString(), QStringLiteral("intern\r\naus Proforma-Rechnung 99"));
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

} // namespace
