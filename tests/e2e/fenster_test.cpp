// Windows of the installed program as a user arranges them: the status bar
// names the active window and forgets a closed one; a window remembers the
// size its user gave it; "Nebeneinander" keeps the main window inside the
// screen; a calendar opens at this month and speaks German; the barcode
// entry opens the terminal the settings name.
#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include "articles/artikelform/fartliste.h"
#include "articles/preise/preisdialoge.h"
#include "core/data/dataglobal.h"
#include "core/main/haupt.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

using Arbeitsfenster = mv::e2e::Installation;

const QStringList kLaender{QStringLiteral("Stammdaten"), QStringLiteral("Grundeinstellungen"), QStringLiteral("Länder")};

TEST_F(Arbeitsfenster, StatusleisteNenntNurOffeneFenster)
{
    starten();
    menue(kLaender);
    mv::vcl::Form* f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    haupt()->_Aktive_Form_Anzeigen();
    const QString titel = f->caption();
    EXPECT_EQ(haupt()->lStatusAblauf->text(), titel);
    f->close();
    mv::vcl::processMessages();
    // the closed window is not named any more; a window still open (the demo user's task list
    // opens at start) may be
    const QString danach = haupt()->lStatusAblauf->text();
    EXPECT_NE(danach, titel);
    if (!danach.isEmpty()) {
        bool offen = false;
        for (mv::vcl::Form* g : haupt()->mdiChildren())
            offen = offen || (g->isVisible() && g->caption() == danach);
        EXPECT_TRUE(offen) << danach.toStdString();
    }
}

TEST_F(Arbeitsfenster, MerktSichDieGroesseSeinesBenutzers)
{
    starten();
    menue(kLaender);
    mv::vcl::Form* f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->mdiSubWindow(), nullptr);
    const QRect gewaehlt(30, 20, 700, 450);
    f->mdiSubWindow()->setGeometry(gewaehlt);
    f->close();
    mv::vcl::processMessages();
    menue(kLaender);
    f = fenster(QStringLiteral("TFLand"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mdiSubWindow()->geometry().size(), gewaehlt.size());
}

TEST_F(Arbeitsfenster, NebeneinanderBleibtImBildschirm)
{
    starten();
    for (const QStringList& pfad : {kLaender, QStringList{QStringLiteral("Verkauf"), QStringLiteral("Rechnungsübersicht")},
                                    QStringList{QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")}})
        menue(pfad);
    menue({QStringLiteral("Fenster"), QStringLiteral("Nebeneinander")});
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(bildschirm.contains(haupt()->frameGeometry()))
        << haupt()->frameGeometry().width() << "x" << haupt()->frameGeometry().height();
}

TEST_F(Arbeitsfenster, VersandauftragErzeugenFragtEinmal)
{
    starten();
    // the customer list is closed without a choice
    menue({QStringLiteral("Verkauf"), QStringLiteral("Versandauftrag"), QStringLiteral("Erzeugen")});
    EXPECT_EQ(m_boxen.texts().count(QStringLiteral("Möchten Sie einen neuen Versandauftrag erzeugen?")), 1)
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Kundenauswahl abgebrochen")));
}

TEST_F(Arbeitsfenster, DerKalenderDerPositionsmengeZeigtDiesenMonatAufDeutsch)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr);
    auftrag->edt_suchtxt->setText(QStringLiteral("26003"));
    mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(auftrag->Auftragsnummer(), 26003);

    // "+ Artikel": the angle from the article list, then its quantity
    bool mengendialog = false;
    int jahr = 0, monat = 0;
    QString monatsname;
    QStringList tage;
    m_dialog = [&](mv::vcl::Form& d) {
        if (auto* liste = qobject_cast<TFArtListe*>(&d)) {
            liste->edt_ArtikelNr->setText(QStringLiteral("WINKEL-40"));
            liste->chk_ExakteSuche->setChecked(true);
            liste->_Artikel_Suchen();
            liste->_Uebernehmen();
            return;
        }
        if (auto* menge = qobject_cast<TFArtikelMenge*>(&d)) {
            mengendialog = true;
            // the customer date is empty: its calendar opens by the arrow
            QDateEdit* datum = menge->dtp_KundenDatum;
            const QPointF pfeil(datum->width() - 5, datum->height() / 2);
            QMouseEvent druck(QEvent::MouseButtonPress, pfeil, datum->mapToGlobal(pfeil), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(datum, &druck);
            QCalendarWidget* kalender = datum->calendarWidget();
            jahr = kalender->yearShown();
            monat = kalender->monthShown();
            if (auto* knopf = kalender->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
                monatsname = knopf->text();
            if (auto* tabelle = kalender->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
                for (int spalte = 0; spalte < tabelle->model()->columnCount(); ++spalte)
                    tage << tabelle->model()->index(0, spalte).data().toString();
            kalender->window()->hide();
            menge->btn_Abbrechen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    auftrag->btArtikelListe->click();
    m_dialog = nullptr;
    ASSERT_TRUE(mengendialog) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(jahr, QDate::currentDate().year());
    EXPECT_EQ(monat, QDate::currentDate().month());
    // month and day names in German, whatever the system's language
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    EXPECT_EQ(monatsname.toStdString(), deutsch.standaloneMonthName(QDate::currentDate().month()).toStdString());
    for (const char* tag : {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"})
        EXPECT_EQ(tage.filter(QRegularExpression(QStringLiteral("^%1\\.?$").arg(QLatin1String(tag)))).size(), 1)
            << tag << ": " << tage.join(QLatin1Char(' ')).toStdString();
    // cancelled: no new position
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 26003")).toInt(), 2);
}

// The barcode entry opens the terminal of the settings' kind (Tarv and
// Ostrimo with the cursor in the personnel number), an unknown kind none;
// Stammdaten › Zeitabweichungsregeln opens the rules window modally.
TEST_F(Arbeitsfenster, DieZeiterfassungsartWaehltDasTerminal)
{
    starten();
    const QStringList eintrag{QStringLiteral("Fertigung"), QStringLiteral("Laufzeit-Erfassung von Kostenstellen (Barcode)")};
    struct Fall {
        const char* art;
        const char* klasse;
        bool personalNr;
    };
    for (const Fall& f : {Fall{"Lunsk", "TfKostenstellenZeit", false}, Fall{"Qelto", "TfKostenstellenZeit2", false},
                          Fall{"Ostrimo", "TfKostzeit5", true}, Fall{"Tarv", "TfKostZeit4Tarv", true}}) {
        SCOPED_TRACE(f.art);
        _dataGlobal->ZEITERFASSUNGSART = QLatin1String(f.art);
        haupt()->_Menue_Einstellen();
        menue(eintrag);
        mv::vcl::Form* t = fenster(QLatin1String(f.klasse));
        ASSERT_NE(t, nullptr);
        if (f.personalNr)
            EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>(QStringLiteral("edPersonalNr")));
        fensterSchliessen();
    }
    // any other kind: the entry opens nothing
    _dataGlobal->ZEITERFASSUNGSART = QStringLiteral("XYZ");
    haupt()->_Menue_Einstellen();
    const qsizetype offen = haupt()->mdiChildren().size();
    m_boxen.clear();
    menue(eintrag);
    EXPECT_EQ(haupt()->mdiChildren().size(), offen);
    EXPECT_EQ(m_boxen.count(), 0);

    QStringList modal;
    m_dialog = [&](mv::vcl::Form& f) {
        modal << f.className();
        f.setModalResult(mv::vcl::mrCancel);
    };
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Zeitabweichungsregeln")});
    EXPECT_EQ(modal, QStringList{QStringLiteral("TFZeitAbwDef")});
}

} // namespace
