#include "documents/filing/daten/datadoku.h"

#include "core/data/dataglobal.h"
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
    ta_Doku = neueTransaktion(this, QStringLiteral("ta_Doku"));
}

T_dataDoku::~T_dataDoku()
{
    m_anzahl.reset();
    try {
        transaktionAbschliessen(ta_Doku);
    } catch (const std::exception&) {
        // the program ends: nothing is left to report to
    }
}

void T_dataDoku::melden(const QString& Routine, const QString& Meldung, const QString& Detail)
{
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(Routine, Meldung, Detail, nullptr);
}

void T_dataDoku::dokumentMelden(int Nummer, int Art)
{
    TransaktionsWaechter ta(ta_Doku);
    ta.melden(aenderung::tabellenNotiz(QStringLiteral("DOKUMENTE"), QString::number(Nummer), TAenderung::Art(Art)));
}

bool T_dataDoku::ausfuehrenMitMeldung(const QString& Sql, const QVariantMap& Werte, const QString& Routine,
                                      const QString& Meldung, int Dokument, int Art)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Doku), Meldung,
                                                  [&] {
                                                      ausfuehren(ta_Doku, Sql, Werte);
                                                      if (Dokument > 0)
                                                          dokumentMelden(Dokument, Art);
                                                  },
                                                  TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        melden(Routine, r.Meldung(), r.Detail());
    return r.ok();
}

// --- document key and numbers ---------------------------------------------------------------

QString T_dataDoku::_Ersetze_Params(const QStringList& Params, const QString& Muster)
{
    QString s = Muster;
    for (int i = 0; i < 5; ++i) {
        const QString platz = QLatin1Char('#') + QString::number(i + 1);
        const qsizetype p = s.indexOf(platz);
        if (p >= 0)
            s.replace(p, platz.size(), i < Params.size() ? Params[i] : QString());
    }
    return s;
}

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

int T_dataDoku::_Get_Dokumente_NextNummer()
{
    try {
        return naechsteNummer(gebunden(ta_Doku), QStringLiteral("DOKUMENTE_NEXTNUMMER"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._Get_Dokumente_NextNummer()"),
               QStringLiteral("Fehler beim Ermitteln der Dokumentennummer."), fehlerText(e));
        return 0;
    }
}

int T_dataDoku::_Get_Formular_ID(const QString& FormularClassName)
{
    try {
        return festLesen(gebunden(ta_Doku),
                         QStringLiteral("select first 1 R.FORMULARNR from DOKURUBRIKEN R, DOKUFORMULARE F "
                                        "where R.FORMULARNR = F.NUMMER and upper(F.FORMULARCLASSNAME) = "
                                        "upper(:FORMULARCLASSNAME) order by R.RHFLGNR"),
                         {{QStringLiteral("FORMULARCLASSNAME"), FormularClassName}})
            .toInt();
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._Get_Formular_ID()"),
               QStringLiteral("Fehler beim Ermitteln der Formular-ID.\r\n") + fehlerText(e));
        return 0;
    }
}

int T_dataDoku::_GetAnzahlDokumente(const QString& FClassname, const QString& IDStr, int& AnzahlAllg,
                                    int& AnzahlDS, int& Gesamt)
{
    AnzahlAllg = 0;
    AnzahlDS = 0;
    Gesamt = 0;
    if (FClassname.isEmpty())
        return 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Doku), TransaktionsBeginn::Neu);
        if (!m_anzahl || m_anzahl->effectiveDatabase() != ta_Doku->defaultDatabase())
            m_anzahl = prozedur(ta_Doku, QStringLiteral("DOKUMENTE_ANZAHL"));
        mv::db::StoredProcedure* p = m_anzahl.get();
        p->paramByName(QStringLiteral("FCLASSNAME")).setValue(FClassname);
        p->paramByName(QStringLiteral("IDSTR")).setValue(IDStr);
        p->execProc();
        AnzahlAllg = p->paramByName(QStringLiteral("ANZAHLALLG")).asInteger();
        AnzahlDS = p->paramByName(QStringLiteral("ANZAHLDS")).asInteger();
        ta.festschreiben();
    } catch (const std::exception& e) {
        AnzahlAllg = AnzahlDS = 0;
        melden(QStringLiteral("_dataDoku._GetAnzahlDokumente()"),
               QStringLiteral("Fehler beim Ermitteln der Anzahl der Dokumente.\r\n") + fehlerText(e));
        return 0;
    }
    Gesamt = AnzahlAllg + AnzahlDS;
    return Gesamt;
}

// --- one document ---------------------------------------------------------------------------

bool T_dataDoku::_ExistiertDokument(int Nummer, const QString& Meldung)
{
    try {
        return festLesen(gebunden(ta_Doku),
                         QStringLiteral("select count(*) as ANZAHL from DOKUMENTE D where D.NUMMER = :DOKU_NUMMER"),
                         {{QStringLiteral("DOKU_NUMMER"), Nummer}})
                   .toInt()
               > 0;
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._ExistiertDokument"),
               Meldung.isEmpty() ? QStringLiteral("Fehler Öffnen der Abfrage IBQry_ExistiertDokument!") : Meldung,
               fehlerText(e));
        return false;
    }
}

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

TErgebnis<int> T_dataDoku::_Dokument_Speichern(const TDokument& d)
{
    if (d.Typ.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Dokumententyp an."));
    if (d.DokuArtNr <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Dokumentenart an."));
    if (d.DokuBez.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Dokumentenbezeichnung an."));
    int nummer = d.Nummer;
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
                nummer = naechsteNummer(ta_Doku, QStringLiteral("DOKUMENTE_NEXTNUMMER"));
                w.insert(QStringLiteral("NUMMER"), nummer);
                w.insert(QStringLiteral("FORMULARNR"), d.FormularNr);
                w.insert(QStringLiteral("RUBRIKNR"), d.RubrikNr);
                w.insert(QStringLiteral("DOKUID"), d.DokuId);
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
    m_clipboard.Kopiert = true;
}

bool T_dataDoku::_Bezug_Kopieren(int Nummer)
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
        melden(QStringLiteral("_dataDoku._Bezug_Kopieren"), QStringLiteral("Fehler beim Kopieren eines Dokumentenbezuges!"),
               fehlerText(e));
        return false;
    }
}

bool T_dataDoku::_Dokument_Kopieren(int Nummer)
{
    m_clipboard = TRecCopyDoku();
    if (!_ExistiertDokument(Nummer, QStringLiteral("Fehler beim Positionieren auf den Dokumentenbezug.")))
        return false;
    return _Bezug_Kopieren(Nummer);
}

int T_dataDoku::_DokumentErstellen(const QStringList& Params, const TDokuKnoten& Knoten, const QString& Pos)
{
    if (!m_clipboard.Kopiert)
        return -1;
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Doku), QStringLiteral("Der Dokumentenbezug konnte nicht erstellt werden."), [&] {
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
            dokumentMelden(nummer, TAenderung::Neu);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r) {
        melden(QStringLiteral("_dataDoku._DokumentErstellen()"), r.Meldung(), r.Detail());
        return -1;
    }
    return nummer;
}

bool T_dataDoku::_Bezug_Verschieben(int Nummer, int RubrikNr, const QString& DokuId, const QString& Pos)
{
    return ausfuehrenMitMeldung(
        QStringLiteral("update DOKUMENTE set RUBRIKNR = :RUBRIKNR, DOKUID = :DOKUID, POS = :POS where NUMMER = :NUMMER"),
        {{QStringLiteral("RUBRIKNR"), RubrikNr},
         {QStringLiteral("DOKUID"), DokuId},
         {QStringLiteral("POS"), Pos.trimmed().isEmpty() ? QVariant() : QVariant(Pos.trimmed())},
         {QStringLiteral("NUMMER"), Nummer}},
        QStringLiteral("_dataDoku._Bezug_Verschieben"), QStringLiteral("Fehler beim Verschieben des Bezuges!"), Nummer);
}

bool T_dataDoku::_Dokument_Loeschen(int Nummer)
{
    return ausfuehrenMitMeldung(QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER"),
                                {{QStringLiteral("NUMMER"), Nummer}}, QStringLiteral("_dataDoku._Dokument_Loeschen"),
                                QStringLiteral("Das Dokument mit der Nummer ") + QString::number(Nummer)
                                    + QStringLiteral(" konnte nicht gelöscht werden!"),
                                Nummer, TAenderung::Geloescht);
}

bool T_dataDoku::_Doku_Delete(int Nummer)
{
    return ausfuehrenMitMeldung(QStringLiteral("delete from DOKUMENTE where NUMMER = :NUMMER"),
                                {{QStringLiteral("NUMMER"), Nummer}}, QStringLiteral("_dataDoku._Doku_Delete()"),
                                QStringLiteral("Das Dokument mit der Nummer ") + QString::number(Nummer)
                                    + QStringLiteral("\r\nkonnte nicht gelöscht werden.\r\n"),
                                Nummer, TAenderung::Geloescht);
}

bool T_dataDoku::_Rubrik_Loeschen(int RubrikNr)
{
    return ausfuehrenMitMeldung(QStringLiteral("delete from DOKURUBRIKEN where RUBRIKNR = :RUBRIKNR"),
                                {{QStringLiteral("RUBRIKNR"), RubrikNr}}, QStringLiteral("_dataDoku._Rubrik_Loeschen"),
                                QStringLiteral("Der Order mit der Rubrik-Nummer ") + QString::number(RubrikNr)
                                    + QStringLiteral(" konnte nicht gelöscht werden."));
}

// --- kinds ----------------------------------------------------------------------------------

int T_dataDoku::_Get_DokuArt_Zu_Extension(const QString& Endung)
{
    if (Endung.trimmed().isEmpty())
        return -1;
    try {
        const QString e = Endung.trimmed().toUpper();
        for (const QVariantMap& z : dokulesen::zeilen(ta_Doku, QStringLiteral("select NUMMER, DATEIFILTER from DOKUARTEN order by NUMMER")))
            if (z.value(QStringLiteral("DATEIFILTER")).toString().toUpper().contains(e))
                return z.value(QStringLiteral("NUMMER")).toInt();
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._Get_DokuArt_Zu_Extension"), QStringLiteral("Fehler beim Lesen der Dokumentenarten."),
               fehlerText(e));
    }
    return -1;
}

TDokuArtDaten T_dataDoku::_Get_DokuArtDaten(int Nummer)
{
    TDokuArtDaten d;
    try {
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
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._Get_DokuArtDaten"), QStringLiteral("Fehler beim Lesen der Dokumentenart."),
               fehlerText(e));
    }
    return d;
}

QStringList T_dataDoku::_DokuArten_Liste(QList<QByteArray>* Bilder)
{
    QStringList l;
    if (Bilder)
        Bilder->clear();
    try {
        int i = 0;
        for (const QVariantMap& z :
             dokulesen::zeilen(ta_Doku, QStringLiteral("select NUMMER, ARTBEZ, BILD from DOKUARTEN order by NUMMER"))) {
            if (Bilder)
                Bilder->append(z.value(QStringLiteral("BILD")).toByteArray());
            l << z.value(QStringLiteral("ARTBEZ")).toString() + QLatin1Char('\t') + QString::number(i++) + QLatin1Char(',')
                     + QString::number(z.value(QStringLiteral("NUMMER")).toInt());
        }
    } catch (const std::exception& e) {
        melden(QStringLiteral("_dataDoku._DokuArten_Liste"), QStringLiteral("Fehler beim Lesen der Dokumentenarten."),
               fehlerText(e));
    }
    return l;
}
