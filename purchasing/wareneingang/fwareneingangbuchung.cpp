/*
 * Books goods receipts against purchase positions. The main list offers the positions, the group
 * below it takes quantity, batch and location, and a second grid shows receipts already booked. A
 * move in the list runs positionGewechselt, which suggests a location, recalculates the stock
 * quantity and reloads the second grid. btn_BuchenClick gathers the fields into one input object,
 * lets T_dataWareneingang book it, repeats the call after confirmed questions and then reloads.
 * Both grids read through the transaction ta_Liste. Batches are picked or created in modal
 * windows, and labels are printed for the highlighted receipt.
 */
#include "purchasing/wareneingang/fwareneingangbuchung.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/chargenauswahl.h"
#include "stock/daten/datachargen.h"
#include "stock/daten/datalager.h"
#include "core/forms/fehlermeldung.h"

namespace {

// BESTKOPF is an inner join, so a position without its order header drops out; the other tables
// are optional. ARTIKEL is joined only for KENNZEICHEN 'A', so A.TYP is null for other kinds,
// which kImmer allows for. The supplier name comes from the position's LIEFNR, whereas the
// supplier filter in Bedingungen compares the LIEFNR of the header.
const char* const kPositionen =
    "select P.NUMMER, P.BESTPOS, P.BMENGE, P.MEHNR, P.KENNZEICHEN, P.TEILENR, P.TERMIN, P.LIEFERKZ, P.SUMME, "
    "P.PROZENT, P.EKPREIS, P.PREISEINH, cast(substring(P.TEILEBEZ from 1 for 200) as varchar(200)) as TEILEBEZ, "
    "P.LIEFNR, P.LMENGE, P.AUFTRAGNR, P.AUFPOS, P.AUFART, P.TYP, K.BESTNR, K.BELEGART, K.DRUCKDATUM, "
    "K.LIEFNR as KOPF_LIEFNR, K.MKKZ, K.MKABRUF, L.SUCHNAME, M.NUMMER as MEH_NUMMER, M.MENG_EINH "
    "from BESTPOS P "
    "join BESTKOPF K on (K.BESTNR = P.BESTNR) "
    "left outer join LIEFERST L on (P.LIEFNR = L.LIEFNR) "
    "left outer join MENGEINH M on (P.MEHNR = M.NUMMER) "
    "left outer join ARTIKEL A on (P.KENNZEICHEN = 'A' and A.ARTIKELNR = P.TEILENR) "
    "left outer join MATSTAMM MA on (P.KENNZEICHEN = 'M' and MA.MATERIALNR_STR = P.TEILENR)";

// price and text positions, enquiries and blanket orders never appear
const char* const kImmer =
    "P.KENNZEICHEN <> 'T' and P.KENNZEICHEN <> 'P' and (A.TYP is null or A.TYP not in ('T', 'P')) "
    "and K.BESTNR is not null and P.BMENGE is not null and P.BMENGE > 0";

// The where clause is already part of the text so that _BuchungenAnzeigen can append each further
// condition with "and".
const char* const kBuchungen =
    "select lb.NUMMER, lb.LDATUM, lb.LIEFERSCHEINNR, lb.BESTNR, lb.POS, lb.LMENGE, lb.KENNZEICHEN, lb.TEILENR, "
    "lb.TEILEBEZEICHNUNG, lb.BEMERKUNG, lb.BEARBEITER, lb.BUCHUNGTYP, lb.CHARGENNUMMER, lo.LAGERORT "
    "from LIEFBEST lb left outer join LAGERORT lo on (lo.NUMMER = lb.LAGERORTNUMMER) where (lb.NUMMER > 0)";

QLineEdit* feld(QWidget* eltern, const char* name, bool nurLesen = false)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(nurLesen);
    return e;
}

} // namespace

QString TFWareneingangbuchung::Listen_Sql()
{
    return QLatin1String(kPositionen);
}

TFWareneingangbuchung::TFWareneingangbuchung(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFWareneingangbuchung"), QStringLiteral("Wareneingang ins Lager buchen"),
        QStringLiteral("Geben Sie eine Bestellnummer ein oder wählen Sie einen Lieferanten aus. Nach der Aktualisierung "
                       "werden die Bestellpositionen nach dem gewählten Status angezeigt. Bestellpositionen, welche Preis- "
                       "oder Textartikel enthalten, werden nicht angezeigt. Zur Buchung des Wareneingangs geben Sie die "
                       "geforderten Buchungsdaten ein. Korrekturen werden mit negativer Mengenangabe gebucht. "
                       "Wareneingangsbuchungen können nur für normale Bestellungen, Abrufbestellungen und Anforderungen "
                       "erfasst werden. Ale anderen Einkausbelege bleiben unberücksichtigt."));
    resize(1200, 800);
    Abfrage_Setzen(Listen_Sql(), QLatin1String(kImmer));
    // This key, BESTPOS.NUMMER, is also what btn_BuchenClick passes on as BestPosNummer. It is not
    // the position number within the order, which is BESTPOS.BESTPOS.
    Schluessel_Setzen(QStringLiteral("BESTPOS"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Pos."));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("TEILEBEZ"), QStringLiteral("Teilebezeichnung"), 30);
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Bestellt"));
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Geliefert"));
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Einheit"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag"));
    Spalte(QStringLiteral("LIEFERKZ"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("TYP"), QStringLiteral("Typ"));
    // a position ordered for no order carries -1: the cell stays empty
    if (mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().ColumnByName(QStringLiteral("AUFTRAGNR")))
        c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
            // toInt gives 0 for an empty text, so only a negative number is blanked: "-1" becomes
            // empty, "4711" stays.
            if (wert.trimmed().toInt() < 0)
                wert.clear();
        };

    dataWareneingang = new T_dataWareneingang(this);

    // --- filters
    edBestellNr = feld(this, "edBestellNr");
    edBestellNr->setPlaceholderText(QStringLiteral("Bestellnummer"));
    cbLieferant = new QComboBox(this);
    cbLieferant->setObjectName(QStringLiteral("cbLieferant"));
    cbx_Status = new QComboBox(this);
    cbx_Status->setObjectName(QStringLiteral("cbx_Status"));
    // "X" adds no condition, as Bedingungen reacts only to "N" and "J". The window starts with the
    // open positions at index 1, and _Bestellung_Anzeigen selects index 0 to lift the filter.
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbx_Status->addItem(QStringLiteral("Offen"), QStringLiteral("N"));
    cbx_Status->addItem(QStringLiteral("Erledigt"), QStringLiteral("J"));
    cbx_Status->setCurrentIndex(1);
    dbc_BelegArt = new QComboBox(this);
    dbc_BelegArt->setObjectName(QStringLiteral("dbc_BelegArt"));
    // Bedingungen switches on the index of these entries, so a change to their order or number
    // needs the same change there.
    dbc_BelegArt->addItems({QStringLiteral("<Keine Auswahl>"), QStringLiteral("Nur Bestellungen"),
                            QStringLiteral("Nur Abrufbestellungen"), QStringLiteral("Nur Anforderungen")});
    chbx_Storno = new QCheckBox(QStringLiteral("Stornierte Bestellpositionen anzeigen"), this);
    chbx_Storno->setObjectName(QStringLiteral("chbx_Storno"));
    chbx_Sperre = new QCheckBox(QStringLiteral("Gesperrte Bestellpositionen anzeigen"), this);
    chbx_Sperre->setObjectName(QStringLiteral("chbx_Sperre"));
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{edBestellNr, cbLieferant, cbx_Status, dbc_BelegArt, chbx_Storno,
                                                      chbx_Sperre})
        Filterleiste()->insertWidget(i++, w);
    connect(edBestellNr, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Aktivieren(); }); });
    // The handler uses chbx_Filter_Bestellung, which is created further down. The text of
    // edBestellNr must therefore not change before the constructor has got that far.
    connect(edBestellNr, &QLineEdit::textChanged, this,
            [this](const QString& t) { chbx_Filter_Bestellung->setEnabled(!t.trimmed().isEmpty()); });
    // "Aktualisieren" clears the delivery note number
    connect(Action_Aktualisieren, &QAction::triggered, this, [this] {
        edLieferscheinNr->clear();
        _Titel_Setzen();
    });

    // --- the booking
    auto* buchung = new QGroupBox(QStringLiteral("Buchungsvorgang [F3]"), this);
    buchung->setObjectName(QStringLiteral("gb_Buchung"));
    auto* g = new QGridLayout(buchung);
    edDatum = fensterbau::datumsfeld(buchung, "edDatum");
    edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edDatum->setDate(QDate::currentDate());
    edLiefermenge = feld(buchung, "edLiefermenge");
    edLiefermenge->setText(QStringLiteral("0"));
    lbl_Einheit = new QLabel(buchung);
    lbl_Einheit->setObjectName(QStringLiteral("lbl_Einheit"));
    edLieferscheinNr = feld(buchung, "edLieferscheinNr");
    edLieferscheinNr->setMaxLength(20);
    edAuftrag = feld(buchung, "edAuftrag", true);
    edCharge = feld(buchung, "edCharge");
    // The batches are loaded through this callback and not on each row move, so the list is read
    // for the position that is current at that moment.
    dbc_ChargenNr = fensterbau::aufklapp<QComboBox>(buchung, "dbc_ChargenNr", [this] {
        mv::vcl::guarded([this] { _Chargen_Liste_Fuellen(); });
    });
    // A batch number may be typed as well as picked. NoInsert stops Enter from adding the typed
    // text to the list as an entry.
    dbc_ChargenNr->setEditable(true);
    dbc_ChargenNr->setInsertPolicy(QComboBox::NoInsert);
    // activated is sent only for a choice made by the user. The setCurrentIndex call in
    // _Charge_Gewaehlt therefore does not start the handler again.
    connect(dbc_ChargenNr, &QComboBox::activated, this,
            [this](int i) { mv::vcl::guarded([this, i] { _Charge_Gewaehlt(i); }); });
    dataChargen = new T_dataChargen(this);
    edLagermenge = feld(buchung, "edLagermenge");
    lbl_Lagereinheit = new QLabel(buchung);
    lbl_Lagereinheit->setObjectName(QStringLiteral("lbl_Lagereinheit"));
    edGewicht = feld(buchung, "edGewicht", true);
    fcTreeCombo_Lagerorte = new QComboBox(buchung);
    fcTreeCombo_Lagerorte->setObjectName(QStringLiteral("fcTreeCombo_Lagerorte"));
    edBemerkung = feld(buchung, "edBemerkung");
    edBemerkung->setMaxLength(100);
    btn_Buchen = mv::vcl::button(buchung, QStringLiteral("btn_Buchen"), QStringLiteral("Buchen [F6]"));
    int z = 0;
    // Places two entries side by side, each taking three grid columns for label, field and an
    // optional unit. With z = 3 the label goes to row 1, column 3, the field to column 4 and the
    // unit to column 5.
    auto zeile = [&](const QString& text, QWidget* w, QWidget* dahinter = nullptr) {
        const int spalte = (z % 2) * 3;
        g->addWidget(new QLabel(text, buchung), z / 2, spalte);
        g->addWidget(w, z / 2, spalte + 1);
        if (dahinter)
            g->addWidget(dahinter, z / 2, spalte + 2);
        ++z;
    };
    zeile(QStringLiteral("Lieferdatum"), edDatum);
    zeile(QStringLiteral("Liefermenge"), edLiefermenge, lbl_Einheit);
    zeile(QStringLiteral("Lieferschein"), edLieferscheinNr);
    zeile(QStringLiteral("Auftrag"), edAuftrag);
    zeile(QStringLiteral("Chargennummer Lieferant"), edCharge);
    zeile(QStringLiteral("Chargennummer"), dbc_ChargenNr);
    zeile(QStringLiteral("Lagermenge"), edLagermenge, lbl_Lagereinheit);
    zeile(QStringLiteral("Gewicht"), edGewicht, new QLabel(QStringLiteral("kg"), buchung));
    zeile(QStringLiteral("Lagerort"), fcTreeCombo_Lagerorte);
    zeile(QStringLiteral("Bemerkung"), edBemerkung);
    // After ten entries z is 10, so the button lands in row 5, column 4, below the fields of the
    // right half.
    g->addWidget(btn_Buchen, z / 2, 4);
    connect(btn_Buchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_BuchenClick(); }); });
    // editingFinished comes on Enter or when the field loses focus, so the stock quantity is up to
    // date before the user reaches the next field. A stock quantity typed by hand is replaced when
    // the delivery quantity is finished again.
    connect(edLiefermenge, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { _Lagermenge_Berechnen(); }); });

    // --- the receipts booked
    auto* gebucht = new QGroupBox(QStringLiteral("Gebuchte Wareneingänge"), this);
    gebucht->setObjectName(QStringLiteral("gb_Buchungen"));
    auto* v = new QVBoxLayout(gebucht);
    auto* haken = new QHBoxLayout;
    chbx_Filter_Bestellung = new QCheckBox(QStringLiteral("Bestellnummer"), gebucht);
    chbx_Filter_Bestellung->setObjectName(QStringLiteral("chbx_Filter_Bestellung"));
    // Both boxes start locked: the order box is freed by a text in edBestellNr, the position box
    // by ticking the order box.
    chbx_Filter_Bestellung->setEnabled(false);
    chbx_Filter_BestPos = new QCheckBox(QStringLiteral("Bestellposition"), gebucht);
    chbx_Filter_BestPos->setObjectName(QStringLiteral("chbx_Filter_BestPos"));
    chbx_Filter_BestPos->setEnabled(false);
    haken->addWidget(new QLabel(QStringLiteral("anzeigen:"), gebucht));
    haken->addWidget(chbx_Filter_Bestellung);
    haken->addWidget(chbx_Filter_BestPos);
    haken->addStretch(1);
    btn_EtikettDrucken = mv::vcl::button(gebucht, QStringLiteral("btn_EtikettDrucken"), QStringLiteral("Drucken"),
                                         QStringLiteral("Etikett zum markierten Wareneingang drucken"));
    haken->addWidget(btn_EtikettDrucken);
    connect(btn_EtikettDrucken, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_EtikettDruckenClick(); }); });
    v->addLayout(haken);
    qry_Buchungen = new mv::db::Query(this);
    qry_Buchungen->setObjectName(QStringLiteral("qry_Buchungen"));
    // The receipts share the read transaction of the main list, so ending it affects both queries.
    qry_Buchungen->setTransaction(ta_Liste);
    ds_Buchungen = new mv::db::DataSource(this);
    ds_Buchungen->setObjectName(QStringLiteral("ds_Buchungen"));
    ds_Buchungen->setDataSet(qry_Buchungen);
    grd_Buchungen = fensterbau::gitter(gebucht, "grd_Buchungen", ds_Buchungen,
                                       {{"LDATUM", QStringLiteral("Liefer-~datum")},
                                        {"LIEFERSCHEINNR", QStringLiteral("Liefer-~schein-~nummer")},
                                        {"BESTNR", QStringLiteral("Bestell-~nummer")},
                                        {"POS", QStringLiteral("Bestell-~position")},
                                        {"LMENGE", QStringLiteral("Liefer-~menge")},
                                        {"TEILENR", QStringLiteral("Teile- / Materialnummer")},
                                        {"TEILEBEZEICHNUNG", QStringLiteral("Teilebezeichnung")},
                                        {"BEMERKUNG", QStringLiteral("Bemerkung")},
                                        {"BEARBEITER", QStringLiteral("Bearbeiter")},
                                        {"LAGERORT", QStringLiteral("Lagerort")},
                                        {"CHARGENNUMMER", QStringLiteral("Chargen-~nummer")}},
                                       {QStringLiteral("NUMMER"), QStringLiteral("KENNZEICHEN"), QStringLiteral("BUCHUNGTYP")});
    grd_Buchungen->ReadOnly = true;
    v->addWidget(grd_Buchungen);
    // The position box keeps its tick while it is locked. That has no effect, since
    // _BuchungenAnzeigen looks at the position only when the order filter is on.
    auto neuLaden = [this] {
        mv::vcl::guarded([this] {
            chbx_Filter_BestPos->setEnabled(chbx_Filter_Bestellung->isChecked());
            _BuchungenAnzeigen(chbx_Filter_Bestellung->isChecked(), chbx_Filter_BestPos->isChecked());
        });
    };
    // clicked, unlike toggled, is not sent by setChecked. _Bestellung_Anzeigen can thus tick the
    // box without starting a load of its own before _Aktivieren.
    connect(chbx_Filter_Bestellung, &QCheckBox::clicked, this, neuLaden);
    connect(chbx_Filter_BestPos, &QCheckBox::clicked, this, neuLaden);

    // between the list and the footer, side by side: the window's commands
    // stay in view on a notebook's screen
    auto* haupt = qobject_cast<QVBoxLayout*>(layout());
    auto* unten = new QHBoxLayout;
    unten->addWidget(buchung);
    unten->addWidget(gebucht, 1);
    haupt->insertLayout(haupt->indexOf(ip_Fuss), unten, 1);

    // The handler is attached last because positionGewechselt touches widgets from both groups,
    // which must exist before the first row change.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) { mv::vcl::guarded([this] { positionGewechselt(); }); };
}

void TFWareneingangbuchung::FormCreate()
{
    // Both combos are filled before the base class runs: Bedingungen reads the supplier combo, and
    // positionGewechselt looks up the suggested location among the loaded entries.
    lieferantenLaden();
    lagerorteLaden();
    TFListenfenster::FormCreate();
    edBestellNr->setFocus();
}

void TFWareneingangbuchung::lieferantenLaden()
{
    cbLieferant->clear();
    // The blank first entry with -1 means "any supplier", since Bedingungen sets a condition only
    // for a number above 0. Without _dataGlobal it stays the only entry.
    cbLieferant->addItem(QString(), -1);
    if (!_dataGlobal)
        return;
    try {
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(ta_Liste),
                                     QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l where l.SUCHNAME is not "
                                                    "null order by l.SUCHNAME"));
        q->open();
        while (!q->eof()) {
            cbLieferant->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                 q->fieldByName(QStringLiteral("LIEFNR")).asInteger());
            q->next();
        }
        q->close();
    } catch (const std::exception& e) {
        // The error is reported here and not thrown on from this catch; the combo keeps the
        // entries read up to that point.
        _Fehlermeldung(QStringLiteral("TFWareneingangbuchung.FormCreate"),
                                    QStringLiteral("Problem beim Lesen der Lieferanten."), datenzugriff::fehlerText(e), &e);
    }
}

void TFWareneingangbuchung::lagerorteLaden()
{
    fcTreeCombo_Lagerorte->clear();
    // The blank entry must stay at index 0: positionGewechselt falls back to it when there is no
    // suggestion, and btn_BuchenClick takes only a higher index as a chosen location.
    fcTreeCombo_Lagerorte->addItem(QString(), -1);
    if (!_dataGlobal)
        return;
    try {
        // only end nodes take goods
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(ta_Liste),
                                     QStringLiteral("select l.NUMMER, l.LAGERORT from LAGERORT l where not exists (select "
                                                    "1 from LAGERORT u where u.OBERNUMMER = l.NUMMER) order by l.LAGERORT"));
        q->open();
        while (!q->eof()) {
            fcTreeCombo_Lagerorte->addItem(q->fieldByName(QStringLiteral("LAGERORT")).asString(),
                                           q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            q->next();
        }
        q->close();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFWareneingangbuchung.FormCreate"),
                                    QStringLiteral("Problem beim Lesen der Lagerorte."), datenzugriff::fehlerText(e), &e);
    }
}

void TFWareneingangbuchung::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // MKKZ 'J' is left out in each branch that admits 'B'. An order with BELEGART 'B', MKKZ 'N'
    // and MKABRUF 'J' appears under choice 2 and in the default branch, but not under choice 1.
    // The default branch covers index 0 and lists the three kinds together.
    switch (dbc_BelegArt->currentIndex()) {
    case 1:
        Sql << QStringLiteral("K.BELEGART = 'B' and K.MKKZ <> 'J' and K.MKABRUF <> 'J'");
        break;
    case 2:
        Sql << QStringLiteral("K.BELEGART = 'B' and K.MKKZ <> 'J' and K.MKABRUF = 'J'");
        break;
    case 3:
        Sql << QStringLiteral("K.BELEGART = 'F'");
        break;
    default:
        Sql << QStringLiteral("(K.BELEGART = 'F' or (K.BELEGART = 'B' and K.MKKZ <> 'J'))");
    }
    // a partial number matches: the typed text is bound, never pasted
    const TTextfilter f = _Textfilter(edBestellNr->text());
    // The order number is cast to text so that a part of it can be compared. Eleven characters
    // hold any 32-bit integer, the longest being -2147483648.
    if (!f.leer()) {
        Sql << QStringLiteral("cast(K.BESTNR as varchar(11))") + f.Vergleich + QStringLiteral(":BESTNR");
        Werte.insert(QStringLiteral("BESTNR"), f.Wert);
    }
    if (!cbLieferant->currentText().isEmpty() && cbLieferant->currentData().toInt() > 0) {
        Sql << QStringLiteral("K.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), cbLieferant->currentData().toInt());
    }
    const QString status = cbx_Status->currentData().toString();
    // The data values are the same letters that LIEFERKZ holds, so the chosen one is bound
    // unchanged.
    if (status == QLatin1String("J") || status == QLatin1String("N")) {
        Sql << QStringLiteral("P.LIEFERKZ = :LIEFERKZ");
        Werte.insert(QStringLiteral("LIEFERKZ"), status);
    }
    // Null has to be allowed explicitly. In SQL the comparison null <> 'Storno' is not true, so
    // positions without a TYP would vanish from the list.
    if (!chbx_Storno->isChecked())
        Sql << QStringLiteral("(P.TYP is null or P.TYP <> 'Storno')");
    if (!chbx_Sperre->isChecked())
        Sql << QStringLiteral("(P.TYP is null or P.TYP <> 'Sperre')");
}

QString TFWareneingangbuchung::Reihenfolge() const
{
    return QStringLiteral("order by P.BESTNR, P.BESTPOS");
}

void TFWareneingangbuchung::Satz_Loeschen(const QString& Schluessel)
{
    // Deleting is not offered in this window, and the empty body means that a call removes
    // nothing.
    Q_UNUSED(Schluessel);
}

void TFWareneingangbuchung::_Aktivieren()
{
    // Shared path for Enter in the order number field, F5 and _Bestellung_Anzeigen.
    // positionGewechselt is called explicitly after the load so that the booking fields also match
    // an empty result, where there is no row to move to.
    edLieferscheinNr->clear();
    Aktualisieren();
    positionGewechselt();
    _Titel_Setzen();
    grd_Liste->setFocus();
}

void TFWareneingangbuchung::_Bestellung_Anzeigen(int BestNr)
{
    // Everything is set before _Aktivieren, which reads the filters for the list and the tick for
    // the receipts. The status filter is lifted so that completed positions of the order show too.
    // The position box is only unlocked, not ticked.
    edBestellNr->setText(QString::number(BestNr));
    cbx_Status->setCurrentIndex(0);
    chbx_Filter_Bestellung->setEnabled(true);
    chbx_Filter_Bestellung->setChecked(true);
    chbx_Filter_BestPos->setEnabled(true);
    _Aktivieren();
}

void TFWareneingangbuchung::_Titel_Setzen()
{
    // The title is rebuilt from the fixed text each time, so a cleared filter disappears from it.
    // Order 4711 without a supplier gives "Wareneingang ins Lager buchen - Bestellnummer: 4711".
    QString t = QStringLiteral("Wareneingang ins Lager buchen");
    if (!edBestellNr->text().trimmed().isEmpty())
        t += QStringLiteral(" - Bestellnummer: ") + edBestellNr->text().trimmed();
    if (!cbLieferant->currentText().isEmpty())
        t += QStringLiteral(" - Lieferant: ") + cbLieferant->currentText();
    setWindowTitle(t);
}

int TFWareneingangbuchung::aktuelleZahl(const char* feld) const
{
    // A closed query, an empty list and a null field all give -1. Callers can therefore test for a
    // number above 0 without checking the query first.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return -1;
    const auto& f = qry_Liste->fieldByName(QLatin1String(feld));
    return f.isNull() ? -1 : f.asInteger();
}

QString TFWareneingangbuchung::aktuellerText(const char* feld) const
{
    // The text counterpart of aktuelleZahl: without a current row it gives an empty string. The
    // value is not trimmed here, so callers that compare codes such as KENNZEICHEN trim it
    // themselves.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return QString();
    return qry_Liste->fieldByName(QLatin1String(feld)).asString();
}

void TFWareneingangbuchung::positionGewechselt()
{
    // The quantity goes back to 0 on each change of position, so that an amount typed for one
    // position is not booked on the next.
    edLiefermenge->setText(QStringLiteral("0"));
    lbl_Einheit->setText(aktuellerText("MENG_EINH"));
    const QString kz = aktuellerText("KENNZEICHEN").trimmed();
    const QString teil = aktuellerText("TEILENR");
    // The master location is looked up only for articles ("A") and materials ("M"), and only if
    // _dataLager exists.
    if ((kz == QLatin1String("A") || kz == QLatin1String("M")) && _dataLager) {
        const TErgebnis<int> ort = _dataLager->_Lag_LagerortNr(kz, teil);
        if (_Ergebnis_Zeigen(ort, QStringLiteral("T_dataLager._Lag_LagerortNr()"))) {
            // The combo holds end nodes only, so a location with others below it is not found and
            // findData gives -1. In that case, or when the part has no location, the blank entry
            // is selected.
            const int i = fcTreeCombo_Lagerorte->findData(*ort);
            fcTreeCombo_Lagerorte->setCurrentIndex(*ort > 0 && i >= 0 ? i : 0);
        }
    }
    // a position ordered for no order (-1) names none
    edAuftrag->setText(aktuelleZahl("NUMMER") > 0 && aktuelleZahl("AUFTRAGNR") > 0
                           ? QString::number(aktuelleZahl("AUFTRAGNR")) + QStringLiteral(" / ")
                                 + QString::number(aktuelleZahl("AUFPOS"))
                           : QString());
    // This must follow the reset of the quantity, as it computes from the text in edLiefermenge.
    // The new position thus starts with the stock quantity for 0, in its own unit.
    _Lagermenge_Berechnen();
    _BuchungenAnzeigen(chbx_Filter_Bestellung->isChecked(), chbx_Filter_BestPos->isChecked());
}

void TFWareneingangbuchung::_Lagermenge_Berechnen()
{
    // An empty field counts as 0, because q keeps its starting value and the parse is skipped.
    // Text that is not a number gives a message and leaves the last stock quantity and weight on
    // display.
    double q = 0;
    const QString text = edLiefermenge->text().trimmed();
    if (!text.isEmpty() && !mv::text::tryStrToFloat(text, q)) {
        mv::vcl::messageDlg(QStringLiteral("Die Eingabe der Liefermenge enthält ungültige Zeichen.\r\nBitte korrigieren."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Without a current position there is no part to convert for, so old results are removed.
    if (aktuelleZahl("NUMMER") <= 0) {
        edLagermenge->clear();
        edGewicht->clear();
        return;
    }
    // The conversion needs the kind and number of the part and the unit of the order position. It
    // returns the stock quantity, the weight in kg and the number of the stock unit.
    const TErgebnis<TLagermenge> berechnet = T_dataWareneingang::_Lagermenge_Berechnen(
        aktuellerText("KENNZEICHEN").trimmed(), aktuellerText("TEILENR"), aktuelleZahl("MEHNR"), q);
    _Ergebnis_Zeigen(berechnet, QStringLiteral("TFWareneingangbuchung._Lagermenge_Berechnen()"));
    // a part whose units cannot be read has no valid stock quantity
    TLagermenge lm;
    lm.Gueltig = false;
    lm = berechnet.wertOder(lm);
    edLagermenge->setText(lm.Gueltig ? mv::text::floatToStr(lm.Menge) : QStringLiteral("????"));
    edGewicht->setText(mv::text::floatToStr(lm.Gewicht));
    QString einheit;
    // The unit name is read only for a unit number above 0. Otherwise einheit stays empty, which
    // also removes the unit of the previous part from the label.
    if (_dataGlobal && lm.LagerMehNr > 0) {
        const TErgebnis<QString> r = _dataGlobal->_GLOB_GET_MEHBEZ(lm.LagerMehNr);
        _Ergebnis_Zeigen(r, QStringLiteral("_dataGlobal._GLOB_GET_MEHBEZ"));
        einheit = r.wertOder(QString());
    }
    lbl_Lagereinheit->setText(einheit);
}

void TFWareneingangbuchung::_BuchungenAnzeigen(bool NurBestellung, bool NurPosition)
{
    if (!_dataGlobal)
        return;
    QString sql = QLatin1String(kBuchungen);
    QVariantMap werte;
    const int bestNr = aktuelleZahl("BESTNR");
    const int bestPos = aktuelleZahl("BESTPOS");
    // The position condition is nested because a position number identifies a row only within its
    // order. With both boxes ticked on order 4711, position 2, both values are bound; with only
    // the position box ticked neither is. Without a current row bestNr is -1, and the receipts of
    // all orders are listed.
    if (NurBestellung && bestNr > 0) {
        sql += QStringLiteral(" and lb.BESTNR = :BESTNR");
        werte.insert(QStringLiteral("BESTNR"), bestNr);
        if (NurPosition && bestPos > 0) {
            sql += QStringLiteral(" and lb.POS = :POS");
            werte.insert(QStringLiteral("POS"), bestPos);
        }
    }
    sql += QStringLiteral(" order by lb.NUMMER descending");
    try {
        // The query is closed before its text changes, and the grid is emptied at once so that a
        // failing query does not leave the old receipts on display.
        qry_Buchungen->close();
        grd_Buchungen->Clear();
        qry_Buchungen->setSql(sql);
        fensterbau::parameterSetzen(qry_Buchungen, werte);
        // The transaction is shared with the main list, so it is started only if it is not already
        // running.
        if (!ta_Liste->active())
            ta_Liste->start();
        qry_Buchungen->open();
    } catch (const std::exception& e) {
        _Fehlermeldung_Query(qry_Buchungen, QStringLiteral("TFWareneingangbuchung._BuchungenAnzeigen"),
                                          QStringLiteral("Problem beim Ausführen der Abfrage (Anzeige der gebuchten "
                                                         "Lieferungen).\r\n"),
                                          &e);
    }
}

void TFWareneingangbuchung::btn_BuchenClick()
{
    // Without a current position the button and F6 do nothing and show no message.
    const int satz = aktuelleZahl("NUMMER");
    if (satz <= 0)
        return;
    TWareneingangEingabe e;
    e.BestPosNummer = satz;
    // Both quantities are handed over as the text in the fields; this method does not parse them.
    e.Liefermenge = edLiefermenge->text();
    e.Lagermenge = edLagermenge->text();
    e.LieferscheinNr = edLieferscheinNr->text().trimmed();
    // An empty or invalid date is replaced by today, and the time is set to 0:00.
    e.Datum = QDateTime(fensterbau::datum(edDatum).isValid() ? fensterbau::datum(edDatum) : QDate::currentDate(),
                        QTime(0, 0));
    e.Bemerkung = edBemerkung->text();
    // a location picked in the combo, else the part's master location
    e.LagerortNr = fcTreeCombo_Lagerorte->currentIndex() > 0 ? fcTreeCombo_Lagerorte->currentData().toInt() : -1;
    e.Charge = edCharge->text();
    e.ChargenNr = dbc_ChargenNr->currentText();
    const QString routine = QStringLiteral("TFWareneingangbuchung._Wareneingang_Buchen();");
    // The input is captured by reference, so a repeated call sees the confirmations added to e in
    // the meantime. The wait cursor exists only during the call and is gone before a question is
    // shown.
    const auto buchen = [&] {
        mv::vcl::WaitCursor sanduhr;
        return dataWareneingang->_Wareneingang_Buchen(e);
    };
    // up to two questions: without a delivery note number, negative stock
    TErgebnis<TWareneingangGebucht> r = buchen();
    // Each confirmed question is recorded in e before booking is tried again. A receipt without a
    // delivery note number that also takes the stock below zero runs through three calls:
    // question, second question, booking. Once NegativBestaetigt is set the loop ends, whatever
    // the result.
    while (r.art() == TErgebnisBasis::Rueckfrage && !e.NegativBestaetigt) {
        if (!_Rueckfrage_Bestaetigt(r, routine)) {
            // A declined question becomes a cancelled result, so it takes the same way out as
            // other unsuccessful bookings.
            r = TErgebnis<>::Abgebrochen();
            break;
        }
        e.Bestaetigen();
        r = buchen();
    }
    if (!_Ergebnis_Zeigen(r, routine)) {
        // After an error or a cancellation the receipts are read again to show what is really
        // stored. The method returns before the fields are reset, so the input can be corrected
        // and booked again.
        if (r.art() == TErgebnisBasis::Fehler || r.art() == TErgebnisBasis::Abgebrochen)
            _BuchungenAnzeigen(chbx_Filter_Bestellung->isChecked(), chbx_Filter_BestPos->isChecked());
        return;
    }
    // A hint can accompany a successful booking; it is shown for information and does not stop the
    // steps below.
    if (!r->Hinweis.isEmpty())
        mv::vcl::messageDlg(r->Hinweis, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    edBemerkung->clear();
    // The number is taken before the reload and written back afterwards, so it survives even if
    // refreshing clears the field.
    const QString lieferschein = edLieferscheinNr->text();
    Aktualisieren();
    // the delivery note number stays for the next position
    edLieferscheinNr->setText(lieferschein);
    // This sets the delivery quantity back to 0 and reloads the receipts, so the new booking
    // appears and a second F6 does not carry the same quantity again.
    positionGewechselt();
    grd_Liste->setFocus();
}

void TFWareneingangbuchung::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        grd_Liste->setFocus();
        return;
    case Qt::Key_F3:
        edLiefermenge->setFocus();
        return;
    case Qt::Key_F5:
        mv::vcl::guarded([this] { _Aktivieren(); });
        return;
    case Qt::Key_F6:
        mv::vcl::guarded([this] { btn_BuchenClick(); });
        return;
    // Enter stops here and does not reach the base class. The order number field still reacts,
    // because it sends returnPressed itself.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;  // no default button
    default:
        TFListenfenster::keyPressEvent(e);
    }
}

namespace {

// a window of the stock area's batches, opened by name and shown modally:
// `vorher` hands over, `nachher` takes the result, then it is freed
void chargenfensterModal(QWidget* Owner, const QString& Klasse, const std::function<void(mv::vcl::Form&)>& vorher,
                         const std::function<void(mv::vcl::Form&)>& nachher)
{
    // If this answers no, or the window cannot be created, neither callback has run when the
    // function returns. Callers must therefore start with a value meaning "nothing chosen", as
    // _Charge_Gewaehlt does with -1.
    if (!_Bereichsfenster_Fuer_Befehl(Klasse))
        return;
    QPointer<mv::vcl::Form> f = Formularregister().erzeugen(Klasse, Owner);
    if (!f)
        return;
    vorher(*f);
    f->showModal();
    // The window may have been deleted during its modal run. QPointer then turns null, which
    // prevents access to the dead object and skips the result.
    if (!f)
        return;
    // The result has to be fetched before free, since it is read from properties of the window.
    nachher(*f);
    // A window that is already being destroyed or has been released is not freed a second time.
    if (!f->isDestroying() && !f->isReleased())
        f->free();
}

} // namespace

void TFWareneingangbuchung::_Chargen_Liste_Fuellen()
{
    chargenauswahl::Fuellen(dbc_ChargenNr, dataChargen, aktuellerText("TEILENR"));
}

void TFWareneingangbuchung::_Charge_Gewaehlt(int Index)
{
    // Picking an entry puts its caption into the editable field. For the command entries from Neu
    // to Trenner that caption is not a batch number, so it is removed at once.
    if (Index >= chargenauswahl::Neu && Index <= chargenauswahl::Trenner)
        dbc_ChargenNr->setEditText(QString());
    if (Index < 0 || Index == chargenauswahl::Trenner)
        return;
    auto chargeSetzen = [this](int Nummer) {
        // The order matters: setCurrentIndex(-1) empties the text of an editable combo, so the
        // number must be written after it. Without a selected index the text is what counts, and
        // btn_BuchenClick reads it through currentText.
        dbc_ChargenNr->setCurrentIndex(-1);
        dbc_ChargenNr->setEditText(QString::number(Nummer));
        edCharge->setText(dataChargen->_Get_ChargenNr_Lieferant(Nummer));
    };
    const QString art = aktuellerText("KENNZEICHEN").trimmed();
    const QString teil = aktuellerText("TEILENR").trimmed();
    if (Index == chargenauswahl::Neu) {
        // a new batch prefilled from this receipt; whatever the dialog's
        // outcome, a saved batch is taken
        const TChargeVorbelegung vorbelegung{edCharge->text(), edLieferscheinNr->text(), aktuelleZahl("LIEFNR"),
                                             aktuelleZahl("BESTPOS"), aktuelleZahl("BESTNR"), art, teil};
        // nr stays -1 if the window did not open or was deleted, and toInt gives 0 if the property
        // is missing. Both fail the test below, and the batch fields stay as they are.
        int nr = -1;
        chargenfensterModal(this, QStringLiteral("TFChargen"), [&](mv::vcl::Form& f) {
            f.setProperty("Vorbelegung", QVariant::fromValue(vorbelegung));
        }, [&](mv::vcl::Form& f) { nr = f.property("Ergebnis_Chargennummer").toInt(); });
        if (nr > 0)
            chargeSetzen(nr);
        // The list is read again even if nothing was taken over, so that it includes batches saved
        // in the meantime.
        _Chargen_Liste_Fuellen();
        return;
    }
    if (Index == chargenauswahl::Auswaehlen) {
        int nr = -1;
        chargenfensterModal(this, QStringLiteral("TFChargenListe"), [&](mv::vcl::Form& l) {
            // Without a part number no filter is handed over to the batch list.
            if (!teil.isEmpty())
                l.setProperty("Filter_TeileNr", teil);
        }, [&](mv::vcl::Form& l) {
            // A cancelled choice leaves nr at -1, which empties the batch number below.
            if (!l.property("Abgebrochen").toBool())
                nr = l.property("ChargenNr").toInt();
        });
        if (nr > 0)
            chargeSetzen(nr);
        else
            dbc_ChargenNr->setEditText(QString());
        return;
    }
    // an existing batch: its supplier batch number
    bool zahl = false;
    // The number is taken from the entry's text, which must be a whole number above 0; otherwise
    // the supplier's batch number stays unchanged. The combo already shows the picked number
    // itself.
    const int nr = dbc_ChargenNr->itemText(Index).trimmed().toInt(&zahl);
    if (zahl && nr > 0)
        edCharge->setText(dataChargen->_Get_ChargenNr_Lieferant(nr));
}

// --- labels ---------------------------------------------------------------------------------------

void TFWareneingangbuchung::btn_EtikettDruckenClick()
{
    if (!qry_Buchungen->active() || qry_Buchungen->isEmpty())
        return;
    // Number and kind are kept in members because the handlers below are attached only once but
    // run for later prints too. Reading them through this gives the receipt of the current print,
    // where captured copies would keep the first one.
    m_etikettNr = qry_Buchungen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    m_etikettArt = qry_Buchungen->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed();
    if (m_etikettNr <= 0)
        return;
    // The dialog is created at the first print and reused afterwards. As a child of this window it
    // is destroyed with it.
    if (!RPD_Etikett) {
        RPD_Etikett = new TRavePrintDialog(this);
        RPD_Etikett->setObjectName(QStringLiteral("RPD_Etikett"));
        RPD_Etikett->SetReports({QStringLiteral("Teile_Etikett;1"), QStringLiteral("Material_Etikett;1"),
                                 QStringLiteral("Artikel_Etikett;1")});
        // the labels of the group for articles or materials replace the list
        // when the group has any
        RPD_Etikett->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            d.BereichName = QStringLiteral("Wareneingang buchen");
            d.BereichNummer = QString::number(m_etikettNr);
            d.ReportGruppe = QStringLiteral("RGWareneingangbuchen");
            // Only "M" uses the material labels; any other kind gets those for articles.
            d.ReportUntergruppe = m_etikettArt == QLatin1String("M") ? QStringLiteral("Material") : QStringLiteral("Artikel");
            QString text;
            // The report list is remembered before the group is queried, because comparing it
            // afterwards is how the code tells whether the group supplied reports of its own.
            const QStringList vorher = d.Reports();
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
            // without reports in the group the built-in list stays, offered
            // from every group
            if (d.Reports() == vorher) {
                d.ReportGruppe.clear();
                d.ReportUntergruppe.clear();
            }
        };
        RPD_Etikett->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                              TRaveReportSettingsObject*, bool&) {
            // The report receives the LIEFBEST number as a parameter, so the label is tied to the
            // receipt highlighted when printing was requested.
            projekt.setParameter(QStringLiteral("LIEFBEST_NUMMER"), m_etikettNr);
        };
        RPD_Etikett->OnHistorieShow = [](QObject*, int n, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(n, satz);
        };
        RPD_Etikett->OnHistorieAppend = [](QObject*, int n, const QString& aus, const QString& datei, const QString& art,
                                           const QString& satz, const QString& bearb, const QString& mail,
                                           const QString& ziel) {
            // The dialog reports each history entry through this handler, which passes the values
            // on unchanged. Without _dataReport the entry is dropped.
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(n, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // These values belong to the single receipt and are set for each print, as the reused dialog
    // would otherwise keep the number from the last one. Together with the history data and user
    // data they must be in place before Print is called.
    RPD_Etikett->BereichName = QStringLiteral("Wareneingangsnummer");
    RPD_Etikett->BereichNummer = QString::number(m_etikettNr);
    RPD_Etikett->SetHistorieDaten(QStringLiteral("TFWareneingangbuchung"), QString::number(m_etikettNr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD_Etikett);
    RPD_Etikett->Print();
}
