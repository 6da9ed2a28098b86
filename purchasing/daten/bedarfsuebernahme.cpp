/*
 * Turns requisitions into positions of a purchasing document and marks them done in the same
 * write. _In_Beleg does the work: it reads the rows by number, refuses an unsuitable selection,
 * builds the positions in memory from header and part master data, prices them, checks the
 * purchase limit and only then writes. _In_Neuen_Beleg wraps it, first creating a header for the
 * supplier of the first part. Smaller read methods answer single questions in short transactions
 * of their own on the database of m_bestell's ta_Exec. Drag and drop carries a selection as a
 * comma-separated number list in a QMimeData.
 */
#include "purchasing/daten/bedarfsuebernahme.h"

#include <QHash>
#include <QMimeData>
#include <QSet>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/bestellintern.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;
using namespace einkauf;

namespace {

// Ignores case and surrounding blanks. False does not imply a material: callers that must tell M
// from an unknown kind test for it themselves.
bool istArtikel(const QString& art)
{
    const QString a = art.trimmed().toUpper();
    return a == QLatin1String("K") || a == QLatin1String("D");
}

// the master row of the part: article for K and D, material for M
struct Teil {
    // Stays false for an unknown kind, a material number that is no integer and a missing row; the
    // other fields then hold only their defaults.
    bool gefunden = false;
    int lieferant = 0;
    // 0 means no conversion factor, so test it before dividing.
    double faktor = 0;
    // -1 means that the master row names no unit.
    int mehnr = -1;
    int lieferzeit = 0;  // days
    QString text;
};

// Reads inside the caller's transaction and leaves ending it to the caller. Both queries alias
// their description column as TEXT and share the other column names, so one block below can read
// either table.
Teil teilLesen(mv::db::Transaction* t, const QString& art, const QString& nr)
{
    Teil teil;
    std::unique_ptr<mv::db::Query> q;
    if (istArtikel(art)) {
        q = abfrage(t, QStringLiteral("select a.LIEFERANT, a.FAKTOR_BESTME, a.BESTELL_ME, a.MEHNR, a.LIEFERZEIT, "
                                      "a.ARTIKELBEZ as TEXT "
                                      "from ARTIKEL a where a.ARTIKELNR = :ArtikelNr"),
                    {{QStringLiteral("ArtikelNr"), nr}});
    } else if (art.trimmed().toUpper() == QLatin1String("M")) {
        bool ok = false;
        // MATERIALNR is bound as an integer, so a text such as "12a" is answered as not found
        // without a query.
        const int materialNr = nr.trimmed().toInt(&ok);
        if (!ok)
            return teil;
        q = abfrage(t, QStringLiteral("select m.LIEFERANT, m.FAKTOR_BESTME, m.BESTELL_ME, m.MEHNR, m.LIEFERZEIT, "
                                      "m.MATBEZEICH as TEXT "
                                      "from MATSTAMM m where m.MATERIALNR = :MaterialNr"),
                    {{QStringLiteral("MaterialNr"), materialNr}});
    } else {
        return teil;
    }
    t->ensureActive();
    q->open();
    if (!q->eof()) {
        teil.gefunden = true;
        teil.lieferant = q->fieldByName(QStringLiteral("LIEFERANT")).asInteger();
        teil.faktor = q->fieldByName(QStringLiteral("FAKTOR_BESTME")).asDouble();
        teil.lieferzeit = q->fieldByName(QStringLiteral("LIEFERZEIT")).asInteger();
        const int bestellMe = q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger();
        const int me = q->fieldByName(QStringLiteral("MEHNR")).isNull() ? -1 : q->fieldByName(QStringLiteral("MEHNR")).asInteger();
        // A positive ordering unit wins over the base unit: BESTELL_ME 3 with MEHNR 1 gives 3,
        // BESTELL_ME 0 with MEHNR 1 gives 1, and 0 with a null MEHNR gives -1.
        teil.mehnr = bestellMe > 0 ? bestellMe : me;
        teil.text = q->fieldByName(QStringLiteral("TEXT")).asString().trimmed();
    }
    q->close();
    return teil;
}

QString nichtGefunden(const QString& art, const QString& nr)
{
    return QStringLiteral("Teilenummer ") + nr
           + (istArtikel(art) ? QStringLiteral(" konnte im Artikelstamm nicht gefunden werden.\r\n")
                              : QStringLiteral(" konnte im Materialstamm nicht gefunden werden.\r\n"))
           + QStringLiteral("Der aktuelle Vorgang wird abgebrochen.");
}

} // namespace

// The rows come back in the order of the numbers given. A number without a row is skipped
// silently, so the result can be shorter than the input or empty; a number given twice yields two
// entries.
QList<TAnforderungZeile> TBedarfsuebernahme::_Anforderungen_Lesen(const QList<int>& Nummern) const
{
    QList<TAnforderungZeile> zeilen;
    // A transaction separate from ta_Exec, though on its database, so this read neither joins nor
    // ends work pending there. The other read methods follow the same pattern.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    auto q = abfrage(&t, QStringLiteral("select NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, ERLEDIGT, BESTELLNR, "
                                        "OBERAUFNR, OBERAUFPOS, OBERAUFART from ANFORDERUNG where NUMMER = :N"));
    for (int n : Nummern) {
        // One query object serves the whole loop; it is closed before the parameter changes and
        // then reopened for the next number.
        q->close();
        q->paramByName(QStringLiteral("N")).setValue(n);
        q->open();
        if (q->eof())
            continue;
        auto f = [&q](const char* name) { return q->fieldByName(QLatin1String(name)); };
        TAnforderungZeile z;
        z.Nummer = n;
        // Kind and done flag are normalised here because later code compares them with exact
        // capital letters.
        z.TeileArt = f("TEILEART").asString().trimmed().toUpper();
        z.TeileNr = f("TEILENR").asString();
        z.Menge = f("MENGE").asDouble();
        // Null numbers become -1, which keeps them apart from a stored 0 and below the "> 0" tests
        // that follow.
        z.MehNr = f("MEHNR").isNull() ? -1 : f("MEHNR").asInteger();
        z.Termin = f("TERMIN").isNull() ? QDateTime() : f("TERMIN").asDateTime();
        z.Erledigt = f("ERLEDIGT").asString().trimmed().toUpper();
        z.BestellNr = f("BESTELLNR").isNull() ? -1 : f("BESTELLNR").asInteger();
        z.OberAufNr = f("OBERAUFNR").isNull() ? -1 : f("OBERAUFNR").asInteger();
        z.OberAufPos = f("OBERAUFPOS").isNull() ? -1 : f("OBERAUFPOS").asInteger();
        z.OberAufArt = f("OBERAUFART").asString().trimmed();
        zeilen << z;
    }
    q->close();
    ta.festschreiben();
    return zeilen;
}

// Either sign is enough, and a row showing both counts once. With one row marked J, one marked N
// but holding order number 50, and one open row, the result is 2.
int TBedarfsuebernahme::_Anzahl_Weiterverarbeitet(const QList<TAnforderungZeile>& Zeilen)
{
    int n = 0;
    for (const TAnforderungZeile& z : Zeilen)
        if (z.Erledigt == QLatin1String("J") || z.BestellNr > 0)
            ++n;
    return n;
}

// True as soon as a part number repeats. Only the number is compared; kind and unit, which the
// grouping in _In_Beleg also uses, do not matter here.
bool TBedarfsuebernahme::_Gleiche_Teile_Pruefen(const QList<TAnforderungZeile>& Zeilen)
{
    QSet<QString> teile;
    for (const TAnforderungZeile& z : Zeilen) {
        if (teile.contains(z.TeileNr))
            return true;
        teile.insert(z.TeileNr);
    }
    return false;
}

// Faktor is overwritten even when the part is not found, then with 0. A part that is found can
// also have factor 0, so the return value alone does not make it fit for division.
bool TBedarfsuebernahme::_Get_Faktor_Bestellmenge(const QString& TeileArt, const QString& TeileNr, double& Faktor) const
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    const Teil teil = teilLesen(&t, TeileArt, TeileNr);
    ta.festschreiben();
    Faktor = teil.faktor;
    return teil.gefunden;
}

// 0 stands both for an unknown part and for a part without a supplier; callers cannot tell the two
// apart.
int TBedarfsuebernahme::_Lieferant_Des_Teils(const QString& TeileArt, const QString& TeileNr) const
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    const Teil teil = teilLesen(&t, TeileArt, TeileNr);
    ta.festschreiben();
    return teil.gefunden ? teil.lieferant : 0;
}

// An empty string means there is nothing to warn about, which includes an unknown part and a
// requisition without a date. Only calendar days count: with a lead time of 10, a date 10 days
// after Heute passes and one 9 days after gets the hint.
QString TBedarfsuebernahme::_Lieferzeit_Hinweis(const TAnforderungZeile& Zeile, bool Zusammenfassen,
                                                const QDate& Heute) const
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    const Teil teil = teilLesen(&t, Zeile.TeileArt, Zeile.TeileNr);
    ta.festschreiben();
    if (!teil.gefunden || !Zeile.Termin.isValid() || Zeile.Termin.date() >= Heute.addDays(teil.lieferzeit))
        return QString();
    // the summing take-over words it for a material with an exclamation mark
    const bool material = Zeile.TeileArt.trimmed().toUpper() == QLatin1String("M");
    return (Zusammenfassen && material ? QStringLiteral("Der Termin kann nicht eingehalten werden!")
                                       : QStringLiteral("Der Termin kann nicht eingehalten werden."))
           + QStringLiteral("\n\rLieferzeit: ") + QString::number(teil.lieferzeit) + QStringLiteral(" Tage.");
}

bool TBedarfsuebernahme::_Beleg_Gedruckt(int BestNr) const
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    const QVariant datum = wert(&t, QStringLiteral("select bk.DRUCKDATUM from BESTKOPF bk where bk.BESTNR = :BestellNr"),
                                {{QStringLiteral("BestellNr"), BestNr}});
    ta.festschreiben();
    // A null print date and an invalid variant both mean not printed.
    return datum.isValid() && !datum.isNull();
}

namespace {

// Shared by the writing and the reading side of the drag; both must use the same format name or
// drops are ignored.
const QString kAnforderungsformat = QStringLiteral("application/x-moltrevo-anforderungen");

} // namespace

// Numbers 5 and 17 travel as "5,17". The object is created without an owner, so the caller must
// hand it on, as to a QDrag, or delete it.
QMimeData* TBedarfsuebernahme::_Ziehdaten(const QList<int>& Nummern)
{
    QStringList texte;
    for (int n : Nummern)
        texte << QString::number(n);
    auto* daten = new QMimeData;
    daten->setData(kAnforderungsformat, texte.join(QLatin1Char(',')).toLatin1());
    return daten;
}

// Accepts a null pointer or foreign data and answers with an empty list. Entries that are no
// positive integer are dropped, so "5,,x,-3,17" gives 5 and 17; duplicates stay in.
QList<int> TBedarfsuebernahme::_Gezogene_Anforderungen(const QMimeData* Daten)
{
    QList<int> nummern;
    if (!Daten || !Daten->hasFormat(kAnforderungsformat))
        return nummern;
    for (const QByteArray& t : Daten->data(kAnforderungsformat).split(',')) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok && n > 0)
            nummern << n;
    }
    return nummern;
}

int TBedarfsuebernahme::_Beleg_Lieferant(int BestNr) const
{
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());
    TransaktionsWaechter ta(&t);
    // A null or unreadable value converts to 0, which together with the test below makes 0 the one
    // answer for no supplier.
    const int nr = wert(&t, QStringLiteral("select bk.LIEFNR from BESTKOPF bk where bk.BESTNR = :BestellNr"),
                        {{QStringLiteral("BestellNr"), BestNr}})
                       .toInt();
    ta.festschreiben();
    return nr > 0 ? nr : 0;
}

// An empty string means the selection may be taken over; otherwise the text is the reason to show.
// It expects rows from _Anforderungen_Lesen, since the comparison with M relies on the kind being
// trimmed and in capitals.
QString TBedarfsuebernahme::_Auswahl_Pruefen(const QList<TAnforderungZeile>& Zeilen) const
{
    if (Zeilen.isEmpty())
        return QStringLiteral("Bitte erst eine oder mehrere Anforderungen markieren.");
    for (const TAnforderungZeile& z : Zeilen)
        if (!istArtikel(z.TeileArt) && z.TeileArt != QLatin1String("M"))
            return QStringLiteral("Teile-Art ist falsch.");
    const int verarbeitet = _Anzahl_Weiterverarbeitet(Zeilen);
    if (verarbeitet > 0)
        return QStringLiteral("Sie haben ") + QString::number(verarbeitet)
               + QStringLiteral(" bereits weiterverarbeitete Anforderung(en) ausgewählt\r\n(erledigt oder bereits in "
                                "Bestellung übernommen).\r\n\r\nErledigte oder bereits weiterverarbeitete Anforderungen "
                                "können\r\nnicht mehr übernommen werden.");
    return QString();
}

// Returns the number of positions written, not of requisitions. The numbers in Nummern must be
// distinct: a repeated one is read twice, but its row can be marked only once, so the count check
// in the write step stops the take-over.
TErgebnis<int> TBedarfsuebernahme::_In_Beleg(const QList<int>& Nummern, int BestNr, bool Zusammenfassen)
{
    const auto abbruch = [](const QString& text) { return TErgebnis<>::Abgelehnt(text); };
    const QList<TAnforderungZeile> zeilen = _Anforderungen_Lesen(Nummern);
    const QString grund = _Auswahl_Pruefen(zeilen);
    if (!grund.isEmpty())
        return abbruch(grund);

    // One transaction object serves three steps in turn: reading the header, reading the parts and
    // writing. The guards sit in blocks of their own so that each read is finished before the next
    // step starts.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    t.setDefaultDatabase(gebunden(m_bestell->ta_Exec)->defaultDatabase());

    // the document
    QString belegart, mkkz, mkabruf;
    int liefNr = 0;
    {
        TransaktionsWaechter ta(&t);
        auto k = abfrage(&t, QStringLiteral("select LIEFNR, BELEGART, MKKZ, MKABRUF from BESTKOPF where BESTNR = :B"),
                         {{QStringLiteral("B"), BestNr}});
        t.ensureActive();
        k->open();
        if (k->eof())
            return abbruch(QStringLiteral("Der Einkaufsbeleg ") + QString::number(BestNr)
                           + QStringLiteral(" existiert nicht."));
        liefNr = k->fieldByName(QStringLiteral("LIEFNR")).asInteger();
        belegart = k->fieldByName(QStringLiteral("BELEGART")).asString().trimmed().toUpper();
        mkkz = k->fieldByName(QStringLiteral("MKKZ")).asString().trimmed();
        mkabruf = k->fieldByName(QStringLiteral("MKABRUF")).asString().trimmed();
        k->close();
        ta.festschreiben();
    }
    if (liefNr <= 0)
        return abbruch(QStringLiteral("Sie haben in der Bestellung keinen Lieferanten eingetragen."));

    // the positions to write, each with the requisitions it takes over
    struct Neu {
        TBestellposition pos;
        QList<int> anforderungen;
    };
    QList<Neu> neu;
    QString fehlt;
    // a certificate status that cannot be read stops the take-over
    TErgebnis<> statusGelesen;
    {
        TransaktionsWaechter ta(&t);
        // Appends one position to neu and returns a pointer into the list, valid only until the
        // next append, so callers fill in the rest at once. On nullptr nothing was appended, and
        // the reason is in fehlt or statusGelesen, which are checked after the loops.
        auto position = [&](const TAnforderungZeile& z, double menge, const QDateTime& termin) -> TBestellposition* {
            const Teil teil = teilLesen(&t, z.TeileArt, z.TeileNr);
            if (!teil.gefunden) {
                fehlt = nichtGefunden(z.TeileArt, z.TeileNr);
                return nullptr;
            }
            Neu n;
            TBestellposition& p = n.pos;
            p.BESTNR = BestNr;
            p.BESTPOS = -1;
            p.LIEFNR = liefNr;
            p.KENNZEICHEN = istArtikel(z.TeileArt) ? QStringLiteral("A") : QStringLiteral("M");
            p.TEILENR = z.TeileNr;
            p.TEILEBEZ = teil.text;
            // Converts the requested quantity into ordering units: 100 with factor 25 becomes 4,
            // and 4 times the stored factor gives 100 again. With factor 0 the quantity stays as
            // it is and the factor is stored as 1, which avoids a division by zero and keeps that
            // relation.
            p.BMENGE = teil.faktor != 0 ? menge / teil.faktor : menge;
            p.FAKTOR_BESTME = teil.faktor != 0 ? teil.faktor : 1.0;
            p.MEHNR = teil.mehnr;
            p.PREISMENGENEINHEIT = teil.mehnr;
            p.TERMIN = termin;
            // Only A is kept and other kinds become B in the position. Pricing and the later
            // document name test still use the kind as read from the header.
            p.BELEGART = belegart == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("B");
            p.MKKZ = mkkz == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
            p.MKABRUF = mkabruf == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
            // Only materials have this status looked up; without a _dataMaterial object the field
            // keeps its default.
            if (p.KENNZEICHEN == QLatin1String("M") && _dataMaterial) {
                const TErgebnis<int> status = _dataMaterial->_GetWPZ_Status(z.TeileNr.trimmed().toInt());
                if (!status) {
                    statusGelesen = status;
                    return nullptr;
                }
                p.WPZ_STATUS = *status;
            }
            neu << n;
            return &neu.last().pos;
        };
        if (Zusammenfassen) {
            // groups of part number, kind and unit in the order of first
            // appearance; the earliest date of each group
            QList<QString> schluessel;
            // Holds pointers into zeilen, which is const and outlives the map, so they stay valid.
            // The separate key list is needed because a QHash has no defined order.
            QHash<QString, QList<const TAnforderungZeile*>> gruppen;
            for (const TAnforderungZeile& z : zeilen) {
                // The separator character keeps the three fields from running into each other. A
                // different unit makes a different group, since quantities in different units
                // cannot be added.
                const QString s = z.TeileNr + QChar(1) + z.TeileArt + QChar(1) + QString::number(z.MehNr);
                if (!gruppen.contains(s))
                    schluessel << s;
                gruppen[s] << &z;
            }
            for (const QString& s : schluessel) {
                const auto& g = gruppen[s];
                double menge = 0;
                QDateTime termin;
                // Rows without a date add their quantity but do not affect the date: 10 without a
                // date and 5 due on day 3 give 15 due on day 3. If none has a date, the position
                // gets none.
                for (const TAnforderungZeile* z : g) {
                    menge += z->Menge;
                    if (z->Termin.isValid() && (!termin.isValid() || z->Termin < termin))
                        termin = z->Termin;
                }
                // The first row can stand for the group because part number, kind and unit are
                // equal throughout it.
                TBestellposition* p = position(*g.first(), menge, termin);
                if (!p)
                    break;
                // A group can mix requisitions from different orders, so no single order reference
                // is carried over.
                p->AUFART.clear();
                for (const TAnforderungZeile* z : g)
                    neu.last().anforderungen << z->Nummer;
            }
        } else {
            for (const TAnforderungZeile& z : zeilen) {
                TBestellposition* p = position(z, z.Menge, z.Termin);
                if (!p)
                    break;
                // One requisition per position here, so its order reference can go along.
                p->AUFTRAGNR = z.OberAufNr;
                p->AUFPOS = z.OberAufPos;
                p->AUFART = z.OberAufArt;
                neu.last().anforderungen << z.Nummer;
            }
        }
        ta.festschreiben();
    }
    if (!statusGelesen)
        return statusGelesen;
    if (!fehlt.isEmpty())
        return abbruch(fehlt);

    // prices of purchase orders, values
    double gesamtwert = 0;
    // Prices and the limit check come before the first write, so a refusal here leaves neither new
    // positions nor marked requisitions. The limit applies to the sum of the positions, not to
    // single ones.
    for (Neu& n : neu) {
        TBestellposition& p = n.pos;
        if (const TErgebnis<> wert = m_bestell->_Preis_Und_Wert(p, belegart); !wert)
            return wert;
        gesamtwert += p.GESAMT;
    }
    if (const TErgebnis<> limit = m_bestell->_EK_Limit_Pruefen(gesamtwert); !limit)
        return abbruch(limit.Meldung());

    try {
        // Positions and marks go through the same transaction, so a requisition is not marked
        // without its position.
        mitWiederholung(&t, [&] {
            for (Neu& n : neu) {
                // The lambda may run more than once; the reset keeps a position number from an
                // earlier attempt from being used again. positionSchreiben must fill in the new
                // number, which the update and the additional prices below read.
                n.pos.BESTPOS = -1;
                positionSchreiben(&t, n.pos);
                QStringList platz;
                QVariantMap w{{QStringLiteral("B"), BestNr}, {QStringLiteral("P"), n.pos.BESTPOS}};
                // Builds one named parameter per requisition: 7, 8 and 9 give ":A0, :A1, :A2". The
                // size is read before the append, so numbering starts at 0, and the prefix keeps
                // the names clear of B and P.
                for (int a : n.anforderungen) {
                    const QString name = QStringLiteral("A") + QString::number(platz.size());
                    platz << QLatin1Char(':') + name;
                    w.insert(name, a);
                }
                // still open: a requisition taken over meanwhile elsewhere
                // stops the whole take-over
                const int markiert = ausfuehren(
                    &t,
                    QStringLiteral("update ANFORDERUNG anf set anf.ERLEDIGT = 'J', anf.BESTELLNR = :B, anf.BESTPOS = :P "
                                   "where anf.NUMMER in (")
                        + platz.join(QStringLiteral(", "))
                        + QStringLiteral(") and coalesce(anf.ERLEDIGT, 'N') <> 'J' and coalesce(anf.BESTELLNR, -1) <= 0"),
                    w);
                if (markiert != n.anforderungen.size())
                    throw std::runtime_error("Anforderungen wurden inzwischen weiterverarbeitet.");
                for (int a : n.anforderungen)
                    anforderungMelden(&t, a);
            }
        });
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Erzeugen der Bestellung.\r\n") + fehlerText(e), e);
    }
    // on a purchase order each article is followed by its additional
    // purchase prices; the positions taken over stand whatever they do, a
    // price whose value could not be read is the answer
    TErgebnis<> zusatz;
    // Only a result of kind Fehler counts, so a refusal is passed over. The first such error is
    // kept while the loop goes on to the remaining articles.
    if (T_dataBestell::_Belegname(belegart, mkkz, mkabruf) == QLatin1String("Bestellung"))
        for (const Neu& n : std::as_const(neu))
            if (n.pos.KENNZEICHEN == QLatin1String("A"))
                if (const TErgebnis<int> r = m_bestell->_Zusatzpreise_Einfuegen(BestNr, n.pos.BESTPOS, liefNr,
                                                                                n.pos.TEILENR, 1);
                    r.art() == TErgebnisBasis::Fehler && zusatz)
                    zusatz = r;
    if (!zusatz)
        return zusatz;
    // Five requisitions summed into two groups return 2.
    return int(neu.size());
}

// Returns the number of the new document. The supplier comes from the first requisition found, and
// the other parts are not compared with it. The selection is checked before the header is created,
// so a refused one leaves no empty document behind.
TErgebnis<int> TBedarfsuebernahme::_In_Neuen_Beleg(const QList<int>& Nummern, const QString& Belegart,
                                                   const QString& MKKZ, const QString& MKABRUF, bool Zusammenfassen)
{
    const QList<TAnforderungZeile> zeilen = _Anforderungen_Lesen(Nummern);
    const QString grund = _Auswahl_Pruefen(zeilen);
    if (!grund.isEmpty())
        return TErgebnis<>::Abgelehnt(grund);
    // first() needs a non-empty list, which _Auswahl_Pruefen has ensured by refusing an empty one.
    const int lieferant = _Lieferant_Des_Teils(zeilen.first().TeileArt, zeilen.first().TeileNr);
    if (lieferant <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Für Teil ") + zeilen.first().TeileNr
                                      + QStringLiteral(" ist kein Lieferant hinterlegt.\r\nDie Übernahme der "
                                                       "Anforderung(en) wurde abgebrochen."));
    const TErgebnis<int> kopf = m_bestell->_Belegkopf_Anlegen(Belegart, MKKZ, MKABRUF, lieferant);
    if (!kopf)
        return kopf;
    const int nr = *kopf;
    // Takes the numbers rather than the rows read above, so the requisitions are read and checked
    // again and a change made in between is noticed.
    const TErgebnis<int> uebernommen = _In_Beleg(Nummern, nr, Zusammenfassen);
    // the new document goes again; one that stays is told with the failure
    if (!uebernommen)
        return _Mit_Aufraeumen(uebernommen, m_bestell->_Beleg_Loeschen(nr));
    return nr;
}
