// The closing booking of count lists.
#include "stock/inventur/abschlussbuchung.h"

#include <QHash>
#include <QStringList>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

// Books the difference between counted and recorded stock for whole count lists. _Abschlussbuchung
// claims a list, reads its open lines into Zeile records, gathers them into Gruppe records and has
// buchen() write one movement for each group. Two transactions work side by side: m_anspruch only
// holds the claim, while m_t reads, books and marks, so commits on m_t do not give up the claim.
// The stock query m_bestand is prepared once on m_t at the start of a run and must exist before
// the first buchen(). A failing group does not end the run; a cancel or a list claimed elsewhere
// does.
struct TInventurAbschluss::Zeile {
    int nummer = 0;
    QString art;
    QString nr;
    bool ortLeer = false;
    int ort = 0;
    int charge = 0;
    double grad = 100;
    double menge = 0;
    QDateTime datum;
};

// Starts from the first line found for its key, so nummern holds at least one number; more than
// one makes it a summed group.
struct TInventurAbschluss::Gruppe {
    Zeile kopf;  // part, location, batch, degree; the summed quantity and latest date
    QList<int> nummern;
};

namespace {

// Gives the inside of an SQL "in (...)", such as "4,9". Only integers go in, so the text can be
// joined to the statement without parameters. An empty list would make the statement invalid.
QString nummernListe(const QList<int>& nummern)
{
    QStringList t;
    for (int n : nummern)
        t << QString::number(n);
    return t.join(QLatin1Char(','));
}

} // namespace

// Both pointers are kept without ownership and must outlive this object.
TInventurAbschluss::TInventurAbschluss(T_dataLager* lager, mv::db::Transaction* transaktion)
    : m_lager(lager), m_t(transaktion)
{
}

// Defined here because the header only declares Query and Transaction in advance, and the
// unique_ptr members need the full types to delete them.
TInventurAbschluss::~TInventurAbschluss() = default;

// Reads all lines into memory and commits before returning, so no cursor is open on m_t when the
// bookings begin.
QList<TInventurAbschluss::Zeile> TInventurAbschluss::zeilenLesen(int kopfNr)
{
    QList<Zeile> zeilen;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select il.NUMMER, il.TEILEART, il.TEILENR, il.LAGERORT_NR, il.CHARGENNUMMER, "
                                    "il.BEWERTUNG_GRAD, il.INV_ERFASST_MENGE, il.INV_ERFASST_DATUM from INVENTUR_LISTE il "
                                    "where il.NUMMER_INVENTUR_KOPF = :kopf and il.TEILENR is not null and "
                                    "trim(il.TEILENR) <> '' and il.INV_ERFASST_DATUM is not null and "
                                    "il.INV_ERFASST_PERSNR is not null and coalesce(il.INV_GEBUCHT_ERLEDIGT, 'N') <> 'J' "
                                    "order by il.LAGERORT_BAUM_INDEX, il.NUMMER, il.SORTIERUNG"),
                     {{QStringLiteral("kopf"), kopfNr}});
    for (q->open(); !q->eof(); q->next()) {
        Zeile z;
        z.nummer = q->field(0).asInteger();
        // Upper case lets "a" and "A" fall into one group and makes the comparisons with "A" and
        // "M" in buchen() hold.
        z.art = q->field(1).asString().trimmed().toUpper();
        z.nr = q->field(2).asString();
        // Kept apart from the number, because an empty location may later become the part's master
        // location while a real 0 stays 0.
        z.ortLeer = q->field(3).isNull();
        z.ort = q->field(3).asInteger();
        // Negative batch numbers count as batch 0, in the group key and in the stock lookup alike.
        z.charge = qMax(0, q->field(4).asInteger());
        z.grad = q->field(5).isNull() ? 100 : q->field(5).asDouble();
        // A counted line without a quantity counts as 0, so a recorded stock of 5 would be booked
        // out with -5.
        z.menge = q->field(6).isNull() ? 0 : q->field(6).asDouble();
        z.datum = q->field(7).asDateTime();
        zeilen << z;
    }
    q->close();
    ta.festschreiben();
    return zeilen;
}

// Called back while the movement is being booked, on the same transaction, so that number and
// movement share one commit.
void TInventurAbschluss::nummerSchreiben(const QString& liste, int nummer)
{
    ausfuehren(m_t, QStringLiteral("update INVENTUR_LISTE set LAGERBEW_NUMMER = :n where NUMMER in (") + liste
                        + QStringLiteral(")"),
               {{QStringLiteral("n"), nummer}});
}

void TInventurAbschluss::festschreiben()
{
    // A run may end before any booking was begun, and then there is nothing to commit.
    if (m_t->active())
        _dataGlobal->_Transaktion(m_t, 1);
}

// Any earlier claim is dropped first, so at most one list is held at a time. Returns false only
// for a lock conflict; other database errors are passed on after the claim has been given up.
bool TInventurAbschluss::listeBeanspruchen(int kopfNr)
{
    listeFreigeben();
    m_anspruch = std::make_unique<mv::db::Transaction>();
    m_anspruch->setDefaultDatabase(gebunden(m_t)->defaultDatabase());
    m_anspruch->setParams(rcParameter());
    try {
        m_anspruch->start();
        // The value read does not matter; "with lock" keeps the head row locked until this
        // transaction ends.
        wert(m_anspruch.get(), QStringLiteral("select NUMMER from INVENTUR_KOPF where NUMMER = :n with lock"),
             {{QStringLiteral("n"), kopfNr}});
        return true;
    } catch (const mv::db::Error& e) {
        listeFreigeben();
        if (e.isLockConflict())
            return false;
        throw;
    }
}

void TInventurAbschluss::listeFreigeben()
{
    // Rolling back loses nothing, since this transaction has only locked. It is also reached with
    // no claim held, as before the first list.
    transaktionZuruecknehmen(m_anspruch.get());
    m_anspruch.reset();
}

// Lists are handled strictly in turn, each claimed before its lines are read. The result adds up
// over all lists, and a list claimed elsewhere ends the whole run, leaving the lists after it
// untouched.
TAbschlussErgebnis TInventurAbschluss::_Abschlussbuchung(const QList<int>& KopfNummern, int PersNr,
                                                         const TAbschlussArt& Art)
{
    // Clears a cancel left from an earlier run, which would otherwise stop this one at its first
    // group.
    m_abbrechen = false;
    TAbschlussErgebnis e;
    // The newest movement up to the given moment carries the stock in BESTAND_LAGERORT; among
    // movements of the same DATUM the highest NUMMER wins.
    m_bestand = abfrage(gebunden(m_t),
                        QStringLiteral("select first(1) l.BESTAND_LAGERORT, l.BELEGNR, l.BELEGPOS, l.BELEGART, "
                                       "l.MATBEZEICHNUNG, l.MATWERKSTOFF, l.MATFORMAT, l.CHARGE, l.CHARGENNUMMER from "
                                       "LAGERBEW l where (l.TEILEART = :cTeileArt) and (l.TEILENR = :cTeileNr) and "
                                       "(l.LAGERORTNR = :iLagerortNr) and (l.CHARGENNUMMER = :iChargenNr) and (l.DATUM <= "
                                       ":dDatum) order by l.DATUM desc, l.NUMMER desc"));
    // every end of the run commits what it holds and gives the list free
    struct Ende {
        TInventurAbschluss* a;
        ~Ende()
        {
            try {
                a->festschreiben();
            } catch (const std::exception&) {
                // an end of the run throws nothing; the list is given free below either way
            }
            a->m_bestand.reset();
            // Comes after the commit: given up earlier, the claim would let a second run read
            // lines as unbooked whose marks are not yet committed.
            a->listeFreigeben();
        }
    } ende{this};
    for (int kopf : KopfNummern) {
        // the list is claimed first: a second run of the same list meets the
        // claim and stops before it reads a line
        if (!listeBeanspruchen(kopf)) {
            e.Abgebrochen = true;
            e.Meldung = QStringLiteral("Die Zählliste %1 wird gerade von einem anderen Anwender abgeschlossen.\r\n"
                                       "Die Abschlussbuchung dieser Liste wird nicht durchgeführt.")
                            .arg(kopf);
            return e;
        }
        // lines of one part, location, batch (and degree) form a group
        QList<Gruppe> gruppen;
        QHash<QString, int> index;
        for (const Zeile& z : zeilenLesen(kopf)) {
            // QChar(1) keeps neighbouring parts of the key from running together, and "-" keeps an
            // empty location apart from location 0. 17 digits tell any two different degrees
            // apart; in a batch run the degree is left out, so lines that differ only there are
            // summed.
            const QString schluessel = z.art + QChar(1) + z.nr + QChar(1)
                                       + (z.ortLeer ? QStringLiteral("-") : QString::number(z.ort)) + QChar(1)
                                       + QString::number(z.charge) + QChar(1)
                                       + (Art.Bewertungsgrad ? QString::number(z.grad, 'g', 17) : QString());
            auto it = index.constFind(schluessel);
            if (it == index.constEnd()) {
                // Stores the position and not a pointer, because gruppen may move its elements as
                // it grows.
                index.insert(schluessel, gruppen.size());
                gruppen << Gruppe{z, {z.nummer}};
                continue;
            }
            Gruppe& g = gruppen[*it];
            g.nummern << z.nummer;
            // Counts of 3 and 4 for the same key become one group with 7.
            g.kopf.menge += z.menge;
            // The latest count date wins, because the summed count is compared with the stock at
            // that date.
            if (z.datum > g.kopf.datum)
                g.kopf.datum = z.datum;
        }
        // the summed pass first, then the single lines in the list's order
        QList<const Gruppe*> summiert;
        // Both lists point into gruppen, which must not change from here on.
        QList<const Gruppe*> einzeln;
        for (const Gruppe& g : gruppen)
            (g.nummern.size() > 1 ? summiert : einzeln) << &g;
        for (const QList<const Gruppe*>* lauf : {&summiert, &einzeln}) {
            // Starts at 0 for each pass, so the panel's position and total refer to the summed or
            // the single bookings, not to both together.
            int position = 0;
            for (const Gruppe* g : *lauf)
                if (!buchen(*g, PersNr, Art, e, ++position, lauf->size())) {
                    // Meldung stays empty here, which tells a cancel apart from a list that
                    // another run is closing.
                    e.Abgebrochen = true;
                    return e;
                }
            festschreiben();
        }
    }
    return e;
}

// Looks up the stock, shows the step, marks the lines and books the difference. Returns false only
// on a cancel; a refused or failed group also returns true, so that the run goes on with the next
// one.
bool TInventurAbschluss::buchen(const Gruppe& g, int persNr, const TAbschlussArt& art, TAbschlussErgebnis& e,
                                int position, int anzahl)
{
    const Zeile& z = g.kopf;
    const QString liste = nummernListe(g.nummern);
    try {
        gebunden(m_t);
        if (!m_t->active())
            _dataGlobal->_Transaktion(m_t, 0);
        int ort = z.ort;
        // Only the stocktaking form looks up the master location for a line without one; otherwise
        // such a line books at location 0.
        if (z.ortLeer && art.Bewertungsgrad && m_lager) {
            // a master location that could not be read is no location 0: the group fails
            const TErgebnis<int> stammort = m_lager->_Lag_LagerortNr(z.art, z.nr);
            // Thrown so that the handler at the end logs it like any other error of this group.
            if (!stammort)
                throw mv::db::Error(stammort.Meldung() + QStringLiteral("\r\n") + stammort.Detail());
            ort = *stammort;
        } else if (z.ortLeer) {
            ort = 0;
        }

        TLagerbewegung b;
        b.TeileArt = z.art;
        b.TeileNr = z.nr;
        b.Datum = z.datum;
        b.Bemerkung = QStringLiteral("Inventurbuchung");
        b.Wert = 0;
        b.LagerortNr = ort;
        b.Buchungsgrund = 2;
        b.Benutzer = Aktueller_Anmeldename;
        b.PersonalNr = persNr;
        b.Meldung = false;
        b.Bewertung_Grad = art.Bewertungsgrad ? z.grad : 100;
        // the last movement up to the count date: its stock and its document
        double bestand = 0;
        m_bestand->paramByName(QStringLiteral("cTeileArt")).setValue(z.art);
        m_bestand->paramByName(QStringLiteral("cTeileNr")).setValue(z.nr);
        m_bestand->paramByName(QStringLiteral("iLagerortNr")).setValue(ort);
        m_bestand->paramByName(QStringLiteral("iChargenNr")).setValue(z.charge);
        m_bestand->paramByName(QStringLiteral("dDatum")).setValue(z.datum);
        auto* q = m_bestand.get();
        q->open();
        // Without any movement up to the count date the stock stays 0, and the whole count becomes
        // the difference.
        if (!q->eof()) {
            const double roh = q->field(0).asDouble();
            // The stock is rounded by kind of part before the difference is formed; kinds other
            // than A and M are taken as read.
            bestand = z.art == QLatin1String("A") ? _Runden(2, roh) : z.art == QLatin1String("M") ? _Runden(3, roh) : roh;
            b.BelegNr = q->field(1).asInteger();
            b.BelegPos = q->field(2).asInteger();
            b.BelegArt = q->field(3).asString();
            b.MatBezeichnung = q->field(4).asString();
            b.MatWerkstoff = q->field(5).asString();
            b.MatFormat = q->field(6).asString();
            b.Charge = q->field(7).asString();
            b.ChargenNummer = q->field(8).asInteger();
        }
        q->close();
        // 12 counted against 10 recorded gives +2, 8 counted gives -2. A difference of 0 is not
        // skipped here but goes on to the booking too.
        b.Menge = z.menge - bestand;

        if (Anzeige) {
            TAbschlussSchritt s;
            s.Summiert = g.nummern.size() > 1;
            s.Nummer = s.Summiert ? QStringLiteral("(summiert)") : QString::number(z.nummer);
            s.TeileNr = z.nr;
            s.Bestand = bestand;
            s.Differenz = b.Menge;
            s.Position = position;
            s.Anzahl = anzahl;
            Anzeige(s);
        }
        // Asked after Anzeige, which may let events run and so receive the cancel. Nothing has
        // been written for this group yet, so the commit at the end of the run holds finished
        // groups only.
        if (m_abbrechen)
            return false;

        // The lines read booked, with their movement's number, in the same
        // commit as the movement (the booking routine writes the number
        // before it commits retaining): a stop at any moment leaves both or
        // neither.
        ausfuehren(m_t,
                   QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_ERLEDIGT = 'J', INV_GEBUCHT_DATUM = :d, "
                                  "INV_GEBUCHT_PERSNR = :p, INV_BUCHUNG_FEHLER_NR = null, LAGERBEW_NUMMER = 0 where NUMMER "
                                  "in (")
                       + liste + QStringLiteral(")"),
                   {{QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("p"), persNr}});
        // Without m_lager the number is -1 and the group is treated as refused.
        const TErgebnis<int> nummer = m_lager ? m_lager->_Lag_LagBeweg_Neu(m_t, b, [&](int n) { nummerSchreiben(liste, n); })
                                              : TErgebnis<int>(-1);
        // A result without a value counts as 0 and so takes the path of a refusal.
        if (nummer.wertOder(0) > 0) {
            ++e.Buchungen;
            return true;
        }
        // refused: the marks go back, the lines are marked failed
        _dataGlobal->_Transaktion(m_t, 4);
        // Written after the marks were taken back; set earlier, the error number would be undone
        // with them.
        ausfuehren(m_t, QStringLiteral("update INVENTUR_LISTE set INV_BUCHUNG_FEHLER_NR = 1 where NUMMER in (") + liste
                            + QStringLiteral(")"));
        _dataGlobal->_Transaktion(m_t, 2);
        // Counts lines, not groups: a refused group of three adds 3.
        e.Fehler += g.nummern.size();
    } catch (const std::exception& ex) {
        // one group or line: into the error log, the run goes on
        try {
            _dataGlobal->_Transaktion(m_t, 4);
            _dataGlobal->_Transaktion(m_t, 2);
        } catch (const std::exception&) {
            // the line's error goes into the log below either way
        }
        if (_dataGlobal) {
            const TErgebnis<> protokoll = _dataGlobal->_Fehlerprotokoll_Schreiben(
                art.FormCaption, art.FormKlasse, QStringLiteral("Inventur Abschlussbuchung"),
                art.Bewertungsgrad ? QStringLiteral("TFInventur._Inventur_Abschlussbuchung_Summiert()")
                                   : QStringLiteral("TFInventur._Batch_Abschlussbuchung_Summiert()"),
                QStringLiteral("Problem beim Ermitteln der mehrfachen Inventurdaten zu Teiledaten.\r\n") + fehlerText(ex),
                QString(), QString());
            // Only the first failure to write the log is kept; once e.Protokoll holds an error,
            // later ones do not replace it.
            if (!protokoll && e.Protokoll)
                e.Protokoll = protokoll;
        }
    }
    return true;
}
