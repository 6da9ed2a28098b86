/*
 * Shows time records in a filterable list and lets the user add, change, delete and print them.
 * The constructor extends the general list window with columns, sort orders, filter controls,
 * pickers and column jumps, and FormCreate then fills the group box and runs a first query if
 * another window handed over a key. BtStartClick refreshes through the base class, for which
 * Abfrage_Bilden turns the values read by Filter into a statement with bound values. New, changed
 * and deleted records end in the same BtStartClick, so the list shows the result. The delivery
 * note number has no control: it is set from outside, limits the list and goes into new records
 * until the filters are cleared.
 */
#include "shopfloor/zeiterfassung/fzeiterf.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/zeiterfassung/zeiterfassungbearbeiten.h"
#include "partners/daten/kostenstellenwahl.h"
#include "partners/daten/personalwahl.h"

using fensterbau::benannt;

namespace {

// the columns of the list: field, group title, title, footer sum, format
struct Spaltenangabe {
    // The name is also what Geladen and the column jumps compare with, so a field renamed here
    // must be renamed there as well.
    const char* feld;
    // Passed on for each column, also when it is empty, as for BEMERKUNG or ZEITNR.
    const char* gruppe;
    const char* titel;
    // For PERSNR the constructor turns this into a count of the rows, as a sum of person numbers
    // would mean nothing.
    bool summe;
    // With nullptr no format string is set and the column keeps its default.
    const char* format;
};

// The constructor walks this table from top to bottom, so its order is the order in which the
// columns are created. The titles hold umlauts and are read as UTF-8, the field names and formats
// as Latin-1.
const Spaltenangabe kSpalten[] = {
    {"PERSNR", "Personal", "Nummer", true, nullptr},
    {"NACHNAME", "Personal", "Name", false, nullptr},
    {"AUFTRAG_ART", "Auftrag", "Art", false, nullptr},
    {"AUFTRAGSNUMMER", "Auftrag", "Nummer", false, nullptr},
    {"AUFTRPOS", "Auftrag", "Position", false, nullptr},
    {"KUNDENNR", "Kunden", "Nummer", false, nullptr},
    {"SUCHNAME", "Kunden", "Suchname", false, nullptr},
    {"ARTIKELNR", "Artikel", "Nummer", false, nullptr},
    {"ARTIKELBEZ", "Artikel", "Bezeichnung", false, nullptr},
    {"ERFASSDAT", "Erfassung", "Datum", false, "dd.mm.yy hh:nn"},
    {"KOSTENST", "Kostenstelle", "Nummer", false, nullptr},
    {"KOSTBEZ", "Kostenstelle", "Bezeichnung", false, nullptr},
    {"RUESTZEIT", "Rüsten", "Zeit", true, "#,###,##0"},
    {"FERTIGVON", "Fertigung", "Von", false, "dd.mm.yy hh:nn"},
    {"FERTIGBIS", "Fertigung", "Bis", false, "dd.mm.yy hh:nn"},
    {"FERTIGZEIT", "Fertigung", "Zeit (in Min)", true, "#,###,##0"},
    {"GESAMTZEIT", "Gesamtzeit", "in Minuten", true, "#,###,##0"},
    {"GESAMTZEITSTD", "Gesamtzeit", "in Stunden", true, "#,###,##0.00"},
    {"MENGE", "Fertigung", "Menge", true, "#,###,##0.00"},
    {"RUESTKOST", "Rüsten", "Kosten", true, "#,###,##0.00"},
    {"FERTIGKOST", "Fertigung", "Kosten", true, "#,###,##0.00"},
    {"ERLEDIGT", "Fertigung", "Erledigt", false, nullptr},
    {"BEMERKUNG", "", "Bemerkung", false, nullptr},
    {"SOLLKOSTNR", "Soll-Kostenstelle", "Nummer", false, nullptr},
    {"ZEITART", "", "Zeitart", false, nullptr},
    {"AUSSCHUSS_MENGE", "Ausschuss", "Menge", true, "#,###,##0.00"},
    {"KOSTRESNR", "Arbeitsgang", "Nummer", false, nullptr},
    {"TEILEID", "", "TeileID", false, nullptr},
    {"ERFASSART", "", "Erfassungsart", false, nullptr},
    {"ANZABWGRUENDE", "Abweichungsgründe", "Anzahl", false, nullptr},
    {"ZEITNR", "", "Zeitsatz Nummer", false, nullptr},
};

// Makes a narrow input field with a clear button. It sets no validator, so letters can be typed as
// well: Abfrage_Bilden checks the numbers before a query, and edTeileNr relies on being able to
// take text with percent signs.
QLineEdit* zahlfeld(QWidget* eltern, const char* name, int breite = 80)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setClearButtonEnabled(true);
    e->setMaximumWidth(breite);
    return e;
}

// Adds the button to the row at once, so the place of the call decides where it stands: it has to
// follow the call that adds its field. The caller connects the click.
QPushButton* listenknopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& hinweis)
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), QStringLiteral("F8"));
    b->setToolTip(hinweis);
    b->setMaximumWidth(32);
    zeile->addWidget(b);
    return b;
}

} // namespace

// The order of the parts matters. The base class's list is set up first, because the lines after
// it rename and extend its controls; the filter controls come before the connections that use
// them; the handed-over key comes last, because it is written into two of the filter fields.
TFZeitErf::TFZeitErf(QWidget* owner)
    : TFListenfenster(owner), m_dienst(new TZeitenDienst(this)), m_zeit(new T_data_Zeit(this))
{
    Liste_Einrichten(QStringLiteral("TFZeitErf"), QStringLiteral("Zeitenübersicht (Manuelle Zeiterfassung)"),
                     QStringLiteral("Hier erfolgt die Verwaltung aller manuell, per Barcode oder automatisch erfassten "
                                    "Zeiten. Es können Zeiten gefiltert, geändert und gelöscht sowie neue Zeiten manuell "
                                    "hinzugefügt werden. Ist kein Filter belegt, wird das Erfassungsdatum von automatisch "
                                    "auf Heute minus 10 Werktage eingestellt, um gegebenenfalls längere Wartezeiten beim "
                                    "Laden aller Zeiteinträge zu vermeiden."));
    Schluessel_Setzen(QStringLiteral("ZEIT"), QStringLiteral("ZEITNR"));
    ta_Liste->setObjectName(QStringLiteral("IBTa"));
    qry_Liste->setObjectName(QStringLiteral("IBQZeiterfassung"));
    grd_Liste->setObjectName(QStringLiteral("wGZeiterfassung"));
    // Satz_Loeschen and BtDruckenClick work on the set of marked rows, so more than one must be
    // markable.
    grd_Liste->MultiSelect = true;
    btn_Aktualisieren->setObjectName(QStringLiteral("BtStart"));
    btn_Neu->setObjectName(QStringLiteral("BtNeu"));
    btn_Neu->setText(QStringLiteral("Neu (F4)"));
    btn_Neu->setToolTip(QStringLiteral("neue Zeiten eintragen"));
    btn_Aendern->setObjectName(QStringLiteral("btAendern"));
    btn_Aendern->setText(QStringLiteral("Ändern (F2)"));
    btn_Loeschen->setObjectName(QStringLiteral("BtPosLoeschen"));
    btn_Drucken->setObjectName(QStringLiteral("BtDrucken"));
    Action_Aendern->setObjectName(QStringLiteral("aAendern"));
    Action_Loeschen->setObjectName(QStringLiteral("aLoeschen"));
    Action_Drucken->setObjectName(QStringLiteral("aDrucken"));
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);
    for (const Spaltenangabe& s : kSpalten) {
        // the person's column counts the rows, the times and amounts sum up
        const bool zaehlen = QLatin1String(s.feld) == QLatin1String("PERSNR");
        // The footer kind is passed for the columns marked with summe: PERSNR gets the count,
        // RUESTZEIT the sum, and NACHNAME is created without a footer.
        auto* spalte = s.summe ? Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel), zaehlen ? Anzahl : Summe)
                               : Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel));
        spalte->SetGroupTitle(QString::fromUtf8(s.gruppe));
        if (s.format)
            spalte->SetFormatString(QLatin1String(s.format));
    }
    // The second text is SQL. Its aliases Z, KS and P must exist in the statement of
    // TZeitenDienst::Abfrage_Bilden, to which the chosen order is appended. Newest first is what
    // the list shows when no other order is chosen.
    Sortierung(QStringLiteral("Erstellung"), QStringLiteral("Z.ZEITNR desc"));
    Sortierung(QStringLiteral("Auftrag"), QStringLiteral("Z.AUFTRNR"));
    Sortierung(QStringLiteral("Kunde"), QStringLiteral("KS.SUCHNAME"));
    Sortierung(QStringLiteral("Kostenstelle"), QStringLiteral("Z.KOSTENST"));
    Sortierung(QStringLiteral("Artikel"), QStringLiteral("Z.ARTIKELNR"));
    Sortierung(QStringLiteral("Personal"), QStringLiteral("P.NACHNAME"));
    Berichte_Setzen({QStringLiteral("Zeiterfassung;1"), QStringLiteral("ZeiterfassungGruppeKst;2")});

    // --- the filters -------------------------------------------------------------
    QWidget* fp = pnl_Filter;
    tAuftrNr = zahlfeld(fp, "tAuftrNr");
    Filterfeld(QStringLiteral("Auftragsnummer"), tAuftrNr);
    BtAuftragsListe = listenknopf(fp, Filterleiste(), "BtAuftragsListe", QStringLiteral("Liste der Fertigungsaufträge"));
    tAuftrPos = zahlfeld(fp, "tAuftrPos", 50);
    Filterfeld(QStringLiteral("Position"), tAuftrPos);
    tPersonalNr = zahlfeld(fp, "tPersonalNr");
    Filterfeld(QStringLiteral("Personal"), tPersonalNr);
    btPersList = listenknopf(fp, Filterleiste(), "btPersList", QStringLiteral("Personalliste"));
    edZeitSatzNr = zahlfeld(fp, "edZeitSatzNr");
    Filterfeld(QStringLiteral("Zeitsatz"), edZeitSatzNr);
    edKostresNr = zahlfeld(fp, "edKostresNr");
    edKostresNr->setToolTip(QStringLiteral("Nummer des Arbeitsgangs (Kostresnummer)"));
    Filterfeld(QStringLiteral("Arbeitsgang"), edKostresNr);
    edTeileNr = zahlfeld(fp, "edTeileNr", 140);
    edTeileNr->setToolTip(QStringLiteral("Teile-Nr. eingeben, mit oder ohne Prozent %:\r\n%3% bringt alle, die eine 3 "
                                         "enthalten.\r\n34%    bringt alle, die mit 34 beginnen."));
    Filterfeld(QStringLiteral("Teile-Nr."), edTeileNr);
    btnTeileListe = listenknopf(fp, Filterleiste(), "btnTeileListe", QStringLiteral("Artikelliste"));

    QBoxLayout* zweite = Filterzeile_Neu();
    // Places a label and a control in one of the extra rows and does no more; the loop after the
    // third row passes these controls to Filterfeld.
    const auto feldInZeile = [&](QBoxLayout* zeile, const QString& titel, QWidget* w) {
        zeile->addWidget(new QLabel(titel, fp));
        zeile->addWidget(w);
    };
    tKostenSt = zahlfeld(fp, "tKostenSt");
    feldInZeile(zweite, QStringLiteral("Kostenstelle"), tKostenSt);
    btKostenstList = listenknopf(fp, zweite, "btKostenstList", QStringLiteral("Liste der Kostenstellen"));
    cbKstIst = benannt(new QCheckBox(QStringLiteral("Ist-Kostenstelle"), fp), "cbKstIst");
    cbKstSoll = benannt(new QCheckBox(QStringLiteral("Soll-Kostenstelle"), fp), "cbKstSoll");
    cbKstIst->setChecked(true);
    cbKstSoll->setChecked(true);
    zweite->addWidget(cbKstIst);
    zweite->addWidget(cbKstSoll);
    tcKostGruppe = benannt(new QComboBox(fp), "tcKostGruppe");
    feldInZeile(zweite, QStringLiteral("Kostenstellengruppe"), tcKostGruppe);
    cbKostart = benannt(new QComboBox(fp), "cbKostart");
    // Filter passes the index of the entry on as Kostart, so the order of the texts is part of the
    // meaning: 0 is all, 1 direct and 2 overhead work centres. A new entry belongs at the end.
    cbKostart->addItems({QStringLiteral("Alle Kostenstellen"), QStringLiteral("Einzelkostenstellen"),
                         QStringLiteral("Gemeinkostenstellen")});
    zweite->addWidget(cbKostart);
    cbZeitart = benannt(new QComboBox(fp), "cbZeitart");
    // The index is the value here too (0 productive, 1 unproductive, 2 all), and Filter_Geleert
    // relies on 2 being the entry that limits nothing.
    cbZeitart->addItems(
        {QStringLiteral("Nur produktive Zeiten"), QStringLiteral("Nur unproduktive Zeiten"), QStringLiteral("Alle Zeiten")});
    cbZeitart->setCurrentIndex(2);
    zweite->addWidget(cbZeitart);
    zweite->addStretch();

    QBoxLayout* dritte = Filterzeile_Neu();
    dVonDatum = fensterbau::datumsfeld(fp, "dVonDatum");
    dBisDatum = fensterbau::datumsfeld(fp, "dBisDatum");
    dtp_StartzeitFertigungVon = fensterbau::datumsfeld(fp, "dtp_StartzeitFertigungVon");
    dtp_StartzeitFertigungBis = fensterbau::datumsfeld(fp, "dtp_StartzeitFertigungBis");
    feldInZeile(dritte, QStringLiteral("Erfassung von"), dVonDatum);
    feldInZeile(dritte, QStringLiteral("bis"), dBisDatum);
    feldInZeile(dritte, QStringLiteral("Fertigung von"), dtp_StartzeitFertigungVon);
    feldInZeile(dritte, QStringLiteral("bis"), dtp_StartzeitFertigungBis);
    dritte->addStretch();
    // These controls already stand in their rows with their own labels or texts, hence the empty
    // title. The casts give the list one element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(tKostenSt), static_cast<QWidget*>(cbKstIst),
                       static_cast<QWidget*>(cbKstSoll), static_cast<QWidget*>(tcKostGruppe),
                       static_cast<QWidget*>(cbKostart), static_cast<QWidget*>(cbZeitart), static_cast<QWidget*>(dVonDatum),
                       static_cast<QWidget*>(dBisDatum), static_cast<QWidget*>(dtp_StartzeitFertigungVon),
                       static_cast<QWidget*>(dtp_StartzeitFertigungBis)})
        Filterfeld(QString(), w);
    Zuruecksetzen_Anbieten("AGBFilterDelete_Alle");

    // typing a work centre empties the group, choosing a group the work centre
    connect(tKostenSt, &QLineEdit::textEdited, this, [this] { tcKostGruppe->setCurrentIndex(0); });
    // activated, like textEdited above, is sent for input by the user and not for changes made by
    // code. So the two handlers do not set each other off, and a work centre set by another window
    // leaves the group as it is.
    connect(tcKostGruppe, &QComboBox::activated, this, [this] { tKostenSt->clear(); });
    // the pickers
    connect(BtAuftragsListe, &QPushButton::clicked, this, [this] {
        int nr = 0;
        // If the picker is left without a choice, order and position stay as they were.
        if (_Auftragsliste_Oeffnen(this, true, 1, nr)) {
            tAuftrNr->setText(QString::number(nr));
            // The old position belonged to the former order and would wrongly narrow the new one.
            // The focus goes there so that the next position can be typed at once.
            tAuftrPos->clear();
            tAuftrPos->setFocus();
        }
    });
    connect(btKostenstList, &QPushButton::clicked, this, [this] {
        if (const auto k = _Kostenstelle_Waehlen()) {
            tKostenSt->setText(QString::number(k->KostenstNr));
            // setText sends no textEdited, so the handler above does not run and the group has to
            // be reset here.
            tcKostGruppe->setCurrentIndex(0);
        }
    });
    connect(btPersList, &QPushButton::clicked, this, [this] {
        if (const auto p = _Mitarbeiter_Waehlen())
            tPersonalNr->setText(QString::number(p->PersNr));
    });
    connect(btnTeileListe, &QPushButton::clicked, this, [this] {
        QString nr;
        if (_Artikelliste_Auswahl(nr))
            edTeileNr->setText(nr);
    });
    // "Drucken" takes every row when none is marked
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    // Has to follow the disconnect, which removes the signal's connections to this window and
    // would take this one with them. Without the disconnect, a handler connected by the base class
    // would run as well on one click.
    connect(Action_Drucken, &QAction::triggered, this, [this] { BtDruckenClick(); });

    // the jumps of the columns
    Spalte_Oeffnet(QStringLiteral("PERSNR"), [](const QString& nr) { _Personal_Oeffnen(nr.toInt()); });
    Spalte_Oeffnet(QStringLiteral("KUNDENNR"), [](const QString& nr) { _Kunde_Oeffnen(nr.toInt()); });
    Spalte_Oeffnet(QStringLiteral("ARTIKELNR"), [](const QString& nr) { _Artikel_Oeffnen(nr, -1, -1); });
    Spalte_Oeffnet(QStringLiteral("KOSTENST"), [](const QString& nr) { _Kostenstelle_Oeffnen(nr.toInt()); });
    // The number alone does not say which window to open, so the kind is read from the current
    // row. With "Topsauftrag" and 12 the nesting job 12 opens; a kind other than the three below
    // opens nothing.
    Spalte_Oeffnet(QStringLiteral("AUFTRAGSNUMMER"), [this](const QString& nr) {
        // the order of the record's kind
        const QString art = Aktuelle_Zeile().value(QStringLiteral("AUFTRAG_ART")).toString();
        // An empty or non-numeric text becomes 0 through toInt, and there is no order to open.
        if (nr.toInt() == 0)
            return;
        if (art == QLatin1String("Auftrag"))
            _Auftrag_Oeffnen(nr.toInt());
        else if (art == QLatin1String("Fertigungsauftrag"))
            _Lagerauftrag_Oeffnen(nr.toInt());
        else if (art == QLatin1String("Topsauftrag"))
            _TopsAuftrag_Oeffnen(nr.toInt());
    });

    // the key other windows hand over: order and position
    const TFormularSchluessel s = _Formularschluessel(this);
    // The fields are filled here, but the query waits for FormCreate, which loads the groups
    // first. Without a key m_erstAbfrage stays false and no first query is started from here.
    if (!s.Schluessel.isEmpty()) {
        tAuftrNr->setText(s.Schluessel.trimmed());
        tAuftrPos->setText(s.Schluessel_2.trimmed());
        m_erstAbfrage = true;
    }
    resize(1100, 640);
}

TFZeitErf::~TFZeitErf() = default;

// The base class goes first, then the groups, then the query: Filter reads the group box and
// m_gruppen, so both must be filled before BtStartClick.
void TFZeitErf::FormCreate()
{
    TFListenfenster::FormCreate();
    gruppenLaden();
    if (m_erstAbfrage)
        BtStartClick();
}

// Fills the group box, with the number of the group as the data of its entry. The blank entry with
// number 0 is added before the result is checked, so index 0, which several handlers select,
// exists even when loading fails.
void TFZeitErf::gruppenLaden()
{
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Kostenstellengruppen();
    tcKostGruppe->clear();
    tcKostGruppe->addItem(QString(), 0);
    if (!r)
        return;
    // The whole rows are kept, not just the names, because Filter needs them to find the subgroups
    // of the chosen group.
    m_gruppen = *r;
    for (const QVariantMap& g : m_gruppen)
        tcKostGruppe->addItem(g.value(QStringLiteral("BEZEICHNUNG")).toString(), g.value(QStringLiteral("NUMMER")));
}

// Copies the controls without trimming or checking; Abfrage_Bilden tests the numbers afterwards.
// The delivery note comes from m_lieferschein, as no control shows it.
TZeitFilter TFZeitErf::Filter() const
{
    TZeitFilter f;
    f.AuftrNr = tAuftrNr->text();
    f.AuftrPos = tAuftrPos->text();
    f.KostenSt = tKostenSt->text();
    f.KstIst = cbKstIst->isChecked();
    f.KstSoll = cbKstSoll->isChecked();
    // A chosen group is widened by its subgroups, so their work centres are found too. The blank
    // entry has the number 0 and leaves the group filter unset.
    if (const int g = tcKostGruppe->currentData().toInt(); g > 0)
        f.Kostengruppen = TZeitenDienst::Gruppe_Mit_Untergruppen(m_gruppen, g);
    f.ErfassVon = fensterbau::datum(dVonDatum);
    f.ErfassBis = fensterbau::datum(dBisDatum);
    f.FertigVon = fensterbau::datum(dtp_StartzeitFertigungVon);
    f.FertigBis = fensterbau::datum(dtp_StartzeitFertigungBis);
    f.Kostart = cbKostart->currentIndex();
    f.PersonalNr = tPersonalNr->text();
    f.ZeitSatzNr = edZeitSatzNr->text();
    f.KostresNr = edKostresNr->text();
    f.Zeitart = cbZeitart->currentIndex();
    f.TeileNr = edTeileNr->text();
    f.LieferscheinNr = m_lieferschein;
    return f;
}

// Called by the base class when it loads the list. On success Sql holds the statement with its
// order and Werte the values to bind; false means that the user has already been told why nothing
// is loaded.
bool TFZeitErf::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    TZeitFilter f = Filter();
    // without a filter that limits the amount: the last ten days
    if (!f.belegt()) {
        // The date goes into the control, so the user sees the limit and later queries keep it: on
        // 20 March it is 10 March. f was copied before that, so its start date must be read again
        // or this query would run without the limit.
        dVonDatum->setDate(QDate::currentDate().addDays(-10));
        f.ErfassVon = fensterbau::datum(dVonDatum);
    }
    // The part number is left out, because it may hold letters and percent signs. An empty field
    // passes, as ok stays true; "12a" fails in toInt, is named in the message and stops the query.
    for (const QString& feld : {f.AuftrNr, f.AuftrPos, f.KostenSt, f.PersonalNr, f.ZeitSatzNr, f.KostresNr}) {
        bool ok = true;
        if (!feld.trimmed().isEmpty())
            feld.trimmed().toInt(&ok);
        if (!ok) {
            _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(QStringLiteral("Im Filter steht keine gültige Zahl: ") + feld),
                             QStringLiteral("TFZeitErf.BtStartClick()"));
            return false;
        }
    }
    // The order clause has to end the statement, and the line break keeps it apart from the text
    // before it.
    Sql = TZeitenDienst::Abfrage_Bilden(f, Werte, false) + QLatin1Char('\n') + Reihenfolge();
    return true;
}

// Gives the grid its colour rule. The handler captures nothing and works on the grid and column it
// is called with. ANZABWGRUENDE is read by display index and not from the current record, so each
// row gets its own colour: 2 reasons give yellow, 0 or an empty cell gives grey.
void TFZeitErf::Geladen()
{
    // the derived columns stand apart; records with deviation reasons are yellow
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& s, QBrush& pinsel, QPen&,
                                     QFont&, bool&) {
        const QString feld = s.FieldName();
        if (feld == QLatin1String("ERFASSART") || feld == QLatin1String("GESAMTZEIT")
            || feld == QLatin1String("GESAMTZEITSTD"))
            pinsel = QBrush(QColor(240, 240, 240));
        else if (feld == QLatin1String("ANZABWGRUENDE"))
            pinsel = QBrush(g.GetAsStringByIndex(g.DataLink().DisplayIndex, feld).toInt() > 0 ? QColor(0xE8, 0xE8, 0x00)
                                                                                              : QColor(240, 240, 240));
    };
}

// Resets what simple emptying would not: the delivery note, which has no control, and the two
// boxes whose neutral entry has a fixed index. If the delivery note were kept, the list would stay
// limited with nothing on screen to show it.
void TFZeitErf::Filter_Geleert()
{
    m_lieferschein = 0;
    tcKostGruppe->setCurrentIndex(0);
    cbZeitart->setCurrentIndex(2);
}

void TFZeitErf::BtStartClick()
{
    Aktualisieren();
}

// Stores the number and loads nothing, so the caller has to call BtStartClick afterwards. The
// number stays in force for later queries and new records until Filter_Geleert sets it to 0.
void TFZeitErf::_Lieferschein_Filter(int LieferscheinNr)
{
    m_lieferschein = LieferscheinNr;
}

// Runs the editor modally. A new record gets order, position and delivery note from the current
// filter, where an empty field counts as 0; an existing record gets no such defaults, as they
// would replace its own values.
bool TFZeitErf::bearbeiten(int ZeitNr)
{
    auto* d = mv::vcl::createForm<TZeiterfassungBearbeiten>(this);
    d->SetZeitNr(ZeitNr);
    if (ZeitNr <= 0)
        d->Vorgaben(tAuftrNr->text().trimmed().toInt(), tAuftrPos->text().trimmed().toInt(), m_lieferschein);
    // The result has to be taken before the editor is deleted in the next line.
    const bool ok = d->showModal() == mv::vcl::mrOk;
    delete d;
    return ok;
}

void TFZeitErf::Satz_Neu()
{
    BtNeuClick();
}

// A cancelled editor leaves list and filters untouched. After saving the list is loaded again.
void TFZeitErf::BtNeuClick()
{
    if (!bearbeiten(0))
        return;
    // When the list was not loaded or is empty, the entry date is set to today, so the new record
    // shows without fetching the older ones.
    if (qry_Liste->isEmpty() || !qry_Liste->active())
        dVonDatum->setDate(QDate::currentDate());
    BtStartClick();
}

void TFZeitErf::btAendernClick()
{
    Aendern();
}

// The test for a number above 0 matters because bearbeiten takes 0 for a new record: an empty key
// would otherwise open the editor for adding one.
void TFZeitErf::Satz_Aendern(const QString& Schluessel)
{
    if (Schluessel.toInt() > 0 && bearbeiten(Schluessel.toInt()))
        BtStartClick();
}

// Leaves the key aside and deletes the chosen rows together after one question. Records 3 and 1 go
// to Zeiten_Loeschen as the text "3,1". If that fails, the error is shown and the list is not
// loaded again.
void TFZeitErf::Satz_Loeschen(const QString& Schluessel)
{
    Q_UNUSED(Schluessel);
    const QStringList nummern = Gewaehlte_Schluessel();
    if (nummern.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die gewählten Zeitsätze wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_zeit->Zeiten_Loeschen(nummern.join(QLatin1Char(','))),
                         QStringLiteral("TFZeitErf.BtPosLoeschenClick()")))
        BtStartClick();
}

// Marks the whole list when no row is marked and then uses the base class's print. A list that is
// not loaded or has no rows prints nothing.
void TFZeitErf::BtDruckenClick()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    if (grd_Liste->SelectedCount() == 0)
        grd_Liste->SelectAll();
    Drucken();
}
