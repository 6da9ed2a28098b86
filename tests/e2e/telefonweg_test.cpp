// Dialling as the demo user: the customer and supplier forms and their
// selection lists hand the number of the partner or of a contact person,
// with the contact's name and the partner's address, to the telephony,
// whose call window shows them; a click elsewhere dials nothing.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "components/grid/dbgrid.h"
#include "partners/kunden/fkunden.h"
#include "partners/kundenauswahl/fkundenauswahl.h"
#include "partners/lieferanten/flieferst.h"
#include "partners/lieferantenauswahl/flieferantenauswahl.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

// what the call window showed
struct Anruf {
    // The labels' texts as shown, so the number carries its parentheses; a label the window lacks
    // leaves its field empty.
    QString nummer, ansprechpartner, firma;
};

// The fixture plays the user by calling the grids' click handlers directly and listens for dialogs
// through m_dialog. Both tests of the file build on anrufe(), which turns one step into the list
// of call windows it opened.
class Telefonweg : public mv::e2e::Installation {
protected:
    // the call windows one step of the user opened
    QList<Anruf> anrufe(const std::function<void()>& schritt)
    {
        QList<Anruf> l;
        // Stays in place for this one step. Other dialogs that come up meanwhile are cancelled
        // too, but leave no entry in the list.
        m_dialog = [&l](mv::vcl::Form& d) {
            // The window is recognised by its class name and read through its labels' object
            // names, so the test needs none of its members.
            if (d.className() == QLatin1String("TFTelefonie_Out")) {
                const auto text = [&d](const char* n) {
                    auto* t = d.findChild<QLabel*>(QLatin1String(n));
                    return t ? t->text() : QString();
                };
                l.append({text("lblTelefonnummer"), text("lblAnsprechpartner"), text("lblFirma")});
            }
            d.setModalResult(mv::vcl::mrCancel);
        };
        schritt();
        // Must run while the handler is still set: a call window opened by a queued event, after
        // the step itself has returned, is counted too.
        mv::vcl::processMessages();
        // The handler holds a reference to the local list, so it has to go before the list does.
        m_dialog = nullptr;
        return l;
    }
    // a click into the cell of the grid's current row in that column
    static void zelleKlicken(mv::comp::TwowDBGrid* g, const QString& spalte)
    {
        // Moves the column only. The row stays where the caller's locate() put it, and that row
        // decides whose number is meant. The loop ends at the first position without a column.
        for (int p = 0; g->Columns().ColumnAtPosition(p); ++p)
            if (g->Columns().ColumnAtPosition(p)->Name() == spalte)
                g->SetCellCursorColumn(p);
        // A grid without a handler is reported here instead of being called. The ASSERT leaves
        // only this helper; the calling step goes on.
        ASSERT_TRUE(g->OnClick);
        g->OnClick(*g);
    }
    // The title handler is given the column's name, so no cell cursor is needed; the partner or
    // contact still comes from the row located before.
    static void titelKlicken(mv::comp::TwowDBGrid* g, const QString& spalte)
    {
        ASSERT_TRUE(g->OnTitleClick);
        g->OnTitleClick(*g, spalte);
    }
};

TEST_F(Telefonweg, PartnerfensterUndAuswahllistenWaehlenPartnerUndAnsprechpartner)
{
    starten();
    const QString alpha = wert(QStringLiteral("select NAME from KUNDEN where KUNDENNR = '10001'")).toString();
    const QString beta = wert(QStringLiteral("select NAME from KUNDEN where KUNDENNR = '10002'")).toString();
    // The firm is compared by its beginning below, and every text begins with an empty one:
    // without a name here that check would prove nothing.
    ASSERT_FALSE(alpha.isEmpty());

    // --- the customer form: its contact grid and the button beside "Telefon" ---------------------
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* kunden = fenster<TFKunden>();
    ASSERT_NE(kunden, nullptr);
    ASSERT_TRUE(kunden->Laden(QStringLiteral("10001")));
    kunden->pc_Daten->setCurrentWidget(kunden->ts_Ansprech);
    mv::vcl::processMessages();
    ASSERT_TRUE(kunden->qryAnsprech->active());
    // The first two cases both click in this row, once on the number and once on the name.
    ASSERT_TRUE(kunden->qryAnsprech->locate(QStringLiteral("NAME"), QStringLiteral("Berger")));

    // An empty nummer marks a step that must dial nothing; its other two texts are then not looked
    // at. firma is the beginning of the expected text, not the whole.
    struct Fall {
        const char* schritt;
        std::function<void()> klick;
        QString nummer, ansprechpartner, firma;
    };
    const QString keine = QStringLiteral("<keine Angabe>");
    // The steps run only in the loop at the end and in this order. Later ones use windows that
    // earlier ones opened, so cases cannot be reordered or run singly.
    QList<Fall> faelle = {
        {"Kunde: Telefon des Ansprechpartners", [&] { zelleKlicken(kunden->grd_Ansprech, QStringLiteral("TELEFON")); },
         QStringLiteral("0731 12345-21"), QStringLiteral("Berger"), alpha},
        {"Kunde: Name des Ansprechpartners", [&] { zelleKlicken(kunden->grd_Ansprech, QStringLiteral("NAME")); }},
        {"Kunde: Telefonknopf", [&] { kunden->btn_Telefon_Waehlen->click(); }, QStringLiteral("0731 12345-0"), keine,
         alpha},
    };

    // --- the customer selection, without and with contact persons -----------------------------------
    TFKundenAuswahl* auswahl = nullptr;
    // The step fills the pointer outside the lambda when it runs, not when it is appended; the
    // next case works on the same window.
    faelle.append({"Kundenauswahl: Telefon des Kunden", [&] {
                       kunden->btn_Auswahl->click();
                       mv::vcl::processMessages();
                       auswahl = fenster<TFKundenAuswahl>();
                       ASSERT_NE(auswahl, nullptr);
                       auswahl->_Suchen();
                       // Another customer than the 10001 open in the form, so the call has to
                       // follow the list's row and not the form's record.
                       ASSERT_TRUE(auswahl->qryKunden->locate(QStringLiteral("KUNDENNR"), QStringLiteral("10002")));
                       titelKlicken(auswahl->grdKunden, QStringLiteral("TELEFON"));
                   },
                   QStringLiteral("0711 98765-0"), keine, beta});
    // With contacts the list has its own query and grid. The contact is expected with the
    // salutation before the name, where the customer form gives the bare name.
    faelle.append({"Kundenauswahl: Telefon des Ansprechpartners", [&] {
                       ASSERT_NE(auswahl, nullptr);
                       auswahl->cbAnsprech->setChecked(true);
                       auswahl->_Suchen();
                       ASSERT_TRUE(auswahl->qryKundenAsp->locate(QStringLiteral("ANSPRECH_NAME"),
                                                                 QStringLiteral("Krämer")));
                       titelKlicken(auswahl->grdKundenAnsprech, QStringLiteral("ANSPRECH_TELEFON"));
                   },
                   QStringLiteral("0711 98765-40"), QStringLiteral("Sehr geehrter Herr Krämer, Krämer"), beta});

    // --- the supplier form's contacts and the supplier selection --------------------------------------
    TFLieferst* lieferanten = nullptr;
    faelle.append({"Lieferant: Telefon des Ansprechpartners", [&] {
                       menue({QStringLiteral("Stammdaten"), QStringLiteral("Lieferanten")});
                       lieferanten = fenster<TFLieferst>();
                       ASSERT_NE(lieferanten, nullptr);
                       ASSERT_TRUE(lieferanten->Laden(QStringLiteral("10000")));
                       // The contacts' grid is found by its detail name. Were there no such
                       // detail, nothing would be clicked and the count of one call window below
                       // would fail.
                       for (const TFSatzfenster::TDetail& d : lieferanten->Details())
                           if (d.Name == QLatin1String("Ansprechpartner")) {
                               ASSERT_TRUE(d.Query->locate(QStringLiteral("NAME"), QStringLiteral("Engel")));
                               titelKlicken(d.Grid, QStringLiteral("TELEFON"));
                           }
                   },
                   QStringLiteral("0911 4040-30"), QStringLiteral("Engel"), QStringLiteral("Süd Stahlhandel GmbH")});
    TFLieferantenAuswahl* lauswahl = nullptr;
    faelle.append({"Lieferantenauswahl: Telefon des Lieferanten", [&] {
                       ASSERT_NE(lieferanten, nullptr);
                       lieferanten->btnAuswahl->click();
                       mv::vcl::processMessages();
                       lauswahl = fenster<TFLieferantenAuswahl>();
                       ASSERT_NE(lauswahl, nullptr);
                       lauswahl->Aktualisieren();
                       // LIEFNR is located as a number, while KUNDENNR above is located as text.
                       ASSERT_TRUE(lauswahl->qryLieferanten->locate(QStringLiteral("LIEFNR"), 10001));
                       titelKlicken(lauswahl->grdLieferanten, QStringLiteral("TELEFON"));
                   },
                   QStringLiteral("07131 6060-0"), keine, QStringLiteral("Normteile Weber KG")});
    faelle.append({"Lieferantenauswahl: Telefon des Ansprechpartners", [&] {
                       ASSERT_NE(lauswahl, nullptr);
                       // The box only takes effect on the list with the refresh that follows, and
                       // the contacts are then read from qryAnsprech instead of qryLieferanten.
                       lauswahl->chkMitAnsprechpartner->setChecked(true);
                       lauswahl->Aktualisieren();
                       ASSERT_TRUE(lauswahl->qryAnsprech->locate(QStringLiteral("ANSPRECH_NAME"),
                                                                 QStringLiteral("Brandt")));
                       titelKlicken(lauswahl->grdAnsprech, QStringLiteral("ANSPRECH_TELEFON"));
                   },
                   QStringLiteral("0171 2233445"), QStringLiteral("Sehr geehrter Herr Brandt Brandt"),
                   QStringLiteral("Normteile Weber KG")});

    for (const Fall& fall : faelle) {
        // Names the case in each failure message, as all cases share the checks below.
        SCOPED_TRACE(fall.schritt);
        const QList<Anruf> l = anrufe(fall.klick);
        if (fall.nummer.isEmpty()) {
            EXPECT_TRUE(l.isEmpty());
            continue;
        }
        // Exactly one window: a second one would mean the click dialled twice. The ASSERT also
        // guards l[0] and ends the test, so no later case runs on a window that failed to open.
        ASSERT_EQ(l.size(), 1);
        // The window puts the number in parentheses: "0731 12345-21" is expected as "(0731
        // 12345-21)".
        EXPECT_EQ(l[0].nummer, QLatin1Char('(') + fall.nummer + QLatin1Char(')'));
        EXPECT_EQ(l[0].ansprechpartner, fall.ansprechpartner);
        // The partner's address may follow the name in this label, so only the beginning is
        // compared.
        EXPECT_TRUE(l[0].firma.startsWith(fall.firma)) << l[0].firma.toStdString();
    }
    // Closed before the last check, so that a problem recorded while closing counts as well.
    fensterSchliessen();
    EXPECT_TRUE(m_probleme.isEmpty()) << m_probleme.value(0).text().toStdString();
}

} // namespace

// The main menu's telephony: "Eingehende Anrufe" shows the window of the
// incoming calls without a call, "Anrufen ..." the call window on the
// number "0" without a contact or firm ("<keine Angabe>").
TEST_F(Telefonweg, DasHauptmenueZeigtDieEingehendenAnrufeUndWaehlt)
{
    starten();
    // Proves that the window found below was opened by the menu and not already by the start.
    EXPECT_EQ(fenster(QStringLiteral("TFTelefonie_In_Info")), nullptr);
    menue({QStringLiteral("Anzeige"), QStringLiteral("Telefonie"), QStringLiteral("Eingehende Anrufe")});
    mv::vcl::Form* eingang = fenster(QStringLiteral("TFTelefonie_In_Info"));
    ASSERT_NE(eingang, nullptr) << texte().toStdString();
    EXPECT_TRUE(eingang->isVisible());
    auto* liste = eingang->findChild<QTreeWidget*>(QStringLiteral("grdAnrufe"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->topLevelItemCount(), 0);

    // This entry goes through anrufe(), which reads and cancels the call window; the window of the
    // incoming calls stays open and is looked up with fenster().
    const QList<Anruf> l =
        anrufe([this] { menue({QStringLiteral("Anzeige"), QStringLiteral("Telefonie"), QStringLiteral("Anrufen ...")}); });
    ASSERT_EQ(l.size(), 1) << texte().toStdString();
    EXPECT_EQ(l[0].nummer, QStringLiteral("(0)"));
    EXPECT_EQ(l[0].ansprechpartner, QStringLiteral("<keine Angabe>"));
    // Compared as a whole, unlike in the test above: without a partner no address follows.
    EXPECT_EQ(l[0].firma, QStringLiteral("<keine Angabe>"));
}
