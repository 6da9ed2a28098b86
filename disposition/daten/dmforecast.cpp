// The forecast settings and measures.
#include "disposition/daten/dmforecast.h"

#include <QDate>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;
using namespace mv::vcl;

namespace {

// Has no ARTIKELBEZ column, so its rows must be read with mitBez = false.
const QString kStammLesen = QStringLiteral(
    "select fcs.nummer, fcs.teileart, fcs.teilenr, fcs.planungshorizont, fcs.fixierungshorizont from forecast_stamm "
    "fcs where fcs.nummer = :nummer");
// MATCHING (NUMMER) makes one statement serve both cases: a known number updates its row, an
// unknown one inserts it. The number must therefore be settled before the call, and a number whose
// row has gone meanwhile creates the row again.
const QString kStammSchreiben = QStringLiteral(
    "UPDATE OR INSERT INTO FORECAST_STAMM (NUMMER, TEILEART, TEILENR, PLANUNGSHORIZONT, FIXIERUNGSHORIZONT) VALUES "
    "(:NUMMER, :TEILEART, :TEILENR, :PLANUNGSHORIZONT, :FIXIERUNGSHORIZONT) MATCHING (NUMMER)");
const QString kStammLoeschen = QStringLiteral("delete from forecast_stamm fcs where fcs.nummer = :nummer");
const QString kMassnahme = QStringLiteral(
    "insert into forecast_massnahmen (nummer, erledigt, nummer_edi_vda_delfor_513_ar, massnahme_typ, auftragnr, "
    "aufpos, termin_alt, termin_neu, menge_alt, menge_neu) values (:nummer, :erledigt, :nummer_edi_vda_delfor_513_ar, "
    ":massnahme_typ, :auftragnr, :aufpos, :termin_alt, :termin_neu, :menge_alt, :menge_neu)");

// Opens, reads and closes a prepared query; the caller starts the transaction before and commits
// after. The select must deliver the five settings columns under these names, plus ARTIKELBEZ when
// mitBez is set.
QList<TForeCastStamm> zeilenLesen(mv::db::Query* q, bool mitBez)
{
    QList<TForeCastStamm> l;
    // The query is opened in the loop head, so an empty result skips the body and still reaches
    // close(), giving an empty list.
    for (q->open(); !q->eof(); q->next()) {
        TForeCastStamm s;
        s.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        s.TeileArt = q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
        s.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString().trimmed();
        s.Planungshorizont = q->fieldByName(QStringLiteral("PLANUNGSHORIZONT")).asInteger();
        s.Fixierungshorizont = q->fieldByName(QStringLiteral("FIXIERUNGSHORIZONT")).asInteger();
        if (mitBez)
            s.Artikelbez = _RTF_Klartext(q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
        l << s;
    }
    q->close();
    return l;
}

// a quantity text as the call-off form writes it; empty: 0
bool mengeText(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    // False means only that the text is no number. An empty text has already succeeded with 0, so
    // callers cannot tell it from a typed 0.
    return mv::text::tryStrToFloat(t, wert);
}

// a date text ("31.12.2027", ISO, with or without time); empty: none
bool datumText(const QString& text, QVariant& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = QVariant();
        return true;
    }
    // The German forms are tried in this order, the first valid one wins. "1.2.2027" fails the
    // first pattern, which wants two digits for day and month, and is taken by the second.
    for (const QString& f : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy")}) {
        // Only the part before the first blank is parsed: in "31.12.2027 08:30" the blank is at
        // index 10, which leaves "31.12.2027". A time behind a German date is thus dropped and the
        // value is set to midnight.
        const QDate d = QDate::fromString(t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' '))), f);
        if (d.isValid()) {
            wert = QDateTime(d, QTime(0, 0));
            return true;
        }
    }
    // ISO gets the whole trimmed text, not the part before the blank, so here a time is kept:
    // "2027-12-31T08:30:00" stays 08:30.
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid()) {
        wert = iso;
        return true;
    }
    return false;
}

// Holds the one installed settings dialog for all instances. As a static inside the function it is
// created on first use, so _Fenster_Setzen may be called before a TDM_ForeCast exists.
TDM_ForeCast::TEinstellung& einstellungsDialog()
{
    static TDM_ForeCast::TEinstellung d;
    return d;
}

} // namespace

// Replaces the dialog installed before. It takes effect at the next _ForeCast_Stamm_IUD, which
// looks the dialog up on each call.
void TDM_ForeCast::_Fenster_Setzen(TEinstellung Dialog)
{
    einstellungsDialog() = std::move(Dialog);
}

TDM_ForeCast::TDM_ForeCast(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM_ForeCast"));
    IBTransTemp = neueTransaktion(this, QStringLiteral("IBTransTemp"));
    if (!DM_ForeCast)
        DM_ForeCast = this;
    // Default article pick: the article list. Its third text, meh, is needed for the call only and
    // is dropped. The member is public, so another pick can be put in its place after
    // construction.
    Artikel_Waehlen = [](QString& nr, QString& name) {
        QString meh;
        return _Artikelliste_Oeffnen(nullptr, true, 0, nr, name, meh);
    };
}

// A second instance leaves the pointer to the first one in place; only the registered one clears
// it.
TDM_ForeCast::~TDM_ForeCast()
{
    if (DM_ForeCast == this)
        DM_ForeCast = nullptr;
    transaktionAbschliessen(IBTransTemp);
}

// The inner join leaves out settings whose part number has no ARTIKEL row. The select has no order
// by, so callers must not rely on the sequence. There is no try here: a database error reaches the
// caller as an exception.
QList<TForeCastStamm> TDM_ForeCast::_ForeCast_Stamm_Artikel(const QString& Filter)
{
    QString sql = QStringLiteral(
        "select fsa.nummer, fsa.teileart, fsa.teilenr, fsa.planungshorizont, fsa.fixierungshorizont, a.artikelbez "
        "from forecast_stamm fsa join artikel a on (a.artikelnr = fsa.teilenr) "
        "where fsa.nummer > 0 and fsa.teileart = 'A' ");
    QVariantMap werte;
    if (!Filter.trimmed().isEmpty()) {
        // Appended directly to the text above, which therefore has to end in a blank. The filter
        // value is bound and never becomes part of the statement.
        sql += QStringLiteral("and fsa.teilenr = :FILTER");
        werte.insert(QStringLiteral("FILTER"), Filter.toUpper());
    }
    TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
    auto q = abfrage(IBTransTemp, sql, werte);
    QList<TForeCastStamm> l = zeilenLesen(q.get(), true);
    ta.festschreiben();
    return l;
}

// Stores the key for _ForeCast_Daten_Laden and touches no table; the key stays until the next
// call. _ForeCast_Artikel_Einstellen calls this as well and so replaces a part prepared earlier.
void TDM_ForeCast::_ForeCast_Daten_Vorbereiten(const QString& TeileArt, const QString& TeileNr)
{
    m_vorbereitetArt = TeileArt.trimmed().toUpper();
    m_vorbereitetNr = TeileNr.toUpper();
}

// Needs _ForeCast_Daten_Vorbereiten first; before that both keys are empty. The order by matters:
// _ForeCast_Artikel_Einstellen takes the first row, which has to be the one with the lowest
// number. Errors are thrown, not returned.
QList<TForeCastStamm> TDM_ForeCast::_ForeCast_Daten_Laden()
{
    TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
    auto q = abfrage(IBTransTemp,
                     QStringLiteral("select fcs.nummer, fcs.teileart, fcs.teilenr, fcs.planungshorizont, "
                                    "fcs.fixierungshorizont from forecast_stamm fcs where fcs.teileart = :teileart "
                                    "and fcs.teilenr = :teilenr order by fcs.nummer"),
                     {{QStringLiteral("teileart"), m_vorbereitetArt}, {QStringLiteral("teilenr"), m_vorbereitetNr}});
    QList<TForeCastStamm> l = zeilenLesen(q.get(), false);
    ta.festschreiben();
    return l;
}

// Decides between insert and update by reading the part's rows first, then leaves dialog and
// writing to _ForeCast_Stamm_IUD.
TErgebnis<> TDM_ForeCast::_ForeCast_Artikel_Einstellen(const QString& TeileArt, const QString& TeileNr,
                                                      const QString& Bezeichnung)
{
    _ForeCast_Daten_Vorbereiten(TeileArt, TeileNr);
    QList<TForeCastStamm> daten;
    try {
        daten = _ForeCast_Daten_Laden();
    } catch (const std::exception& e) {
        // unread, the part's settings would be added a second time
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen der ForeCast-Daten.\r\n"), e);
    }
    // No rows give -1 with mode 0; rows 7 and 12 give 7 with mode 1. _ForeCast_Stamm_IUD puts the
    // final number into this local variable, where it ends, as the caller gets only the outcome.
    int nummer = daten.isEmpty() ? -1 : daten.first().Nummer;
    return _ForeCast_Stamm_IUD(daten.isEmpty() ? 0 : 1, nummer, Bezeichnung, TeileNr, TeileArt);
}

// Looks up or draws the number and writes the row in one transaction. The dialog has to be
// finished before, so that no transaction is open while the user thinks.
TErgebnis<int> TDM_ForeCast::_ForeCast_Stamm_Schreiben(int Nummer, const QString& TeileArt, const QString& TeileNr,
                                            int Planungshorizont, int Fixierungshorizont)
{
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        int nr = Nummer;
        if (nr < 0) {
            // a part keeps one settings row: a new one for a part that has
            // settings updates them
            nr = wert(IBTransTemp,
                      QStringLiteral("select first 1 NUMMER from FORECAST_STAMM where TEILEART = :A and TEILENR = :NR "
                                     "order by NUMMER"),
                      {{QStringLiteral("A"), TeileArt}, {QStringLiteral("NR"), TeileNr}})
                     .toInt();
            // The part has no row yet, so its number comes from the generator procedure. A number
            // of 0 or more passed in by the caller skips this whole block and is written as it is.
            if (nr <= 0)
                nr = wert(IBTransTemp, QStringLiteral("select ID from SP_GEN_FORECAST_STAMM_ID")).toInt();
        }
        // Negative horizons are stored as 0: a Planungshorizont of -5 becomes 0. All five columns
        // are written, so part type and part number of an existing row are replaced as well.
        ausfuehren(IBTransTemp, kStammSchreiben,
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("TEILEART"), TeileArt},
                    {QStringLiteral("TEILENR"), TeileNr},
                    {QStringLiteral("PLANUNGSHORIZONT"), qMax(Planungshorizont, 0)},
                    {QStringLiteral("FIXIERUNGSHORIZONT"), qMax(Fixierungshorizont, 0)}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der ForeCast-Daten.\r\n") + kStammSchreiben, e);
    }
}

// Modes 0 and 1 take the same path here; whether a row is new follows from Nummer, where a
// negative value lets _ForeCast_Stamm_Schreiben search or draw one. Nummer is changed only after a
// successful write, so after a cancel or an error the caller still holds its old value.
TErgebnis<> TDM_ForeCast::_ForeCast_Stamm_IUD(int Modus, int& Nummer, const QString& Bezeichnung, const QString& TeileNr,
                                       const QString& TeileArt, bool LoeschenBestaetigt)
{
    const QString art = TeileArt.trimmed().toUpper();
    QString nr = TeileNr.trimmed();
    QString bez = Bezeichnung;
    if (Modus == 0 || Modus == 1) {
        int planung = 0, fixierung = 0;
        // Only an existing row has horizons to offer; a new one starts the dialog with 0 and 0.
        // This transaction is committed before the dialog opens.
        if (!nr.isEmpty() && Nummer > 0) {
            try {
                TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
                auto q = abfrage(IBTransTemp, kStammLesen, {{QStringLiteral("nummer"), Nummer}});
                const QList<TForeCastStamm> l = zeilenLesen(q.get(), false);
                ta.festschreiben();
                if (!l.isEmpty()) {
                    planung = l.first().Planungshorizont;
                    fixierung = l.first().Fixierungshorizont;
                }
            } catch (const std::exception& e) {
                // unread, the dialog would offer 0 for the saved horizons
                return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Lesen der ForeCast-Daten.\r\n") + kStammLesen, e);
            }
        }
        // Only articles (type "A") can be picked from the list. Another part type without a number
        // falls through to the next check and ends as Abgebrochen.
        if (nr.isEmpty() && art == QLatin1String("A")) {
            QString gewaehlt, name;
            if (!Artikel_Waehlen || !Artikel_Waehlen(gewaehlt, name) || gewaehlt.trimmed().isEmpty())
                return TErgebnis<>::Abgebrochen();
            nr = gewaehlt.trimmed();
            bez = name;
        }
        if (nr.isEmpty())
            return TErgebnis<>::Abgebrochen();
        // The instance's own dialog goes before the installed one. If neither is set, the next
        // line answers Abgebrochen and nothing is written.
        const TEinstellung& dialog = Einstellung_Bearbeiten ? Einstellung_Bearbeiten : einstellungsDialog();
        // The dialog changes planung and fixierung through its reference parameters; any result
        // other than mrOk discards them.
        if (!dialog || dialog(nr, bez, planung, fixierung) != mrOk)
            return TErgebnis<>::Abgebrochen();
        const TErgebnis<int> geschrieben = _ForeCast_Stamm_Schreiben(Nummer, art, nr, planung, fixierung);
        if (!geschrieben)
            return geschrieben;
        Nummer = *geschrieben;
        return {};
    }
    if (Modus == 3) {
        // The question goes back before the database is touched, so the first call has no effect.
        // The second call must bring the same Nummer, because the delete goes by that number and
        // not by the part.
        if (!LoeschenBestaetigt)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie die ForeCast-Daten zum Artikel \"") + nr
                                           + QStringLiteral("\" löschen?"));
        try {
            TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
            ausfuehren(IBTransTemp, kStammLoeschen, {{QStringLiteral("nummer"), Nummer}});
            ta.festschreiben();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der ForeCast-Daten.\r\n") + kStammLoeschen, e);
        }
        return {};
    }
    // Any other mode, 2 for instance, changes nothing and counts as cancelled.
    return TErgebnis<>::Abgebrochen();
}

TErgebnis<> TDM_ForeCast::_ForeCast_Massnahme_Insert(int NummerEdiVdaDelfor513Ar, int AuftragNr, const QString& Erledigt,
                                              int MassnahmeTyp, const QString& MengeNeu, const QString& MengeAlt,
                                              const QString& TerminNeu, const QString& TerminAlt, int AufPos)
{
    try {
        double neu = 0, alt = 0;
        QVariant terminNeu, terminAlt;
        // All four texts are checked before the transaction starts, so an unreadable one uses up
        // no measure number. The exception leads into the catch below, so bad input and database
        // errors reach the caller in the same way.
        if (!mengeText(MengeNeu, neu) || !mengeText(MengeAlt, alt) || !datumText(TerminNeu, terminNeu)
            || !datumText(TerminAlt, terminAlt))
            throw std::runtime_error(QStringLiteral("Menge oder Termin ungültig: %1 / %2 / %3 / %4")
                                         .arg(MengeNeu, MengeAlt, TerminNeu, TerminAlt)
                                         .toStdString());
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        const int nr = wert(IBTransTemp, QStringLiteral("select ID from SP_GEN_FORECAST_MASSNAHMEN_ID")).toInt();
        // The method takes new before old, the table lists old before new. The values are bound by
        // name, so keep each name with its variable when changing either side.
        ausfuehren(IBTransTemp, kMassnahme,
                   {{QStringLiteral("nummer"), nr},
                    {QStringLiteral("erledigt"), Erledigt.trimmed().toUpper()},
                    {QStringLiteral("nummer_edi_vda_delfor_513_ar"), NummerEdiVdaDelfor513Ar},
                    {QStringLiteral("massnahme_typ"), MassnahmeTyp},
                    {QStringLiteral("auftragnr"), AuftragNr},
                    {QStringLiteral("aufpos"), AufPos},
                    {QStringLiteral("termin_alt"), terminAlt},
                    {QStringLiteral("termin_neu"), terminNeu},
                    {QStringLiteral("menge_alt"), alt},
                    {QStringLiteral("menge_neu"), neu}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Schreiben der ForeCast-Maßnahme.\r\n") + kMassnahme, e);
    }
}
