/*
 * Lets the user find articles of the VKARTIKEL table and hand one or several of them to the
 * caller. The constructor builds the filter fields and gives the base window zeilenHolen as its
 * source of rows; each search turns the filter into SQL and keeps the rows in m_zeilen. Ticking a
 * row makes the grid call OnSelect, which records the row's place in m_markiert. On acceptance
 * Auswahl_Zulassen has to find at least one mark before Auswahl_Uebergeben can turn the places
 * into article numbers and a single choice. Marks are plain places in m_zeilen, so they hold only
 * until the next load, when Geladen drops them.
 */
#include "articles/uebersicht/fvkartliste.h"

#include <QBrush>
#include <QComboBox>
#include <QPen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "articles/daten/warengruppenliste.h"
#include "articles/uebersicht/uebersichtregeln.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// The combo boxes are filled here and not on showing, so that _Kunde_Waehlen can find a customer
// in a window that has not been shown yet.
TFVkArtListe::TFVkArtListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFVkArtListe"), QStringLiteral("Übersicht über Artikel der Vorkalkulation"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FVkArtListe"));
    resize(900, 600);
    VkArtikelliste_Erzeugt = true;
    brArtikel = grd_Liste;
    brArtikel->setObjectName(QStringLiteral("brArtikel"));

    auto* filterfeld = benannt(new QWidget(this), "pnl_VkFilter");
    auto* f = new QGridLayout(filterfeld);
    f->setContentsMargins(0, 0, 0, 0);
    LCKunde = benannt(new QComboBox(this), "LCKunde");
    edt_ArtikelNr = benannt(new QLineEdit(this), "edt_ArtikelNr");
    edt_Bezeichnung = benannt(new QLineEdit(this), "edt_Bezeichnung");
    cb_Gruppe = benannt(new QComboBox(this), "cb_Gruppe");
    f->addWidget(new QLabel(QStringLiteral("Kunde"), this), 0, 0);
    f->addWidget(LCKunde, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this), 0, 2);
    f->addWidget(edt_ArtikelNr, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 1, 2);
    f->addWidget(edt_Bezeichnung, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Warengruppe"), this), 1, 0);
    f->addWidget(cb_Gruppe, 1, 1);
    auto* typen = new QHBoxLayout;
    rb_Alle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rb_Alle");
    rb_Baugruppe = benannt(new QRadioButton(QStringLiteral("Baugruppe"), this), "rb_Baugruppe");
    rb_Einzelteil = benannt(new QRadioButton(QStringLiteral("Einzelteil"), this), "rb_Einzelteil");
    rb_Kaufteil = benannt(new QRadioButton(QStringLiteral("Kaufteil"), this), "rb_Kaufteil");
    rb_Alle->setChecked(true);
    for (QRadioButton* r : {rb_Alle, rb_Baugruppe, rb_Einzelteil, rb_Kaufteil}) {
        typen->addWidget(r);
        // It has to be clicked, not toggled: setChecked in doShow and Filter_Zuruecksetzen then
        // starts no search of its own, and switching from one button to another searches once
        // instead of twice.
        connect(r, &QRadioButton::clicked, this, &TFVkArtListe::_Aktualisieren);
    }
    f->addLayout(typen, 2, 0, 1, 4);
    Filterfeld(QString(), filterfeld);
    BtLoeschen = fensterbau::knopf(pnl_Filter, "BtLoeschen", QStringLiteral("Filtereinstellungen zurücksetzen"));

    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"));
    Spalte(QStringLiteral("ARTIKEL_TYP"), QStringLiteral("Artikeltyp"));
    Spalte(QStringLiteral("KALKULATIONFERTIG"), QStringLiteral("Kalkulation ist fertig"));
    Schluessel_Setzen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR"));
    Aktion_Anbieten(Action_Loeschen, false);
    // several articles are ticked in the "Auswahl" column
    Auswahl_Einrichten(true, QString(), uebersichtregeln::Bitte_Auswaehlen, "AdvGlowBtn_Uebernehmen", "btn_Abbrechen");
    AdvGlowBtn_Uebernehmen = btn_Uebernehmen;
    Zeilen_Aus([this] { return zeilenHolen(); });
    auto* hinweis = benannt(new QLabel(QStringLiteral("Kalkulationen mit dieser Farbkennzeichnung sind "
                                                      "Pauschalkalkulationen"),
                                       this),
                            "lbl_Pauschal");
    hinweis->setStyleSheet(QStringLiteral("background: rgb(255, 255, 0); color: black;"));
    Unterbereich_Setzen(hinweis);

    // a flat-rate calculation stands in yellow
    brArtikel->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                         QPen& stift, QFont&, bool&) {
        // The grid asks cell by cell, and DisplayIndex tells which row is being painted. KALKART
        // is no column of the list, so it is looked up in m_zeilen by the record's place; the
        // range check covers places that m_zeilen does not have. KALKART 1 gives yellow with black
        // text, 0 leaves the grid's own colours.
        const int z = g.DataLink().RecNoOfIndex(g.DataLink().DisplayIndex);
        if (z >= 0 && z < m_zeilen.size() && m_zeilen[z].value(QStringLiteral("KALKART")).toInt() > 0) {
            pinsel.setColor(QColor(Qt::yellow));
            stift.setColor(QColor(Qt::black));
        }
    };
    brArtikel->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int satz, bool an) {
        // Removing the place first keeps it from standing in the list twice and moves a row that
        // is marked again to the end. With marks 2, 0 and another mark on 2 the list becomes 0, 2,
        // and row 2 is then the choice, since the last mark decides it.
        m_markiert.removeAll(satz);
        if (an)
            m_markiert << satz;
    };

    connect(BtLoeschen, &QPushButton::clicked, this, &TFVkArtListe::Filter_Zuruecksetzen);
    connect(edt_ArtikelNr, &QLineEdit::returnPressed, this, &TFVkArtListe::_Aktualisieren);
    connect(edt_Bezeichnung, &QLineEdit::returnPressed, this, &TFVkArtListe::_Aktualisieren);
    // Number and description exclude each other: typing in one empties the other. textEdited is
    // sent for typing only, not for clear(), so the two connections do not set each other off.
    connect(edt_ArtikelNr, &QLineEdit::textEdited, edt_Bezeichnung, &QLineEdit::clear);
    connect(edt_Bezeichnung, &QLineEdit::textEdited, edt_ArtikelNr, &QLineEdit::clear);
    connect(cb_Gruppe, &QComboBox::activated, this, &TFVkArtListe::_Aktualisieren);

    // The empty entry has to stay at index 0, because doShow and Filter_Zuruecksetzen select index
    // 0 to mean no customer.
    LCKunde->addItem(QString(), QString());
    // The value is -1 and not empty, since an empty value would read as 0 in zeilenHolen, and 0
    // counts as a group there.
    cb_Gruppe->addItem(QString(), -1);
    mv::db::Transaction t;
    try {
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        auto k = datenzugriff::abfrage(&t, QStringLiteral("select k.suchname, k.kundennr from kunden k order by k.suchname"));
        for (k->open(); !k->eof(); k->next())
            LCKunde->addItem(k->field(0).asString(), k->field(1).asString());
        k->close();
        _Warengruppen_Liste_Fuellen(&t, cb_Gruppe);
        waechter.festschreiben();
    } catch (const std::exception& e) {
        // A failed read is reported and the window still opens, with whatever entries the boxes
        // had received by then.
        _Fehlermeldung(QStringLiteral("TFVkArtListe.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Kunden."), datenzugriff::fehlerText(e), &e);
    }
}

TFVkArtListe::~TFVkArtListe()
{
    VkArtikelliste_Erzeugt = false;
}

// The button's place depends on where btn_Aktualisieren stands in the bar, so the base sets up
// first. If that button is at index 4, BtLoeschen goes to 5.
void TFVkArtListe::FormCreate()
{
    TFListenfenster::FormCreate();
    // "Filtereinstellungen zurücksetzen" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(btn_Aktualisieren) + 1, BtLoeschen);
}

// Compares without regard to case or to blanks around the given number, and takes the first match.
// An empty number matches the empty entry at index 0 and so selects no customer. An unknown number
// changes nothing: selection, reset flag and list stay as they were, and no search runs even if
// asked for.
void TFVkArtListe::_Kunde_Waehlen(const QString& kundenNr, bool suchen)
{
    for (int i = 0; i < LCKunde->count(); ++i)
        if (LCKunde->itemData(i).toString().compare(kundenNr.trimmed(), Qt::CaseInsensitive) == 0) {
            LCKunde->setCurrentIndex(i);
            // Without this the next doShow would put the customer back to index 0. The preset
            // lasts until doClose raises the flag again.
            m_zuruecksetzen = false;
            if (suchen)
                _Aktualisieren();
            return;
        }
}

void TFVkArtListe::doShow()
{
    edt_ArtikelNr->clear();
    // The filter must be settled before the base's doShow below, as that already reads with it.
    if (m_zuruecksetzen) {
        LCKunde->setCurrentIndex(0);
        rb_Alle->setChecked(true);
        cb_Gruppe->setCurrentIndex(0);
    }
    // the picker reads its rows as it is shown
    TFListenfenster::doShow();
    brArtikel->setFocus();
}

void TFVkArtListe::Filter_Zuruecksetzen()
{
    LCKunde->setCurrentIndex(0);
    rb_Alle->setChecked(true);
    cb_Gruppe->setCurrentIndex(0);
    _Aktualisieren();
    edt_ArtikelNr->clear();
    edt_ArtikelNr->setFocus();
}

void TFVkArtListe::_Aktualisieren()
{
    Aktualisieren();
    brArtikel->setFocus();
}

// Returns no value when the group's sub-groups cannot be determined; m_zeilen then still has the
// earlier rows. Otherwise it returns m_zeilen itself, so a place in the list and a place in
// m_zeilen mean the same article. That list is empty if vkArtikelSql turns the filter down, and
// after a database error it holds the rows read up to then.
std::optional<QList<QVariantMap>> TFVkArtListe::zeilenHolen()
{
    TVkArtikelFilter f;
    f.KundenNr = LCKunde->currentData().toString();
    f.ArtikelNr = edt_ArtikelNr->text();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.Typ = rb_Baugruppe->isChecked() ? QStringLiteral("B")
            : rb_Einzelteil->isChecked() ? QStringLiteral("E")
            : rb_Kaufteil->isChecked()   ? QStringLiteral("K")
                                         : QString();
    const int gruppe = cb_Gruppe->currentData().toInt();
    if (gruppe >= 0) {
        QString liste;
        // liste stays empty if there is no _dataArtikel to ask; the chosen group then stands
        // alone, so group 7 gives "7".
        if (_dataArtikel && !_Ergebnis_Zeigen(_dataArtikel->_Warengruppe_Mit_Untergruppen(gruppe, liste), QStringLiteral("T_dataBasisdaten._Gruppenbaum()")))
            return std::nullopt;
        f.Gruppenliste = liste.isEmpty() ? QString::number(gruppe) : liste;
    }
    m_zeilen.clear();
    QString sql;
    QVariantMap werte;
    mv::db::Transaction t;
    try {
        if (uebersichtregeln::vkArtikelSql(f, sql, werte)) {
            datenzugriff::gebunden(&t);
            TransaktionsWaechter waechter(&t);
            auto q = datenzugriff::abfrage(&t, sql, werte);
            for (q->open(); !q->eof(); q->next()) {
                auto feld = [&q](const char* n) { return q->fieldByName(QLatin1String(n)); };
                // Only four of these fields are columns of the list. NUMMER, TYP and MEHNR wait
                // for Auswahl_Uebergeben, KALKART for the yellow marking. ARTIKEL_TYP is the
                // displayed type, TYP the one handed over.
                m_zeilen << QVariantMap{{"NUMMER", feld("NUMMER").asInteger()},
                                        {"ARTIKELNR", feld("ARTIKELNR").asString()},
                                        {"ARTIKELBEZ", feld("ARTIKELBEZ").asString()},
                                        {"ARTIKEL_TYP", feld("ARTIKEL_TYP").asString()},
                                        {"KALKULATIONFERTIG", feld("KALKULATIONFERTIG").asString()},
                                        {"MEHNR", feld("MEHNR").asString()},
                                        {"TYP", feld("TYP").asString()},
                                        {"KALKART", feld("KALKART").asInteger()}};
            }
            q->close();
            waechter.festschreiben();
        }
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFVkArtListe._Aktualisieren()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (VK-Artikel ermitteln).\r\n")
                                        + datenzugriff::fehlerText(e),
                                    QString(), &e);
    }
    return m_zeilen;
}

void TFVkArtListe::Geladen()
{
    // After a reload the same place can belong to another article, so old marks must not survive
    // it.
    m_markiert.clear();
}

void TFVkArtListe::Markieren(int zeile, bool an)
{
    // m_markiert is not touched here: the grid reports the change through OnSelect, just as it
    // does for a tick by the user.
    brArtikel->SetSelectedByIndex(zeile, an);
}

bool TFVkArtListe::Auswahl_Zulassen()
{
    // one row and no mark: that row
    if (brArtikel->Count() == 1 && m_markiert.isEmpty())
        Markieren(0, true);
    // This sees the mark just set above, because OnSelect has already entered it. An empty list
    // ends here as well and gets the same message.
    if (m_markiert.isEmpty()) {
        mv::vcl::messageDlg(uebersichtregeln::Bitte_Auswaehlen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// Needs at least one mark, since last() must not be called on an empty list; Auswahl_Zulassen sees
// to that. With the rows VK-3, VK-2, VK-1 and the marks 2, 0 the result is VK-1, VK-3, and VK-3
// becomes the choice.
void TFVkArtListe::Auswahl_Uebergeben()
{
    QStringList nummern;
    for (int z : m_markiert)
        nummern << m_zeilen.value(z).value(QStringLiteral("ARTIKELNR")).toString();
    m_ergebnis = uebersichtregeln::auswahlInListe(nummern);
    // the choice: the last marked article
    const QVariantMap letzte = m_zeilen.value(m_markiert.last());
    _Auswahl_Geben(this, TAuswahl(letzte.value(QStringLiteral("ARTIKELNR")).toString(),
                                  letzte.value(QStringLiteral("ARTIKELBEZ")).toString(),
                                  letzte.value(QStringLiteral("MEHNR")).toString()));
    m_artikeltyp = letzte.value(QStringLiteral("TYP")).toString();
    m_nummer = letzte.value(QStringLiteral("NUMMER")).toInt();
}

QString TFVkArtListe::Gewaehlte_Als_Text() const
{
    return uebersichtregeln::auswahlAlsText(m_ergebnis);
}

void TFVkArtListe::Abbrechen()
{
    Auswahl_Abbrechen();
}

void TFVkArtListe::doClose(mv::vcl::CloseAction& action)
{
    // The window can be shown again after closing, so a customer preset through _Kunde_Waehlen
    // must not carry over to the next showing.
    m_zuruecksetzen = true;
    TFListenfenster::doClose(action);
}
