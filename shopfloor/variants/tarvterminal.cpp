// The rules of the Tarv barcode terminal: prefixes, personnel, the second
// input (operation, order position, Tops order, overhead work centre) and
// the bookings that follow the dialogs.
#include "shopfloor/variants/tarvterminal.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/datazeittarv.h"

using namespace datenzugriff;

namespace {

// the rows of a select in a short read of the service's view transaction
TErgebnis<QList<QVariantMap>> terminalLesen(T_dataZeitTarv* d, const QString& sql, const QVariantMap& werte)
{
    // Filled by the lambda, so it has to outlive it. Callers check two things in turn: a failed
    // result carries the message of the read, while a successful but empty list means no such
    // record.
    QList<QVariantMap> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        d->ta_View, QStringLiteral("Problem beim Lesen der Terminaldaten."),
        [&] { zeilen = datenzugriff::zeilenLesen(d->ta_View, sql, werte); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return zeilen;
}


} // namespace

// Keeps only the pointer, and everything here reads and books through it, so the data service must
// outlive the terminal.
TTarvTerminal::TTarvTerminal(T_dataZeitTarv* Daten) : m_daten(Daten) {}

// The service can supply its own clock through the callable Jetzt. When none is set the system
// time is used. Both bookings take their start time from here.
QDateTime TTarvTerminal::Jetzt() const
{
    return m_daten->Jetzt ? m_daten->Jetzt() : QDateTime::currentDateTime();
}

// Returns true when the character was taken as a prefix and false for everything else, digits and
// the "T" of a Tops barcode included. The prefix is stored in upper case because Eingabe compares
// it that way, and a later prefix letter replaces an earlier one.
bool TTarvTerminal::Zeichen(QChar c)
{
    const QChar g = c.toUpper();
    // A new personnel barcode drops the previous person at once, so Eingabe refuses input until
    // Personal has set a number again. After an "A" this test fails and the "P" falls through to
    // false, as in A4711P3. Zuruecksetzen makes "P" a personnel prefix again.
    if (g == QLatin1Char('P') && m_persPraefix) {
        m_persNr = 0;
        m_persName.clear();
        m_praefix = QStringLiteral("P");
        return true;
    }
    if (g == QLatin1Char('R') || g == QLatin1Char('F') || g == QLatin1Char('E') || g == QLatin1Char('A')) {
        m_praefix = g;
        // inside an order barcode the "P" separates order and position
        if (g == QLatin1Char('A'))
            m_persPraefix = false;
        return true;
    }
    // Eingabe has no branch of its own for "M", so a number without a "T" that follows it takes
    // the overhead path, like one without a prefix.
    if (g == QLatin1Char('M')) {
        m_praefix = QStringLiteral("M");
        return true;
    }
    return false;
}

// Besides clearing person, prefix and operation, this is where "P" regains its meaning as a
// personnel prefix after an order barcode. The work centre stays as the last lookup left it.
void TTarvTerminal::Zuruecksetzen()
{
    m_persNr = 0;
    m_persName.clear();
    m_praefix.clear();
    m_auftragsdaten.clear();
    m_ag = TTarvArbeitsgang{};
    m_persPraefix = true;
}

// An answer with a text but no action of its own. An empty text stands for success, which is how
// Eingabe recognises a work centre that was found.
TTarvAntwort TTarvTerminal::hinweis(const QString& text, int ms, bool rot) const
{
    TTarvAntwort a;
    a.Text = text;
    a.Millisekunden = ms;
    a.Rot = rot;
    return a;
}

TTarvAntwort TTarvTerminal::Personal(const QString& Text)
{
    m_persName.clear();
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return hinweis(QStringLiteral("Personal-Nr.fehlt !"));
    bool ok = false;
    const int nr = t.toInt(&ok);
    if (!ok)
        return hinweis(QStringLiteral("Personal-Nr. ist falsch !"));
    m_persNr = nr;
    const TErgebnis<QList<QVariantMap>> z = terminalLesen(
        m_daten, QStringLiteral("select PERSNR, NACHNAME from PERSONAL where PERSNR = :iPersonalNr"),
        {{QStringLiteral("iPersonalNr"), nr}});
    if (!z)
        return hinweis(z.Meldung(), 3000);
    // 0 is the mark for "nobody signed on" that Eingabe tests, so an unknown number must not
    // remain in m_persNr.
    if (z->isEmpty()) {
        m_persNr = 0;
        return hinweis(QStringLiteral("falsche Personal-Nr. !!"), 3000);
    }
    m_persName = z->first().value(QStringLiteral("NACHNAME")).toString();
    return hinweis(QString(), 0, false);
}

// Looks the work centre up and remembers it in m_kostSt and m_kostBez. Success is an answer with
// empty text, and only then are m_kostSt and kostArt written. A null KOSTART is read as 0.
TTarvAntwort TTarvTerminal::kostenstelle(const QString& text, int& kostArt)
{
    bool ok = false;
    const int nr = text.trimmed().toInt(&ok);
    if (!ok)
        return hinweis(QStringLiteral("Kostenstelle ist falsch!"));
    const TErgebnis<QList<QVariantMap>> z = terminalLesen(
        m_daten,
        QStringLiteral("select KOSTBEZ, coalesce(KOSTART, 0) as KOSTART, MATERIALBUCHUNG_ZWINGEND from KOSTENST where "
                       "KOSTENSTNR = :K"),
        {{QStringLiteral("K"), nr}});
    if (!z)
        return hinweis(z.Meldung());
    if (z->isEmpty()) {
        m_kostBez.clear();
        return hinweis(QStringLiteral("Kostenstellennummer wurde nicht gefunden!"));
    }
    m_kostSt = nr;
    m_kostBez = z->first().value(QStringLiteral("KOSTBEZ")).toString();
    kostArt = z->first().value(QStringLiteral("KOSTART")).toInt();
    return hinweis(QString(), 0, false);
}

// Decides by the form of the barcode, in this order: a "T" behind the first character, then the
// prefixes R, F and E, then A, and last a bare work centre for overhead. The order matters,
// because a Tops barcode is recognised whatever its prefix, which is only handed on to teil.
TTarvAntwort TTarvTerminal::Eingabe(const QString& Text)
{
    // Cleared before any check, so a refused input cannot leave the operation of the previous
    // barcode ready for Arbeitsgang_Buchen.
    m_ag = TTarvArbeitsgang{};
    m_auftragsdaten.clear();
    const QString t = Text.trimmed();
    // the prefix belongs to this one barcode
    const QString praefix = m_praefix;
    // Used up even when the input is refused just below, so the next barcode has to bring its own
    // prefix.
    m_praefix.clear();
    if (m_persNr == 0)
        return hinweis(QStringLiteral("Personalnummer fehlt!"));
    int kostArt = 0;

    // a Tops barcode: work centre, "T", Tops order
    const int tPos = t.indexOf(QLatin1Char('T'), 0, Qt::CaseInsensitive);
    // With 120T4711 the work centre is 120 and the Tops order 4711. A "T" in first place has no
    // work centre before it and is not taken as a Tops barcode.
    if (tPos > 0) {
        const TTarvAntwort k = kostenstelle(t.left(tPos), kostArt);
        if (!k.Text.isEmpty())
            return k;
        if (kostArt == 1)
            return hinweis(
                QStringLiteral("Auftragszeiten können nicht über eine Gemeinkosten-Kostenstelle gebucht werden!"));
        bool ok = false;
        const int tops = t.mid(tPos + 1).toInt(&ok);
        if (!ok)
            return hinweis(QStringLiteral("falsche AuftragID (TeileID) !"), 2000);
        return teil(QStringLiteral("T"), tops, m_kostSt, praefix);
    }

    if (praefix == QLatin1String("R") || praefix == QLatin1String("F") || praefix == QLatin1String("E")) {
        bool ok = false;
        const int kostres = t.toInt(&ok);
        if (!ok)
            return hinweis(QStringLiteral("Arbeitsgang ist falsch!"));
        const TErgebnis<QList<QVariantMap>> z = terminalLesen(
            m_daten, QStringLiteral("select RTEILEID, RKOSTST from KOSTRES_GET_TEILEID(:iKostresNr)"),
            {{QStringLiteral("iKostresNr"), kostres}});
        if (!z)
            return hinweis(z.Meldung());
        // The row can come back with a null work centre. Without this test the null would become
        // an empty text and be reported as a wrong work centre instead of a missing operation.
        if (z->isEmpty() || z->first().value(QStringLiteral("RKOSTST")).isNull())
            return hinweis(QStringLiteral("Arbeitsgang oder Kostenstellennummer wurde nicht gefunden!\n\r Eventuell "
                                          "wurde die Disposition geändert."),
                           4000);
        const TTarvAntwort k = kostenstelle(z->first().value(QStringLiteral("RKOSTST")).toString(), kostArt);
        if (!k.Text.isEmpty())
            return k;
        // Has to be set before teil runs, which compares it with the part's last operation.
        m_ag.KostResNr = kostres;
        return teil(QStringLiteral("A"), z->first().value(QStringLiteral("RTEILEID")).toInt(), m_kostSt, praefix);
    }

    if (praefix == QLatin1String("A")) {
        const int p = t.indexOf(QLatin1Char('P'), 0, Qt::CaseInsensitive);
        bool ok1 = false;
        bool ok2 = false;
        // For 4711P3 this gives order 4711 and position 3. Without a "P", or with nothing before
        // it, both flags stay false, so every malformed barcode ends in the same message below.
        const int auftrag = p > 0 ? t.left(p).toInt(&ok1) : 0;
        const int pos = p > 0 ? t.mid(p + 1).toInt(&ok2) : 0;
        if (!ok1 || !ok2)
            return hinweis(QStringLiteral("Auftrag nicht gefunden !"));
        const TErgebnis<QList<QVariantMap>> z = terminalLesen(
            m_daten,
            QStringLiteral("select ap.ARTIKELNR, cast(substring(coalesce(ap.ARTIKELBEZ, '') from 1 for 200) as "
                           "varchar(200)) as BEZ from AUFPOS ap where ap.AUFTRAGNR = :iAuftragNr and ap.AUFPOS = "
                           ":iAuftragPos"),
            {{QStringLiteral("iAuftragNr"), auftrag}, {QStringLiteral("iAuftragPos"), pos}});
        if (!z)
            return hinweis(z.Meldung());
        if (z->isEmpty())
            return hinweis(QStringLiteral("Auftrag nicht gefunden !"));
        // Only order, position and article are known on this path. Part, operation and planned
        // work centre stay 0, and the 0 in KostResNr later makes Arbeitsgang_Buchen book the time
        // without stock.
        m_ag.Auftragsart = QStringLiteral("A");
        m_ag.AuftragNr = auftrag;
        m_ag.AufPos = pos;
        m_ag.TeileNr = z->first().value(QStringLiteral("ARTIKELNR")).toString();
        // The description is inserted last, so a percent sign followed by a digit inside it is not
        // taken for a placeholder.
        m_auftragsdaten = QStringLiteral("%1/%2 %3").arg(auftrag).arg(pos).arg(
            z->first().value(QStringLiteral("BEZ")).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        TTarvAntwort a;
        a.Aktion = TTarvAntwort::Zeitdialog;
        return a;
    }

    // overhead time on a work centre
    const TTarvAntwort k = kostenstelle(t, kostArt);
    if (!k.Text.isEmpty())
        return k;
    // The counterpart of the Tops check above: a work centre of kind 0, which includes one with no
    // kind entered, takes no overhead time.
    if (kostArt == 0)
        return hinweis(QStringLiteral("Auftragszeiten können nur über eine Gemeinkosten-Kostenstelle gebucht werden!"));
    TTarvAntwort a;
    a.Aktion = TTarvAntwort::Gemeinkosten;
    return a;
}

// Completes m_ag for a part ("A") or a nesting job ("T") and chooses what opens next. The order
// data is filled in before the prefix is checked, so m_auftragsdaten is already set when R or F is
// turned down.
TTarvAntwort TTarvTerminal::teil(const QString& art, int teileId, int kostSt, const QString& praefix)
{
    m_ag.Auftragsart = art;
    m_ag.TeileID = teileId;
    m_ag.SollKostSt = kostSt;
    if (art == QLatin1String("A")) {
        // The inner join on STUECKFERT yields no row for an unknown part, while the outer join
        // keeps a part whose article is missing. The position's type arrives trimmed and in upper
        // case, so the comparison below needs no further care.
        const TErgebnis<QList<QVariantMap>> z = terminalLesen(
            m_daten,
            QStringLiteral("select o.RAUFTRAGNR, o.RAUFTRAGPOS, s.TEILENR, coalesce(s.FERTIGUNGSMENGE, 0) as FM, "
                           "cast(substring(coalesce(a.ARTIKELBEZ, '') from 1 for 200) as varchar(200)) as BEZ, (select first "
                           "1 upper(trim(ap.TYP)) from AUFPOS ap where ap.AUFTRAGNR = o.RAUFTRAGNR and ap.AUFPOS = "
                           "o.RAUFTRAGPOS) as SPERRE from TEILEID_GET_AUFTRAG(:iTeileID) o join STUECKFERT s on (s.NUMMER = :iTeileID) left outer "
                           "join ARTIKEL a on (a.ARTIKELNR = s.TEILENR)"),
            {{QStringLiteral("iTeileID"), teileId}});
        if (!z)
            return hinweis(z.Meldung());
        if (z->isEmpty() || z->first().value(QStringLiteral("RAUFTRAGNR")).toInt() <= 0)
            return hinweis(QStringLiteral("Auftrag-ID ist falsch !!"), 3000);
        const QVariantMap& r = z->first();
        // a blocked or cancelled position takes no more time
        const QString sperre = r.value(QStringLiteral("SPERRE")).toString();
        if (sperre == QLatin1String("SPERRE") || sperre == QLatin1String("STORNO")) {
            TTarvAntwort a = hinweis(QStringLiteral("Achtung !\r\nDer Auftrag ist gesperrt oder storniert !!!\r\n\r\nEine "
                                                    "Zeitbuchung ist deshalb nicht mehr möglich.\r\n\n\r"));
            a.Fehlerbox = true;
            return a;
        }
        m_ag.AuftragNr = r.value(QStringLiteral("RAUFTRAGNR")).toInt();
        m_ag.AufPos = r.value(QStringLiteral("RAUFTRAGPOS")).toInt();
        m_ag.TeileNr = r.value(QStringLiteral("TEILENR")).toString();
        m_ag.Fertigungsmenge = r.value(QStringLiteral("FM")).toDouble();
        m_ag.Artikeltext = r.value(QStringLiteral("BEZ")).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_auftragsdaten = QStringLiteral("%1/%2 %3").arg(m_ag.AuftragNr).arg(m_ag.AufPos).arg(m_ag.Artikeltext);
    } else {
        // For a nesting job the number passed as teileId is the job itself, so it serves as order
        // number too, with position 0.
        m_ag.AuftragNr = teileId;
        m_ag.AufPos = 0;
        m_auftragsdaten = QStringLiteral("TopsAuftrag");
    }
    if (praefix != QLatin1String("E"))
        return hinweis(QStringLiteral("Auftrag kann nicht gebucht werden."), 3000);
    const TErgebnis<QList<QVariantMap>> k = terminalLesen(
        m_daten, QStringLiteral("select MATERIALBUCHUNG_ZWINGEND from KOSTENST where KOSTENSTNR = :K"),
        {{QStringLiteral("K"), kostSt}});
    if (!k)
        return hinweis(k.Meldung());
    // Only an exact "J" leads to the data entry. A null or another value goes on to the time
    // dialog, which is open to order parts but not to nesting jobs.
    if (!k->isEmpty() && k->first().value(QStringLiteral("MATERIALBUCHUNG_ZWINGEND")).toString() == QLatin1String("J"))
    {
        // the data entry of the part, or of the parts cut in the nesting job
        TTarvAntwort a;
        a.Aktion = TTarvAntwort::Datenerfassung;
        return a;
    }
    if (art == QLatin1String("T")) {
        TTarvAntwort a = hinweis(QStringLiteral("Topsaufträge können nur über materialrelevante Kostenstellen gebucht "
                                                "werden!"));
        a.Fehlerbox = true;
        return a;
    }
    const TErgebnis<int> letzter = m_daten->TeileID_Get_Last_AG(teileId);
    if (!letzter)
        return hinweis(letzter.Meldung());
    // The test for a positive number keeps a missing operation (0) from matching a last operation
    // that is also 0. This flag decides whether the booking moves stock.
    m_ag.LetzterAG = m_ag.KostResNr > 0 && *letzter == m_ag.KostResNr;
    TTarvAntwort a;
    a.Aktion = TTarvAntwort::Zeitdialog;
    return a;
}

// Books what the last Eingabe left in m_ag together with the values from the dialog, so it belongs
// after an answer of Zeitdialog. m_ag is not cleared afterwards, and a second call would book the
// same operation again.
TErgebnis<QString> TTarvTerminal::Arbeitsgang_Buchen(const TTarvZeiteingabe& e, bool NegativBestaetigt)
{
    TTarvZeitBuchung b;
    b.Auftragsart = QStringLiteral("A");
    b.ArtikelNr = e.TeileNr.isEmpty() ? m_ag.TeileNr : e.TeileNr;
    b.AuftragNr = m_ag.AuftragNr;
    b.AuftragPos = m_ag.AufPos;
    b.SollKostSt = m_ag.SollKostSt;
    b.Zeitart = 4;
    b.PersNr = m_persNr;
    b.IstKostSt = e.IstKostSt;
    b.Menge = e.Menge;
    b.Fertigungszeit = e.Fertigungszeit;
    b.Ruestzeit = e.Ruestzeit;
    b.Start = Jetzt();
    b.TeileID = m_ag.TeileID;
    b.KostResNr = m_ag.KostResNr;
    b.Bemerkung = e.Bemerkung;
    // the time and the stock of the last operation's quantity together
    const bool mitLager = m_ag.KostResNr != 0 && m_ag.LetzterAG;
    // Stock is booked under the part's own article, so a part number typed in the dialog counts
    // only when time alone is booked.
    if (mitLager)
        b.ArtikelNr = m_ag.TeileNr;
    const TErgebnis<QString> r = m_daten->Zeit_Und_Lager_Buchen(b, mitLager, NegativBestaetigt);
    if (!r)
        return r;
    if (m_ag.KostResNr == 0)
        return QStringLiteral("Zeit wurde verbucht.");
    return QStringLiteral("Menge u. Zeit wurden verbucht.");
}

TErgebnis<QString> TTarvTerminal::Gemeinkosten_Buchen(const QString& Minuten, const QString& Bemerkung)
{
    bool ok = false;
    // Dots are removed as thousands separators, so 1.200 becomes 1200. Empty text, letters or a
    // decimal comma fail the conversion and are refused like 0.
    const int min = QString(Minuten).remove(QLatin1Char('.')).trimmed().toInt(&ok);
    if (!ok || min == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte die Minuten als ganze Zahl angeben."));
    // overhead time is not checked: no reason of an earlier booking goes with it
    m_daten->ZeitAbw_Leeren();
    // Carries no order, part or operation. Planned and actual work centre are both the one found
    // by the last successful lookup, so Eingabe must have answered Gemeinkosten before this is
    // called.
    TTarvZeitBuchung b;
    b.SollKostSt = m_kostSt;
    b.IstKostSt = m_kostSt;
    b.Zeitart = 4;
    b.PersNr = m_persNr;
    b.Fertigungszeit = min;
    b.Start = Jetzt();
    b.Bemerkung = Bemerkung;
    const TErgebnis<QString> r = m_daten->Zeit_Buchen(b);
    if (!r)
        return r;
    return QStringLiteral("Zeit wurde verbucht.");
}
