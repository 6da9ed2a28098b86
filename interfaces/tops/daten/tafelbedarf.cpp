// T_dataTopsAuftrag: the sheet material of a job — the summed demand, the
// reservations for the job and the remnants left after cutting.
#include <QDate>
#include <QDateTime>

#include "articles/daten/datamaterial.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

QVariantMap auftrag(int TopsAuftragNr)
{
    return {{QStringLiteral("NR"), TopsAuftragNr}};
}

struct Summe {
    int MaterialNr = 0;
    double Menge = 0;
    QDateTime Termin;
};

QList<Summe> summenLesen(mv::db::Transaction* t, int TopsAuftragNr)
{
    QList<Summe> out;
    auto q = abfrage(t,
                     QStringLiteral("select MATERIALNR, MENGE, TERMIN from TOPSMATSUMME where TOPS_AUFTRAGNR = :NR "
                                    "order by MATPOS, NUMMER"),
                     auftrag(TopsAuftragNr));
    for (q->open(); !q->eof(); q->next())
        out.append({q->fieldByName(QStringLiteral("MATERIALNR")).asInteger(),
                    q->fieldByName(QStringLiteral("MENGE")).asDouble(),
                    q->fieldByName(QStringLiteral("TERMIN")).asDateTime()});
    return out;
}

double reserviert(mv::db::Transaction* t, int MaterialNr, int TopsAuftragNr)
{
    const QVariant v = wert(t,
                            QStringLiteral("select sum(R.RESERVIERUNGSMENGE) from LAGERRES R where R.TEILENR = :MAT "
                                           "and R.OBERAUFART = 'T' and R.OBERAUFNR = :NR"),
                            {{QStringLiteral("MAT"), QString::number(MaterialNr)}, {QStringLiteral("NR"), TopsAuftragNr}});
    return v.isNull() ? 0.0 : v.toDouble();
}

double bestand(mv::db::Transaction* t, int MaterialNr)
{
    const QVariant v = wert(t, QStringLiteral("select ANZAHL from LAG_LAGERB('M', :MAT)"),
                            {{QStringLiteral("MAT"), QString::number(MaterialNr)}});
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

TErgebnis<> T_dataTopsAuftrag::_Tafelbedarf_Summieren(int TopsAuftragNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Summieren des Tafelbedarfs."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        for (const Summe& s : summenLesen(ta_Exec, TopsAuftragNr))
            if (s.MaterialNr > 0 && reserviert(ta_Exec, s.MaterialNr, TopsAuftragNr) > 0)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Summierter Tafelbedarf: Es sind bereits Reservierungen vorhanden.\n"
                                   "Bitte löschen Sie diese, bevor Sie den Tafelbedarf neu summieren."))};
        ausfuehren(ta_Exec, QStringLiteral("delete from TOPSMATSUMME where TOPS_AUFTRAGNR = :NR"), auftrag(TopsAuftragNr));
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select tmp.MATERIALNR, tmp.MATBEZEICH, tmp.MATWERKST, tmp.MASSX, tmp.MASSY, "
                                        "tmp.MASSZ, sum(MENGE) as SUMME, min(TERMIN) as TERMIN from TOPSMATPOS tmp "
                                        "where tmp.TOPS_AUFTRAGNR = :NR group by tmp.MATERIALNR, tmp.MATBEZEICH, "
                                        "tmp.MATWERKST, tmp.MASSX, tmp.MASSY, tmp.MASSZ"),
                         auftrag(TopsAuftragNr));
        QList<QVariantMap> zeilen;
        for (q->open(); !q->eof(); q->next()) {
            QVariantMap z;
            for (const char* f : {"MATERIALNR", "MATBEZEICH", "MATWERKST", "MASSX", "MASSY", "MASSZ", "TERMIN"})
                z.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
            z.insert(QStringLiteral("MENGE"), q->fieldByName(QStringLiteral("SUMME")).value());
            zeilen << z;
        }
        q->close();
        for (QVariantMap z : zeilen) {
            z.insert(QStringLiteral("NUMMER"), naechsteNummer(ta_Exec, QStringLiteral("TOPSMATSUMME_NEXTNUMMER")));
            z.insert(QStringLiteral("NR"), TopsAuftragNr);
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into TOPSMATSUMME (NUMMER, TOPS_AUFTRAGNR, MENGE, MATERIALNR, TERMIN, "
                                      "MATBEZEICH, MATWERKST, MASSX, MASSY, MASSZ, RESERVIERT) values (:NUMMER, :NR, "
                                      ":MENGE, :MATERIALNR, :TERMIN, :MATBEZEICH, :MATWERKST, :MASSX, :MASSY, :MASSZ, 'N')"),
                       z);
        }
        ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
        ta.festschreiben();
    });
}

TErgebnis<bool> T_dataTopsAuftrag::_Material_Reservieren(int TopsAuftragNr)
{
    bool knapp = false;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Reservieren des Materials."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            for (const Summe& s : summenLesen(ta_Exec, TopsAuftragNr)) {
                if (s.MaterialNr <= 0)
                    continue;
                if (s.Menge > bestand(ta_Exec, s.MaterialNr))
                    knapp = true;
                // only what is still missing; a reservation above the demand is not lowered
                const double fehlt = s.Menge - reserviert(ta_Exec, s.MaterialNr, TopsAuftragNr);
                if (fehlt <= 0)
                    continue;
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into LAGERRES (NUMMER, DATUM, BENUTZER, TEILEART, TEILENR, OBERAUFNR, "
                                          "OBERAUFART, RESERVIERUNGSMENGE, TERMIN, ERLEDIGT) values (:NUMMER, :DATUM, "
                                          ":BENUTZER, 'M', :TEILENR, :OBERAUFNR, 'T', :MENGE, :TERMIN, 'N')"),
                           {{QStringLiteral("NUMMER"), naechsteNummer(ta_Exec, QStringLiteral("LAGERRES_NEXTNUMMER"))},
                            {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                            {QStringLiteral("BENUTZER"), Aktueller_Anmeldename.left(20)},
                            {QStringLiteral("TEILENR"), QString::number(s.MaterialNr)},
                            {QStringLiteral("OBERAUFNR"), TopsAuftragNr},
                            {QStringLiteral("MENGE"), fehlt},
                            {QStringLiteral("TERMIN"), s.Termin.isValid() ? QVariant(s.Termin) : QVariant()}});
            }
            ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
            ta.festschreiben();
        });
    if (!r)
        return r;
    return knapp;
}

TErgebnis<int> T_dataTopsAuftrag::_Summe_Material_Hinzufuegen(int TopsAuftragNr, int MaterialNr)
{
    if (TopsAuftragNr <= 0)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Material hinzufügen nicht möglich:\nBitte erst einen Tops-Auftrag auswählen."));
    int nummer = 0;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Hinzufügen des Materials."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            if (MaterialNr > 0
                && !wert(ta_Exec, QStringLiteral("select 1 from MATSTAMM where MATERIALNR = :MAT"),
                         {{QStringLiteral("MAT"), MaterialNr}})
                        .isValid())
                throw TErgebnisAbbruch{
                    TErgebnis<>::Abgelehnt(QStringLiteral("Material konnte im Materialstamm nicht gefunden werden."))};
            nummer = naechsteNummer(ta_Exec, QStringLiteral("TOPSMATSUMME_NEXTNUMMER"));
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into TOPSMATSUMME (NUMMER, TOPS_AUFTRAGNR, RESERVIERT) values (:NUMMER, "
                                      ":NR, 'N')"),
                       {{QStringLiteral("NUMMER"), nummer}, {QStringLiteral("NR"), TopsAuftragNr}});
            ta.melden(aenderung::TopsAuftrag{TopsAuftragNr});
            ta.festschreiben();
        });
    if (!r)
        return r;
    if (MaterialNr > 0)
        if (const TErgebnis<> m = _Summe_Material_Setzen(nummer, MaterialNr); !m)
            return m;
    return nummer;
}

TErgebnis<> T_dataTopsAuftrag::_Summe_Material_Setzen(int Nummer, int MaterialNr)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Setzen des Materials."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        auto m = abfrage(ta_Exec,
                         QStringLiteral("select m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.FORMATX, m.FORMATY, m.FORMATZ "
                                        "from MATSTAMM m where m.MATERIALNR = :MAT"),
                         {{QStringLiteral("MAT"), MaterialNr}});
        m->open();
        if (m->eof())
            throw TErgebnisAbbruch{
                TErgebnis<>::Abgelehnt(QStringLiteral("Material konnte im Materialstamm nicht gefunden werden."))};
        QVariantMap w{{QStringLiteral("NUMMER"), Nummer}};
        for (const char* f : {"MATERIALNR", "MATBEZEICH", "MATWERKST", "FORMATX", "FORMATY", "FORMATZ"})
            w.insert(QLatin1String(f), m->fieldByName(QLatin1String(f)).value());
        m->close();
        ausfuehren(ta_Exec,
                   QStringLiteral("update TOPSMATSUMME set MATERIALNR = :MATERIALNR, MATBEZEICH = :MATBEZEICH, "
                                  "MATWERKST = :MATWERKST, MASSX = :FORMATX, MASSY = :FORMATY, MASSZ = :FORMATZ "
                                  "where NUMMER = :NUMMER"),
                   w);
        ta.melden(aenderung::TopsAuftrag{
            wert(ta_Exec, QStringLiteral("select TOPS_AUFTRAGNR from TOPSMATSUMME where NUMMER = :N"),
                 {{QStringLiteral("N"), Nummer}})
                .toInt()});
        ta.festschreiben();
    });
}

TErgebnis<> T_dataTopsAuftrag::_Summe_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen des Materials."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        const int job = wert(ta_Exec, QStringLiteral("select TOPS_AUFTRAGNR from TOPSMATSUMME where NUMMER = :N"),
                             {{QStringLiteral("N"), Nummer}})
                            .toInt();
        ausfuehren(ta_Exec, QStringLiteral("delete from TOPSMATSUMME where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
        ta.melden(aenderung::TopsAuftrag{job});
        ta.festschreiben();
    });
}

TErgebnis<double> T_dataTopsAuftrag::_Lagerbestand(int MaterialNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const double b = bestand(ta_Exec, MaterialNr);
        ta.festschreiben();
        return b;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Lagerbestandes."), e);
    }
}

TErgebnis<int> T_dataTopsAuftrag::_Rest_Nummer_Vorschlagen()
{
    try {
        return naechsteNummer(gebunden(ta_Exec), QStringLiteral("MATSTAMM_NEXTMATERIALNR"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln einer neuen Materialnummer."), e);
    }
}

TErgebnis<> T_dataTopsAuftrag::_Rest_Erzeugen(int MatPosNummer, const tops::TTopsRest& Rest)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Fehler beim Erzeugen des Restes."), [&] {
        TransaktionsWaechter ta(ta_Exec);
        auto zeile = abfrage(ta_Exec, QStringLiteral("select * from TOPSMATPOS where NUMMER = :N"),
                             {{QStringLiteral("N"), MatPosNummer}});
        zeile->open();
        if (zeile->eof())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                QStringLiteral("Rest erzeugen nicht möglich:\nEs ist kein Tafelbedarf vorhanden."))};
        const int job = zeile->fieldByName(QStringLiteral("TOPS_AUFTRAGNR")).asInteger();
        const int quelle = zeile->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        const QString programm = zeile->fieldByName(QStringLiteral("TRUMPF_HAUPTPROGRAMM")).asString();
        const QVariant ident = zeile->fieldByName(QStringLiteral("TRUMPF_MATERIALIDENTNR")).value();
        const QVariant bezeichnung = zeile->fieldByName(QStringLiteral("MATBEZEICH")).value();
        const QVariant z = zeile->fieldByName(QStringLiteral("MASSZ")).value();
        zeile->close();
        if (wert(ta_Exec, QStringLiteral("select 1 from MATSTAMM where MATERIALNR = :N"), {{QStringLiteral("N"), Rest.RestNr}})
                .isValid())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(QStringLiteral("Diese Materialnummer existiert bereits!"))};
        auto m = abfrage(ta_Exec, QStringLiteral("select m.* from MATSTAMM m where m.MATERIALNR = :cMaterialNr"),
                         {{QStringLiteral("cMaterialNr"), quelle}});
        m->open();
        if (m->eof())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                QStringLiteral("Das Material %1 des Tafelbedarfs existiert nicht.").arg(quelle))};
        const double formatZ = m->fieldByName(QStringLiteral("FORMATZ")).asDouble();
        QVariantMap w;
        for (const char* f : {"MATWERKST", "MEHNR", "FORMATZ", "FAKTOR", "SPEZIFISCHES_GEWICHT", "KALKEKPREIS", "PREIS",
                              "PREISEINH", "GRUPPE", "WPZ_STATUS"})
            w.insert(QLatin1String(f), m->fieldByName(QLatin1String(f)).value());
        m->close();
        const QString name = Rest.Bezeichnung.trimmed().isEmpty() ? QStringLiteral("Rest") : Rest.Bezeichnung.trimmed();
        w.insert(QStringLiteral("MATERIALNR"), Rest.RestNr);
        w.insert(QStringLiteral("MATBEZEICH"), name.left(50));
        w.insert(QStringLiteral("MSTFORMAT"), name.left(15));
        w.insert(QStringLiteral("FORMATX"), Rest.X);
        w.insert(QStringLiteral("FORMATY"), Rest.Y);
        w.insert(QStringLiteral("REST_VON_MATERIALNR"), quelle);
        w.insert(QStringLiteral("LAGERORTNR"), Rest.LagerortNr);
        w.insert(QStringLiteral("PREISDATUM"), QDate::currentDate());
        w.insert(QStringLiteral("GEWICHT"),
                 T_dataMaterial::_Mat_Gewicht_Berechnen(Rest.X, Rest.Y, formatZ, w.value(QStringLiteral("SPEZIFISCHES_GEWICHT")).toDouble()));
        w.insert(QStringLiteral("FORMATPREIS"),
                 T_dataMaterial::_Mat_Formatpreis_Berechnen(Rest.X, Rest.Y, formatZ, w.value(QStringLiteral("PREIS")).toDouble(),
                                                            w.value(QStringLiteral("PREISEINH")).toDouble(), w.value(QStringLiteral("FAKTOR")).toDouble()));
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MEHNR, MSTFORMAT, FORMATX, "
                                  "FORMATY, FORMATZ, REST_VON_MATERIALNR, LAGERORTNR, FAKTOR, SPEZIFISCHES_GEWICHT, "
                                  "KALKEKPREIS, PREISDATUM, PREIS, PREISEINH, GEWICHT, FORMATPREIS, GRUPPE, WPZ_STATUS) "
                                  "values (:MATERIALNR, :MATBEZEICH, :MATWERKST, :MEHNR, :MSTFORMAT, :FORMATX, :FORMATY, "
                                  ":FORMATZ, :REST_VON_MATERIALNR, :LAGERORTNR, :FAKTOR, :SPEZIFISCHES_GEWICHT, "
                                  ":KALKEKPREIS, :PREISDATUM, :PREIS, :PREISEINH, :GEWICHT, :FORMATPREIS, :GRUPPE, "
                                  ":WPZ_STATUS)"),
                   w);
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into TOPSMATPOS (NUMMER, TOPS_AUFTRAGNR, MENGE, MATERIALNR, "
                                  "TRUMPF_HAUPTPROGRAMM, TRUMPF_MATERIALIDENTNR, MATBEZEICH, MASSX, MASSY, MASSZ, "
                                  "TAFEL_LAUFZEIT) values (:NUMMER, :NR, :MENGE, :MAT, :PROGRAMM, :IDENT, :BEZ, :X, :Y, "
                                  ":Z, 0)"),
                   {{QStringLiteral("NUMMER"), naechsteNummer(ta_Exec, QStringLiteral("TOPSMATPOS_NEXTNUMMER"))},
                    {QStringLiteral("NR"), job},
                    {QStringLiteral("MENGE"), Rest.Menge},
                    {QStringLiteral("MAT"), Rest.RestNr},
                    {QStringLiteral("PROGRAMM"), (programm + QStringLiteral(" R")).left(100)},
                    {QStringLiteral("IDENT"), ident},
                    {QStringLiteral("BEZ"), bezeichnung},
                    {QStringLiteral("X"), Rest.X},
                    {QStringLiteral("Y"), Rest.Y},
                    {QStringLiteral("Z"), z}});
        // the remnant is a material of its own
        ta.melden(aenderung::Material{Rest.RestNr}, TAenderung::Neu);
        ta.melden(aenderung::TopsAuftrag{job});
        ta.festschreiben();
    });
}

TErgebnis<bool> T_dataTopsAuftrag::_Rest_Einbuchen(int QuellMaterialNr, const tops::TTopsRest& Rest,
                                                   bool NegativBestaetigt)
{
    double wertJeTeil = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const double kalk = wert(ta_Exec, QStringLiteral("select KALKEKPREIS from MATSTAMM where MATERIALNR = :N"),
                                 {{QStringLiteral("N"), QuellMaterialNr}})
                                .toDouble();
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_MATERIALWERT"),
                          {{QStringLiteral("MATERIALNR"), Rest.RestNr},
                           {QStringLiteral("TEILEPROFORMAT"), 1.0},
                           {QStringLiteral("EKPREIS"), kalk}});
        p->execProc();
        wertJeTeil = p->paramByName(QStringLiteral("WERT")).asDouble();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Erzeugen des Restes."), e);
    }
    const bool ohneBeleg = Rest.AuftragNr == 0;
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QString::number(Rest.RestNr);
    b.Datum = QDateTime::currentDateTime();
    b.Menge = Rest.Menge;
    b.Bemerkung = QStringLiteral("Rest");
    b.Wert = wertJeTeil;
    b.LagerortNr = Rest.LagerortNr;
    b.Buchungsgrund = 1;
    b.BelegNr = ohneBeleg ? 0 : Rest.AuftragNr;
    b.BelegPos = ohneBeleg ? 0 : Rest.AufPos;
    b.BelegArt = ohneBeleg ? QString() : Rest.AuftragsArt;
    b.Benutzer = Anmeldename;
    b.NegativBestaetigt = NegativBestaetigt;
    const TErgebnis<int> gebucht = Schnittstelle<ILagerbuchung>().Buchen(nullptr, b);
    if (!gebucht)
        return gebucht;
    return *gebucht > 0;
}
