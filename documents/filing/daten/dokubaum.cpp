// The folder tree of the filing window and the print history, and the
// folders with their linked hard-disk folders.
#include "core/data/datenzugriff.h"
#include "core/data/transaktionslauf.h"
#include "documents/filing/daten/datadoku.h"
#include "documents/filing/daten/dokulesen.h"

using namespace datenzugriff;

namespace {

// Shared by _Rave_Rubriken and _Rave_Dokumente, so a failure at either level of the print history
// shows the same message.
const QString kRaveBaumFehler = QStringLiteral("Die Dokumentenansicht der gedruckten Dokumente konnte nicht erstellt werden.");

// Turns one DOKURUBRIKEN row into a folder node, for the top query as well as for the subfolders.
// A column missing from the row or holding null does not fail here: QVariant conversion gives 0,
// an empty string or false. Both callers therefore select all columns, since a forgotten one would
// go unnoticed.
TDokuKnoten ordnerKnoten(const QVariantMap& z)
{
    TDokuKnoten k;
    k.IstOrdner = true;
    k.FormularNr = z.value(QStringLiteral("FORMULARNR")).toInt();
    k.RubrikNr = z.value(QStringLiteral("RUBRIKNR")).toInt();
    k.RubrikBez = z.value(QStringLiteral("RUBRIKBEZ")).toString();
    k.RubrikIdKz = z.value(QStringLiteral("RUBRIKIDKZ")).toString();
    // Trimmed first, so a blank-padded "J" counts too. Anything else, such as "N", "j" or null,
    // means no position is allowed.
    k.PosErlaubt = z.value(QStringLiteral("POSERLAUBT")).toString().trimmed() == QLatin1String("J");
    k.DelphiTag = z.value(QStringLiteral("DELPHITAG")).toInt();
    k.DokuId = z.value(QStringLiteral("DOKUID")).toString();
    k.Ordner = z.value(QStringLiteral("ORDNER")).toString().trimmed();
    k.ORubrikNr = z.value(QStringLiteral("ORUBRIKNR")).toInt();
    return k;
}

} // namespace

// The form is found by its class name without regard to case, through the join to DOKUFORMULARE.
// The query does not restrict ORUBRIKNR, so folders created below another folder are in the list
// too; their ORubrikNr names the parent and DokuId the pattern or record they belong to. RHFLGNR
// gives the order, and RUBRIKNR settles equal values so that the order stays stable.
TErgebnis<QList<TDokuKnoten>> T_dataDoku::_Rubriken_Lesen(const QString& FormularClassName)
{
    return dokulesen::ergebnis<QList<TDokuKnoten>>(QStringLiteral("Die Dokumentenansicht konnte nicht erstellt werden."), [&] {
        QList<TDokuKnoten> l;
        for (const QVariantMap& z : dokulesen::zeilen(
                 ta_Doku,
                 QStringLiteral("select R.* from DOKURUBRIKEN R, DOKUFORMULARE F where R.FORMULARNR = F.NUMMER and "
                                "upper(F.FORMULARCLASSNAME) = upper(:FORMULARCLASSNAME) order by R.RHFLGNR, R.RUBRIKNR"),
                 {{QStringLiteral("FORMULARCLASSNAME"), FormularClassName}}))
            l << ordnerKnoten(z);
        return l;
    });
}

// Lists the documents of one folder for one record. The record's key comes from the folder's
// RubrikIdKz pattern, filled with Params by _Ersetze_Params; only that finished text goes through
// _Like_Wert. The nesting matters: the values from Params must already be in the text when it is
// escaped. The backslash in the escape clause has to stay the character _Like_Wert uses.
TErgebnis<QList<TDokuKnoten>> T_dataDoku::_Dokumente_Lesen(const TDokuKnoten& Ordner, const QStringList& Params)
{
    return dokulesen::ergebnis<QList<TDokuKnoten>>(QStringLiteral("Die Dokumente konnten nicht gelesen werden."), [&] {
        QList<TDokuKnoten> l;
        // the record's key values are data: bound, and their "%" and "_" match only themselves
        for (const QVariantMap& z : dokulesen::zeilen(
                 ta_Doku,
                 QStringLiteral("select D.NUMMER, D.DOKUBEZ, D.POS, D.TYP, D.DOKUARTNR from DOKUMENTE D "
                                "where D.RUBRIKNR = :RUBRIKNR and D.FORMULARNR = :FORMULARNR "
                                "and D.DOKUID like :DOKUID escape '\\' order by D.POS, D.DOKUBEZ"),
                 {{QStringLiteral("RUBRIKNR"), Ordner.RubrikNr},
                  {QStringLiteral("FORMULARNR"), Ordner.FormularNr},
                  {QStringLiteral("DOKUID"), _Like_Wert(_Ersetze_Params(Params, Ordner.RubrikIdKz))}})) {
            // Starts as a copy of the folder, so the document node keeps form, folder number,
            // name, pattern and PosErlaubt without a second query. What describes only the folder,
            // its linked directory and its own DokuId, is cleared again below.
            TDokuKnoten k = Ordner;
            k.IstOrdner = false;
            k.Ordner.clear();
            k.DokuId.clear();
            k.DokuNr = z.value(QStringLiteral("NUMMER")).toInt();
            k.DokuBez = z.value(QStringLiteral("DOKUBEZ")).toString();
            k.Pos = z.value(QStringLiteral("POS")).toString();
            k.Typ = z.value(QStringLiteral("TYP")).toString().trimmed();
            k.DokuArtNr = z.value(QStringLiteral("DOKUARTNR")).toInt();
            l << k;
        }
        return l;
    });
}

// A subfolder matches if its DOKUID equals the parent's filled pattern, or the same pattern with
// "#1" appended before filling. This is the counterpart of _Ordner_Anlegen, which stores either
// the bare pattern or a record's own id in DOKUID; a change to one side needs the same change on
// the other. The comparison is exact, unlike the "like" in _Dokumente_Lesen.
TErgebnis<QList<TDokuKnoten>> T_dataDoku::_Unterordner_Lesen(const TDokuKnoten& Eltern, const QStringList& Params)
{
    return dokulesen::ergebnis<QList<TDokuKnoten>>(QStringLiteral("Die Unterordner konnten nicht gelesen werden."), [&] {
        QList<TDokuKnoten> l;
        for (const QVariantMap& z : dokulesen::zeilen(
                 ta_Doku,
                 QStringLiteral("select * from DOKURUBRIKEN where FORMULARNR = :FORMULARNR and ORUBRIKNR = :ORUBRIKNR "
                                "and (DOKUID = :DOKUID_1 or DOKUID = :DOKUID_2) order by RHFLGNR, RUBRIKNR"),
                 {{QStringLiteral("FORMULARNR"), Eltern.FormularNr},
                  {QStringLiteral("ORUBRIKNR"), Eltern.RubrikNr},
                  {QStringLiteral("DOKUID_1"), _Ersetze_Params(Params, Eltern.RubrikIdKz)},
                  {QStringLiteral("DOKUID_2"), _Ersetze_Params(Params, Eltern.RubrikIdKz + QStringLiteral("#1"))}}))
            l << ordnerKnoten(z);
        return l;
    });
}

// Looks up the hard-disk folder linked to a folder for this record, using the same two forms of
// the key as _Unterordner_Lesen. If both forms have an entry, the one with the lower NUMMER comes
// first. Without a row the value is missing and the result is an empty string, which is a success
// and not an error.
TErgebnis<QString> T_dataDoku::_Verzeichnis_Lesen(int RubrikNr, const QString& Eltern_Muster, const QStringList& Params)
{
    return dokulesen::ergebnis<QString>(QStringLiteral("Das zugeordnete Verzeichnis konnte nicht gelesen werden."), [&] {
        return dokulesen::zeile(ta_Doku,
                                QStringLiteral("select ORDNER from DOKUVERZEICHNISSE where (DOKUID = :DOKUID_1 or "
                                               "DOKUID = :DOKUID_2) and RUBRIKNR = :RUBRIKNR order by NUMMER"),
                                {{QStringLiteral("DOKUID_1"), _Ersetze_Params(Params, Eltern_Muster)},
                                 {QStringLiteral("DOKUID_2"), _Ersetze_Params(Params, Eltern_Muster + QStringLiteral("#1"))},
                                 {QStringLiteral("RUBRIKNR"), RubrikNr}})
            .value(QStringLiteral("ORDNER"))
            .toString()
            .trimmed();
    });
}

// A folder may go only when nothing hangs on it: the three counts for documents, subfolders and
// linked directories are added, and only a sum of 0 allows deletion. With no documents, two
// subfolders and no directory the sum is 2 and the answer is false. A new table that refers to
// RUBRIKNR would need its own count here.
bool T_dataDoku::_Rubrik_Loeschbar(int RubrikNr)
{
    try {
        // One entry is enough although :NR stands three times in the statement, because the values
        // are bound by name.
        const QVariantMap w{{QStringLiteral("NR"), RubrikNr}};
        // RDB$DATABASE is the Firebird system table with exactly one row, so the sum comes back
        // once.
        return dokulesen::zeile(ta_Doku,
                                QStringLiteral("select (select count(*) from DOKUMENTE where RUBRIKNR = :NR) + "
                                               "(select count(*) from DOKURUBRIKEN where ORUBRIKNR = :NR) + "
                                               "(select count(*) from DOKUVERZEICHNISSE where RUBRIKNR = :NR) as N "
                                               "from RDB$DATABASE"),
                                w)
                   .value(QStringLiteral("N"))
                   .toInt()
               == 0;
    } catch (const std::exception&) {
        // the menu's enabling passes over errors: the entry stays off
        return false;
    }
}

// The folders of the print history are the same for all forms. FormularNr is therefore taken from
// the caller and put into each node, where _Rave_Dokumente needs it again.
TErgebnis<QList<TDokuKnoten>> T_dataDoku::_Rave_Rubriken(int FormularNr)
{
    return dokulesen::ergebnis<QList<TDokuKnoten>>(kRaveBaumFehler, [&] {
        QList<TDokuKnoten> l;
        for (const QVariantMap& z :
             dokulesen::zeilen(ta_Doku, QStringLiteral("select * from DOKU_RAVE_RUBRIKEN order by RUBRIKNR"))) {
            TDokuKnoten k;
            k.IstOrdner = true;
            k.FormularNr = FormularNr;
            k.RubrikNr = z.value(QStringLiteral("RUBRIKNR")).toInt();
            k.RubrikBez = z.value(QStringLiteral("RUBRIKBEZ")).toString();
            // DokuId does not hold a record key here but the RUBRIKART. _Rave_Dokumente compares
            // it with AUSGABE to find the prints belonging to this folder.
            k.DokuId = z.value(QStringLiteral("RUBRIKART")).toString();
            l << k;
        }
        return l;
    });
}

// Expects a folder node from _Rave_Rubriken, since it reads the form from FormularNr and the
// output kind from DokuId. SatzId is compared exactly, without a pattern. The oldest print comes
// first.
TErgebnis<QList<TDokuKnoten>> T_dataDoku::_Rave_Dokumente(const TDokuKnoten& Ordner, const QString& SatzId,
                                                          const QDate& Von, const QDate& Bis)
{
    return dokulesen::ergebnis<QList<TDokuKnoten>>(kRaveBaumFehler, [&] {
        QList<TDokuKnoten> l;
        // whole days: from the first moment of "von" to before the day after "bis"
        for (const QVariantMap& z : dokulesen::zeilen(
                 ta_Doku,
                 QStringLiteral("select NUMMER, DATEINAME, DATEIART from DOKUMENTE_RAVE where FORMULARNR = :FORMULARNR "
                                "and SATZID = :SATZID and AUSGABE = :AUSGABE and DATUMABLAGE >= :ABDATUMABLAGE and "
                                "DATUMABLAGE < :BISDATUMABLAGE order by DATUMABLAGE"),
                 {{QStringLiteral("FORMULARNR"), Ordner.FormularNr},
                  {QStringLiteral("SATZID"), SatzId},
                  {QStringLiteral("AUSGABE"), Ordner.DokuId},
                  {QStringLiteral("ABDATUMABLAGE"), QDateTime(Von, QTime(0, 0))},
                  {QStringLiteral("BISDATUMABLAGE"), QDateTime(Bis.addDays(1), QTime(0, 0))}})) {
            // Unlike in _Dokumente_Lesen, DokuId is not cleared, so a printed document still
            // carries the output kind of its folder.
            TDokuKnoten k = Ordner;
            k.IstOrdner = false;
            k.DokuNr = z.value(QStringLiteral("NUMMER")).toInt();
            k.DokuBez = z.value(QStringLiteral("DATEINAME")).toString();
            k.DateiArt = z.value(QStringLiteral("DATEIART")).toString();
            l << k;
        }
        return l;
    });
}

// --- folders and linked hard-disk folders ----------------------------------------------------

TErgebnis<int> T_dataDoku::_Ordner_Anlegen(const TNeuerOrdner& o)
{
    if (o.Name.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Ordnernamen an."));
    // Filled inside the lambda through the reference capture and handed out at the end only if the
    // transaction succeeded.
    int nummer = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Der Ordner konnte nicht angelegt werden."), [&] {
            TransaktionsLauf lauf(ta_Doku, TransaktionsBeginn::StartenOderBeitreten);
            nummer = naechsteNummer(ta_Doku, QStringLiteral("DOKURUBRIKEN_NEXTNUMMER"));
            // Puts the new folder behind its siblings in the same form. If there are none, MAX
            // yields null, toInt makes it 0 and the folder gets 1; with siblings at 1, 2 and 5 it
            // gets 6, so gaps are not refilled.
            const int folge = lauf.wert(QStringLiteral("select MAX(RHFLGNR) from DOKURUBRIKEN where FORMULARNR = "
                                                       ":FORMULARNR and ORUBRIKNR = :ORUBRIKNR"),
                                        {{QStringLiteral("FORMULARNR"), o.FormularNr},
                                         {QStringLiteral("ORUBRIKNR"), o.ElternRubrikNr}})
                                  .toInt()
                              + 1;
            // a folder kept for one record always keeps its documents per record
            const bool dokumenteZugeordnet = o.OrdnerZugeordnet || o.DokumenteZugeordnet;
            // The two flags decide the keys. With neither set, RUBRIKIDKZ and DOKUID are both the
            // bare pattern. With only DokumenteZugeordnet, RUBRIKIDKZ becomes the pattern plus
            // "#1" while DOKUID stays bare. With OrdnerZugeordnet, RUBRIKIDKZ also gets "#1" and
            // DOKUID takes OrdnerDokuId, which ties the folder itself to that record.
            lauf.ausfuehren(
                QStringLiteral("insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, "
                               "POSERLAUBT, DELPHITAG, BEMERKINTERN, DOKUID, ORUBRIKNR, ORDNER) values (:FORMULARNR, "
                               ":RUBRIKNR, :RUBRIKBEZ, :RHFLGNR, :RUBRIKIDKZ, 'N', 0, '', :DOKUID, :ORUBRIKNR, :ORDNER)"),
                {{QStringLiteral("FORMULARNR"), o.FormularNr},
                 {QStringLiteral("RUBRIKNR"), nummer},
                 {QStringLiteral("RUBRIKBEZ"), o.Name.trimmed().left(40)},
                 {QStringLiteral("RHFLGNR"), folge},
                 {QStringLiteral("RUBRIKIDKZ"), dokumenteZugeordnet ? o.Muster + QStringLiteral("#1") : o.Muster},
                 {QStringLiteral("DOKUID"), o.OrdnerZugeordnet ? o.OrdnerDokuId : o.Muster},
                 {QStringLiteral("ORUBRIKNR"), o.ElternRubrikNr},
                 {QStringLiteral("ORDNER"), o.Verzeichnis}});
            lauf.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// Changes only the name and the linked directory. The pattern, DOKUID, parent and order are left
// alone, so the assignment chosen when the folder was created and the documents in it stay as they
// are. The name is trimmed and cut to 40 characters as in _Ordner_Anlegen.
TErgebnis<> T_dataDoku::_Ordner_Aendern(int RubrikNr, const QString& Name, const QString& Verzeichnis)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Der Ordner konnte nicht gespeichert werden."),
        [&] {
            ausfuehren(ta_Doku,
                       QStringLiteral("update DOKURUBRIKEN set RUBRIKBEZ = :RUBRIKBEZ, ORDNER = :ORDNER where RUBRIKNR "
                                      "= :RUBRIKNR"),
                       {{QStringLiteral("RUBRIKBEZ"), Name.trimmed().left(40)},
                        {QStringLiteral("ORDNER"), Verzeichnis},
                        {QStringLiteral("RUBRIKNR"), RubrikNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Keeps one directory per folder and DokuId by updating first and inserting only if no row was
// hit. DokuId must be the finished key, because _Verzeichnis_Lesen compares the stored value with
// its filled patterns.
TErgebnis<> T_dataDoku::_Verzeichnis_Zuordnen(int RubrikNr, const QString& DokuId, const QString& Ordner)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Das Verzeichnis konnte nicht zugeordnet werden."),
        [&] {
            TransaktionsLauf lauf(ta_Doku, TransaktionsBeginn::StartenOderBeitreten);
            const QVariantMap w{{QStringLiteral("RUBRIKNR"), RubrikNr},
                                {QStringLiteral("DOKUID"), DokuId},
                                {QStringLiteral("ORDNER"), Ordner}};
            if (lauf.ausfuehren(QStringLiteral("update DOKUVERZEICHNISSE set ORDNER = :ORDNER where RUBRIKNR = "
                                               ":RUBRIKNR and DOKUID = :DOKUID"),
                                w)
                == 0) {
                // The update has no :NUMMER, so the number is added to a copy of the values. It is
                // drawn only on this path; changing an existing link uses up none.
                QVariantMap n = w;
                n.insert(QStringLiteral("NUMMER"), naechsteNummer(ta_Doku, QStringLiteral("DOKUVERZEICHNISSE_NEXTNUMMER")));
                lauf.ausfuehren(QStringLiteral("insert into DOKUVERZEICHNISSE (NUMMER, RUBRIKNR, DOKUID, ORDNER) values "
                                               "(:NUMMER, :RUBRIKNR, :DOKUID, :ORDNER)"),
                                n);
            }
            lauf.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Two results have to be told apart: a failed transaction gives an error, while false inside a
// success means there was no such link to remove.
TErgebnis<bool> T_dataDoku::_Verzeichnis_Entfernen(int RubrikNr, const QString& DokuId)
{
    int n = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Die Zuordnung konnte nicht gelöscht werden."),
        [&] {
            n = ausfuehren(ta_Doku, QStringLiteral("delete from DOKUVERZEICHNISSE where RUBRIKNR = :RUBRIKNR and DOKUID = :DOKUID"),
                           {{QStringLiteral("RUBRIKNR"), RubrikNr}, {QStringLiteral("DOKUID"), DokuId}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n > 0;
}
