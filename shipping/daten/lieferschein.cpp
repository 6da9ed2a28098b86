// The note's own steps: a new note, deleting notes and positions, the
// unlock remark, the printed state and the head's figures.
#include "admin/texts/textbausteinedm.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/barcodeimage.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/meldung.h"
#include "shipping/daten/zeilen.h"

using namespace datenzugriff;

namespace {

// Used by both checks in _Lieferschein_Loeschen, so the refusal reads the same whichever of them
// catches the invoiced note.
const QString kBerechnetLoeschen = QStringLiteral("Löschen nicht möglich:\r\nDer Lieferschein wurde bereits berechnet.");
const QString kPositionBerechnet =
    QStringLiteral("Löschen nicht möglich:\r\nDie Lieferscheinposition wurde bereits berechnet.");


} // namespace

// Creates the head row in two steps, an insert with only the number and an update with the
// starting values. Both share one transaction, so other connections do not see a half-filled note.
// Returns the new number.
TErgebnis<int> T_dataLieferscheinKunde::_Neuer_Lieferschein(const QString& KundenNr)
{
    // the texts and the archive group are read before the note's own transaction
    const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(2);
    // Ends before a number is drawn, so missing standard texts do not use one up.
    if (!standard)
        return standard;
    const QString vorspann = standard->Vorspann;
    const QString nachspann = standard->Nachspann;
    // Without the global data module the group is 0, which the update below stores as null.
    const int dmsGruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number comes from the database procedure and not from a maximum over LIEFKOPF; the
        // row is inserted with it in the same transaction.
        auto naechste = prozedur(ta_Exec, QStringLiteral("LIEFKOPF_NEXTNUMMER"));
        naechste->execProc();
        const int nr = naechste->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ausfuehren(ta_Exec, QStringLiteral("insert into Liefkopf (LIEFSCHNR) Values (:LIEFSCHNR)"),
                   {{QStringLiteral("LIEFSCHNR"), nr}});
        // Missing values are stored as null instead of as empty text or 0: a customer number of
        // blanks becomes null, while " 4711 " is stored as "4711". The login name is cut to 20
        // characters. The note starts as not invoiced and with address version 0, for which
        // _EDI_Partner_Ermitteln finds no partner.
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set BERECHNET = 'N', VERSANDARTNR = 0, LIEFERBEDNR = 0, "
                                  "BEARBEITER = :BEARBEITER, DMS_GRUPPE_NR = :DMS, VORSPANN = :VORSPANN, "
                                  "NACHSPANN = :NACHSPANN, KUNDENR = :KUNDENR, ADRESSE_VERSION = 0 "
                                  "where LIEFSCHNR = :LIEFSCHNR"),
                   {{QStringLiteral("BEARBEITER"), Anmeldename.left(20)},
                    {QStringLiteral("DMS"), dmsGruppe > 0 ? QVariant(dmsGruppe) : QVariant()},
                    {QStringLiteral("VORSPANN"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann)},
                    {QStringLiteral("NACHSPANN"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann)},
                    {QStringLiteral("KUNDENR"), KundenNr.trimmed().isEmpty() ? QVariant() : QVariant(KundenNr.trimmed())},
                    {QStringLiteral("LIEFSCHNR"), nr}});
        // The change is handed to the guard before the commit; the other methods here that report
        // a change keep the same order.
        ta.melden(aenderung::Lieferschein{nr}, TAenderung::Neu);
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des Lieferscheins."), e);
    }
}

// A note counts as invoiced if at least one position or the head itself carries 'J'. Both are
// needed: one invoiced position among several is enough, even while the head still says 'N'. A
// null or empty head flag counts as not invoiced.
bool T_dataLieferscheinKunde::_Lieferschein_Berechnet(int LieferscheinNr)
{
    // Reads through ta_View, apart from the writing transaction ta_Exec, and commits before the
    // answer is formed.
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const int n = wert(ta_View,
                       QStringLiteral("select count(*) from LIEFPOS lp where lp.LIEFERSCHEINNR = :NR "
                                      "and lp.BERECHNET = 'J'"),
                       {{QStringLiteral("NR"), LieferscheinNr}})
                      .toInt();
    const QString kopf = wert(ta_View, QStringLiteral("select BERECHNET from LIEFKOPF where LIEFSCHNR = :NR"),
                              {{QStringLiteral("NR"), LieferscheinNr}})
                             .toString();
    ta.festschreiben();
    return n > 0 || kopf == QLatin1String("J");
}

// Refuses an invoiced note, otherwise removes it with its positions and shipping costs in one
// transaction. A refusal leaves the lambda as a thrown TErgebnisAbbruch that carries the result,
// because the lambda itself returns nothing.
TErgebnis<> T_dataLieferscheinKunde::_Lieferschein_Loeschen(int LieferscheinNr)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Löschen des Lieferscheins."),
        [&] {
            // This check runs before the deleting transaction starts and is the only one of the
            // two that also looks at the head's flag; the count below looks at the positions
            // alone.
            if (_Lieferschein_Berechnet(LieferscheinNr))
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kBerechnetLoeschen)};
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
            // a position invoiced since the check is caught here as well
            if (wert(ta_Exec,
                     QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = :NR and BERECHNET = 'J'"), nr)
                    .toInt()
                > 0)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kBerechnetLoeschen)};
            // The dependent rows go first and the head last. The same number is called
            // LIEFERSCHEINNR in the dependent tables and LIEFSCHNR in the head.
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFPOS where LIEFERSCHEINNR = :NR"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFKOPF where LIEFSCHNR = :NR"), nr);
            ta.melden(aenderung::Lieferschein{LieferscheinNr}, TAenderung::Geloescht);
            ta.festschreiben();
        });
}

// Removes one position, reopens its pallet-note position and brings the head's weight up to date,
// all in one transaction. The parameter is the row's NUMMER, not the LIEFERSCHEINPOS shown on the
// note.
TErgebnis<> T_dataLieferscheinKunde::_Position_Loeschen(int PositionsNummer)
{
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Löschen der Lieferscheinposition."),
        [&] {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            const QVariantMap nr{{QStringLiteral("NR"), PositionsNummer}};
            // Only 'J' blocks the deletion; a null flag is treated as not invoiced.
            if (wert(ta_Exec, QStringLiteral("select BERECHNET from LIEFPOS where NUMMER = :NR"), nr).toString()
                == QLatin1String("J"))
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(kPositionBerechnet)};
            // These keys are read before the delete because the later steps need them: order and
            // order position for the pallet booking, the note's number for the weight and the
            // change report.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select LIEFERSCHEINNR, AUFTRAGNR, POS from LIEFPOS where NUMMER = :NR"), nr);
            q->open();
            // If no row matched, the three values become 0 instead of being read from an empty
            // result.
            const int lieferschein = q->eof() ? 0 : q->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asInteger();
            const int auftrag = q->eof() ? 0 : q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            const int auftragPos = q->eof() ? 0 : q->fieldByName(QStringLiteral("POS")).asInteger();
            q->close();
            // the pallet-note position delivered with it is open again; while
            // it cannot be, the position stays
            if (const TErgebnis<> palette = _Palette_Buchen(auftrag, auftragPos, lieferschein); !palette)
                throw TErgebnisAbbruch{palette};
            // Has to come before the weight update, whose sum would otherwise still include this
            // position. With weights of 10, 5 and 2.5, deleting the 5 leaves 12.5 in the head;
            // after the last position coalesce gives 0 and not null.
            ausfuehren(ta_Exec, QStringLiteral("delete from LIEFPOS where NUMMER = :NR"), nr);
            ausfuehren(ta_Exec,
                       QStringLiteral("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                                      "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR"),
                       {{QStringLiteral("NR"), lieferschein}});
            ta.melden(aenderung::Lieferschein{lieferschein});
            ta.festschreiben();
        });
}

// Makes room for a position at number Ab by moving that number and all higher ones up by one. With
// positions 1, 2, 3 and Ab = 2 the rows become 1, 3, 4, and the returned 2 is free. If Ab lies
// above the last position, no row changes. No change is reported here, that is left to the caller.
int T_dataLieferscheinKunde::_Positionsnummern_Verschieben(int LieferscheinNr, int Ab)
{
    // Joins a transaction already running on ta_Exec, so that the shift can belong to the same
    // unit of work as the caller's other writes; the other guards in these methods use Neu.
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::StartenOderBeitreten);
    ausfuehren(ta_Exec,
               QStringLiteral("update LIEFPOS set LIEFERSCHEINPOS = LIEFERSCHEINPOS + 1 "
                              "where LIEFERSCHEINNR = :NR and LIEFERSCHEINPOS >= :AB"),
               {{QStringLiteral("NR"), LieferscheinNr}, {QStringLiteral("AB"), Ab}});
    ta.festschreiben();
    return Ab;
}

// Puts a line with time and login name on top of the internal remark, so the newest entry stands
// first and the older text is kept below it. The answer is false when no head row has this number.
TErgebnis<bool> T_dataLieferscheinKunde::_Aenderung_Vermerken(int LieferscheinNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        // Read in the same transaction as the update, because the new text is built from the old
        // one and replaces the whole column.
        const QString alt =
            wert(ta_Exec, QStringLiteral("select BEMERKUNGINTERN from LIEFKOPF where LIEFSCHNR = :NR"), nr).toString();
        const QString zeile = QStringLiteral("Geändert am ")
                              + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                              + QStringLiteral(" von ") + Anmeldename;
        // The line break is added only if there is older text, so a first entry does not end in an
        // empty line.
        const QString neu = alt.isEmpty() ? zeile : zeile + QStringLiteral("\r\n") + alt;
        const int n = ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPF set BEMERKUNGINTERN = :TEXT where LIEFSCHNR = :NR"),
                                 {{QStringLiteral("TEXT"), neu}, {QStringLiteral("NR"), LieferscheinNr}});
        ta.melden(aenderung::Lieferschein{LieferscheinNr});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Vermerken der Änderung."), e);
    }
}

// Records the first output of a note by filling the print and shipping dates that are still
// missing. True means that at least one date was set.
TErgebnis<bool> T_dataLieferscheinKunde::_Ausgabe_Vermerken(int LieferscheinNr, int Ausgabeart,
                                                            const QDateTime& Zeitpunkt)
{
    // Output kinds above 1 leave the dates alone, and the database is not touched for them.
    if (Ausgabeart > 1)
        return false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // coalesce keeps a date that is already there: with DRUCKDATUM set and VERSANDDATUM null,
        // only the latter takes Zeitpunkt. The condition on null skips a row with both dates, so a
        // repeated print gives n = 0, no change report and the answer false.
        const int n = ausfuehren(ta_Exec,
                                 QStringLiteral("update LIEFKOPF set DRUCKDATUM = coalesce(DRUCKDATUM, :ZEIT), "
                                                "VERSANDDATUM = coalesce(VERSANDDATUM, :ZEIT) where LIEFSCHNR = :NR "
                                                "and (DRUCKDATUM is null or VERSANDDATUM is null)"),
                                 {{QStringLiteral("ZEIT"), Zeitpunkt}, {QStringLiteral("NR"), LieferscheinNr}});
        if (n > 0)
            ta.melden(aenderung::Lieferschein{LieferscheinNr});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des Druckdatums."), e);
    }
}

// Compares the head's invoiced flag with the value from _LiefKopf_Get_Berechnet and writes it only
// if they differ. True means corrected, false means there was nothing to do; an error comes back
// as a failed result.
TErgebnis<bool> T_dataLieferscheinKunde::_Berechnet_Korrigieren(int LieferscheinNr)
{
    bool korrigiert = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Prüfen des Berechnet-Status des Lieferscheins."), [&] {
            QString berechnet;
            // No value to compare with: the lambda ends before its transaction starts, and the
            // caller gets false, not an error.
            if (!_LiefKopf_Get_Berechnet(LieferscheinNr, berechnet))
                return;
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // written only when it still differs: the row is claimed by the write
            korrigiert = ausfuehren(ta_Exec,
                                    QStringLiteral("update LIEFKOPF set BERECHNET = :B where LIEFSCHNR = :NR "
                                                   "and coalesce(BERECHNET, 'N') <> :B"),
                                    {{QStringLiteral("B"), berechnet == QLatin1String("J") ? QStringLiteral("J")
                                                                                            : QStringLiteral("N")},
                                     {QStringLiteral("NR"), LieferscheinNr}})
                         > 0;
            if (korrigiert)
                ta.melden(aenderung::Lieferschein{LieferscheinNr});
            ta.festschreiben();
        });
    if (!r)
        return r;
    return korrigiert;
}

// Draws a barcode for each position according to the assignment for the note's customer and stores
// it in the position's row. A barcode that cannot be drawn does not stop the others; its reason
// goes into the returned list, so a successful result can still hold warnings.
TErgebnis<QStringList> T_dataLieferscheinKunde::_Barcodes_Erzeugen(int LieferscheinNr)
{
    QStringList warnungen;
    // No guard is opened in this lambda: the begin and end of the transaction are passed as the
    // last two arguments. The other calls of _Transaktion_Ausfuehren leave them out and open a
    // guard inside.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Erzeugen der Barcodes."),
        [&] {
            // The list lives outside the lambda, so it is emptied at the start; a second run would
            // otherwise repeat the warnings of the first.
            warnungen.clear();
            const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
            // Takes at most one assignment, found through the customer in the note's head. The
            // inner select supplies the readable name of the symbology and falls back to its code
            // if the table has no entry.
            auto z = abfrage(ta_Exec,
                             QStringLiteral("select first 1 z.BARCODE_GENERATOR_NAME, z.BARCODE_SYMBOLOGY, z.BARCODE_HOEHE, "
                                            "coalesce((select first 1 s.BARCODE_NAME from BARCODE_SYMBOLOGY s where "
                                            "s.BARCODE_SYMBOLOGY = z.BARCODE_SYMBOLOGY), z.BARCODE_SYMBOLOGY) as SYMBOLOGY_NAME "
                                            "from BARCODE_ZUORDNUNG z join LIEFKOPF l on (l.KUNDENR = z.KUNDE_LIEFERANT_NR) "
                                            "where z.KUNDE_LIEFERANT_TYP = 'K' and z.AUSGABE_BEREICH = 'LIEFERSCHEIN_POS' "
                                            "and l.LIEFSCHNR = :NR"),
                             nr);
            z->open();
            // A customer without an assignment is no error: the list stays empty and pictures
            // already stored are not touched.
            if (z->eof())
                return;
            // Holds what is the same for all positions; each turn of the loop copies it and adds
            // its own values, so nothing carries over from the position before.
            TBarcode_Data_LieferscheinPos vorlage;
            vorlage.Generator = z->fieldByName(QStringLiteral("BARCODE_GENERATOR_NAME")).asString();
            vorlage.Symbology = z->fieldByName(QStringLiteral("BARCODE_SYMBOLOGY")).asString();
            vorlage.SymbologyName = z->fieldByName(QStringLiteral("SYMBOLOGY_NAME")).asString();
            // Only a null height is replaced by 50; a stored 0 is passed on as 0.
            vorlage.Hoehe = z->fieldByName(QStringLiteral("BARCODE_HOEHE")).isNull()
                                ? 50
                                : z->fieldByName(QStringLiteral("BARCODE_HOEHE")).asInteger();
            z->close();
            // The outer join keeps positions whose unit is unknown; they get a barcode request
            // too, just without the unit's text.
            auto p = abfrage(ta_Exec,
                             QStringLiteral("select lp.NUMMER, lp.LIEFERSCHEINPOS, lp.BESTELLNR, lp.BESTPOS, lp.ARTIKELNR, "
                                            "lp.LMENGE, m.MENG_EINH from LIEFPOS lp left outer join MENGEINH m on "
                                            "(m.NUMMER = lp.MEHNR) where lp.LIEFERSCHEINNR = :NR order by lp.LIEFERSCHEINPOS"),
                             nr);
            p->open();
            TDM_BarcodeImage modul;
            for (; !p->eof(); p->next()) {
                TBarcode_Data_LieferscheinPos d = vorlage;
                d.Bestellnummer = p->fieldByName(QStringLiteral("BESTELLNR")).asString();
                d.BestellPosition = p->fieldByName(QStringLiteral("BESTPOS")).asString();
                d.Materialnummer = p->fieldByName(QStringLiteral("ARTIKELNR")).asString();
                d.Menge = QString::number(p->fieldByName(QStringLiteral("LMENGE")).asDouble());
                d.Mengeneinheit = p->fieldByName(QStringLiteral("MENG_EINH")).asString();
                QString fehler;
                QImage bild;
                // Stays empty if no barcode could be made, and the update below then stores null.
                // An earlier picture is thus removed and cannot be printed with values that have
                // since changed.
                QByteArray jpeg;
                if (modul._Barcode_Erzeugen(d, fehler, bild))
                    jpeg = TDM_BarcodeImage::_Als_Jpeg(bild);
                else if (!fehler.isEmpty())
                    warnungen << QStringLiteral("Bei der Erstellung des Barcodes in Lieferscheinposition ")
                                     + p->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asString()
                                     + QStringLiteral(" ist folgender Fehler aufgetreten.") + QStringLiteral("\r\n")
                                     + QStringLiteral("Der Barcode konnte aus folgendem Grund nicht erstellt werden:")
                                     + QStringLiteral("\r\n\r\n") + fehler;
                // the position's row is claimed by its write
                ausfuehren(ta_Exec, QStringLiteral("update LIEFPOS set BARCODE_BILD = :B where NUMMER = :N"),
                           {{QStringLiteral("B"), jpeg.isEmpty() ? QVariant() : QVariant(jpeg)},
                            {QStringLiteral("N"), p->fieldByName(QStringLiteral("NUMMER")).asInteger()}});
            }
            p->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On failure only the error is returned; warnings collected up to then are dropped.
    if (!r)
        return r;
    return warnungen;
}

// Recomputes the head's weight from the positions and sets its invoiced flag afresh. Unlike
// _Berechnet_Korrigieren it writes the flag without comparing and reports the change each time.
TErgebnis<> T_dataLieferscheinKunde::_Kopf_Aktualisieren(int LieferscheinNr)
{
    try {
        QString berechnet;
        // Determined before the writing transaction starts. If there is no value, only the flag is
        // left as it is; the weight is still updated.
        const bool setzen = _LiefKopf_Get_Berechnet(LieferscheinNr, berechnet);
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The weight is summed anew and not adjusted by a difference, so running this twice gives
        // the same figure. A note without positions gets 0 through coalesce.
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                                  "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR"),
                   {{QStringLiteral("NR"), LieferscheinNr}});
        if (setzen)
            ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPF set BERECHNET = :B where LIEFSCHNR = :NR"),
                       {{QStringLiteral("B"), berechnet}, {QStringLiteral("NR"), LieferscheinNr}});
        ta.melden(aenderung::Lieferschein{LieferscheinNr});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Aktualisieren des Lieferscheinkopfes."), e);
    }
}

// Supplies the archive's index data as two lists separated by semicolons, where the n-th value
// belongs to the n-th name. Names and select list must therefore be changed together.
TErgebnis<> T_dataLieferscheinKunde::_DMS_Indexdaten(int LieferscheinNr, const QString& Ausgabeformat,
                                                     QString& Feldnamen, QString& Werte)
{
    // Eleven names match the eleven selected columns in order, and the twelfth takes the output
    // format added at the end. NAME appears three times on purpose: for the customer's SUCHNAME
    // and for the note's NAME and BEZEICHNUNG.
    Feldnamen = QStringLiteral("AUFTRAG_NUMMER;LIEFERSCHEIN_NUMMER;BESTELL_NUMMER;PROJEKT_NUMMER;LIEFERANT;KUNDEN_NUMMER;"
                               "DRUCK_DATUM;VERSAND_DATUM;NAME;NAME;NAME;AUSGABE_FORMAT");
    // Emptied first, so an unknown note or a failed read leaves Werte empty while Feldnamen is
    // already filled. For an unknown note the result is still a success.
    Werte.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select L.AUFTRAGNR, L.LIEFSCHNR, L.BESTELLNR, L.PROJEKTNR, L.LIEFERANT, L.KUNDENR, "
                                        "L.DRUCKDATUM, L.VERSANDDATUM, K.SUCHNAME, L.NAME, L.BEZEICHNUNG from LIEFKOPF L "
                                        "left outer join KUNDEN K on (K.KUNDENNR = L.KUNDENR) where L.LIEFSCHNR = :NR"),
                         {{QStringLiteral("NR"), LieferscheinNr}});
        q->open();
        if (!q->eof()) {
            QStringList w;
            // Each field adds an entry even if it has no content; leaving one out would shift the
            // later values under the wrong names.
            for (mv::db::Field* f : q->fields())
                w << f->asString();
            w << Ausgabeformat;
            Werte = w.join(QLatin1Char(';'));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Archivdaten."), e);
    }
    return {};
}

// Returns the time records booked on the note and adds up their cost in Kosten.
TErgebnis<QList<QVariantMap>> T_dataLieferscheinKunde::_Zeitverbrauch(int LieferscheinNr, double& Kosten)
{
    // Set before anything can fail, so the caller finds 0 and not an old sum after an error or for
    // note number 0.
    Kosten = 0;
    QList<QVariantMap> zeilen;
    if (LieferscheinNr == 0)
        return zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The outer join keeps times whose PERSNR has no row in PERSONAL; dropping them would make
        // the total too low.
        zeilen = lieferschein_intern::zeilenLesen(
            ta_View,
            QStringLiteral("select zt.PERSNR, zt.ERFASSDAT, zt.KOSTENST, zt.FERTIGZEIT, zt.LIEFERSCHEINNR, zt.RUESTKOST, "
                           "zt.FERTIGKOST, P.NACHNAME from ZEIT zt left outer join PERSONAL p on (zt.PERSNR = p.PERSNR) "
                           "where zt.LIEFERSCHEINNR = :iLieferscheinNr"),
            {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Versandzeiten."), e);
    }
    // Setup and production cost are both added, and a null counts as 0. Two rows with 12.5 + 40
    // and null + 7.5 give 60.
    for (const QVariantMap& z : zeilen)
        Kosten += z.value(QStringLiteral("RUESTKOST")).toDouble() + z.value(QStringLiteral("FERTIGKOST")).toDouble();
    return zeilen;
}
