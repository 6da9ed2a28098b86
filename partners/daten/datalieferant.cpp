#include "partners/daten/datalieferant.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "partners/daten/ansprechpruefung.h"
#include "core/data/datenzugriff.h"
#include "partners/daten/ersteluecke.h"
#include "partners/daten/kontaktzeilen.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace stammdaten;

namespace {

const int kNummernVon = 10000;
const int kNummernBis = 59999;

// the program's serial day number (days since 30.12.1899) as text, empty
// for no date
QString tagesnummer(const QDateTime& d)
{
    if (!d.isValid() || d.date() <= QDate(1899, 12, 30))
        return QString();
    return QString::number(QDate(1899, 12, 30).daysTo(d.date()));
}

int zahl(const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : text.trimmed().toInt();
}

} // namespace

T_dataLieferant::T_dataLieferant(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLieferant"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    if (!_dataLieferant)
        _dataLieferant = this;
}

T_dataLieferant::~T_dataLieferant()
{
    if (_dataLieferant == this)
        _dataLieferant = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_Lesen});
}

TErgebnis<int> T_dataLieferant::_GET_LiefNextFreieNummer()
{
    int kandidat = 0;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_Lesen), QStringLiteral("Fehler beim Ermitteln der nächsten Lieferantennummer!"),
        [&] {
            auto q = abfrage(ta_Lesen,
                             QStringLiteral("select LIEFNR from Lieferst where LIEFNR between :VON and :BIS order by LIEFNR"),
                             {{QStringLiteral("VON"), kNummernVon}, {QStringLiteral("BIS"), kNummernBis}});
            q->open();
            kandidat = ersteLuecke(q.get(), kNummernVon);
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    if (kandidat > kNummernBis)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung!\r\nDer Nummernkreis für Lieferanten ist erschöpft "
                                                     "(10000-59999).\r\nEs kann keine weitere LieferantenNr vergeben "
                                                     "werden !"));
    return kandidat;
}

TErgebnis<bool> T_dataLieferant::_Lieferant_Gesperrt(const QString& LiefNr)
{
    bool ok = false;
    const int nr = LiefNr.trimmed().toInt(&ok);
    if (!ok)
        return false;
    try {
        return festLesen(gebunden(ta_Exec), QStringLiteral("select first(1) Gesperrt from LieferSt where LiefNr = :LIEFNR"),
                         {{QStringLiteral("LIEFNR"), nr}})
                   .toString()
                   .trimmed()
               == QLatin1String("J");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Lieferantensperre."), e);
    }
}

TErgebnis<QString> T_dataLieferant::_Check_LIefAsp_DoppeltLeer(int LiefNr)
{
    return stammdaten::ansprechPruefen(
        ta_Lesen, QStringLiteral("Lieferanten"),
        QStringLiteral("select count(Nr) as AnzLeer from Ansprech_Lief where Lieferant = :LiefNr and "
                       "trim(coalesce(Name, '')) = ''"),
        QStringLiteral("Select LIEFERANT, NAME, Trim(Trim(NAME) || Trim(VORNAME)) as NAME2, STRREPLACE(NAME, ' ', '') "
                       "As NNAME, Count(NR) From ANSPRECH_LIEF Where LIEFERANT = :LiefNr Group By 1, 2, 3 "
                       "Having(Count(NR) > 1)"),
        {{QStringLiteral("LiefNr"), LiefNr}});
}

TErgebnis<int> T_dataLieferant::_LIEFBEWERT_ANZAHL(const TLiefBewertFilter& f)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("LIEFBEWERT_ANZAHL"),
                          {{QStringLiteral("LIEFNR"), f.LiefNr},
                           {QStringLiteral("BESTNR"), zahl(f.BestNr)},
                           {QStringLiteral("BESTPOS"), zahl(f.BestPos)},
                           {QStringLiteral("LIEFSCHPOS"), zahl(f.LieferschPos)},
                           {QStringLiteral("KZ"), f.Kennzeichen},
                           {QStringLiteral("TEILENR"), f.TeileNr},
                           {QStringLiteral("DATUMVON"), tagesnummer(f.DatumVon)},
                           {QStringLiteral("DATUMBIS"), tagesnummer(f.DatumBis)}});
        p->execProc();
        const int anzahl = p->paramByName(QStringLiteral("ANZAHL")).asInteger();
        ta.festschreiben();
        return anzahl;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Anzahl d. Lieferantenbewertungen!"), e);
    }
}

TErgebnis<> T_dataLieferant::_LIEFBEWERT_LOESCHEN(const TLiefBewertFilter& f)
{
    QString sql = QStringLiteral("Delete from LiefBewert B\r\n where B.Nummer > 0");
    QVariantMap werte;
    bool gefiltert = false;
    auto text = [&](const char* spalte, const QString& name, const QString& wert) {
        if (wert.isEmpty())
            return;
        sql += QStringLiteral("\r\n and B.") + QLatin1String(spalte) + QStringLiteral(" = cast(:") + name
               + QStringLiteral(" as varchar(100))");
        werte.insert(name, wert);
        gefiltert = true;
    };
    if (f.LiefNr != 0) {
        sql += QStringLiteral("\r\n and B.LiefNr = :LIEFNR");
        werte.insert(QStringLiteral("LIEFNR"), f.LiefNr);
        gefiltert = true;
    }
    text("BestNr", QStringLiteral("BESTNR"), f.BestNr);
    text("BestPos", QStringLiteral("BESTPOS"), f.BestPos);
    text("LieferschPos", QStringLiteral("LIEFERSCHPOS"), f.LieferschPos);
    text("Kennzeichen", QStringLiteral("KENNZEICHEN"), f.Kennzeichen);
    text("ArtikelNr", QStringLiteral("ARTIKELNR"), f.TeileNr);
    if (f.KriteriumNr != 0) {
        sql += QStringLiteral("\r\n and B.KriteriumNr = :KRITERIUMNR");
        werte.insert(QStringLiteral("KRITERIUMNR"), f.KriteriumNr);
        gefiltert = true;
    }
    const bool datum = !tagesnummer(f.DatumVon).isEmpty() && !tagesnummer(f.DatumBis).isEmpty();
    if (datum) {
        sql += QStringLiteral("\r\n and B.Datum between :DATUMVON and :DATUMBIS");
        werte.insert(QStringLiteral("DATUMVON"), f.DatumVon.date());
        werte.insert(QStringLiteral("DATUMBIS"), f.DatumBis.date());
        gefiltert = true;
    }
    text("Meldung", QStringLiteral("MELDUNG"), f.Meldung);
    if (!gefiltert)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es liegen keine definierten Kriterien für das Löschen einer "
                                                     "Lieferantenbewertung vor."));
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen der Lieferantenbewertungen!"),
        [&] { ausfuehren(ta_Exec, sql, werte); }, TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<int> T_dataLieferant::adressenListe(int LiefNr, const QString& AspName, QStringList& Liste, bool fax)
{
    const QString spalte = fax ? QStringLiteral("Fax") : QStringLiteral("eMail");
    int anzahl = 0;
    // which step failed tells the text the user reads
    QString meldung = fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummern von Lieferant!")
                          : QStringLiteral("Fehler beim Ermitteln der eMail-Adressen!");
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto lieferant = abfrage(ta_Exec, QStringLiteral("select Suchname, ") + spalte
                                              + QStringLiteral(" from Lieferst\r\nwhere LiefNr = :LIEFNR"),
                                 {{QStringLiteral("LIEFNR"), LiefNr}});
        lieferant->open();
        if (!lieferant->eof()) {
            Liste << lieferant->field(0).asString() + QStringLiteral(" : ") + lieferant->field(1).asString();
            ++anzahl;
        }
        lieferant->close();
        QString sql = QStringLiteral("select Name, ") + spalte + QStringLiteral(" from Ansprech_Lief\r\nwhere Lieferant = :LIEFNR");
        QVariantMap werte{{QStringLiteral("LIEFNR"), LiefNr}};
        if (!AspName.isEmpty()) {
            sql += QStringLiteral("\r\nand upper(Name)=upper(:ASPNAME)");
            werte.insert(QStringLiteral("ASPNAME"), AspName);
        }
        if (fax)
            meldung = QStringLiteral("Fehler beim Ermitteln der Faxnummern von Liefrantenansprechp.!");
        auto kontakte = abfrage(ta_Exec, sql, werte);
        kontakte->open();
        kontaktZeilen(kontakte.get(), Liste, anzahl, false);
        kontakte->close();
        ta.festschreiben();
        return anzahl;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

TErgebnis<int> T_dataLieferant::_Add_LiefAspEMailAdrs(int LiefNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(LiefNr, AspName, Liste, false);
}

TErgebnis<int> T_dataLieferant::_Add_LiefAspFaxNrs(int LiefNr, const QString& AspName, QStringList& Liste)
{
    return adressenListe(LiefNr, AspName, Liste, true);
}

TErgebnis<QString> T_dataLieferant::kontakt(int LiefNr, const QString& AspName, bool fax)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, fax ? QStringLiteral("GLOB_GET_LIEFASPFAXNR") : QStringLiteral("GLOB_GET_LIEFASPEMAIL"),
                          {{QStringLiteral("LIEFNR"), LiefNr}, {QStringLiteral("ASPNAME"), AspName}});
        p->execProc();
        const QString wert = p->paramByName(fax ? QStringLiteral("CFAXNR") : QStringLiteral("CEMAILADR")).asString();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(fax ? QStringLiteral("Fehler beim Ermitteln der Faxnummer von Lieferant/Lieferant-Ansprechp.!")
                                       : QStringLiteral("Fehler beim Ermitteln der eMail-Adresse von Lieferant/Lieferant-Ansprechp.!"),
                                   e);
    }
}

TErgebnis<QString> T_dataLieferant::_GET_LiefAspEMail(int LiefNr, const QString& AspName)
{
    return kontakt(LiefNr, AspName, false);
}

TErgebnis<QString> T_dataLieferant::_GET_LiefAspFaxnr(int LiefNr, const QString& AspName)
{
    return kontakt(LiefNr, AspName, true);
}

TErgebnis<double> T_dataLieferant::_Liefpos_Rueckliefermenge(int LieferscheinNr, int PosNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("LIEFPOS_RUECKLIEFERMENGE"),
                          {{QStringLiteral("ILIEFERSCHEINNR"), LieferscheinNr}, {QStringLiteral("ILIEFPOSNR"), PosNr}});
        p->execProc();
        const double menge = p->paramByName(QStringLiteral("FMENGE")).asDouble();
        ta.festschreiben();
        return menge;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Rückliefermengen."), e);
    }
}

TErgebnis<> T_dataLieferant::_Lieferant_Get_Bedingungen(int LiefNr, int& LieferBedNr, int& VersandArtNr,
                                                        int& ZahlZielNr)
{
    LieferBedNr = -1;
    VersandArtNr = -1;
    ZahlZielNr = -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen,
                         QStringLiteral("select l.ZAHLZIELNR, l.LIEFERBEDNR, l.VERSANDARTNR from LIEFERST l where "
                                        "(l.LIEFNR = :iLiefNr)"),
                         {{QStringLiteral("iLiefNr"), LiefNr}});
        q->open();
        if (!q->eof()) {
            LieferBedNr = q->fieldByName(QStringLiteral("LIEFERBEDNR")).asInteger();
            VersandArtNr = q->fieldByName(QStringLiteral("VERSANDARTNR")).asInteger();
            ZahlZielNr = q->fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger();
        }
        q->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Lieferantenbedingungen."), e);
    }
}
