// Taking an order position into a delivery note: the checks, the head from
// the first order, the delivery and invoice address, the LIEFPOS row and
// the stock check.
#include <QRegularExpression>
#include <cmath>

#include "admin/texts/textbausteinedm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/util/zahlpruefung.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/meldung.h"

using namespace datenzugriff;
using mv::vcl::MsgType;

// The order position and its order head as the take-over reads them.
struct T_dataLieferscheinKunde::Auftragsposition {
    QVariantMap pos;   // AUFPOS
    QVariantMap kopf;  // AUFSTAMM
    // the delivery address of the order (its own address when it has no
    // separate one): ANREDE, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, LAND, PLZ, ORT
    QVariantMap adresse;
    QString p(const char* f) const { return pos.value(QLatin1String(f)).toString(); }
    QString k(const char* f) const { return kopf.value(QLatin1String(f)).toString(); }
};

namespace {

const QStringList kAdressfelder{QStringLiteral("ANREDE"), QStringLiteral("NAME"),  QStringLiteral("BEZEICHNUNG"),
                                QStringLiteral("STRASSE"), QStringLiteral("PLZ_ORT"), QStringLiteral("LAND"),
                                QStringLiteral("PLZ"),     QStringLiteral("ORT")};

QVariantMap zeile(mv::db::Query& q)
{
    QVariantMap m;
    for (mv::db::Field* f : q.fields())
        m.insert(f->fieldName().toUpper(), f->value());
    return m;
}

QString ohneLeerzeichen(const QString& s)
{
    QString t = s;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

using lieferschein_intern::frage;
using lieferschein_intern::gerundet;
using lieferschein_intern::zahlText;

// the last serial number of a range of `menge` whole pieces from `start`
int bereichsEnde(int start, double menge)
{
    return _Ganzzahl_Begrenzt(double(start) + std::trunc(menge) - 1);
}

} // namespace

bool T_dataLieferscheinKunde::positionLaden(mv::db::Transaction* t, int AuftragNr, int AuftragPos, int Nummer,
                                           Auftragsposition& p)
{
    std::unique_ptr<mv::db::Query> q;
    if (Nummer > 0)
        q = abfrage(t, QStringLiteral("select A.* from Aufpos A where A.Nummer = :NUMMER"),
                    {{QStringLiteral("NUMMER"), Nummer}});
    else
        q = abfrage(t,
                    QStringLiteral("select A.* from Aufpos A where A.AuftragNr = :AUFTRAGNR and A.Aufpos = :AUFPOS "
                                   "and (A.Preisart = 'A' or A.Preisart = 'T') order by A.Preisart, A.Nummer"),
                    {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("AUFPOS"), AuftragPos}});
    q->open();
    if (q->eof())
        return false;
    p.pos = zeile(*q);
    q->close();
    q = abfrage(t, QStringLiteral("select S.* from Aufstamm S where S.AuftragNr = :AUFTRAGNR"),
                {{QStringLiteral("AUFTRAGNR"), p.pos.value(QStringLiteral("AUFTRAGNR"))}});
    q->open();
    if (q->eof())
        return false;
    p.kopf = zeile(*q);
    q->close();
    // the delivery address of the order
    bool eigene = true;
    for (const char* f : {"LIEFAD_NAME", "LIEFAD_BEZEICHNUNG", "LIEFAD_STRASSE", "LIEFAD_LAND", "LIEFAD_PLZ", "LIEFAD_ORT"})
        if (!p.k(f).trimmed().isEmpty())
            eigene = false;
    p.adresse.clear();
    for (const QString& f : kAdressfelder) {
        const QString quelle =
            (f == QLatin1String("ANREDE") || !eigene) ? QStringLiteral("LIEFAD_") + f : f;
        p.adresse.insert(f, p.kopf.value(quelle).toString());
    }
    return true;
}

double T_dataLieferscheinKunde::_Offene_Menge(int AuftragNr, int AuftragPos, int Nummer)
{
    Auftragsposition p;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        const bool da = positionLaden(ta_View, AuftragNr, AuftragPos, Nummer, p);
        ta.festschreiben();
        if (!da)
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    return p.pos.value(QStringLiteral("BMENGE")).toDouble() - p.pos.value(QStringLiteral("LIEFMENGE")).toDouble();
}

// The checks of the take-over after the head is filled (kopf: the note's
// head as it stands). False: refused, the message was shown.
bool T_dataLieferscheinKunde::pruefen(int LieferscheinNr, Auftragsposition& p, QVariantMap& kopf)
{
    const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
    const QString kundeKopf = kopf.value(QStringLiteral("KUNDENR")).toString().trimmed();
    if (kundeKopf != p.k("KUNDENUM").trimmed()) {
        mv::vcl::messageDlg(QStringLiteral("Achtung! Die Auftragsposition gehört zu einem anderen Kunden.\n\r"
                                           "Die Übernahme wird abgebrochen."),
                            MsgType::Information, mv::vcl::mbOK);
        return false;
    }

    // delivery address
    bool leer = true;
    for (const char* f : {"NAME", "BEZEICHNUNG", "STRASSE", "LAND", "PLZ", "ORT"})
        if (!kopf.value(QLatin1String(f)).toString().trimmed().isEmpty())
            leer = false;
    if (leer) {
        QVariantMap werte = p.adresse;
        werte.insert(QStringLiteral("NR"), LieferscheinNr);
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set ANREDE = :ANREDE, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
                                  "STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, LAND = :LAND, PLZ = :PLZ, ORT = :ORT "
                                  "where LIEFSCHNR = :NR"),
                   werte);
        for (const QString& f : kAdressfelder)
            kopf.insert(f, p.adresse.value(f));
    } else {
        const QString modus = _dataGlobal ? _dataGlobal->Lieferschein_Unterschiedliche_Lieferadressen.trimmed().toUpper()
                                          : QString();
        if (modus != QLatin1String("J")) {
            bool gleich = true;
            for (const char* f : {"NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT", "LAND", "PLZ", "ORT"})
                if (ohneLeerzeichen(kopf.value(QLatin1String(f)).toString())
                    != ohneLeerzeichen(p.adresse.value(QLatin1String(f)).toString()))
                    gleich = false;
            if (!gleich) {
                // an empty setting is the default "N"
                if (modus == QLatin1String("N") || modus.isEmpty()) {
                    mv::vcl::messageDlg(QStringLiteral("Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\r"
                                                       "Die Übernahme wird abgebrochen."),
                                        MsgType::Warning, mv::vcl::mbOK);
                    return false;
                }
                if (modus == QLatin1String("M")
                    && !frage(QStringLiteral("Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\r"
                                             "Wollen Sie diese Auftragsposition dennoch übernehmen?")))
                    return false;
            }
        }
    }

    const QString typ = p.p("TYP").trimmed();
    if (typ == QLatin1String("Sperre")) {
        mv::vcl::messageDlg(QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"),
                            MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    if (typ == QLatin1String("Storno")) {
        mv::vcl::messageDlg(QStringLiteral("Achtung! Die Auftragsposition ist storniert \n\rund wird daher nicht übernommen!"),
                            MsgType::Warning, mv::vcl::mbOK);
        return false;
    }

    // order and project number against those of the first order of the note
    if (_dataGlobal && _dataGlobal->BESTELLNR_PRUEFEN) {
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select first 1 s.BESTELLNR, s.PROJEKTNR from LIEFPOS lp join AUFSTAMM s on "
                                        "s.AUFTRAGNR = lp.AUFTRAGNR where lp.LIEFERSCHEINNR = :NR "
                                        "order by lp.LIEFERSCHEINPOS, lp.NUMMER"),
                         nr);
        q->open();
        if (!q->eof()) {
            const QString bestell = q->fieldByName(QStringLiteral("BESTELLNR")).asString();
            const QString projekt = q->fieldByName(QStringLiteral("PROJEKTNR")).asString();
            if (p.k("BESTELLNR") != bestell || p.k("PROJEKTNR") != projekt) {
                if (!frage(QStringLiteral("Die Auftragsposition gehört zu einer anderen\r\nBestellnumer oder "
                                          "Projektnummer.\r\nPosition dennoch übernehmen?")))
                    return false;
                QString kb = kopf.value(QStringLiteral("BESTELLNR")).toString();
                QString kp = kopf.value(QStringLiteral("PROJEKTNR")).toString();
                if (p.k("BESTELLNR") != bestell)
                    kb += QStringLiteral(",") + p.k("BESTELLNR");
                if (p.k("PROJEKTNR") != projekt)
                    kp += QStringLiteral(",") + p.k("PROJEKTNR");
                ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPF set BESTELLNR = :B, PROJEKTNR = :P where LIEFSCHNR = :NR"),
                           {{QStringLiteral("B"), kb.left(50)}, {QStringLiteral("P"), kp.left(50)},
                            {QStringLiteral("NR"), LieferscheinNr}});
                kopf.insert(QStringLiteral("BESTELLNR"), kb.left(50));
                kopf.insert(QStringLiteral("PROJEKTNR"), kp.left(50));
            }
        }
    }

    // shipping kind and delivery terms
    struct Art {
        const char* feld;
        QString frage;
    };
    for (const Art& a : {Art{"VERSANDARTNR", QStringLiteral("Achtung! Die Versandart im Auftrag ist unterschiedlich !\n\r"
                                                            "Position dennoch übernehmen ?")},
                         Art{"LIEFERBEDNR", QStringLiteral("Achtung! Die Lieferbedingung im Auftrag ist unterschiedlich !\n\r"
                                                           "Position dennoch übernehmen ?")}}) {
        const int auftrag = p.kopf.value(QLatin1String(a.feld)).toInt();
        if (auftrag <= 0)
            continue;
        const int lieferschein = kopf.value(QLatin1String(a.feld)).toInt();
        if (lieferschein > 0) {
            if (lieferschein != auftrag && !frage(a.frage))
                return false;
        } else {
            ausfuehren(ta_Exec, QStringLiteral("update LIEFKOPF set %1 = :W where LIEFSCHNR = :NR").arg(QLatin1String(a.feld)),
                       {{QStringLiteral("W"), auftrag}, {QStringLiteral("NR"), LieferscheinNr}});
            kopf.insert(QLatin1String(a.feld), auftrag);
        }
    }

    if (p.p("RAKZ") == QLatin1String("J")) {
        mv::vcl::messageDlg(QStringLiteral("Achtung! Mengenkontrakte können nur über Abrufaufträge geliefert werden !"),
                            MsgType::Error, mv::vcl::mbAbort);
        return false;
    }

    // open operations
    if (_dataGlobal && _dataGlobal->LIEFSCH_AUFTRAG_STATUS_PRUEFEN.trimmed().toUpper() == QLatin1String("J")) {
        double grad = 100;
        if (_dataAuftrag)
            _dataAuftrag->_Auftr_Pos_FertStatus_Plan(p.pos.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                                     p.pos.value(QStringLiteral("AUFPOS")).toInt(), grad);
        const QString anzeigen = _dataGlobal->Offene_AG_Anzeigen.isEmpty() ? QStringLiteral("Alle")
                                                                           : _dataGlobal->Offene_AG_Anzeigen;
        if (grad < 100
            && _Check_Offene_AG(p.pos.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                p.pos.value(QStringLiteral("AUFPOS")).toInt(), anzeigen)) {
            const bool verbuchen = _dataGlobal->Offene_AG_Verbuchen.trimmed().toUpper() == QLatin1String("J");
            const QString klasse =
                verbuchen ? QStringLiteral("TFOffene_Arbeitsgaenge") : QStringLiteral("TFOffene_Arbeitsgaenge_2");
            if (!_Bereichsfenster_Fuer_Befehl(klasse))
                return false;
            mv::vcl::Form* dialog = Formularregister().erzeugen(klasse, nullptr);
            if (!dialog)
                return false;
            _dataGlobal->Uebergabe_Zahl_1 = p.pos.value(QStringLiteral("AUFTRAGNR")).toInt();
            _dataGlobal->Uebergabe_Zahl_2 = p.pos.value(QStringLiteral("AUFPOS")).toInt();
            _dataGlobal->Uebergabe_Text_1 = anzeigen;
            const int ergebnis = dialog->showModal();
            _dataGlobal->_Uebergabe_Leeren();
            dialog->free();
            if (verbuchen ? ergebnis == mv::vcl::mrAbort : (ergebnis != mv::vcl::mrOk && ergebnis != mv::vcl::mrCancel))
                return false;
        }
    }
    return true;
}

bool T_dataLieferscheinKunde::_Auftragsposition_Uebernehmen(int LieferscheinNr, int AuftragNr, int AuftragPos,
                                                            int Gruppe, const QString& Modus, double Menge, int Nummer,
                                                            int VorPosition)
{
    const QString label = QStringLiteral("TFLieferschein_Kunde._Auftragsposition_Uebernehmen()");
    const QString zahlFehler = _Zahl_Pruefen(QStringLiteral("Die Liefermenge"), Menge);
    if (!zahlFehler.isEmpty()) {
        mv::vcl::messageDlg(zahlFehler + QStringLiteral("\r\nDie Position wird nicht übernommen."), MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    try {
        // the whole take-over of a position is one transaction of the module
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        Auftragsposition p;
        if (!positionLaden(ta_Exec, AuftragNr, AuftragPos, Nummer, p)) {
            ta.zuruecknehmen();
            mv::vcl::messageDlg(QStringLiteral("Auftrag nicht gefunden !"), MsgType::Error, mv::vcl::mbOK);
            return false;
        }
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        auto kq = abfrage(ta_Exec, QStringLiteral("select L.* from LIEFKOPF L where L.LIEFSCHNR = :NR"), nr);
        kq->open();
        if (kq->eof()) {
            mv::vcl::messageDlg(QStringLiteral("Der Lieferschein %1 wurde nicht gefunden.").arg(LieferscheinNr),
                                MsgType::Error, mv::vcl::mbOK);
            return false;
        }
        QVariantMap kopf = zeile(*kq);
        kq->close();

        // an empty head is filled from the first order
        if (kopf.value(QStringLiteral("KUNDENR")).toString().trimmed().isEmpty()) {
            const QString vorspann = _TextbausteineDM()->_Get_Standard_Textbaustein(2, 1, p.k("AUFBESTVORSPANN"));
            const QString nachspann = _TextbausteineDM()->_Get_Standard_Textbaustein(2, 2, p.k("AUFBESTNACHSPANN"));
            auto kd = abfrage(ta_Exec, QStringLiteral("select UST_IDENT, LIEFERANT from KUNDEN where KUNDENNR = :K"),
                              {{QStringLiteral("K"), p.k("KUNDENUM")}});
            kd->open();
            if (!kd->eof()) {
                QVariantMap werte = p.adresse;
                werte.insert(QStringLiteral("NR"), LieferscheinNr);
                werte.insert(QStringLiteral("KUNDENR"), p.k("KUNDENUM"));
                werte.insert(QStringLiteral("VERSANDARTNR"), p.kopf.value(QStringLiteral("VERSANDARTNR")).toInt());
                werte.insert(QStringLiteral("LIEFERBEDNR"), p.kopf.value(QStringLiteral("LIEFERBEDNR")).toInt());
                werte.insert(QStringLiteral("VORSPANN"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann));
                werte.insert(QStringLiteral("NACHSPANN"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann));
                werte.insert(QStringLiteral("BESTELLNR"), p.kopf.value(QStringLiteral("BESTELLNR")));
                werte.insert(QStringLiteral("PROJEKTNR"), p.kopf.value(QStringLiteral("PROJEKTNR")));
                werte.insert(QStringLiteral("UST_ID"), kd->fieldByName(QStringLiteral("UST_IDENT")).value());
                werte.insert(QStringLiteral("LIEFERANT"), kd->fieldByName(QStringLiteral("LIEFERANT")).value());
                kd->close();
                ausfuehren(ta_Exec,
                           QStringLiteral("update LIEFKOPF set KUNDENR = :KUNDENR, VERSANDARTNR = :VERSANDARTNR, "
                                          "LIEFERBEDNR = :LIEFERBEDNR, VORSPANN = :VORSPANN, NACHSPANN = :NACHSPANN, "
                                          "BESTELLNR = :BESTELLNR, PROJEKTNR = :PROJEKTNR, UST_ID = :UST_ID, "
                                          "LIEFERANT = :LIEFERANT, ANREDE = :ANREDE, NAME = :NAME, "
                                          "BEZEICHNUNG = :BEZEICHNUNG, STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, "
                                          "LAND = :LAND, PLZ = :PLZ, ORT = :ORT where LIEFSCHNR = :NR"),
                           werte);
                for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                    kopf.insert(it.key(), it.value());
            }
            // what the head took from the first order stays, also when the
            // position is refused; what the checks change goes with the position
            ta.festschreibenBehalten();
        }

        if (!pruefen(LieferscheinNr, p, kopf))
            return false;

        // invoice address of the order
        const QString rechAdresse = p.k("RECHADRESS").trimmed();
        if (!rechAdresse.isEmpty()) {
            auto ra = abfrage(ta_Exec, QStringLiteral("select * from KDRECHAD where NUMMER = :N"),
                              {{QStringLiteral("N"), rechAdresse.toInt()}});
            ra->open();
            if (!ra->eof()) {
                auto t = [&](const char* f) { return ra->fieldByName(QLatin1String(f)).asString().trimmed(); };
                ausfuehren(ta_Exec,
                           QStringLiteral("update LIEFKOPF set RNAME = :N, RBEZEICHNG = :B, RSTRASSE = :S, "
                                          "RPLZ_ORT = :PO, RLAND = :L, RPLZ = :P, RORT = :O where LIEFSCHNR = :NR"),
                           {{QStringLiteral("N"), ra->fieldByName(QStringLiteral("NAME")).value()},
                            {QStringLiteral("B"), ra->fieldByName(QStringLiteral("BEZEICHNUNG")).value()},
                            {QStringLiteral("S"), ra->fieldByName(QStringLiteral("STRASSE")).value()},
                            {QStringLiteral("PO"), (t("LAND") + QLatin1Char(' ') + t("PLZ") + QLatin1Char(' ') + t("ORT")).left(100)},
                            {QStringLiteral("L"), t("LAND")},
                            {QStringLiteral("P"), t("PLZ")},
                            {QStringLiteral("O"), t("ORT")},
                            {QStringLiteral("NR"), LieferscheinNr}});
            }
            ra->close();
        }

        // the position number
        int lsPos = wert(ta_Exec, QStringLiteral("select coalesce(max(LIEFERSCHEINPOS), 0) + 1 from LIEFPOS "
                                                 "where LIEFERSCHEINNR = :NR"),
                         nr)
                        .toInt();
        if (Modus == Einfuegemodus_Einfuegen && VorPosition > 0 && VorPosition < lsPos)
            lsPos = _Positionsnummern_Verschieben(LieferscheinNr, VorPosition);

        const QString artikel = p.p("ARTIKELNR");
        const double geliefert = p.pos.value(QStringLiteral("LIEFMENGE")).toDouble();
        QVariant snStart, snEnde, hnStart, hnEnde;
        if (!p.pos.value(QStringLiteral("SERIENNR_START")).isNull()) {
            snStart = p.pos.value(QStringLiteral("SERIENNR_START")).toInt() + gerundet(geliefert);
            snEnde = bereichsEnde(snStart.toInt(), Menge);
        }
        double artGewicht = 0;
        bool artikelDa = false;
        bool lagerteil = false;
        if (!artikel.isEmpty()) {
            auto aq = abfrage(ta_Exec,
                              QStringLiteral("select GEWICHT, HERSTELLERNUMMERN, LAGERTEIL from ARTIKEL where ARTIKELNR = :A"),
                              {{QStringLiteral("A"), artikel}});
            aq->open();
            if (!aq->eof()) {
                artikelDa = true;
                artGewicht = aq->fieldByName(QStringLiteral("GEWICHT")).asDouble();
                lagerteil = aq->fieldByName(QStringLiteral("LAGERTEIL")).asString() != QLatin1String("N");
                if (aq->fieldByName(QStringLiteral("HERSTELLERNUMMERN")).asString() == QLatin1String("J")) {
                    hnStart = gerundet(geliefert) + 1;
                    hnEnde = bereichsEnde(hnStart.toInt(), Menge);
                }
            }
            aq->close();
        }

        // stock: a shortfall delivers the stock; no stock at all delivers nothing
        double menge = Menge;
        double bestand = 0;
        bool bestandGelesen = false;
        if (artikelDa) {
            // the total stock as T_dataLager._Lagerbestand_Gesamt gives it, read in
            // the take-over's own transaction
            bestand = wert(ta_Exec, QStringLiteral("select ODSUMME_BESTAND from LAG_LAGERORTE_SUMME_BESTAND(:A, 'A')"),
                           {{QStringLiteral("A"), artikel}})
                          .toDouble();
            bestandGelesen = true;
            const bool minusErlaubt = _dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT;
            if (!minusErlaubt && lagerteil && Menge > bestand) {
                const QString text = QStringLiteral("Der Lagerbestand ") + zahlText(bestand)
                                     + QStringLiteral(" reicht nicht für die Liefermenge ") + zahlText(Menge)
                                     + QStringLiteral(" !");
                if (bestand <= 0) {
                    ta.zuruecknehmen();
                    mv::vcl::messageDlg(text + QStringLiteral("\r\nDie Position wird nicht übernommen."),
                                        MsgType::Error, mv::vcl::mbOK);
                    return false;
                }
                mv::vcl::messageDlg(text + QStringLiteral("\r\nDer Lagerbestand wird als Liefermenge eingesetzt."),
                                    MsgType::Error, mv::vcl::mbOK);
                menge = bestand;
                if (snStart.isValid())
                    snEnde = bereichsEnde(snStart.toInt(), menge);
                if (hnStart.isValid())
                    hnEnde = bereichsEnde(hnStart.toInt(), menge);
            }
        }

        const QString rechKz = p.p("RECHKZ").trimmed();
        // the key comes from LIEFPOS_NEXTNUMMER through the insert trigger
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into LIEFPOS (LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, "
                                  "MEHNR, ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, ARTIKELNR, AENDERINDEX, BESTELLNR, POS_KZ, "
                                  "BESTPOS, GRUPPENR, SKONTOFAEHIG, BERECHNET, SN_START, SN_ENDE, HN_START, HN_ENDE, "
                                  "GEWICHT, LAGERBESTAND, TEILEID) values (:NR, "
                                  ":LSPOS, :AUFTRAGNR, :POS, :LMENGE, :MEHNR, :ARTIKELBEZ, :FREMD, :ARTIKELNR, "
                                  ":AENDERINDEX, :BESTELLNR, :POS_KZ, :BESTPOS, :GRUPPENR, 'N', :BERECHNET, :SNS, :SNE, "
                                  ":HNS, :HNE, :GEWICHT, :LAGERBESTAND, :TEILEID)"),
                   {{QStringLiteral("NR"), LieferscheinNr},
                    {QStringLiteral("LSPOS"), lsPos},
                    {QStringLiteral("AUFTRAGNR"), p.pos.value(QStringLiteral("AUFTRAGNR"))},
                    {QStringLiteral("POS"), p.pos.value(QStringLiteral("AUFPOS"))},
                    {QStringLiteral("LMENGE"), menge},
                    {QStringLiteral("MEHNR"), p.pos.value(QStringLiteral("MEHNR"))},
                    {QStringLiteral("ARTIKELBEZ"), p.pos.value(QStringLiteral("ARTIKELBEZ"))},
                    {QStringLiteral("FREMD"), p.pos.value(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"))},
                    {QStringLiteral("ARTIKELNR"), p.pos.value(QStringLiteral("ARTIKELNR"))},
                    {QStringLiteral("AENDERINDEX"), p.pos.value(QStringLiteral("AENDERINDEX"))},
                    {QStringLiteral("BESTELLNR"), p.pos.value(QStringLiteral("BESTELLNR"))},
                    {QStringLiteral("POS_KZ"), p.pos.value(QStringLiteral("PREISART"))},
                    {QStringLiteral("BESTPOS"), p.pos.value(QStringLiteral("BESTPOS"))},
                    {QStringLiteral("GRUPPENR"), Gruppe != -1 ? QVariant(Gruppe) : QVariant()},
                    {QStringLiteral("BERECHNET"), rechKz.isEmpty() ? QStringLiteral("N") : rechKz},
                    {QStringLiteral("SNS"), snStart},
                    {QStringLiteral("SNE"), snEnde},
                    {QStringLiteral("HNS"), hnStart},
                    {QStringLiteral("HNE"), hnEnde},
                    {QStringLiteral("GEWICHT"), artikelDa ? QVariant(menge * artGewicht) : QVariant()},
                    {QStringLiteral("LAGERBESTAND"), bestandGelesen ? QVariant(bestand) : QVariant()},
                    {QStringLiteral("TEILEID"), p.pos.value(QStringLiteral("TEILEID"))}});
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                                  "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR"),
                   nr);
        ta.festschreiben();
        if (_dataGlobal && !artikel.isEmpty())
            _dataGlobal->_Check_AutoHinweis_ART(artikel, QStringLiteral("ARTLIEF"));
        return true;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(label, QStringLiteral("Problem beim Übernehmen der Auftragsposition."),
                                        fehlerText(e), &e);
        return false;
    }
}

int T_dataLieferscheinKunde::_Auftrag_Uebernehmen(int LieferscheinNr, int AuftragNr)
{
    QList<QPair<int, double>> offen;
    {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select A.NUMMER, coalesce(A.BMENGE, 0) - coalesce(A.LIEFMENGE, 0) as OFFEN "
                                        "from AUFPOS A where A.AUFTRAGNR = :NR and (A.PREISART = 'A' or A.PREISART = 'T') "
                                        "and coalesce(A.LIEFERKZ, 'N') <> 'J' and coalesce(A.TYP, '') not in ('Sperre', 'Storno') "
                                        "order by A.AUFPOS, A.PREISART"),
                         {{QStringLiteral("NR"), AuftragNr}});
        q->open();
        while (!q->eof()) {
            if (q->fieldByName(QStringLiteral("OFFEN")).asDouble() > 0)
                offen << qMakePair(q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                   q->fieldByName(QStringLiteral("OFFEN")).asDouble());
            q->next();
        }
        q->close();
        ta.festschreiben();
    }
    int n = 0;
    for (const auto& [nummer, menge] : offen) {
        if (!_Auftragsposition_Uebernehmen(LieferscheinNr, AuftragNr, 0, -1, Einfuegemodus_Anhaengen, menge, nummer))
            break;
        ++n;
    }
    if (n > 0 && _dataGlobal)
        _dataGlobal->_Check_AutoHinweis_AUFTR(AuftragNr, QStringLiteral("AuftrLief"));
    return n;
}
