// The VDA 4913 despatch advice of a shipping order.
#include "interfaces/vda/daten/vdalieferavis.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTreeWidget>
#include <deque>
#include <map>
#include <optional>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/vda/daten/vdabeleg.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace vdabeleg;

namespace {

// the load-carrier kind as the 715 records carry it
struct Ladungstraeger {
    // Goes unchanged into both the customer's and the supplier's packing-mean number of a 715
    // record.
    QString Name;
    QString Kennung;
    // Length, width and height joined without separators, each padded to four digits: 1200, 800
    // and 1000 become "120008001000".
    QString Masse;
    int Stapelfaktor = 0;
};

// A kind without a row in PALETTENART is no error: value(0) then gives an empty map, so name and
// identifier stay empty, the stacking factor is 0 and the measures read "000000000000". The build
// relies on this for packages without packing means, for which it asks for kind 0.
Ladungstraeger ladungstraegerLesen(TBelegLauf& lauf, int Palettenart)
{
    const QVariantMap p =
        lauf.zeilen(QStringLiteral("select NUMMER, BEZEICHNUNG, LADUNGSTRAEGER_LAENGE, LADUNGSTRAEGER_BREITE, "
                                   "LADUNGSTRAEGER_HOEHE, LADUNGSTRAEGER_STAPELFAKTOR, LADUNGSTRAEGER_VERPACK_KENN from "
                                   "PALETTENART where NUMMER = :n"),
                    {{QStringLiteral("n"), Palettenart}})
            .value(0);
    // Decimals are cut off, not rounded, before padding: 799.9 gives "0799". The width of 4 is a
    // minimum, so the joined text has twelve characters as long as each measure lies between 0 and
    // 9999.
    const auto mass = [&p](const char* s) {
        return QStringLiteral("%1").arg(int(p.value(QLatin1String(s)).toDouble()), 4, 10, QLatin1Char('0'));
    };
    Ladungstraeger l;
    l.Name = p.value(QStringLiteral("BEZEICHNUNG")).toString();
    l.Kennung = p.value(QStringLiteral("LADUNGSTRAEGER_VERPACK_KENN")).toString();
    l.Masse = mass("LADUNGSTRAEGER_LAENGE") + mass("LADUNGSTRAEGER_BREITE") + mass("LADUNGSTRAEGER_HOEHE");
    l.Stapelfaktor = p.value(QStringLiteral("LADUNGSTRAEGER_STAPELFAKTOR")).toInt();
    return l;
}

// a position of the shipping order as the advice reads it
struct Position {
    // The package (VERSANDAUF_PACKSTUECK) the position lies in, by which positionenJePaket
    // collects the positions.
    int Paket = 0;
    // The packing mean that holds the position; one that no position names here gets an "M" record
    // of its own.
    int Packmittel = 0;
    QVariant Artikel;  // null when none
    QString Bestellnr;
    double Gewicht = 0;
    double Menge = 0;
    QString Verwendung;
    // Kept optional so that a missing number and a real 0 stay two different groups. Only when the
    // records are written does a missing one become 0.
    std::optional<int> Lieferschein;
    std::optional<int> LieferscheinPos;
};

// A packing mean of a package: its own number and the load-carrier kind that ladungstraegerLesen
// looks up.
struct Packmittel {
    int Nummer = 0;
    int Palettenart = 0;
};

// A delivery-note position of a package: its delivery note and position
// number, a missing one before all others as the database sorts them.
using LieferscheinPos = std::pair<std::optional<int>, std::optional<int>>;

} // namespace

// Only the first instance enters itself in the global pointer; a further one works with its own
// transaction and leaves the pointer alone. The destructor clears it on the same condition, so a
// second instance going away does not unhook the first.
TDM_EDI_VDALieferavis::TDM_EDI_VDALieferavis(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_EDI_VDALieferavis"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
    if (!DM_EDI_VDALieferavis)
        DM_EDI_VDALieferavis = this;
}

TDM_EDI_VDALieferavis::~TDM_EDI_VDALieferavis()
{
    if (DM_EDI_VDALieferavis == this)
        DM_EDI_VDALieferavis = nullptr;
    // The prepared statements run in IBTransTemp, so they are dropped before that transaction is
    // closed.
    m_lauf.reset();
    transaktionAbschliessen(IBTransTemp);
}

// Created on first use and then kept for the module's lifetime, which lets the statements prepared
// for one advice serve the next. The lookups below go through it too, so while a build is running
// they read inside its transaction.
vdabeleg::TBelegLauf& TDM_EDI_VDALieferavis::lauf()
{
    if (!m_lauf)
        m_lauf = std::make_unique<TBelegLauf>(IBTransTemp);
    return *m_lauf;
}

// Picks one partner row per customer by rank: rows not marked deleted come first, then those in
// VDA format, then the lowest number. With row 5 deleted and VDA, 7 live in another format and 9
// live and VDA, row 9 is taken; without 9 it is 7. A deleted row is still used when there is no
// other.
TVDA_Partner TDM_EDI_VDALieferavis::_Get_DatenEDI_Partner(int KundenNr)
{
    TVDA_Partner p;
    const auto z = lauf().zeilen(
        QStringLiteral("select first(1) ep.VDA_DATEN_EMFAENGER, ep.VDA_DATEN_SENDER, ep.EDI_VDA_WERK_KNDNR, "
                       "ep.VDA_FRACHTFUEHRER, tms.TRANSPORT_MITTEL_SCHLUESSEL, vas.VERSANDART_SCHLUESSEL, "
                       "las.LKW_ART_SCHLUESSEL from edi_partner ep left outer join EDI_VDA_LOOK_TMS tms on (tms.NUMMER "
                       "= ep.VDA_TRANSPORTMITTEL_ID) left outer join EDI_VDA_LOOK_VAS vas on (vas.NUMMER = "
                       "ep.VDA_VERSANDART_ID) left outer join EDI_VDA_LOOK_LAS las on (las.NUMMER = ep.VDA_LKW_ART_ID) "
                       "where ep.PARTNER_KZ = 'K' and ep.PARTNER_NUMMER = :k order by iif(ep.SY_GELOESCHT = 'N', 0, 1), "
                       "iif(ep.EDI_FORMAT = 'VDA', 0, 1), ep.NUMMER"),
        {{QStringLiteral("k"), KundenNr}});
    // A customer without a partner row yields an empty record, not an error, and the build carries
    // on with those empty fields.
    if (z.isEmpty())
        return p;
    const auto t = [&z](const char* s) { return z.first().value(QLatin1String(s)).toString().trimmed(); };
    p.DatenEmpfaenger = t("VDA_DATEN_EMFAENGER");
    p.DatenSender = t("VDA_DATEN_SENDER");
    p.WerkKunde = t("EDI_VDA_WERK_KNDNR");
    p.Frachtfuehrer = t("VDA_FRACHTFUEHRER");
    p.TransportmittelSchluessel = t("TRANSPORT_MITTEL_SCHLUESSEL");
    p.VersandartSchluessel = t("VERSANDART_SCHLUESSEL");
    p.LkwArtSchluessel = t("LKW_ART_SCHLUESSEL");
    return p;
}

// Gives 0 when the customer has no entry, as an invalid value converts to 0. The customer number
// is bound as text here, as in the other selects on KUNDENNR.
int TDM_EDI_VDALieferavis::_Get_Odette_Dir_Nr(int KundenNr)
{
    // in the build's transaction when one runs, with the statement the module keeps
    return lauf()
        .wert(QStringLiteral("select first(1) NUMMER from EDI_VDA_ODETTE_DIR where KUNDENNR = :k and TYP_NR = 1200 and "
                             "EDI_NUMMER = '4913' and SY_GELOESCHT = 'N' order by NUMMER"),
              {{QStringLiteral("k"), QString::number(KundenNr)}})
        .toInt();
}

// Works in three passes: read the whole order into memory, count the records it will need, then
// write them from 711 down to 719 with the numbers linking each level to the one above. An unknown
// order returns Abgebrochen, an exception returns Fehler, and in both cases nothing is kept. The
// change message goes out only on success.
TErgebnis<> TDM_EDI_VDALieferavis::_VDA_Lieferavis_Erzeugen(int Versandauftrag)
{
    mv::db::Transaction* t = gebunden(IBTransTemp);
    int kopf711 = 0;
    try {
        // Everything up to festschreiben is one transaction. Each way out before it, whether an
        // early return or an exception, destroys the guard without a commit and so takes back all
        // records written so far.
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        TBelegLauf& lauf = this->lauf();
        // Drops number blocks left from the previous build, which may have ended early with part
        // of its numbers unused. Must come before nummernVorhalten, which leaves a new block
        // unused for a table that still holds a number.
        lauf.neuerBeleg();
        const auto auftrag = lauf.zeilen(
            QStringLiteral("select KUNDE_NUMMER, LIEFERUNG_BEZEICHNUNG, VDA_FRACHT_FUEHRER, MV_FRACHT_UEBERGABE_DATUM_ZEIT, "
                           "VDA_TRANSPORT_PARTNER_NR, VDA_TRANSPORT_MITTEL_SCHLUESSEL, VDA_TRANSPORT_MITTEL_NR from "
                           "VERSANDAUF where NUMMER = :n"),
            {{QStringLiteral("n"), Versandauftrag}});
        if (auftrag.isEmpty())
            return TErgebnis<>::Abgebrochen();
        const QVariantMap& va = auftrag.first();
        const int kunde = va.value(QStringLiteral("KUNDE_NUMMER")).toInt();
        // Taken once, so that all records of the advice carry the same moment even when the build
        // runs across midnight.
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QString heute = vdaDatum(jetzt.date());

        const TVDA_Partner partner = _Get_DatenEDI_Partner(kunde);
        // transport data: the shipping order's own, else the partner's
        QString frachtfuehrer = partner.Frachtfuehrer, tmSchluessel = partner.TransportmittelSchluessel;
        QString partnerNr, mittelNr;
        // Without a carrier of its own the order counts as handed over at the time of the build.
        QDateTime uebergabe = jetzt;
        // The order's carrier decides for the whole group of fields; the two sources are not
        // mixed. If the order names a carrier but leaves the transport key empty, the empty key is
        // written and not the partner's.
        if (!va.value(QStringLiteral("VDA_FRACHT_FUEHRER")).toString().trimmed().isEmpty()) {
            frachtfuehrer = va.value(QStringLiteral("VDA_FRACHT_FUEHRER")).toString();
            uebergabe = va.value(QStringLiteral("MV_FRACHT_UEBERGABE_DATUM_ZEIT")).toDateTime();
            partnerNr = va.value(QStringLiteral("VDA_TRANSPORT_PARTNER_NR")).toString();
            tmSchluessel = va.value(QStringLiteral("VDA_TRANSPORT_MITTEL_SCHLUESSEL")).toString();
            mittelNr = va.value(QStringLiteral("VDA_TRANSPORT_MITTEL_NR")).toString();
        }
        const int odette = _Get_Odette_Dir_Nr(kunde);
        // Needs the receiver from the partner data, hence after that lookup. The lock lasts until
        // the transaction ends, so two builds for the same receiver take turns and cannot both
        // read the same highest number. If that is 41, this advice is sent as 42; for a first
        // advice it is 0 and 1.
        const int alt = lauf.uebertragungsnrSperren(QStringLiteral("4913"), partner.DatenEmpfaenger,
                                                    QStringLiteral("EDI_VDA_DESADV_711"),
                                                    QStringLiteral("VDA_DATEN_EMPFAENGER_NR"));

        const QVariantMap nachAuftrag{{QStringLiteral("n"), Versandauftrag}};
        // This list drives both the counting pass and the writing pass, and its length is the
        // package count in the 712 record. Packages without positions are therefore counted too.
        const auto pakete = lauf.zeilen(QStringLiteral("select NUMMER, BRUTTOGEWICHT_PACKSTUECK, NETTOGEWICHT_ARTIKEL_GESAMT "
                                                       "from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = :n order "
                                                       "by NUMMER"),
                                        nachAuftrag);
        double brutto = 0, netto = 0;
        for (const QVariantMap& p : pakete) {
            brutto += p.value(QStringLiteral("BRUTTOGEWICHT_PACKSTUECK")).toDouble();
            netto += p.value(QStringLiteral("NETTOGEWICHT_ARTIKEL_GESAMT")).toDouble();
        }
        const QString ablade =
            lauf.wert(QStringLiteral("select first(1) KURZBEZEICHNUNG from KDLIEFAD where KUNDENNR = :k and BEZEICHNUNG = :b"),
                      {{QStringLiteral("k"), QString::number(kunde)},
                       {QStringLiteral("b"), va.value(QStringLiteral("LIEFERUNG_BEZEICHNUNG"))}})
                .toString()
                .left(5);
        // the customer's country code and preference status
        const QVariantMap land = lauf.zeilen(QStringLiteral("select la.EDI_VDA_LAENDER_CODE, pr.PRAEFERENZ_STATUS from "
                                                            "KUNDEN ku left outer join LAND la on (la.KENNZEICH = ku.LAND) "
                                                            "left outer join EDI_VDA_LOOK_PRAEF pr on (pr.NUMMER = "
                                                            "la.EDI_VDA_PRAEFERENZ_ST) where ku.KUNDENNR = :k"),
                                             {{QStringLiteral("k"), QString::number(kunde)}})
                                     .value(0);
        // Missing or non-numeric codes become 0, as does a customer without a country row, because
        // the joins are outer ones.
        const int landCode = land.value(QStringLiteral("EDI_VDA_LAENDER_CODE")).toInt();
        const QString praeferenz = land.value(QStringLiteral("PRAEFERENZ_STATUS")).toString().trimmed().left(1);

        // The positions and packing means of the whole order, read once: the
        // positions by package, the position number of each packing mean's
        // first position (a packing mean without one becomes an "M" record).
        std::deque<Position> alle;
        // Holds pointers into alle, so alle must outlive it and may only grow at its ends.
        QHash<int, QList<const Position*>> positionenJePaket;
        QHash<int, int> posJePackmittel;
        // Tells a null column from a stored 0, which the grouping by delivery note depends on.
        const auto ganzeZahl = [](const mv::db::Field& f) {
            return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
        };
        // (from the order's packages down: the optimizer otherwise may walk
        // every position of every shipping order)
        lauf.durchlaufen(QStringLiteral("select pos.VERSANDAUFTRAG_GRUPPEN_NUMMER, pos.PACKMITTEL_NUMMER, pos.ARTIKELNR, "
                                        "pos.BESTELLNR, pos.GEWICHT, pos.MENGE, pos.VDA_VERWENDUNG_ART, "
                                        "pos.LIEFERSCHEINNR, pos.LIEFERSCHEINPOS from VERSANDAUF_PACKSTUECK ps join "
                                        "VERSANDAUF_POS pos on (pos.VERSANDAUFTRAG_GRUPPEN_NUMMER = ps.NUMMER) where "
                                        "ps.VERSANDAUFTRAG_NUMMER = :n and coalesce(pos.SY_GELOESCHT, 'N') = 'N' plan "
                                        "sort (join (ps index (FK_VERSANDAUF_PACKSTUECK_AUF), pos index "
                                        "(IX_VERSANDAUF_POS_PS))) order by pos.NUMMER"),
                         nachAuftrag, [&](const mv::db::Query& q) {
                             Position r;
                             r.Paket = q.field(0).asInteger();
                             r.Packmittel = q.field(1).asInteger();
                             r.Artikel = q.field(2).value();
                             r.Bestellnr = q.field(3).value().toString();
                             r.Gewicht = q.field(4).asDouble();
                             r.Menge = q.field(5).asDouble();
                             r.Verwendung = q.field(6).value().toString();
                             r.Lieferschein = ganzeZahl(q.field(7));
                             r.LieferscheinPos = ganzeZahl(q.field(8));
                             // The rows arrive in order of position number, so the first one met
                             // is the packing mean's first position and later ones must not
                             // overwrite it. A missing delivery-note position is stored as 0, yet
                             // the key exists: for the "M" records the packing mean counts as
                             // referred to.
                             if (!posJePackmittel.contains(r.Packmittel))
                                 posJePackmittel.insert(r.Packmittel, r.LieferscheinPos.value_or(0));
                             // push_back on a deque leaves references to existing elements valid,
                             // which is what makes the pointer taken on the next line last. A
                             // vector in its place would move the elements when it grows and leave
                             // the pointers dangling.
                             alle.push_back(r);
                             positionenJePaket[r.Paket] << &alle.back();
                         });
        // Each list is in order of packing-mean number. That order matters twice: the first entry
        // sets the load carrier for the package's positions, and the "M" records take their
        // position number from the entry before them.
        QHash<int, QList<Packmittel>> packmittelJePaket;
        // through the packages as well: the packing means have no index on their shipping order
        lauf.durchlaufen(QStringLiteral("select pm.NUMMER, pm.PACKSTUECK_NUMMER, pm.PALETTENART_NUMMER from "
                                        "VERSANDAUF_PACKSTUECK ps join VERSANDAUF_PACKMITTEL pm on (pm.PACKSTUECK_NUMMER = "
                                        "ps.NUMMER) where ps.VERSANDAUFTRAG_NUMMER = :n and pm.VERSANDAUFTRAG_NUMMER = :n "
                                        "plan sort (join (ps index (FK_VERSANDAUF_PACKSTUECK_AUF), pm index "
                                        "(FK_VERSANDAUF_PACKMITTEL_PS))) order by pm.NUMMER"),
                         nachAuftrag, [&](const mv::db::Query& q) {
                             packmittelJePaket[q.field(1).asInteger()]
                                 << Packmittel{q.field(0).asInteger(), q.field(2).asInteger()};
                         });

        // what repeats between positions is looked up once per build
        QHash<QString, double> ustJeArtikel;
        QHash<QString, QString> einheitJeArtikel;
        QHash<int, Ladungstraeger> ladungstraeger;
        // The reference points into the hash and may become invalid with the next insert, so
        // callers copy the result into lt instead of keeping the reference.
        const auto ladungstraegerVon = [&](int Palettenart) -> const Ladungstraeger& {
            auto it = ladungstraeger.find(Palettenart);
            if (it == ladungstraeger.end())
                it = ladungstraeger.insert(Palettenart, ladungstraegerLesen(lauf, Palettenart));
            return *it;
        };
        // The tax rate is looked up for the day of the build, taken from the same moment as the
        // record dates.
        const QString ustDatum = jetzt.date().toString(QStringLiteral("dd.MM.yyyy"));

        // each package's positions by delivery note and position (each in the
        // order of entry); counted first, so the numbers of the records are
        // drawn in one step
        QHash<int, std::map<LieferscheinPos, QList<const Position*>>> tripelJePaket;
        // These counts must follow the same rules as the writing loop below. Take a package with
        // delivery note 80, position 1 in quantities 100, 100 and 40, and position 2 in quantity
        // 100: that makes two 713, two 714 and three 715 records, and a packing mean without a
        // position adds a fourth 715. Numbers beyond a block are drawn one by one.
        int zahl713 = 0, zahl715 = 0;
        for (const QVariantMap& paket : pakete) {
            const int p = paket.value(QStringLiteral("NUMMER")).toInt();
            // Creates an entry even for a package without positions; the writing loop then simply
            // finds nothing to walk through. The map sorts by delivery note, then position, with
            // missing numbers first, and this becomes the order of the 713 records.
            auto& tripel = tripelJePaket[p];
            for (const Position* r : positionenJePaket.value(p))
                tripel[{r->Lieferschein, r->LieferscheinPos}] << r;
            zahl713 += int(tripel.size());
            for (const auto& eintrag : tripel) {
                // Compares quantities by exact value, as the QMap in the writing loop does, so
                // both arrive at the same number of groups.
                QSet<double> mengen;
                for (const Position* r : eintrag.second)
                    mengen.insert(r->Menge);
                zahl715 += int(mengen.size());
            }
            // The same test as in the "M" loop below; changing one means changing the other.
            for (const Packmittel& pm : packmittelJePaket.value(p))
                if (!posJePackmittel.contains(pm.Nummer))
                    ++zahl715;
        }
        // every number of the advice in one step, then the records
        lauf.nummernVorhalten({{QStringLiteral("EDI_VDA_DESADV_711"), 1},
                               {QStringLiteral("EDI_VDA_DESADV_712"), 1},
                               {QStringLiteral("EDI_VDA_DESADV_713"), zahl713},
                               {QStringLiteral("EDI_VDA_DESADV_714"), zahl713},
                               {QStringLiteral("EDI_VDA_DESADV_715"), zahl715},
                               {QStringLiteral("EDI_VDA_DESADV_719"), 1}});
        kopf711 = lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_711"));
        // Old and new transmission number are written as a pair, such as 41 and 42. Once
        // committed, 42 is the highest number the next build finds in this table; after a rollback
        // it is free again and the next build uses it.
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_711"),
                           {{"NUMMER", kopf711}, {"NUMMER_EDI_OUT", 0}, {"STATUS_NR", 1150}, {"VDA_VERSION_711", 3},
                            {"VDA_DATEN_EMPFAENGER_NR", partner.DatenEmpfaenger},
                            {"VDA_DATEN_SENDER_NR", partner.DatenSender}, {"VDA_UEBERTRAGUNGSNR_ALT", alt},
                            {"VDA_UEBERTRAGUNGSNR_NEU", alt + 1}, {"VDA_UEBERTRAGUNGS_DATUM", heute},
                            {"MV_UEBERTRAGUNGS_DATUM", jetzt}, {"VDA_UNTER_LIEFERANTEN_NR", Blank},
                            {"VDA_FRACHT_FUEHRER_NR", Blank}, {"VDA_LAGERHALTER_SCHLUESSEL", Blank},
                            {"VDA_LIEFERUNGS_KENNUNG", Blank}, {"VDA_TYP_NR", odette}});
        // There is one 712 record per advice, and the 713 records of all packages hang on it, so
        // its number is needed throughout the loop.
        const int satz712 = lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_712"));
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_712"),
                           {{"NUMMER", satz712}, {"NUMMER_711", kopf711}, {"VDA_VERSION_712", 3},
                            {"VDA_SENDLADBEZUGS_NR", 0}, {"VDA_ANZAHL_PACKSTUECKE", int(pakete.size())},
                            {"VDA_SENDUNGS_GEWICHT_BRUTTO", brutto}, {"VDA_SENDUNGS_GEWICHT_NETTO", netto},
                            {"VDA_LADE_METER", 0}, {"MV_FRACHT_UEBERGABE_DATUM_ZEIT", jetzt},
                            {"MV_EINTREFF_DATUM_ZEIT_SOLL", jetzt},
                            {"VDA_FRACHT_UEBERGABE_DATUM", vdaDatum(uebergabe.date())},
                            {"VDA_EINTREFF_DATUM_SOLL", vdaDatum(uebergabe.date())},
                            {"VDA_FRACHT_UEBERGABE_ZEIT", vdaZeit(uebergabe.time())},
                            {"VDA_EINTREFF_ZEIT_SOLL", vdaZeit(uebergabe.time())}, {"VDA_FRACHT_FUEHRER", frachtfuehrer},
                            {"VDA_TRANSPORT_PARTNER_NR", partnerNr}, {"VDA_TRANSPORT_MITTEL_SCHLUESSEL", tmSchluessel},
                            {"VDA_TRANSPORT_MITTEL_NR", mittelNr}, {"VDA_FRANKATUR_SCHLUESSEL", QStringLiteral("01")},
                            {"VDA_LKW_ART_SCHLUESSEL", partner.LkwArtSchluessel}, {"VDA_WERK_LIEFERANT", Blank},
                            {"VDA_SPEDITTEUR_DFUE_SCHLUESSEL", Blank}, {"VDA_SCHLUESSEL_ZU_712_17", Blank},
                            {"VDA_INHALT_GEMSCHLUESSEL_712_16", Blank}});

        // The counters grow with each record written and end up in the 719 record. letzter714 and
        // letztePos deliberately live outside the package loop: they carry the latest 714 record
        // and position number on to the "M" records and stay 0 until one has been seen.
        int anzahl713 = 0, anzahl714 = 0, anzahl715 = 0, letzter714 = 0, letztePos = 0;
        Ladungstraeger lt;
        for (const QVariantMap& paket : pakete) {
            const int p = paket.value(QStringLiteral("NUMMER")).toInt();
            const QList<const Position*> paketPositionen = positionenJePaket.value(p);
            const QList<Packmittel> packmittel = packmittelJePaket.value(p);
            // The kind of the package's first packing mean stands for all of its position records;
            // without a packing mean it is 0, which leads to the empty load carrier described at
            // ladungstraegerLesen.
            const int ersteArt = packmittel.isEmpty() ? 0 : packmittel.first().Palettenart;
            // Each group of delivery note and position gives one 713 record, one 714 below it and
            // one 715 per distinct quantity. Parents are written first because the children need
            // their numbers.
            for (const auto& [schluessel, positionen] : tripelJePaket[p]) {
                // The first position entered speaks for the group in article, order number and
                // usage. A group is only created by adding a position to it, so first() has
                // something to return.
                const Position& pos = *positionen.first();
                const QString artikel = pos.Artikel.toString();
                const int satz713 = lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_713"));
                lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_713"),
                                   {{"NUMMER", satz713}, {"NUMMER_712", satz712}, {"VDA_VERSION_713", 3},
                                    {"VDA_LIEFERSCHEIN_NR", pos.Lieferschein.value_or(0)},
                                    {"VDA_KONSIGNATION", 1}, {"MV_VERSAND_DATUM", jetzt}, {"VDA_VERSAND_DATUM", heute},
                                    {"VDA_ABLADE_STELLE", ablade}, {"VDA_VERSAND_ART", partner.VersandartSchluessel},
                                    {"VDA_BESTELL_NR", pos.Bestellnr.left(12)},
                                    {"VDA_VORGANGS_SCHLUESSEL", QStringLiteral("00")},
                                    {"VDA_WERK_KUNDE", partner.WerkKunde}, {"VDA_LIEFERANTEN_NR", partner.DatenSender},
                                    {"VDA_ZEICHEN_DES_KUNDEN_LAB", Blank}, {"VDA_WAREN_EMPFAENGER_NR", Blank},
                                    {"VDA_LAGERORT_KUNDE", Blank}, {"VDA_VERBRAUCHS_STELLE", Blank},
                                    {"VDA_ABRUF_NR", Blank}, {"VDA_ZEICHEN_DES_KUNDEN", Blank},
                                    {"VDA_DOKUMENT_NR_KUNDE", Blank}});
                ++anzahl713;
                // Asked once per article and build, even if many positions share it. Positions
                // without an article share the empty text as their key. Without an article module
                // the rate is stored as 0.
                if (!ustJeArtikel.contains(artikel)) {
                    double ustSatz = 0;
                    if (_dataArtikel) {
                        QString code;
                        int ustNr = 0;
                        // no advice with a rate that could not be read: the build ends (rolled back) with
                        // the lookup's failure
                        if (const TErgebnis<bool> ust = _dataArtikel->_Art_Get_USt(
                                artikel, QString::number(kunde), code, ustSatz, ustNr, QString(), ustDatum);
                            !ust)
                            return ust;
                    }
                    ustJeArtikel.insert(artikel, ustSatz);
                }
                // An article without a unit row is remembered with an empty text, so it is not
                // queried again either.
                if (!einheitJeArtikel.contains(artikel))
                    einheitJeArtikel.insert(
                        artikel, lauf.wert(QStringLiteral("select first(1) meh.MENG_EINH_EDI_VDA from ARTIKEL art join "
                                                          "MENGEINH meh on (meh.NUMMER = art.MEHNR) where art.ARTIKELNR = :a"),
                                           {{QStringLiteral("a"), artikel}})
                                     .toString());
                // the quantity of the article in the whole package
                double menge = 0;
                // The sum runs over the whole package and not just this group: with 100 pieces of
                // an article in position 1 and 50 in position 2, both 714 records show 150. The
                // null check is needed because a missing article reads as empty text and would
                // otherwise add up all positions without one; they get 0.
                if (!pos.Artikel.isNull())
                    for (const Position* r : paketPositionen)
                        if (r->Artikel.toString() == artikel)
                            menge += r->Menge;
                const int satz714 = lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_714"));
                // The same value goes into the 714 record and the 715 records below it, so they
                // agree on the position; a missing number becomes 0.
                const int lsPos = pos.LieferscheinPos.value_or(0);
                const QString einheit = einheitJeArtikel.value(artikel);
                lauf.satzSchreiben(
                    QStringLiteral("EDI_VDA_DESADV_714"),
                    {{"NUMMER", satz714}, {"NUMMER_713", satz713}, {"VDA_VERSION_714", 3},
                     {"VDA_POSITIONS_NR_LIEFERSCHEIN", lsPos}, {"VDA_URSPRUNGS_LAND", landCode},
                     {"VDA_LIEFERMENGE_1", menge}, {"VDA_LIEFERMENGE_2", pos.Gewicht},
                     {"VDA_UMSATZ_STEUER_SATZ", ustJeArtikel.value(artikel)}, {"VDA_SACH_NR_KUNDE", artikel.left(22)},
                     {"VDA_SACH_NR_LIEFERANT", artikel.left(22)}, {"VDA_MENGEEINHEIT_1", einheit},
                     {"VDA_MENGEEINHEIT_2", einheit},
                     {"VDA_VERWENDUNGS_SCHLUESSEL", pos.Verwendung},
                     {"VDA_PRAEFERENZ_STATUS", praeferenz}, {"VDA_ZOLL_GUT", QStringLiteral("1")},
                     {"VDA_ABRUF_SCHLUESSEL", QString()}, {"VDA_URSPRUNGS_LIEFERSCHEIN_NR", 0},
                     {"VDA_CHARGEN_NR", Blank}, {"VDA_GEFAEHRLICHE_STOFFE_SCHL", Blank}, {"VDA_BESTANDS_STATUS", Blank},
                     {"VDA_GEAENDERTE_AUSF_SCHL", Blank}});
                ++anzahl714;
                letzter714 = satz714;
                lt = ladungstraegerVon(ersteArt);
                // the packing means of the position grouped by their fill quantity, largest first
                QMap<double, QList<int>> nachMenge;
                // Quantities 100, 100 and 40 in packing means 11, 12 and 13 give the groups 40
                // with 13 and 100 with 11 and 12. The first 715 record then has fill quantity 100,
                // count 2 and the range 11 to 12, the second has 40, count 1 and 13 to 13.
                for (const Position* r : positionen)
                    nachMenge[r->Menge] << r->Packmittel;
                // QMap sorts ascending, so it is walked backwards to get the largest quantity
                // first. The iterator starts behind the last entry, which is why it must be
                // stepped back before it is read.
                for (auto it = nachMenge.cend(); it != nachMenge.cbegin();) {
                    --it;
                    const QList<int>& nummern = it.value();
                    lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_715"),
                                       {{"NUMMER", lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_715"))},
                                        {"NUMMER_714", satz714}, {"VDA_VERSION_715", 3},
                                        {"VDA_ANZAHL_PACKMITTEL", int(nummern.size())},
                                        {"VDA_POSITIONS_NR_LIEFERSCHEIN", lsPos}, {"VDA_FUELL_MENGE", it.key()},
                                        {"VDA_STAPEL_FAKTOR", lt.Stapelfaktor}, {"VDA_PACKMITTEL_NR_KUNDE", lt.Name},
                                        {"VDA_PACKMITTEL_NR_NR_LIEFERANT", lt.Name},
                                        {"VDA_PACK_STUECK_NR_VON", QString::number(nummern.first())},
                                        {"VDA_PACK_STUECK_NR_BIS", QString::number(nummern.last())},
                                        {"VDA_LABEL_KENNUNG", QStringLiteral("S")},
                                        {"VDA_VERPACKUNGS_KENNUNG", lt.Kennung}, {"VDA_VERPACKUNGS_MASS_STRING", lt.Masse},
                                        {"VDA_VERPACKUNGS_ABMESSUNG", 0}, {"VDA_EIGENTUMS_KENNUNG", Blank},
                                        {"VDA_LAGER_ABRUF", Blank}});
                    ++anzahl715;
                }
            }
            // packing means of the package that no position refers to: "M" records
            for (const Packmittel& pm : packmittel) {
                const int nummer = pm.Nummer;
                // posJePackmittel covers the whole order, so a packing mean also counts as
                // referred to when the position naming it lies in another package.
                const auto belegt = posJePackmittel.constFind(nummer);
                if (belegt != posJePackmittel.cend()) {
                    // Remembered for the unreferenced ones that follow. With packing means 11
                    // (position 10), 12 (no position) and 13 (position 20), the "M" record of 12
                    // is given position 10.
                    letztePos = *belegt;
                    continue;
                }
                // Here the packing mean's own kind counts, not that of the first one in the
                // package.
                lt = ladungstraegerVon(pm.Palettenart);
                // Stands for exactly one packing mean: count 1, fill quantity 0 and its own number
                // as both start and end of the range. It hangs on the last 714 record written.
                lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_715"),
                                   {{"NUMMER", lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_715"))},
                                    {"NUMMER_714", letzter714}, {"VDA_VERSION_715", 3}, {"VDA_ANZAHL_PACKMITTEL", 1},
                                    {"VDA_POSITIONS_NR_LIEFERSCHEIN", letztePos}, {"VDA_FUELL_MENGE", 0},
                                    {"VDA_STAPEL_FAKTOR", lt.Stapelfaktor}, {"VDA_PACKMITTEL_NR_KUNDE", lt.Name},
                                    {"VDA_PACKMITTEL_NR_NR_LIEFERANT", lt.Name},
                                    {"VDA_PACK_STUECK_NR_VON", QString::number(nummer)},
                                    {"VDA_PACK_STUECK_NR_BIS", QString::number(nummer)},
                                    {"VDA_LABEL_KENNUNG", QStringLiteral("M")}, {"VDA_VERPACKUNGS_KENNUNG", lt.Kennung},
                                    {"VDA_VERPACKUNGS_MASS_STRING", lt.Masse}, {"VDA_VERPACKUNGS_ABMESSUNG", 0},
                                    {"VDA_EIGENTUMS_KENNUNG", Blank}, {"VDA_LAGER_ABRUF", Blank}});
                ++anzahl715;
            }
        }
        // Reports what was actually written, not the counts made in advance for the numbers. For
        // the example at the counting pass that is 2, 2 and 4 for the records 713, 714 and 715.
        // The record types 711, 712 and 719 occur once each.
        lauf.satzSchreiben(QStringLiteral("EDI_VDA_DESADV_719"),
                           {{"NUMMER", lauf.neueNummer(QStringLiteral("EDI_VDA_DESADV_719"))}, {"NUMMER_711", kopf711},
                            {"VDA_VERSION_719", 2}, {"VDA_ZAEHLER_SATZART_711", 1}, {"VDA_ZAEHLER_SATZART_712", 1},
                            {"VDA_ZAEHLER_SATZART_713", anzahl713}, {"VDA_ZAEHLER_SATZART_714", anzahl714},
                            {"VDA_ZAEHLER_SATZART_715", anzahl715}, {"VDA_ZAEHLER_SATZART_716", 0},
                            {"VDA_ZAEHLER_SATZART_717", 0}, {"VDA_ZAEHLER_SATZART_718", 0},
                            {"VDA_ZAEHLER_SATZART_719", 1}});
        // Written in the same transaction as the records, so the export list cannot name an advice
        // whose records were rolled back.
        lauf.exportSchreiben({kopf711, partner.DatenEmpfaenger, Versandauftrag}, 1200);
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The guard is local to the try block and already destroyed when this runs, so the
        // rollback is done before the error is reported.
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der EDI_VDA-Daten.\r\n"), e);
    }
    // Sent only after the commit, so that whoever reloads the export list on this message can
    // already see the new row.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_MV_EXPORT"), QString::number(Versandauftrag),
                                        TAenderung::Neu, this);
    return {};
}

// Reads the history in the module's transaction and replaces the content of the list; the false
// selects shipping orders rather than invoices. A missing list widget is answered with Abgebrochen
// before anything is read.
TErgebnis<> TDM_EDI_VDALieferavis::_EDI_GetHistorie_Lieferschein(QTreeWidget* Liste, int Versandauftrag,
                                                                 bool MitGeloeschten)
{
    if (!Liste)
        return TErgebnis<>::Abgebrochen();
    try {
        historieFuellen(Liste, historieLesen(gebunden(IBTransTemp), false, Versandauftrag, MitGeloeschten));
        return {};
    } catch (const std::exception& e) {
        // Empties the list after a failure, so that the entries of a previously shown order are
        // not mistaken for those of this one.
        historieFuellen(Liste, {});
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der EDI-Histore für Lieferschein:\r\n"
                                                  "Auftrag-Nr.: ")
                                       + QString::number(Versandauftrag) + QStringLiteral("\r\n\r\n"),
                                   e);
    }
}

// Takes the number of the 711 head record, not that of the shipping order. It only marks the
// entries in the export list; the advice's own records are not touched here. Abgebrochen means
// that nothing was marked, and then no change message goes out.
TErgebnis<> TDM_EDI_VDALieferavis::_Delete_VDA_Date(int Nummer)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    int markiert = 0;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The type 1200 is needed beside the number, because an invoice can have the same head
        // number and its entry must stay as it is.
        markiert = exportLoeschen(IBTransTemp, Nummer, 1200);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: ")
                                       + QString::number(Nummer) + QStringLiteral("\r\n"),
                                   e);
    }
    // nothing of that number (another user marked it already, or never written)
    if (markiert == 0)
        return TErgebnis<>::Abgebrochen();
    // Sent without a record key, since only the head number is known here and not the shipping
    // order that the build reports as its key.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VDA_MV_EXPORT"), QString(), TAenderung::Geaendert, this);
    return {};
}
