/*
 * Three windows built on TFListenfenster show delivery notes to suppliers, their positions and the
 * goods that came back for one position. Each constructor declares the select, the columns, the
 * key and the filter fields; Bedingungen then adds where conditions with named values, which go
 * into the statement as parameters. The pick list ends in a choice handed to its caller, which a
 * free function turns into a number. The position overview opens the note behind a row. The
 * returns dialog takes note and position from its form key when shown, writes through
 * T_dataLiefLief and reloads after each write.
 */
#include "purchasing/lieferantlieferschein/flieflisten.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/lieflief/datalieflief.h"

namespace {

// The object name makes the field reachable by findChild, the placeholder stands in for a label,
// and the parent owns the field, so nothing here deletes it.
QLineEdit* listenFeld(QWidget* eltern, const char* name, const QString& hinweis, int breite = 110)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(hinweis);
    e->setMaximumWidth(breite);
    return e;
}

// a typed whole number; a text that is none filters nothing
bool listenZahl(const QLineEdit* e, int& n)
{
    // toInt sets n to 0 on failure, so callers must go by the return value: " 12 " gives 12 and
    // true, while an empty text, "x" or a number beyond the int range gives 0 and false. A typed 0
    // counts as a number and does filter.
    bool ok = false;
    n = e->text().trimmed().toInt(&ok);
    return ok;
}

} // namespace

// --- list of notes ---------------------------------------------------------------------------------

TFLiefscheinListeLieferant::TFLiefscheinListeLieferant(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefscheinListeLieferant"), QStringLiteral("Liste der Lieferscheine an Lieferanten"));
    resize(700, 500);
    // a pick list shown modally
    setFormStyle(mv::vcl::FormStyle::Normal);
    // The outer join keeps notes whose supplier is empty or not found; SUCHNAME is then null.
    // Bedingungen and the sort order use the aliases P and S, so renaming one here breaks them.
    Abfrage_Setzen(QStringLiteral("select P.LIEFSCHNR, P.LIEFERANT, S.SUCHNAME, P.DRUCKDATUM from LIEFKOPFLIEFERANT P left "
                                  "outer join LIEFERST S on (P.LIEFERANT = S.LIEFNR)"),
                   QStringLiteral("P.LIEFSCHNR > 0"));
    Spalte(QStringLiteral("LIEFSCHNR"), QStringLiteral("Lieferschein-~nummer"));
    Spalte(QStringLiteral("LIEFERANT"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Datum"));
    Sortierung(QStringLiteral("Lieferscheinnummer"), QStringLiteral("P.LIEFSCHNR desc"));
    edt_LieferantNr = listenFeld(this, "edt_LieferantNr", QStringLiteral("Lieferanten-Nr."));
    edt_Lieferant = listenFeld(this, "edt_Lieferant", QStringLiteral("Lieferant"), 200);
    Filterleiste()->insertWidget(0, edt_LieferantNr);
    Filterleiste()->insertWidget(1, edt_Lieferant);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    Knopfleiste()->insertWidget(0, btn_Uebernehmen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_UebernehmenClick(); }); });
    Schluessel_Setzen(QStringLiteral("LIEFKOPFLIEFERANT"), QStringLiteral("LIEFSCHNR"));
    // the list only picks: nothing is deleted from here
    Aktion_Anbieten(Action_Loeschen, false);
}

// Both filters are optional and independent: an unusable number or a blank name adds no condition,
// and with both filled a note must meet both.
void TFLiefscheinListeLieferant::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    int n = 0;
    if (listenZahl(edt_LieferantNr, n)) {
        Sql << QStringLiteral("P.LIEFERANT = :iLieferantNr");
        Werte.insert(QStringLiteral("iLieferantNr"), n);
    }
    // the search name as a whole, case ignored ("%" is no wildcard here)
    const QString name = edt_Lieferant->text().trimmed();
    // Notes without a supplier drop out as soon as a name is given, since comparing their null
    // SUCHNAME is not true in SQL.
    if (!name.isEmpty()) {
        Sql << QStringLiteral("upper(S.SUCHNAME) = upper(:cLieferantName)");
        Werte.insert(QStringLiteral("cLieferantName"), name);
    }
}

// Changing a row means picking it here. The key passed in is not needed because
// btn_UebernehmenClick reads the current row itself.
void TFLiefscheinListeLieferant::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    btn_UebernehmenClick();
}

void TFLiefscheinListeLieferant::btn_UebernehmenClick()
{
    const QString nr = Aktueller_Schluessel();
    if (nr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Lieferscheine an Lieferanten\r\nin der Auswahlliste vorhanden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The choice is put down before mrOk ends the dialog, so it is there when the caller reads it.
    _Auswahl_Geben(this, TAuswahl(nr));
    setModalResult(mv::vcl::mrOk);
}

bool _LiefscheinListeLieferant_Auswahl(QWidget* Owner, int& Nummer)
{
    // Nummer is overwritten in either case. Picking note 801 gives the text "801", so Nummer is
    // 801 and the result true; an empty choice makes toInt fail, which leaves 0 and returns false.
    bool zahl = false;
    Nummer = _Auswahl_Modal(mv::vcl::createForm<TFLiefscheinListeLieferant>(Owner)).Nummer.toInt(&zahl);
    return zahl && Nummer > 0;
}

// --- position overview -----------------------------------------------------------------------------

TFLiefschLieferantUebersicht::TFLiefschLieferantUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefschLieferantUebersicht"),
                     QStringLiteral("Übersicht Lieferscheinpositionen (Lieferscheine an Lieferant)"),
                     QStringLiteral("Sie erhalten hier eine Übersicht der Lieferscheinpositionen aus Lieferscheinen an "
                                    "Lieferanten. Verwenden Sie die Filtereinstellungen, um die Ergebnisliste einzugrenzen. "
                                    "Sie haben außerdem die Möglichkeit, die Ergebnisliste zu drucken und zu exportieren."));
    resize(1200, 700);
    // ARTIKELBEZ and BEARBEITUNG are cut to their first 400 characters, so the list does not hold
    // longer texts in full. The outer joins keep positions whose head or supplier is not found.
    // LIEFERANT comes from the head, LIEFNR from the supplier's record, so LIEFNR is null where
    // that record does not exist.
    Abfrage_Setzen(QStringLiteral(
        "select P.LIEFERSCHEINNR, P.LIEFERSCHEINPOS, P.LMENGE, P.ARTIKELNR, cast(substring(P.ARTIKELBEZ from 1 for 400) as "
        "varchar(400)) as ARTIKELBEZ, P.BESTNR, P.BESTPOS, P.AUFTRAGNR, P.POS, P.TERMIN, P.ERLEDIGT, P.MENGE_ZURUECK, "
        "cast(substring(P.BEARBEITUNG from 1 for 400) as varchar(400)) as BEARBEITUNG, L.LIEFNR, L.SUCHNAME, K.LIEFERANT, "
        "K.DRUCKDATUM from LIEFPOSLIEFERANT P left outer join LIEFKOPFLIEFERANT K on (K.LIEFSCHNR = P.LIEFERSCHEINNR) left "
        "outer join LIEFERST L on (L.LIEFNR = K.LIEFERANT)"));
    Spalte(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("Lieferschein-~nummer *"));
    // the title of the note number opens the note of the current row
    grd_Liste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // Other titles and an empty grid are left alone; without the count check there would be no
        // current row to read the number from.
        if (spalte != QLatin1String("LIEFERSCHEINNR") || g.Count() == 0)
            return;
        const QString nr = g.GetAsString(spalte).trimmed();
        if (nr.toInt() > 0)
            mv::vcl::guarded([&] { _Satzfenster_Oeffnen(QStringLiteral("TFLieferscheinLieferant"), nr); });
    };
    Spalte(QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Lierschein-~position"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Bestell-~position"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Auftrags-~position"));
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Menge"), Summe);
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"), 30);
    Spalte(QStringLiteral("BEARBEITUNG"), QStringLiteral("Bearbeitung"), 20);
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("MENGE_ZURUECK"), QStringLiteral("Menge~zurück"), Summe);
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Sortierung(QStringLiteral("Lieferscheinnummer"), QStringLiteral("P.LIEFERSCHEINNR desc, P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Lieferant"), QStringLiteral("K.LIEFERANT, P.LIEFERSCHEINNR desc, P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Druckdatum"), QStringLiteral("K.DRUCKDATUM, P.LIEFERSCHEINNR desc, P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Termin"), QStringLiteral("P.TERMIN, P.LIEFERSCHEINNR desc, P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Auftrag"), QStringLiteral("P.AUFTRAGNR, P.POS, P.LIEFERSCHEINNR desc"));
    Sortierung(QStringLiteral("Artikelnummer"), QStringLiteral("P.ARTIKELNR, P.LIEFERSCHEINNR desc"));
    Sortierung(QStringLiteral("Bestellnummer"), QStringLiteral("P.BESTNR, P.BESTPOS, P.LIEFERSCHEINNR desc"));
    // a row opens its note
    Schluessel_Setzen(QStringLiteral("LIEFPOSLIEFERANT"), QStringLiteral("LIEFERSCHEINNR"));
    Satzfenster_Setzen(QStringLiteral("TFLieferscheinLieferant"));
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);

    tLieferantenNr = listenFeld(this, "tLieferantenNr", QStringLiteral("Lieferanten-Nr."));
    edArtikelNr = listenFeld(this, "edArtikelNr", QStringLiteral("Artikelnummer%"), 180);
    VonDatum = fensterbau::datumsfeld(this, "VonDatum");
    BisDatum = fensterbau::datumsfeld(this, "BisDatum");
    BisTermin = fensterbau::datumsfeld(this, "BisTermin");
    edAuftragNr = listenFeld(this, "edAuftragNr", QStringLiteral("Auftrag"));
    edAufpos = listenFeld(this, "edAufpos", QStringLiteral("Pos."), 60);
    edBestNr = listenFeld(this, "edBestNr", QStringLiteral("Bestellung"));
    edBestPos = listenFeld(this, "edBestPos", QStringLiteral("Pos."), 60);
    RGStatus = new QButtonGroup(this);
    RGStatus->setObjectName(QStringLiteral("RGStatus"));
    // i runs on across both loops: the twelve fields and labels take places 0 to 11, the three
    // status buttons 12 to 14.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{tLieferantenNr, edArtikelNr, new QLabel(QStringLiteral("Datum von"), this),
                                                      VonDatum, new QLabel(QStringLiteral("bis"), this), BisDatum,
                                                      new QLabel(QStringLiteral("Termin bis"), this), BisTermin, edAuftragNr,
                                                      edAufpos, edBestNr, edBestPos})
        Filterleiste()->insertWidget(i++, w);
    const QStringList status{QStringLiteral("Offen"), QStringLiteral("Erledigt"), QStringLiteral("Keine Auswahl")};
    for (int s = 0; s < status.size(); ++s) {
        auto* r = new QRadioButton(status.at(s), this);
        r->setObjectName(QStringLiteral("rb_Status%1").arg(s));
        // The id is the index in status; Bedingungen tests ids 0 and 1, so reordering the texts
        // changes what the buttons filter.
        RGStatus->addButton(r, s);
        Filterleiste()->insertWidget(i++, r);
    }
    // This has to come last: the reset clears the fields and checks button 0, all of which must
    // exist by now.
    _Filter_Zuruecksetzen();
}

void TFLiefschLieferantUebersicht::_Filter_Zuruecksetzen()
{
    for (QLineEdit* e : {tLieferantenNr, edArtikelNr, edAuftragNr, edAufpos, edBestNr, edBestPos})
        e->clear();
    for (QDateEdit* d : {VonDatum, BisDatum, BisTermin})
        fensterbau::datumLeeren(d);
    RGStatus->button(0)->setChecked(true);
}

// Each usable field adds one condition and its named value; empty or unusable input adds none. The
// names in the SQL text and in Werte must match.
void TFLiefschLieferantUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    int n = 0;
    if (listenZahl(tLieferantenNr, n)) {
        Sql << QStringLiteral("K.LIEFERANT = :LIEFERANT");
        Werte.insert(QStringLiteral("LIEFERANT"), n);
    }
    const TTextfilter teil = _Textfilter(edArtikelNr->text());
    if (!teil.leer()) {
        Sql << QStringLiteral("P.ARTIKELNR") + teil.Vergleich + QStringLiteral(":ARTIKELNR");
        Werte.insert(QStringLiteral("ARTIKELNR"), teil.Wert);
    }
    const QDate von = fensterbau::datum(VonDatum);
    if (von.isValid()) {
        Sql << QStringLiteral("K.DRUCKDATUM >= :VON");
        // A day covers 00:00:00 to 23:59:59: from and to both 2024-05-01 find a note printed that
        // day at 15:30. Without the end time the upper bound would be midnight and lose it. Notes
        // without a print date drop out once either bound is set.
        Werte.insert(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
    }
    const QDate bis = fensterbau::datum(BisDatum);
    if (bis.isValid()) {
        Sql << QStringLiteral("K.DRUCKDATUM <= :BIS");
        Werte.insert(QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59)));
    }
    const QDate termin = fensterbau::datum(BisTermin);
    if (termin.isValid()) {
        // A position without a due date stays in: with the bound 2024-06-01, 2024-05-01 and null
        // remain and 2024-07-01 goes.
        Sql << QStringLiteral("(P.TERMIN <= :TERMIN or P.TERMIN is null)");
        Werte.insert(QStringLiteral("TERMIN"), QDateTime(termin, QTime(23, 59, 59)));
    }
    // The column names come from this fixed table and not from input, so they can be joined into
    // the text; the typed values are bound.
    const std::pair<QLineEdit*, const char*> zahlen[] = {
        {edAuftragNr, "AUFTRAGNR"}, {edAufpos, "POS"}, {edBestNr, "BESTNR"}, {edBestPos, "BESTPOS"}};
    for (const auto& [feld, spalte] : zahlen) {
        if (listenZahl(feld, n)) {
            // arg fills both places: for POS it gives "P.POS = :POS", matching the name under
            // which the value is inserted.
            Sql << QStringLiteral("P.%1 = :%1").arg(QLatin1String(spalte));
            Werte.insert(QLatin1String(spalte), n);
        }
    }
    if (RGStatus->checkedId() == 0)
        Sql << QStringLiteral("(P.ERLEDIGT = 'N' or P.ERLEDIGT is null)");
    else if (RGStatus->checkedId() == 1)
        Sql << QStringLiteral("P.ERLEDIGT = 'J'");
}

// --- returns of a position -------------------------------------------------------------------------

TFLiefpos_Lief_zurueck::TFLiefpos_Lief_zurueck(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefpos_Lief_zurueck"), QStringLiteral("Rücklieferungen"),
                     QStringLiteral("Tragen Sie hier die Rücklieferungen vom Lieferanten ein. Die Summe der "
                                    "Rückliefermengen wird automatisch in den Lieferschein an Lieferanten eingetragen."));
    resize(600, 400);
    // a dialog of the note's position, shown modally
    setFormStyle(mv::vcl::FormStyle::Normal);
    dataLiefLief = new T_dataLiefLief(this);
    // These are second names for the base's grid and query, not objects of their own. The object
    // names change with them, so a lookup by object name needs the new ones.
    grd_Zurueck = grd_Liste;
    grd_Zurueck->setObjectName(QStringLiteral("grd_Zurueck"));
    qry_Zurueck = qry_Liste;
    qry_Zurueck->setObjectName(QStringLiteral("qry_Zurueck"));
    ta_Liste->setObjectName(QStringLiteral("ta_Lokal"));
    Abfrage_Setzen(QStringLiteral("select lplz.NUMMER, lplz.DATUM, lplz.MENGE, lplz.BEMERKUNG, lplz.LIEFERSCHEINNR, "
                                  "lplz.LIEFERSCHEINPOS from LIEFPOS_LIEF_ZURUECK lplz"));
    Schluessel_Setzen(QStringLiteral("LIEFPOS_LIEF_ZURUECK"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("MENGE"), QStringLiteral("Menge"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    // "Neu" asks the quantity here; nothing to change in a row
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
    setCancelButton(btn_Schliessen);
}

void TFLiefpos_Lief_zurueck::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("lplz.LIEFERSCHEINNR = :iLieferscheinNr and lplz.LIEFERSCHEINPOS = :iLieferscheinPos");
    Werte.insert(QStringLiteral("iLieferscheinNr"), LieferscheinNr);
    Werte.insert(QStringLiteral("iLieferscheinPos"), LieferscheinPos);
}

QString TFLiefpos_Lief_zurueck::Reihenfolge() const
{
    return QStringLiteral("order by lplz.NUMMER");
}

// Both numbers have to be read before Aktualisieren, which builds the conditions from them. The
// first part of the key is the note, the second the position.
void TFLiefpos_Lief_zurueck::doShow()
{
    const TFormularSchluessel s = _Formularschluessel(this);
    bool ok = false;
    // A failed toInt yields 0, so each part is set to -1 explicitly when it is not a number.
    LieferscheinNr = s.Schluessel.toInt(&ok);
    if (!ok)
        LieferscheinNr = -1;
    LieferscheinPos = s.Schluessel_2.toInt(&ok);
    if (!ok)
        LieferscheinPos = -1;
    TFListenfenster::doShow();
    Aktualisieren();
}

void TFLiefpos_Lief_zurueck::Geladen()
{
    // The active check comes first, so emptiness is asked of an open query. After the last return
    // is deleted and the list reloaded, the button goes off.
    btn_Loeschen->setEnabled(qry_Zurueck->active() && !qry_Zurueck->isEmpty());
}

// Asks the quantity, checks that it is a number and leaves the booking to T_dataLiefLief.
// Cancelling or a blank input ends it silently, "abc" ends it with a message, and a negative
// quantity passes here and is refused by the service.
void TFLiefpos_Lief_zurueck::Satz_Neu()
{
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("Rücklieferung"), QStringLiteral("Menge:"), text) || text.trimmed().isEmpty())
        return;
    double menge = 0;
    if (!mv::text::tryStrToFloat(text, menge)) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    _Ergebnis_Zeigen(dataLiefLief->_Ruecklieferung_Anlegen(LieferscheinNr, LieferscheinPos, menge),
                     QStringLiteral("TFLiefpos_Lief_zurueck._Rueckliefermenge_Speichern()"));
    Aktualisieren();
}

// Any answer but Yes leaves the return in place. After a Yes the outcome is shown and the list
// reloaded, whether or not the deletion succeeded.
void TFLiefpos_Lief_zurueck::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Rücklieferung gelöscht werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataLiefLief->_Ruecklieferung_Loeschen(Schluessel.toInt()),
                     QStringLiteral("TFLiefpos_Lief_zurueck.btn_LoeschenClick()"));
    Aktualisieren();
}
