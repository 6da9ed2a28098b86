// The coverage of an incoming call-off.
#include "interfaces/vda/daten/abrufdeckung.h"

#include <algorithm>

namespace {

// Pairs the lines of an incoming call-off with the order positions of the forecast by date and
// marks what is covered, short or open. Both lists are rows of named columns that
// _Abrufe_Aufbereiten and _ForeCast_Aufbereiten first fill with defaults, close with an end row
// and number in steps of ten; _Deckung_Ermitteln relies on that. It writes the same DECKUNG_NR
// into both rows of a pair, and _Gegenzeile uses that number to find the partner row in the other
// list. STATUS and STATUS_TEXT carry the result for the row.
const QString kStatus = QStringLiteral("STATUS");
const QString kText = QStringLiteral("STATUS_TEXT");
const QString kIntern = QStringLiteral("NUMMER_INTERN");
const QString kSatzart = QStringLiteral("SATZART_INTERN");
const QString kDeckung = QStringLiteral("DECKUNG_NR");
const QString kTyp = QStringLiteral("MV_INT_ABRUF_TYP");
// Coverage number of end and horizon rows. Pairs count up from 1, 0 means unpaired and call-off
// types 1 to 5 get -111111 to -555555, so it meets none of them.
constexpr int kEnde = -999999;

// Null or unreadable values give an invalid time, which the callers test before they calculate
// with it; a plain date counts from midnight.
QDateTime zeitpunkt(const QVariant& v)
{
    if (v.isNull())
        return {};
    QDateTime d = v.toDateTime();
    if (!d.isValid() && v.toDate().isValid())
        d = QDateTime(v.toDate(), QTime(0, 0));
    return d;
}

// Steps of ten leave gaps for the horizon rows: three rows get 10, 20 and 30, and a marker after
// the first one gets 15.
void nummerieren(QList<QVariantMap>& zeilen)
{
    int n = 0;
    for (QVariantMap& z : zeilen)
        z.insert(kIntern, n += 10);
}

void sortieren(QList<QVariantMap>& zeilen)
{
    // The stable sort keeps the order of appending for equal numbers, so an F marker stays ahead
    // of a P marker at the same place.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(kIntern).toInt() < b.value(kIntern).toInt();
    });
}

// a working column only when the statement did not bring it
void vorgabe(QVariantMap& z, const QString& spalte, const QVariant& wert)
{
    // A null value counts as missing, so a column selected empty gets the default too.
    if (!z.contains(spalte) || z.value(spalte).isNull())
        z.insert(spalte, wert);
}

} // namespace

void TEDI_VDA_Abrufdeckung::_Text_Anfuegen(QVariantMap& Zeile, const QString& Text)
{
    QString t = Zeile.value(kText).toString();
    if (!t.trimmed().isEmpty())
        t += QStringLiteral("\r\n");
    Zeile.insert(kText, t + Text);
}

// The return value tells only whether the customer is missing; a missing article number shows in
// status 10 and the text alone. Both messages can appear together, one per line.
bool TEDI_VDA_Abrufdeckung::_Artikel_Pruefen(QVariantMap& Artikelabruf)
{
    Artikelabruf.insert(kText, QString());
    Artikelabruf.insert(kStatus, 1);
    const bool ohneKunde = Artikelabruf.value(QStringLiteral("MV_KUNDENNR")).toString().trimmed().isEmpty();
    if (ohneKunde) {
        _Text_Anfuegen(Artikelabruf, QStringLiteral("Kundennummer zum Werkkunden \"%1\" nicht angelegt.")
                                         .arg(Artikelabruf.value(QStringLiteral("VDA_WERKKUNDE")).toString()));
        Artikelabruf.insert(kStatus, 10);
    }
    if (Artikelabruf.value(QStringLiteral("ARTIKELNR")).toString().trimmed().isEmpty()) {
        _Text_Anfuegen(Artikelabruf, QStringLiteral("Artikelnummer zur Sachnummer des Kunden \"%1\" nicht angelegt.")
                                         .arg(Artikelabruf.value(QStringLiteral("VDA_SACHNR_KUNDE")).toString()));
        Artikelabruf.insert(kStatus, 10);
    }
    return ohneKunde;
}

void TEDI_VDA_Abrufdeckung::_Abrufe_Aufbereiten(QList<QVariantMap>& Abrufe)
{
    for (QVariantMap& z : Abrufe) {
        vorgabe(z, kStatus, 1);
        vorgabe(z, kText, QString());
        vorgabe(z, kDeckung, 0);
        vorgabe(z, kSatzart, QStringLiteral("A"));
        vorgabe(z, QStringLiteral("PLANUNGSHORIZONT"), QStringLiteral("N"));
        vorgabe(z, QStringLiteral("FIXIERUNGSHORIZONT"), QStringLiteral("N"));
    }
    // The type -1 keeps the end row out of the pairing: without a type the column would read as 0,
    // which is treated as a line needing an order.
    Abrufe << QVariantMap{{kSatzart, QStringLiteral("E")},
                          {QStringLiteral("NUMMER"), -1},
                          {QStringLiteral("NUMMER_513"), -1},
                          {QStringLiteral("NUMMER_EDI_IN"), -1},
                          {QStringLiteral("VDA_ABRUFDATUM"), QString()},
                          {kTyp, -1},
                          {kDeckung, kEnde},
                          {kStatus, 1},
                          {kText, QStringLiteral("E N D E   L I E F E R P L A N !")},
                          {QStringLiteral("PLANUNGSHORIZONT"), QStringLiteral("N")},
                          {QStringLiteral("FIXIERUNGSHORIZONT"), QStringLiteral("N")}};
    nummerieren(Abrufe);
}

void TEDI_VDA_Abrufdeckung::_ForeCast_Aufbereiten(QList<QVariantMap>& ForeCast, int Fixierungstage, int Planungstage,
                                                  const QDateTime& Jetzt)
{
    for (QVariantMap& z : ForeCast) {
        vorgabe(z, kStatus, 0);
        vorgabe(z, kText, QString());
        vorgabe(z, kDeckung, 0);
        vorgabe(z, kSatzart, QStringLiteral("A"));
    }
    ForeCast << QVariantMap{{kSatzart, QStringLiteral("E")},     {QStringLiteral("AUFPOS_NUMMER"), -1},
                            {QStringLiteral("AUFTRAGNR"), QVariant()}, {QStringLiteral("AUFPOS"), QVariant()},
                            {kDeckung, kEnde},                   {QStringLiteral("AUFTRAGTYP"), QStringLiteral("E N D E")},
                            {kStatus, 0},                        {kText, QStringLiteral("E N D E   F O R E C A S T !")}};
    nummerieren(ForeCast);
    int fixierung = 0, planung = 0;
    for (const QVariantMap& z : std::as_const(ForeCast)) {
        const QDateTime termin = zeitpunkt(z.value(QStringLiteral("TERMIN")));
        if (!termin.isValid())
            continue;
        // The first position whose date lies more than the given days ahead sets the marker,
        // placed behind it by the added 5. With 10 days on 1 March and positions on 5, 12 and 20
        // March, 12 March is the first, so its number 20 gives 25. The rows have to arrive in date
        // order for this.
        if (Fixierungstage > 0 && fixierung == 0 && termin.addDays(-Fixierungstage) > Jetzt)
            fixierung = z.value(kIntern).toInt() + 5;
        if (Planungstage > 0 && planung == 0 && termin.addDays(-Planungstage) > Jetzt)
            planung = z.value(kIntern).toInt() + 5;
    }
    // Markers are appended only after the loop over ForeCast, as adding rows during it would
    // invalidate its iterators. Place 0 means that no position lay beyond the horizon or that no
    // days were given.
    const auto marke = [&ForeCast](int stelle, const char* art, const char* text) {
        if (stelle == 0)
            return;
        ForeCast << QVariantMap{{kIntern, stelle},
                                {kSatzart, QLatin1String(art)},
                                {QStringLiteral("AUFTRAGTYP"), QLatin1String(text)},
                                {QStringLiteral("AUFPOS_NUMMER"), -1},
                                {QStringLiteral("AUFTRAGNR"), QVariant()},
                                {QStringLiteral("AUFPOS"), QVariant()},
                                {kDeckung, kEnde},
                                {kStatus, 0},
                                {kText, QString()}};
    };
    marke(fixierung, "F", "ENDE FIXIERUNG");
    marke(planung, "P", "ENDE PLANUNG");
    sortieren(ForeCast);
}

void TEDI_VDA_Abrufdeckung::_Deckung_Ermitteln(QList<QVariantMap>& Abrufe, QList<QVariantMap>& ForeCast,
                                               int Fixierungstage, int Planungstage, const QDateTime& Jetzt)
{
    int paare = 0, fixierung = 0, planung = 0;
    for (QVariantMap& a : Abrufe) {
        const QDateTime von = zeitpunkt(a.value(QStringLiteral("MV_ABRUFDATUM_VON")));
        // the horizons: a line inside gets "J", the first one outside
        // places the marker before itself
        const auto horizont = [&](int tage, const char* spalte, int& stelle) {
            if (tage <= 0 || !von.isValid())
                return;
            // With 10 days at noon on 1 March, a line of 11 March is inside, as its limit is
            // midnight of 1 March; one of 12 March is outside.
            if (Jetzt >= von.addDays(-tage))
                a.insert(QLatin1String(spalte), QStringLiteral("J"));
            else if (stelle == 0)
                stelle = a.value(kIntern).toInt() - 5;
        };
        horizont(Planungstage, "PLANUNGSHORIZONT", planung);
        horizont(Fixierungstage, "FIXIERUNGSHORIZONT", fixierung);

        const int typ = a.value(kTyp).toInt();
        if (typ >= 1 && typ <= 5) {
            a.insert(kDeckung, -111111 * typ);
            continue;
        }
        if (typ != 0 && typ != 6 && typ != 7)
            continue;
        QVariantMap* treffer = nullptr;
        // The first free position of the same day is taken, whatever the time of day. A position
        // that already has a coverage number is passed over, so two lines on one day need two
        // positions.
        for (QVariantMap& f : ForeCast) {
            const QDateTime termin = zeitpunkt(f.value(QStringLiteral("TERMIN")));
            if (termin.isValid() && von.isValid() && termin.date() == von.date()
                && f.value(QStringLiteral("AUFTRAGTYP")).toString().compare(QLatin1String("Lieferplanauftrag"),
                                                                            Qt::CaseInsensitive)
                       == 0
                && f.value(kDeckung).toInt() == 0) {
                treffer = &f;
                break;
            }
        }
        // Without a partner the result depends on the type: 0 gets status 10, 6 gets 10 when its
        // date is past and otherwise 11, and 7 keeps the status it had.
        if (!treffer) {
            a.insert(kDeckung, 0);
            if (typ == 0) {
                a.insert(kStatus, 10);
                _Text_Anfuegen(a, QStringLiteral("Keine Zuordnung durch Auftrag."));
            } else if (typ == 6 && von.isValid() && von < Jetzt) {
                a.insert(kStatus, 10);
                _Text_Anfuegen(a, QStringLiteral("Zuordnung durch Auftrag zwingend erforderlich (Verzug)."));
            } else if (typ == 6) {
                a.insert(kStatus, 11);
                _Text_Anfuegen(a, QStringLiteral("Zuordnung durch Auftrag planen, ggf. bereits erforderlich."));
            }
            continue;
        }
        ++paare;
        treffer->insert(kDeckung, paare);
        treffer->insert(kStatus, 12);
        a.insert(kDeckung, paare);
        a.insert(kStatus, 12);
        _Text_Anfuegen(a, QStringLiteral("Zuordnung: Termin: OK  - Auftrag: %1-%2")
                              .arg(treffer->value(QStringLiteral("AUFTRAGNR")).toString(),
                                   treffer->value(QStringLiteral("AUFPOS")).toString()));
        // Only too small an order is a difference: 80 ordered against 100 called off gives 13 on
        // both rows, while 120 stays at 12.
        if (treffer->value(QStringLiteral("BMENGE")).toDouble() < a.value(QStringLiteral("VDA_ABRUFMENGE")).toDouble()) {
            _Text_Anfuegen(a, QStringLiteral("Zuordnung: Menge: Nein"));
            a.insert(kStatus, 13);
            _Text_Anfuegen(*treffer, QStringLiteral("Zuordnung: Menge: Nein. Auftragsmenge zu gering."));
            treffer->insert(kStatus, 13);
        } else {
            _Text_Anfuegen(a, QStringLiteral("Zuordnung: Menge: OK"));
        }
    }
    // These are the positions no line has claimed. End and marker rows carry kEnde and are left
    // alone.
    for (QVariantMap& f : ForeCast)
        if (f.value(kDeckung).toInt() == 0)
            f.insert(kStatus, 13);
    const auto marke = [&Abrufe](int stelle, const char* art, int typ) {
        if (stelle == 0)
            return;
        Abrufe << QVariantMap{{kIntern, stelle},
                              {kSatzart, QLatin1String(art)},
                              {kTyp, typ},
                              {kDeckung, kEnde},
                              {QStringLiteral("NUMMER"), -999},
                              {QStringLiteral("VDA_ABRUFDATUM"), QString()},
                              {kStatus, 1},
                              {kText, QString()},
                              {QStringLiteral("PLANUNGSHORIZONT"), QStringLiteral("N")},
                              {QStringLiteral("FIXIERUNGSHORIZONT"), QStringLiteral("N")}};
    };
    marke(fixierung, "F", -998);
    marke(planung, "P", -999);
    sortieren(Abrufe);
}

// Types 0, 6 and 7 show their date; the others show a fixed caption, or nothing for types such as
// 1 and 5.
QString TEDI_VDA_Abrufdeckung::_Datum_Text(const QVariantMap& Abruf)
{
    switch (Abruf.value(kTyp).toInt()) {
    case 0:
    case 6:
    case 7: {
        const QDateTime d = zeitpunkt(Abruf.value(QStringLiteral("MV_ABRUFDATUM_VON")));
        return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case 2: return QStringLiteral("Kein Bedarf");
    case 3: return QStringLiteral("Rückstand");
    case 4: return QStringLiteral("Sofortbedarf");
    case -1: return QStringLiteral("E N D E");
    case -999: return QStringLiteral("ENDE PLANUNG");
    case -998: return QStringLiteral("ENDE FIXIERUNG");
    default: return QString();
    }
}

// A new order needs an article number, a date field that holds none of the four listed codes, and
// a row that is not an end or marker row.
bool TEDI_VDA_Abrufdeckung::_Neuer_Auftrag_Moeglich(const QVariantMap& Abruf, const QString& ArtikelNr)
{
    static const QStringList keine{QStringLiteral("111111"), QStringLiteral("222222"), QStringLiteral("555555"),
                                   QStringLiteral("333333")};
    return !ArtikelNr.trimmed().isEmpty() && !keine.contains(Abruf.value(QStringLiteral("VDA_ABRUFDATUM")).toString().trimmed())
           && Abruf.value(kDeckung).toInt() != kEnde;
}

// Rows of a kind other than A look for the same kind in the other list, A rows for the same
// coverage number. With no match the last row is taken, and an empty list gives -1.
int TEDI_VDA_Abrufdeckung::_Gegenzeile(const QVariantMap& Zeile, const QList<QVariantMap>& Andere)
{
    const QString art = Zeile.value(kSatzart).toString();
    int deckung = Zeile.value(kDeckung).toInt();
    // An unpaired row must not search for 0, or it would land on an unrelated unpaired row of the
    // other list; with kEnde it goes to the first marker or end row.
    if (deckung == 0)
        deckung = kEnde;
    for (int i = 0; i < Andere.size(); ++i) {
        const QVariantMap& z = Andere.at(i);
        if (art != QLatin1String("A") ? z.value(kSatzart).toString() == art
                                      : z.value(kDeckung).toInt() == deckung)
            return i;
    }
    return int(Andere.size()) - 1;
}
