/*
 * Reads and changes document references, folders and document kinds of the main database through
 * one shared transaction, ta_Doku, and answers with TErgebnis values instead of showing messages.
 * Writes run as a lambda under _Transaktion_Ausfuehren; where a document is affected, the same
 * work first executes its SQL and then queues a change note, so a failed statement leaves no note
 * behind. Copying a document fills the clipboard held in the object, and pasting reads it to
 * insert a new row whose key is resolved from the target folder's pattern. The clipboard and the
 * prepared count procedure last from call to call.
 */
#include "documents/filing/daten/datadoku.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionslauf.h"
#include "core/globals.h"
#include "documents/filing/daten/dokulesen.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

T_dataDoku::T_dataDoku(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataDoku"));
    // Only the transaction object is made here; the methods pass it through gebunden before they
    // begin their work.
    ta_Doku = neueTransaktion(this, QStringLiteral("ta_Doku"));
}

// The count procedure works on ta_Doku, so it is released before the transaction is concluded;
// left to the member's own destruction it would still exist at that point. An exception from the
// conclusion must be caught here, because one leaving a destructor ends the process.
T_dataDoku::~T_dataDoku()
{
    m_anzahl.reset();
    try {
        transaktionAbschliessen(ta_Doku);
    } catch (const std::exception&) {
        // the program ends: nothing is left to report to
    }
}

// Call this from inside the work that changes the document. It commits nothing itself: the commit
// belongs to the _Transaktion_Ausfuehren around the caller's lambda. The note carries the table
// name and the number as text, for example "DOKUMENTE" and "42".
void T_dataDoku::dokumentMelden(int Nummer, int Art)
{
    TransaktionsWaechter ta(ta_Doku);
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("DOKUMENTE"), QString::number(Nummer), TAenderung::Art(Art)));
}

// Common path for the statements that need no result row. The values are bound by name and not
// written into the SQL text. Dokument 0, as _Rubrik_Loeschen leaves it, means that no change note
// is sent.
TErgebnis<> T_dataDoku::ausfuehrenMitErgebnis(const QString& Sql, const QVariantMap& Werte, const QString& Meldung,
                                               int Dokument, int Art)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Doku), Meldung,
                                   [&] {
                                       // The statement comes first: if it throws, the note below
                                       // is not reached.
                                       ausfuehren(ta_Doku, Sql, Werte);
                                       if (Dokument > 0)
                                           dokumentMelden(Dokument, Art);
                                   },
                                   TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// --- document key and numbers ---------------------------------------------------------------

QString T_dataDoku::_Ersetze_Params(const QStringList& Params, const QString& Muster)
{
    QString s = Muster;
    // The index runs from 0 while the placeholders count from "#1", hence i + 1. Values beyond the
    // fifth are ignored.
    for (int i = 0; i < 5; ++i) {
        const QString platz = QLatin1Char('#') + QString::number(i + 1);
        const qsizetype p = s.indexOf(platz);
        if (p >= 0)
            s.replace(p, platz.size(), i < Params.size() ? Params[i] : QString());
    }
    return s;
}

// Puts a backslash before each character that LIKE would treat specially: "A_1%" becomes "A\_1\%".
// The backslash itself is escaped too, otherwise one in the key would act on the character after
// it. The result fits only a comparison that names the backslash as its ESCAPE character.
QString T_dataDoku::_Like_Wert(const QString& Schluessel)
{
    QString s;
    for (const QChar c : Schluessel) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            s += QLatin1Char('\\');
        s += c;
    }
    return s;
}

// Upper case on both sides makes the class name match in either spelling. The number is taken from
// the folder table, so a form that is registered but has no folder yields no row and thus 0; the
// folder with the lowest RHFLGNR decides.
TErgebnis<int> T_dataDoku::_Get_Formular_ID(const QString& FormularClassName)
{
    try {
        return festLesen(gebunden(ta_Doku),
                         QStringLiteral("select first 1 R.FORMULARNR from DOKURUBRIKEN R, DOKUFORMULARE F "
                                        "where R.FORMULARNR = F.NUMMER and upper(F.FORMULARCLASSNAME) = "
                                        "upper(:FORMULARCLASSNAME) order by R.RHFLGNR"),
                         {{QStringLiteral("FORMULARCLASSNAME"), FormularClassName}})
            .toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Formular-ID.\r\n") + fehlerText(e));
    }
}

TErgebnis<int> T_dataDoku::_GetAnzahlDokumente(const QString& FClassname, const QString& IDStr, int& AnzahlAllg,
                                               int& AnzahlDS, int& Gesamt)
{
    // The output values are cleared before anything can return or fail, so the caller never sees
    // counts left from an earlier record.
    AnzahlAllg = 0;
    AnzahlDS = 0;
    Gesamt = 0;
    if (FClassname.isEmpty())
        return 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Doku), TransaktionsBeginn::Neu);
        // The prepared procedure is kept between calls and made again only when the transaction's
        // default database is no longer the one it was made for; a procedure of the former
        // connection could not serve the new one.
        if (!m_anzahl || m_anzahl->effectiveDatabase() != ta_Doku->defaultDatabase())
            m_anzahl = prozedur(ta_Doku, QStringLiteral("DOKUMENTE_ANZAHL"));
        mv::db::StoredProcedure* p = m_anzahl.get();
        p->paramByName(QStringLiteral("FCLASSNAME")).setValue(FClassname);
        p->paramByName(QStringLiteral("IDSTR")).setValue(IDStr);
        p->execProc();
        AnzahlAllg = p->paramByName(QStringLiteral("ANZAHLALLG")).asInteger();
        AnzahlDS = p->paramByName(QStringLiteral("ANZAHLDS")).asInteger();
        // The commit comes after both output parameters have been read and while the guard is
        // still in scope.
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The counts may already be assigned when the commit fails. With 3 and 5 read and the
        // commit failing, the caller still gets 0 and 0; Gesamt has not been touched since it was
        // cleared.
        AnzahlAllg = AnzahlDS = 0;
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Anzahl der Dokumente.\r\n")
                                   + fehlerText(e));
    }
    Gesamt = AnzahlAllg + AnzahlDS;
    return Gesamt;
}

// --- one document ---------------------------------------------------------------------------

TErgebnis<bool> T_dataDoku::_ExistiertDokument(int Nummer, const QString& Meldung)
{
    try {
        return festLesen(gebunden(ta_Doku),
                         QStringLiteral("select count(*) as ANZAHL from DOKUMENTE D where D.NUMMER = :DOKU_NUMMER"),
                         {{QStringLiteral("DOKU_NUMMER"), Nummer}})
                   .toInt()
               > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            Meldung.isEmpty() ? QStringLiteral("Fehler Öffnen der Abfrage IBQry_ExistiertDokument!") : Meldung, e);
    }
}

// The left join keeps a document readable when no folder matches its form and folder number;
// RubrikBez and RubrikIdKz are then empty. A missing row is answered with Abgelehnt, a database
// error with Fehler, so the caller can tell the two apart.
TErgebnis<TDokument> T_dataDoku::_Dokument_Lesen(int Nummer)
{
    try {
        const QVariantMap z = dokulesen::zeile(
            ta_Doku,
            QStringLiteral("select D.*, R.RUBRIKBEZ, R.RUBRIKIDKZ from DOKUMENTE D left join DOKURUBRIKEN R on "
                           "R.FORMULARNR = D.FORMULARNR and R.RUBRIKNR = D.RUBRIKNR where D.NUMMER = :NUMMER"),
            {{QStringLiteral("NUMMER"), Nummer}});
        if (z.isEmpty())
            return TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument existiert nicht oder wurde bereits gelöscht."));
        TDokument d;
        d.Nummer = Nummer;
        d.FormularNr = z.value(QStringLiteral("FORMULARNR")).toInt();
        d.RubrikNr = z.value(QStringLiteral("RUBRIKNR")).toInt();
        d.DokuId = z.value(QStringLiteral("DOKUID")).toString();
        d.DokuBez = z.value(QStringLiteral("DOKUBEZ")).toString();
        d.DateiName = z.value(QStringLiteral("DATEINAME")).toString();
        d.DateiPfad = z.value(QStringLiteral("DATEIPFAD")).toString();
        d.Typ = z.value(QStringLiteral("TYP")).toString().trimmed();
        d.Bearbeiter = z.value(QStringLiteral("BEARBEITER")).toString();
        d.DatumAblage = z.value(QStringLiteral("DATUMABLAGE")).toDateTime();
        d.DokuArtNr = z.value(QStringLiteral("DOKUARTNR")).toInt();
        d.Pos = z.value(QStringLiteral("POS")).toString();
        d.HinweisText = z.value(QStringLiteral("HINWEISTEXT")).toString();
        d.RubrikBez = z.value(QStringLiteral("RUBRIKBEZ")).toString();
        d.RubrikIdKz = z.value(QStringLiteral("RUBRIKIDKZ")).toString();
        return d;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Positionieren auf den Dokumentenbezug."), e);
    }
}

// Inserts when Nummer is 0 or below, otherwise updates that row. The three required entries are
// checked before a transaction is begun, and the first one missing decides the message.
TErgebnis<int> T_dataDoku::_Dokument_Speichern(const TDokument& d)
{
    if (d.Typ.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Dokumententyp an."));
    if (d.DokuArtNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Dokumentenart an."));
    if (d.DokuBez.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Dokumentenbezeichnung an."));
    // A working copy, because d is const and the lambda below replaces 0 by the number it draws;
    // that number is the method's result.
    int nummer = d.Nummer;
    // These values serve both the insert and the update. A blank POS is stored as NULL, not as
    // empty text; the file name, the path and the note are stored as given, without trimming.
    QVariantMap w{{QStringLiteral("DOKUBEZ"), d.DokuBez.trimmed()},
                  {QStringLiteral("DATEINAME"), d.DateiName},
                  {QStringLiteral("DATEIPFAD"), d.DateiPfad},
                  {QStringLiteral("TYP"), d.Typ.trimmed()},
                  {QStringLiteral("DOKUARTNR"), d.DokuArtNr},
                  {QStringLiteral("POS"), d.Pos.trimmed().isEmpty() ? QVariant() : QVariant(d.Pos.trimmed())},
                  {QStringLiteral("HINWEISTEXT"), d.HinweisText}};
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Der Dokumentenbezug konnte nicht gespeichert werden."), [&] {
            if (nummer <= 0) {
                // The number is drawn before the insert because the statement binds it and the
                // change note needs it.
                nummer = naechsteNummer(ta_Doku, QStringLiteral("DOKUMENTE_NEXTNUMMER"));
                w.insert(QStringLiteral("NUMMER"), nummer);
                w.insert(QStringLiteral("FORMULARNR"), d.FormularNr);
                w.insert(QStringLiteral("RUBRIKNR"), d.RubrikNr);
                w.insert(QStringLiteral("DOKUID"), d.DokuId);
                // The login name is cut to its first 20 characters. The filing date below is set
                // to midnight, so it carries the day without a time.
                w.insert(QStringLiteral("BEARBEITER"), Aktueller_Anmeldename.left(20));
                w.insert(QStringLiteral("DATUMABLAGE"), QDateTime(QDate::currentDate(), QTime(0, 0)));
                ausfuehren(ta_Doku,
                           QStringLiteral("insert into DOKUMENTE (NUMMER, FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, "
                                          "DATEINAME, DATEIPFAD, TYP, BEARBEITER, DATUMABLAGE, DOKUARTNR, POS, "
                                          "HINWEISTEXT) values (:NUMMER, :FORMULARNR, :RUBRIKNR, :DOKUID, :DOKUBEZ, "
                                          ":DATEINAME, :DATEIPFAD, :TYP, :BEARBEITER, :DATUMABLAGE, :DOKUARTNR, :POS, "
                                          ":HINWEISTEXT)"),
                           w);
                dokumentMelden(nummer, TAenderung::Neu);
            } else {
                // The update leaves form, folder, key, login name and filing date as they were,
                // even if d holds other values for them; changing folder and key is the work of
                // _Bezug_Verschieben.
                w.insert(QStringLiteral("NUMMER"), nummer);
                ausfuehren(ta_Doku,
                           QStringLiteral("update DOKUMENTE set DOKUBEZ = :DOKUBEZ, DATEINAME = :DATEINAME, "
                                          "DATEIPFAD = :DATEIPFAD, TYP = :TYP, DOKUARTNR = :DOKUARTNR, POS = :POS, "
                                          "HINWEISTEXT = :HINWEISTEXT where NUMMER = :NUMMER"),
                           w);
                dokumentMelden(nummer, TAenderung::Geaendert);
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On failure nummer may already hold a drawn number, so the result is tested before it is
    // returned. The duplicate title is recognised by words in the error detail, in exactly this
    // upper and lower case; other failures are passed on unchanged.
    if (!r) {
        // a unique index on the title answers in the form's words
        if (r.Detail().contains(QStringLiteral("Indexfehler")) || r.Detail().contains(QStringLiteral("UNIQUE")))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Ein Bezug mit dieser Bezeichnung existiert bereits!"));
        return r;
    }
    return nummer;
}

// --- clipboard ------------------------------------------------------------------------------

void T_dataDoku::clipboardFuellen(const QVariantMap& z)
{
    m_clipboard.DokuBez = z.value(QStringLiteral("DOKUBEZ")).toString();
    m_clipboard.DateiName = z.value(QStringLiteral("DATEINAME")).toString();
    m_clipboard.DateiPfad = z.value(QStringLiteral("DATEIPFAD")).toString();
    m_clipboard.HinweisText = z.value(QStringLiteral("HINWEISTEXT")).toString();
    m_clipboard.DokuArtNr = z.value(QStringLiteral("DOKUARTNR")).toInt();
    m_clipboard.Typ = z.value(QStringLiteral("TYP")).toString().trimmed();
    // Set last, after the fields: _DokumentErstellen goes by this flag alone to decide whether
    // there is something to paste.
    m_clipboard.Kopiert = true;
}

// The clipboard is emptied before the read, so a missing document or a failed read leaves it empty
// and a later paste cannot insert the document copied before. A missing document is answered with
// false, not with an error.
TErgebnis<bool> T_dataDoku::_Bezug_Kopieren(int Nummer)
{
    m_clipboard = TRecCopyDoku();
    try {
        const QVariantMap z = dokulesen::zeile(ta_Doku, QStringLiteral("select D.* from DOKUMENTE D where D.NUMMER = :NUMMER"),
                                               {{QStringLiteral("NUMMER"), Nummer}});
        if (z.isEmpty())
            return false;
        clipboardFuellen(z);
        return true;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Kopieren eines Dokumentenbezuges!"), e);
    }
}

// Does the existence test first and then the copy.
TErgebnis<bool> T_dataDoku::_Dokument_Kopieren(int Nummer)
{
    // Needed here as well, since _Bezug_Kopieren with its own clearing is not reached when the
    // test below fails.
    m_clipboard = TRecCopyDoku();
    const TErgebnis<bool> da =
        _ExistiertDokument(Nummer, QStringLiteral("Fehler beim Positionieren auf den Dokumentenbezug."));
    // Passes on both the failed read and the plain false; the result is dereferenced only after it
    // is known to hold a value.
    if (!da || !*da)
        return da;
    return _Bezug_Kopieren(Nummer);
}

// Unlike _Dokument_Speichern, this draws no number beforehand but reads it back from the insert.
// The key comes from the target folder's pattern: RubrikIdKz "#1-#2" with the record values "7"
// and "B" is stored as "7-B".
TErgebnis<int> T_dataDoku::_DokumentErstellen(const QStringList& Params, const TDokuKnoten& Knoten, const QString& Pos)
{
    if (!m_clipboard.Kopiert)
        return TErgebnis<>::Abgebrochen();
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Der Dokumentenbezug konnte nicht erstellt werden."), [&] {
            // _Transaktion_Ausfuehren has already begun the transaction, so this run may join it;
            // insert and change note then stand or fall together.
            TransaktionsLauf lauf(ta_Doku, TransaktionsBeginn::StartenOderBeitreten);
            // the number comes from the database (DOKUMENTE_BI_NUMMER)
            nummer = lauf.wert(
                           QStringLiteral("insert into DOKUMENTE (FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, DATEINAME, "
                                          "DATEIPFAD, TYP, BEARBEITER, DATUMABLAGE, DOKUARTNR, POS, HINWEISTEXT) values "
                                          "(:FORMULARNR, :RUBRIKNR, :DOKUID, :DOKUBEZ, :DATEINAME, :DATEIPFAD, :TYP, "
                                          ":BEARBEITER, :DATUMABLAGE, :DOKUARTNR, :POS, :HINWEISTEXT) returning NUMMER"),
                           {{QStringLiteral("FORMULARNR"), Knoten.FormularNr},
                            {QStringLiteral("RUBRIKNR"), Knoten.RubrikNr},
                            {QStringLiteral("DOKUID"), _Ersetze_Params(Params, Knoten.RubrikIdKz)},
                            {QStringLiteral("DOKUBEZ"), m_clipboard.DokuBez},
                            {QStringLiteral("DATEINAME"), m_clipboard.DateiName},
                            {QStringLiteral("DATEIPFAD"), m_clipboard.DateiPfad},
                            {QStringLiteral("TYP"), m_clipboard.Typ},
                            {QStringLiteral("BEARBEITER"), Aktueller_Anmeldename.left(20)},
                            {QStringLiteral("DATUMABLAGE"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                            {QStringLiteral("DOKUARTNR"), m_clipboard.DokuArtNr},
                            {QStringLiteral("POS"), Pos.trimmed().isEmpty() ? QVariant() : QVariant(Pos.trimmed())},
                            {QStringLiteral("HINWEISTEXT"), m_clipboard.HinweisText}})
                         .toInt();
            // Must follow the insert, because nummer is -1 until the database has returned the new
            // value.
            dokumentMelden(nummer, TAenderung::Neu);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

// The form number is not changed, so RubrikNr has to be a folder of the same form: _Dokument_Lesen
// joins the folder by form and folder number together. DokuId is stored as given, so the caller
// passes the resolved key and not the pattern. A blank Pos clears the position to NULL.
TErgebnis<> T_dataDoku::_Bezug_Verschieben(int Nummer, int RubrikNr, const QString& DokuId, const QString& Pos)
{
    return ausfuehrenMitErgebnis(
        QStringLiteral("update DOKUMENTE set RUBRIKNR = :RUBRIKNR, DOKUID = :DOKUID, POS = :POS where NUMMER = :NUMMER"),
        {{QStringLiteral("RUBRIKNR"), RubrikNr},
         {QStringLiteral("DOKUID"), DokuId},
         {QStringLiteral("POS"), Pos.trimmed().isEmpty() ? QVariant() : QVariant(Pos.trimmed())},
         {QStringLiteral("NUMMER"), Nummer}},
        QStringLiteral("Fehler beim Verschieben des Bezuges!"), Nummer);
}

// Removes the database row only; the file it refers to is not touched.
TErgebnis<> T_dataDoku::_Dokument_Loeschen(int Nummer)
{
    return ausfuehrenMitErgebnis(QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER"),
                                {{QStringLiteral("NUMMER"), Nummer}},
                                QStringLiteral("Das Dokument mit der Nummer ") + QString::number(Nummer)
                                    + QStringLiteral(" konnte nicht gelöscht werden!"),
                                Nummer, TAenderung::Geloescht);
}

// Runs the same statement and sends the same note as _Dokument_Loeschen; the two differ only in
// the failure text, which here is broken into lines.
TErgebnis<> T_dataDoku::_Doku_Delete(int Nummer)
{
    return ausfuehrenMitErgebnis(QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER"),
                                {{QStringLiteral("NUMMER"), Nummer}},
                                QStringLiteral("Das Dokument mit der Nummer ") + QString::number(Nummer)
                                    + QStringLiteral("\r\nkonnte nicht gelöscht werden.\r\n"),
                                Nummer, TAenderung::Geloescht);
}

// Deletes by folder number without testing the contents; whether a folder may go is the question
// _Rubrik_Loeschbar answers, to be asked beforehand. No document number is passed, so no document
// window is notified.
TErgebnis<> T_dataDoku::_Rubrik_Loeschen(int RubrikNr)
{
    return ausfuehrenMitErgebnis(QStringLiteral("delete from DOKURUBRIKEN where RUBRIKNR = :RUBRIKNR"),
                                {{QStringLiteral("RUBRIKNR"), RubrikNr}},
                                QStringLiteral("Der Order mit der Rubrik-Nummer ") + QString::number(RubrikNr)
                                    + QStringLiteral(" konnte nicht gelöscht werden."));
}

// --- kinds ----------------------------------------------------------------------------------

TErgebnis<int> T_dataDoku::_Get_DokuArt_Zu_Extension(const QString& Endung)
{
    // Empty text is contained in every string, so without this test a file without extension would
    // be given the first kind.
    if (Endung.trimmed().isEmpty())
        return -1;
    return dokulesen::ergebnis<int>(QStringLiteral("Fehler beim Lesen der Dokumentenarten."), [&] {
        const QString e = Endung.trimmed().toUpper();
        for (const QVariantMap& z : dokulesen::zeilen(ta_Doku, QStringLiteral("select NUMMER, DATEIFILTER from DOKUARTEN order by NUMMER")))
            if (z.value(QStringLiteral("DATEIFILTER")).toString().toUpper().contains(e))
                return z.value(QStringLiteral("NUMMER")).toInt();
        return -1;
    });
}

// An unknown number is no error: the result then keeps its defaults, with Nummer 0 and Gefunden
// false, so callers test Gefunden before they use the path or the filter.
TErgebnis<TDokuArtDaten> T_dataDoku::_Get_DokuArtDaten(int Nummer)
{
    return dokulesen::ergebnis<TDokuArtDaten>(QStringLiteral("Fehler beim Lesen der Dokumentenart."), [&] {
        TDokuArtDaten d;
        const QVariantMap z = dokulesen::zeile(
            ta_Doku, QStringLiteral("select NUMMER, ARTBEZ, ABLAGEPFAD, DATEIFILTER from DOKUARTEN where NUMMER = :NUMMER"),
            {{QStringLiteral("NUMMER"), Nummer}});
        if (!z.isEmpty()) {
            d.Nummer = Nummer;
            d.ArtBez = z.value(QStringLiteral("ARTBEZ")).toString();
            d.AblagePfad = z.value(QStringLiteral("ABLAGEPFAD")).toString();
            d.DateiFilter = z.value(QStringLiteral("DATEIFILTER")).toString();
            d.Gefunden = true;
        }
        return d;
    });
}

// The picture index counts rows from 0 and is independent of NUMMER: if the second kind is "Brief"
// with NUMMER 7, its entry is "Brief", a tab and "1,7".
TErgebnis<QStringList> T_dataDoku::_DokuArten_Liste(QList<QByteArray>* Bilder)
{
    // Cleared before the read, so the caller's list holds no pictures of an earlier call even when
    // the read fails.
    if (Bilder)
        Bilder->clear();
    return dokulesen::ergebnis<QStringList>(QStringLiteral("Fehler beim Lesen der Dokumentenarten."), [&] {
        QStringList l;
        int i = 0;
        for (const QVariantMap& z :
             dokulesen::zeilen(ta_Doku, QStringLiteral("select NUMMER, ARTBEZ, BILD from DOKUARTEN order by NUMMER"))) {
            // A kind without a picture still adds an empty entry; skipping it would shift the
            // index of each kind after it.
            if (Bilder)
                Bilder->append(z.value(QStringLiteral("BILD")).toByteArray());
            l << z.value(QStringLiteral("ARTBEZ")).toString() + QLatin1Char('\t') + QString::number(i++) + QLatin1Char(',')
                     + QString::number(z.value(QStringLiteral("NUMMER")).toInt());
        }
        return l;
    });
}
