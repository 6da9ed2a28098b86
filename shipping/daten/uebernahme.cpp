// Taking order positions into a delivery note: the checks, the head from
// the first order, the delivery and invoice address, the LIEFPOS row and
// the stock check. Several positions go in one run: one transaction with
// its statements prepared once; a position sets a savepoint before it
// writes anything that a later refusal of it would have to take back.
#include <QSet>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "admin/texts/textbausteinedm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionslauf.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/zahlpruefung.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/meldung.h"

using namespace datenzugriff;

// The order position and its order head as the take-over reads them.
struct T_dataLieferscheinKunde::Auftragsposition {
    QVariantMap pos;   // AUFPOS (the fields positionLaden reads)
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

QString ohneLeerzeichen(const QString& s)
{
    QString t;
    t.reserve(s.size());
    for (const QChar c : s)
        if (!c.isSpace())
            t.append(c);
    return t;
}

using lieferschein_intern::gerundet;
using lieferschein_intern::zahlText;

// the last serial number of a range of `menge` whole pieces from `start`
int bereichsEnde(int start, double menge)
{
    return _Ganzzahl_Begrenzt(double(start) + std::trunc(menge) - 1);
}

// the head holds every value already (a null only as a null)
bool haelt(const QVariantMap& kopf, const QVariantMap& werte)
{
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        const QVariant da = kopf.value(it.key());
        if (da.isNull() != it.value().isNull() || da.toString() != it.value().toString())
            return false;
    }
    return true;
}

double offeneMenge(const QVariantMap& pos)
{
    return pos.value(QStringLiteral("BMENGE")).toDouble() - pos.value(QStringLiteral("LIEFMENGE")).toDouble();
}

// why a delivered quantity is no number or out of range; empty when it is valid
QString mengeFehler(double Menge)
{
    const QString fehler = _Zahl_Pruefen(QStringLiteral("Die Liefermenge"), Menge);
    return fehler.isEmpty() ? fehler : fehler + QStringLiteral("\r\nDie Position wird nicht übernommen.");
}

} // namespace

// One run of the take-over into one note: its transaction, the note's head
// as the run has written it, and the next free position number.
struct T_dataLieferscheinKunde::Uebernahme {
    Uebernahme(mv::db::Transaction* t, int nr, T_Uebernahmeergebnis& a, const QStringList& ja)
        : lauf(t), LieferscheinNr(nr), antwort(a), bestaetigt(ja)
    {
    }

    TransaktionsLauf lauf;
    const int LieferscheinNr;
    // LIEFKOPF as the run has written it, read on the first position (empty
    // before); a run ends at its first refused position, so it never holds
    // what a position took back
    QVariantMap kopf;
    // the number of the next appended position; 0 when it is to be read
    int naechstePos = 0;
    // the order heads read so far (the run changes none)
    QHash<int, QVariantMap> auftraege;
    // the invoice addresses read so far (KDRECHAD by NUMMER; empty: none)
    QHash<int, QVariantMap> rechnungsadressen;
    // the articles of the positions taken, in order (their notices follow the commit)
    QStringList artikel;
    // what the run answers: its notes and the question that ends it
    T_Uebernahmeergebnis& antwort;
    // the questions the user has answered "Ja" for the run's first position
    // (emptied once it is taken)
    QStringList bestaetigt;

    // a refusal or note, told after the run
    void hinweis(const QString& Text) { antwort.Hinweise << TErgebnis<>::Abgelehnt(Text); }
    // true when the user has answered the question "Ja"; else it ends the run
    // as its question
    bool bestaetigtOderFragen(const QString& Frage)
    {
        if (bestaetigt.contains(Frage))
            return true;
        antwort.Frage = TErgebnis<>::Rueckfrage(Frage);
        return false;
    }
};

// The writes of one position: the first one sets the position's savepoint.
// A position that writes nothing before its LIEFPOS row needs none, as a
// failed insert leaves nothing behind by itself; so the common position
// costs no savepoint statements.
struct T_dataLieferscheinKunde::Schritt {
    explicit Schritt(TransaktionsLauf& l) : lauf(l) {}

    // a write that a refusal of the position takes back
    int ausfuehren(const QString& sql, const QVariantMap& werte)
    {
        sichern();
        return lauf.ausfuehren(sql, werte);
    }
    // before a write of another routine in the run's transaction
    void sichern()
    {
        if (!sp)
            sp.emplace(lauf);
    }
    // the position's writes stay
    void behalten()
    {
        if (sp)
            sp->behalten();
    }
    // the position's writes so far are taken back
    void zuruecknehmen()
    {
        if (sp)
            sp->zuruecknehmen();
    }

    TransaktionsLauf& lauf;

private:
    // left without behalten(), it takes the writes back
    std::optional<Sicherungspunkt> sp;
};

bool T_dataLieferscheinKunde::positionLaden(TransaktionsLauf& lauf, int AuftragNr, int AuftragPos, int Nummer,
                                           Auftragsposition& p, QHash<int, QVariantMap>* Auftraege)
{
    // the fields of the order line the take-over uses
    static const QString spalten = QStringLiteral(
        "A.AUFTRAGNR, A.AUFPOS, A.PREISART, A.BMENGE, A.LIEFMENGE, A.TYP, A.RAKZ, A.RECHKZ, A.SERIENNR_START, "
        "A.ARTIKELNR, A.ARTIKELBEZ, A.ARTIKELBEZ_FREMDSPRACHE, A.MEHNR, A.AENDERINDEX, A.BESTELLNR, A.BESTPOS, "
        "A.TEILEID");
    static const QString perNummer = QStringLiteral("select %1 from Aufpos A where A.Nummer = :NUMMER").arg(spalten);
    static const QString perPosition =
        QStringLiteral("select first 1 %1 from Aufpos A where A.AuftragNr = :AUFTRAGNR and A.Aufpos = :AUFPOS "
                       "and (A.Preisart = 'A' or A.Preisart = 'T') order by A.Preisart, A.Nummer")
            .arg(spalten);
    if (Nummer > 0)
        p.pos = lauf.zeile(perNummer, {{QStringLiteral("NUMMER"), Nummer}});
    else
        p.pos = lauf.zeile(perPosition, {{QStringLiteral("AUFTRAGNR"), AuftragNr}, {QStringLiteral("AUFPOS"), AuftragPos}});
    if (p.pos.isEmpty())
        return false;
    const int auftrag = p.pos.value(QStringLiteral("AUFTRAGNR")).toInt();
    if (Auftraege && Auftraege->contains(auftrag)) {
        p.kopf = Auftraege->value(auftrag);
    } else {
        p.kopf = lauf.zeile(QStringLiteral("select S.* from Aufstamm S where S.AuftragNr = :AUFTRAGNR"),
                            {{QStringLiteral("AUFTRAGNR"), auftrag}});
        if (p.kopf.isEmpty())
            return false;
        if (Auftraege)
            Auftraege->insert(auftrag, p.kopf);
    }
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
        TransaktionsLauf lauf(ta_View);
        const bool da = positionLaden(lauf, AuftragNr, AuftragPos, Nummer, p);
        lauf.festschreiben();
        if (!da)
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    return offeneMenge(p.pos);
}

// The checks of the take-over after the head is filled (kopf: the note's
// head as it stands). False: refused (its message among the run's notes)
// or a question the user has not answered yet (the run's question).
bool T_dataLieferscheinKunde::pruefen(Uebernahme& u, Schritt& schritt, Auftragsposition& p)
{
    TransaktionsLauf& lauf = schritt.lauf;
    const int LieferscheinNr = u.LieferscheinNr;
    QVariantMap& kopf = u.kopf;
    const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
    const QString kundeKopf = kopf.value(QStringLiteral("KUNDENR")).toString().trimmed();
    if (kundeKopf != p.k("KUNDENUM").trimmed()) {
        u.hinweis(QStringLiteral("Achtung! Die Auftragsposition gehört zu einem anderen Kunden.\n\r"
                                 "Die Übernahme wird abgebrochen."));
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
        schritt.ausfuehren(QStringLiteral("update LIEFKOPF set ANREDE = :ANREDE, NAME = :NAME, BEZEICHNUNG = :BEZEICHNUNG, "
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
                    u.hinweis(QStringLiteral("Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\r"
                                             "Die Übernahme wird abgebrochen."));
                    return false;
                }
                if (modus == QLatin1String("M")
                    && !u.bestaetigtOderFragen(QStringLiteral("Die Auftragsposition gehört zu einer anderen Lieferadresse.\n\r"
                                                  "Wollen Sie diese Auftragsposition dennoch übernehmen?")))
                    return false;
            }
        }
    }

    const QString typ = p.p("TYP").trimmed();
    if (typ == QLatin1String("Sperre")) {
        u.hinweis(QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!"));
        return false;
    }
    if (typ == QLatin1String("Storno")) {
        u.hinweis(QStringLiteral("Achtung! Die Auftragsposition ist storniert \n\rund wird daher nicht übernommen!"));
        return false;
    }

    // order and project number against those of the first order of the note
    if (_dataGlobal && _dataGlobal->BESTELLNR_PRUEFEN) {
        const QVariantMap erste =
            lauf.zeile(QStringLiteral("select first 1 s.BESTELLNR, s.PROJEKTNR from LIEFPOS lp join AUFSTAMM s on "
                                      "s.AUFTRAGNR = lp.AUFTRAGNR where lp.LIEFERSCHEINNR = :NR "
                                      "order by lp.LIEFERSCHEINPOS, lp.NUMMER"),
                       nr);
        if (!erste.isEmpty()) {
            const QString bestell = erste.value(QStringLiteral("BESTELLNR")).toString();
            const QString projekt = erste.value(QStringLiteral("PROJEKTNR")).toString();
            if (p.k("BESTELLNR") != bestell || p.k("PROJEKTNR") != projekt) {
                if (!u.bestaetigtOderFragen(QStringLiteral("Die Auftragsposition gehört zu einer anderen\r\nBestellnumer oder "
                                               "Projektnummer.\r\nPosition dennoch übernehmen?")))
                    return false;
                QString kb = kopf.value(QStringLiteral("BESTELLNR")).toString();
                QString kp = kopf.value(QStringLiteral("PROJEKTNR")).toString();
                if (p.k("BESTELLNR") != bestell)
                    kb += QStringLiteral(",") + p.k("BESTELLNR");
                if (p.k("PROJEKTNR") != projekt)
                    kp += QStringLiteral(",") + p.k("PROJEKTNR");
                schritt.ausfuehren(QStringLiteral("update LIEFKOPF set BESTELLNR = :B, PROJEKTNR = :P where LIEFSCHNR = :NR"),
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
            if (lieferschein != auftrag && !u.bestaetigtOderFragen(a.frage))
                return false;
        } else {
            schritt.ausfuehren(QStringLiteral("update LIEFKOPF set %1 = :W where LIEFSCHNR = :NR").arg(QLatin1String(a.feld)),
                               {{QStringLiteral("W"), auftrag}, {QStringLiteral("NR"), LieferscheinNr}});
            kopf.insert(QLatin1String(a.feld), auftrag);
        }
    }

    if (p.p("RAKZ") == QLatin1String("J")) {
        u.hinweis(QStringLiteral("Achtung! Mengenkontrakte können nur über Abrufaufträge geliefert werden !"));
        return false;
    }

    // open operations
    if (_dataGlobal && _dataGlobal->LIEFSCH_AUFTRAG_STATUS_PRUEFEN.trimmed().toUpper() == QLatin1String("J")) {
        double grad = 100;
        if (_dataAuftrag) {
            const TErgebnis<double> status = _dataAuftrag->_Auftr_Pos_FertStatus_Plan(
                p.pos.value(QStringLiteral("AUFTRAGNR")).toInt(), p.pos.value(QStringLiteral("AUFPOS")).toInt());
            if (!status) {
                // without the state the position is not taken
                u.antwort.Hinweise << status;
                return false;
            }
            grad = *status;
        }
        const QString anzeigen = _dataGlobal->Offene_AG_Anzeigen.isEmpty() ? QStringLiteral("Alle")
                                                                           : _dataGlobal->Offene_AG_Anzeigen;
        const TErgebnis<bool> offen =
            grad < 100 ? _Check_Offene_AG(p.pos.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                          p.pos.value(QStringLiteral("AUFPOS")).toInt(), anzeigen)
                       : TErgebnis<bool>(false);
        // a check that failed is told; the position is not taken unchecked
        if (!offen) {
            u.antwort.Hinweise << offen;
            return false;
        }
        if (*offen) {
            const T_OffeneArbeitsgaenge offene{p.pos.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                               p.pos.value(QStringLiteral("AUFPOS")).toInt(), anzeigen,
                                               _dataGlobal->Offene_AG_Verbuchen.trimmed().toUpper()
                                                   == QLatin1String("J")};
            // the window shows them first; the position goes on once it has
            if (!u.bestaetigt.contains(Uebernahme_Offene_AG_Bestaetigt)) {
                u.antwort.Offene = offene;
                return false;
            }
        }
    }
    return true;
}

namespace {
// a take-over the database refused
TErgebnis<> uebernahmeFehler(const std::exception& e)
{
    return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen der Auftragsposition."), e);
}
} // namespace

// One position of a run under its savepoint. False: refused, failed or
// asked about (in the run's answer); its work is taken back, the run's work
// before it stays.
bool T_dataLieferscheinKunde::positionUebernehmen(Uebernahme& u, const T_Uebernahmeposition& Position,
                                                  const QString& Modus, int VorPosition)
{
    if (const QString fehler = Position.Menge ? mengeFehler(*Position.Menge) : QString(); !fehler.isEmpty()) {
        u.hinweis(fehler);
        return false;
    }
    try {
        TransaktionsLauf& lauf = u.lauf;
        Schritt schritt(lauf);
        Auftragsposition p;
        if (!positionLaden(lauf, Position.AuftragNr, Position.AuftragPos, Position.Nummer, p, &u.auftraege)) {
            u.hinweis(QStringLiteral("Auftrag nicht gefunden !"));
            return false;
        }
        // without a quantity the position delivers what is open of it now
        const double Menge = Position.Menge ? *Position.Menge : offeneMenge(p.pos);
        if (const QString fehler = Position.Menge ? QString() : mengeFehler(Menge); !fehler.isEmpty()) {
            u.hinweis(fehler);
            return false;
        }
        const QVariantMap nr{{QStringLiteral("NR"), u.LieferscheinNr}};
        if (u.kopf.isEmpty()) {
            u.kopf = lauf.zeile(QStringLiteral("select L.* from LIEFKOPF L where L.LIEFSCHNR = :NR"), nr);
            if (u.kopf.isEmpty()) {
                u.hinweis(QStringLiteral("Der Lieferschein %1 wurde nicht gefunden.").arg(u.LieferscheinNr));
                return false;
            }
        }
        QVariantMap& kopf = u.kopf;

        // an empty head is filled from the first order; what it takes stays,
        // also when the position is refused (so it is written before the
        // position's savepoint: it is the position's first write)
        if (kopf.value(QStringLiteral("KUNDENR")).toString().trimmed().isEmpty()) {
            // a text that cannot be read ends the position like any of its reads
            const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(
                2, p.k("AUFBESTVORSPANN"), p.k("AUFBESTNACHSPANN"));
            _Erledigt_Oder_Werfen(standard);
            const QString vorspann = standard->Vorspann;
            const QString nachspann = standard->Nachspann;
            const QVariantMap kd = lauf.zeile(QStringLiteral("select UST_IDENT, LIEFERANT from KUNDEN where KUNDENNR = :K"),
                                              {{QStringLiteral("K"), p.k("KUNDENUM")}});
            if (!kd.isEmpty()) {
                QVariantMap werte = p.adresse;
                werte.insert(QStringLiteral("NR"), u.LieferscheinNr);
                werte.insert(QStringLiteral("KUNDENR"), p.k("KUNDENUM"));
                werte.insert(QStringLiteral("VERSANDARTNR"), p.kopf.value(QStringLiteral("VERSANDARTNR")).toInt());
                werte.insert(QStringLiteral("LIEFERBEDNR"), p.kopf.value(QStringLiteral("LIEFERBEDNR")).toInt());
                werte.insert(QStringLiteral("VORSPANN"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann));
                werte.insert(QStringLiteral("NACHSPANN"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann));
                werte.insert(QStringLiteral("BESTELLNR"), p.kopf.value(QStringLiteral("BESTELLNR")));
                werte.insert(QStringLiteral("PROJEKTNR"), p.kopf.value(QStringLiteral("PROJEKTNR")));
                werte.insert(QStringLiteral("UST_ID"), kd.value(QStringLiteral("UST_IDENT")));
                werte.insert(QStringLiteral("LIEFERANT"), kd.value(QStringLiteral("LIEFERANT")));
                lauf.ausfuehren(QStringLiteral("update LIEFKOPF set KUNDENR = :KUNDENR, VERSANDARTNR = :VERSANDARTNR, "
                                               "LIEFERBEDNR = :LIEFERBEDNR, VORSPANN = :VORSPANN, NACHSPANN = :NACHSPANN, "
                                               "BESTELLNR = :BESTELLNR, PROJEKTNR = :PROJEKTNR, UST_ID = :UST_ID, "
                                               "LIEFERANT = :LIEFERANT, ANREDE = :ANREDE, NAME = :NAME, "
                                               "BEZEICHNUNG = :BEZEICHNUNG, STRASSE = :STRASSE, PLZ_ORT = :PLZ_ORT, "
                                               "LAND = :LAND, PLZ = :PLZ, ORT = :ORT where LIEFSCHNR = :NR"),
                                werte);
                for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                    kopf.insert(it.key(), it.value());
            }
        }

        if (!pruefen(u, schritt, p)) {
            schritt.zuruecknehmen();
            return false;
        }

        // invoice address of the order: read once per run, written when the
        // head does not hold it yet
        const QString rechAdresse = p.k("RECHADRESS").trimmed();
        if (!rechAdresse.isEmpty()) {
            const int adressNr = rechAdresse.toInt();
            if (!u.rechnungsadressen.contains(adressNr))
                u.rechnungsadressen.insert(adressNr, lauf.zeile(QStringLiteral("select * from KDRECHAD where NUMMER = :N"),
                                                                {{QStringLiteral("N"), adressNr}}));
            const QVariantMap& ra = u.rechnungsadressen[adressNr];
            if (!ra.isEmpty()) {
                auto t = [&](const char* f) { return ra.value(QLatin1String(f)).toString().trimmed(); };
                const QVariantMap werte{
                    {QStringLiteral("RNAME"), ra.value(QStringLiteral("NAME"))},
                    {QStringLiteral("RBEZEICHNG"), ra.value(QStringLiteral("BEZEICHNUNG"))},
                    {QStringLiteral("RSTRASSE"), ra.value(QStringLiteral("STRASSE"))},
                    {QStringLiteral("RPLZ_ORT"), (t("LAND") + QLatin1Char(' ') + t("PLZ") + QLatin1Char(' ') + t("ORT")).left(100)},
                    {QStringLiteral("RLAND"), t("LAND")},
                    {QStringLiteral("RPLZ"), t("PLZ")},
                    {QStringLiteral("RORT"), t("ORT")}};
                if (!haelt(kopf, werte)) {
                    QVariantMap mitNr = werte;
                    mitNr.insert(QStringLiteral("NR"), u.LieferscheinNr);
                    schritt.ausfuehren(QStringLiteral("update LIEFKOPF set RNAME = :RNAME, RBEZEICHNG = :RBEZEICHNG, "
                                                      "RSTRASSE = :RSTRASSE, RPLZ_ORT = :RPLZ_ORT, RLAND = :RLAND, "
                                                      "RPLZ = :RPLZ, RORT = :RORT where LIEFSCHNR = :NR"),
                                       mitNr);
                    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
                        kopf.insert(it.key(), it.value());
                }
            }
        }

        // the position number: the run counts on from the highest one
        if (u.naechstePos <= 0)
            u.naechstePos = lauf.wert(QStringLiteral("select coalesce(max(LIEFERSCHEINPOS), 0) + 1 from LIEFPOS "
                                                     "where LIEFERSCHEINNR = :NR"),
                                      nr)
                                .toInt();
        int lsPos = u.naechstePos;
        const bool einfuegen = Modus == Einfuegemodus_Einfuegen && VorPosition > 0 && VorPosition < lsPos;
        if (einfuegen) {
            schritt.sichern();
            lsPos = _Positionsnummern_Verschieben(u.LieferscheinNr, VorPosition);
        }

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
            const QVariantMap a =
                lauf.zeile(QStringLiteral("select GEWICHT, HERSTELLERNUMMERN, LAGERTEIL from ARTIKEL where ARTIKELNR = :A"),
                           {{QStringLiteral("A"), artikel}});
            if (!a.isEmpty()) {
                artikelDa = true;
                artGewicht = a.value(QStringLiteral("GEWICHT")).toDouble();
                lagerteil = a.value(QStringLiteral("LAGERTEIL")).toString() != QLatin1String("N");
                if (a.value(QStringLiteral("HERSTELLERNUMMERN")).toString() == QLatin1String("J")) {
                    hnStart = gerundet(geliefert) + 1;
                    hnEnde = bereichsEnde(hnStart.toInt(), Menge);
                }
            }
        }

        // stock: a shortfall delivers the stock; no stock at all delivers nothing
        double menge = Menge;
        double bestand = 0;
        bool bestandGelesen = false;
        if (artikelDa) {
            // the total stock as T_dataLager._Lagerbestand_Gesamt gives it, read in
            // the take-over's own transaction
            bestand = lauf.wert(QStringLiteral("select ODSUMME_BESTAND from LAG_LAGERORTE_SUMME_BESTAND(:A, 'A')"),
                                {{QStringLiteral("A"), artikel}})
                          .toDouble();
            bestandGelesen = true;
            const bool minusErlaubt = _dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT;
            if (!minusErlaubt && lagerteil && Menge > bestand) {
                const QString text = QStringLiteral("Der Lagerbestand ") + zahlText(bestand)
                                     + QStringLiteral(" reicht nicht für die Liefermenge ") + zahlText(Menge)
                                     + QStringLiteral(" !");
                if (bestand <= 0) {
                    schritt.zuruecknehmen();
                    u.hinweis(text + QStringLiteral("\r\nDie Position wird nicht übernommen."));
                    return false;
                }
                u.hinweis(text + QStringLiteral("\r\nDer Lagerbestand wird als Liefermenge eingesetzt."));
                menge = bestand;
                if (snStart.isValid())
                    snEnde = bereichsEnde(snStart.toInt(), menge);
                if (hnStart.isValid())
                    hnEnde = bereichsEnde(hnStart.toInt(), menge);
            }
        }

        const QString rechKz = p.p("RECHKZ").trimmed();
        // the key comes from LIEFPOS_NEXTNUMMER through the insert trigger
        lauf.ausfuehren(QStringLiteral("insert into LIEFPOS (LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, LMENGE, "
                                       "MEHNR, ARTIKELBEZ, ARTIKELBEZ_FREMDSPRACHE, ARTIKELNR, AENDERINDEX, BESTELLNR, POS_KZ, "
                                       "BESTPOS, GRUPPENR, SKONTOFAEHIG, BERECHNET, SN_START, SN_ENDE, HN_START, HN_ENDE, "
                                       "GEWICHT, LAGERBESTAND, TEILEID) values (:NR, "
                                       ":LSPOS, :AUFTRAGNR, :POS, :LMENGE, :MEHNR, :ARTIKELBEZ, :FREMD, :ARTIKELNR, "
                                       ":AENDERINDEX, :BESTELLNR, :POS_KZ, :BESTPOS, :GRUPPENR, 'N', :BERECHNET, :SNS, :SNE, "
                                       ":HNS, :HNE, :GEWICHT, :LAGERBESTAND, :TEILEID)"),
                        {{QStringLiteral("NR"), u.LieferscheinNr},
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
                         {QStringLiteral("GRUPPENR"), Position.Gruppe != -1 ? QVariant(Position.Gruppe) : QVariant()},
                         {QStringLiteral("BERECHNET"), rechKz.isEmpty() ? QStringLiteral("N") : rechKz},
                         {QStringLiteral("SNS"), snStart},
                         {QStringLiteral("SNE"), snEnde},
                         {QStringLiteral("HNS"), hnStart},
                         {QStringLiteral("HNE"), hnEnde},
                         {QStringLiteral("GEWICHT"), artikelDa ? QVariant(menge * artGewicht) : QVariant()},
                         {QStringLiteral("LAGERBESTAND"), bestandGelesen ? QVariant(bestand) : QVariant()},
                         {QStringLiteral("TEILEID"), p.pos.value(QStringLiteral("TEILEID"))}});
        schritt.behalten();
        // after an insert between positions the highest number is read again
        u.naechstePos = einfuegen ? 0 : lsPos + 1;
        if (!artikel.isEmpty())
            u.artikel << artikel;
        return true;
    } catch (const std::exception& e) {
        u.antwort.Hinweise << uebernahmeFehler(e);
        return false;
    }
}

T_Uebernahmeergebnis T_dataLieferscheinKunde::uebernehmen(int LieferscheinNr,
                                                          const QList<T_Uebernahmeposition>& Positionen,
                                                          const QString& Modus, int VorPosition,
                                                          const QStringList& Bestaetigt)
{
    T_Uebernahmeergebnis antwort;
    if (Positionen.isEmpty())
        return antwort;
    QStringList artikel;
    int n = 0;
    try {
        // the whole take-over is one transaction of the module
        Uebernahme u(ta_Exec, LieferscheinNr, antwort, Bestaetigt);
        for (const T_Uebernahmeposition& p : Positionen) {
            if (!positionUebernehmen(u, p, Modus, VorPosition))
                break;
            // the user's answers were for the first position only
            u.bestaetigt.clear();
            ++n;
        }
        // the head's weight once for all positions taken
        if (n > 0)
            u.lauf.ausfuehren(QStringLiteral("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                                             "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR"),
                              {{QStringLiteral("NR"), LieferscheinNr}});
        u.lauf.festschreiben();
        artikel = u.artikel;
    } catch (const std::exception& e) {
        antwort.Hinweise << uebernahmeFehler(e);
        antwort.Frage = TErgebnis<>();
        antwort.Offene.reset();
        return antwort;
    }
    antwort.Anzahl = n;
    // after a question the positions from the one asked about are still to be taken
    if (antwort.Frage.art() == TErgebnisBasis::Rueckfrage || antwort.Offene)
        antwort.Rest = Positionen.mid(n);
    // the notices of each position's article; an article that had none is
    // not looked up again for its later positions
    if (_dataGlobal) {
        QSet<QString> ohneHinweis;
        for (const QString& a : artikel)
            if (!ohneHinweis.contains(a) && !_dataGlobal->_Check_AutoHinweis_ART(a, QStringLiteral("ARTLIEF")))
                ohneHinweis.insert(a);
    }
    return antwort;
}

T_Uebernahmeergebnis T_dataLieferscheinKunde::_Auftragsposition_Uebernehmen(int LieferscheinNr, int AuftragNr,
                                                                            int AuftragPos, int Gruppe,
                                                                            const QString& Modus, double Menge,
                                                                            int Nummer, int VorPosition,
                                                                            const QStringList& Bestaetigt)
{
    // a quantity that is no number is refused before anything is read
    if (const QString fehler = mengeFehler(Menge); !fehler.isEmpty()) {
        T_Uebernahmeergebnis antwort;
        antwort.Hinweise << TErgebnis<>::Abgelehnt(fehler);
        return antwort;
    }
    return uebernehmen(LieferscheinNr, {T_Uebernahmeposition{AuftragNr, AuftragPos, Nummer, Menge, Gruppe}}, Modus,
                       VorPosition, Bestaetigt);
}

T_Uebernahmeergebnis T_dataLieferscheinKunde::_Auftragspositionen_Uebernehmen(
    int LieferscheinNr, const QList<T_Uebernahmeposition>& Positionen, const QStringList& Bestaetigt)
{
    return uebernehmen(LieferscheinNr, Positionen, Einfuegemodus_Anhaengen, 0, Bestaetigt);
}

T_Uebernahmeergebnis T_dataLieferscheinKunde::_Auftrag_Uebernehmen(int LieferscheinNr, int AuftragNr)
{
    QList<T_Uebernahmeposition> offen;
    {
        TransaktionsLauf lauf(ta_View);
        const QList<QVariantMap> zeilen =
            lauf.zeilen(QStringLiteral("select A.NUMMER, coalesce(A.BMENGE, 0) - coalesce(A.LIEFMENGE, 0) as OFFEN "
                                       "from AUFPOS A where A.AUFTRAGNR = :NR and (A.PREISART = 'A' or A.PREISART = 'T') "
                                       "and coalesce(A.LIEFERKZ, 'N') <> 'J' and coalesce(A.TYP, '') not in ('Sperre', 'Storno') "
                                       "order by A.AUFPOS, A.PREISART"),
                        {{QStringLiteral("NR"), AuftragNr}});
        lauf.festschreiben();
        for (const QVariantMap& z : zeilen) {
            const double menge = z.value(QStringLiteral("OFFEN")).toDouble();
            if (menge > 0)
                offen << T_Uebernahmeposition{AuftragNr, 0, z.value(QStringLiteral("NUMMER")).toInt(), menge, -1};
        }
    }
    T_Uebernahmeergebnis antwort = uebernehmen(LieferscheinNr, offen, Einfuegemodus_Anhaengen, 0, {});
    if (antwort.Anzahl > 0 && _dataGlobal)
        _dataGlobal->_Check_AutoHinweis_AUFTR(AuftragNr, QStringLiteral("AuftrLief"));
    return antwort;
}
