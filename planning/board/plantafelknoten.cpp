/*
 * Turns rows of the planning data set into the semicolon-separated records a Gantt chart shows,
 * and describes to the chart which record field drives which layer. Plantafel_Verzuege_Berechnen
 * writes delay values and a delay stage into the table; Plantafel_Farbcode and
 * Plantafel_Knotenfelder read them from there, so it has to run before them for the delays to
 * show. Plantafel_Gestaltung, Plantafel_Knotenfelder and Plantafel_Tooltip share the field order
 * of PlantafelFeld, and dates pass through one text format in both directions.
 * Plantafel_Relativer_Start works without a table and computes a start time relative to another
 * bar.
 */
#include "planning/board/plantafelknoten.h"

#include <cmath>

#include "planning/daten/dataplantafel.h"
#include "planning/daten/planglobal.h"
#include "platform/db/memorydataset.h"

namespace {

// Shared by the writer, the reader and the chart layout; Plantafel_Datum also builds this pattern
// by hand, so a change here must be repeated there.
const QString kKnotenDatumsformat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QString knotenZahl(double Wert)
{
    // QString::number ignores the locale, so the decimal sign is a point on every machine: 60.5
    // becomes "60.50".
    return QString::number(Wert, 'f', 2);
}

QString knotenText(const TPlantafelZeile& Z, const char* Feld)
{
    // a ";" inside a text would split the record
    return Z(Feld).asString().replace(QLatin1Char(';'), QLatin1Char(','));
}

double knotenWert(const TPlantafelZeile& Z, const char* Feld)
{
    return Z(Feld).asDouble();
}

bool knotenJa(const TPlantafelZeile& Z, const char* Feld)
{
    return _Plan_Bool_Aus_JN(Z(Feld).asString());
}

} // namespace

// Looks a field up by name once and keeps the pointer, so that reading many rows through one
// object costs a hash look-up each time instead of a search in the table. The pointers belong to
// the table, which must outlive this object and keep its fields.
mv::db::Field& TPlantafelZeile::operator()(const char* Feld) const
{
    // Wraps the characters without copying them, which is enough for the search; the insert below
    // makes a real copy because the key has to outlive the caller's string.
    const QByteArray name = QByteArray::fromRawData(Feld, qstrlen(Feld));
    auto it = m_felder.constFind(name);
    if (it == m_felder.cend())
        it = m_felder.insert(QByteArray(Feld), &m_tabelle.fieldByName(QLatin1String(Feld)));
    return **it;
}

QString Plantafel_Datum(const QDateTime& T)
{
    // The digit code below has room for exactly four year digits; other years go through Qt, and
    // an invalid time gives an empty text.
    const QDate d = T.date();
    if (!T.isValid() || d.year() < 1000 || d.year() > 9999)
        return T.toString(kKnotenDatumsformat);
    // "dd.MM.yyyy hh:mm:ss" written digit by digit: a chart of thousands of
    // bars writes three of them a bar
    const QTime t = T.time();
    // Starts uninitialised, so the writes below have to cover all 19 positions.
    QChar z[19];
    const auto zwei = [&z](int i, int w) {
        z[i] = QLatin1Char(char('0' + w / 10));
        z[i + 1] = QLatin1Char(char('0' + w % 10));
    };
    zwei(0, d.day());
    z[2] = QLatin1Char('.');
    zwei(3, d.month());
    z[5] = QLatin1Char('.');
    // The year is written as two pairs: 2024 gives 20 and 24.
    zwei(6, d.year() / 100);
    zwei(8, d.year() % 100);
    z[10] = QLatin1Char(' ');
    zwei(11, t.hour());
    z[13] = QLatin1Char(':');
    zwei(14, t.minute());
    z[16] = QLatin1Char(':');
    zwei(17, t.second());
    return QString(z, 19);
}

QDateTime Plantafel_Datum_Lesen(const QString& Text)
{
    // Text that doesn't match the format gives an invalid QDateTime, not an error.
    return QDateTime::fromString(Text.trimmed(), kKnotenDatumsformat);
}

TGanttGestaltung Plantafel_Gestaltung()
{
    using F = TGanttEbene;
    TGanttGestaltung g;
    g.Feldanzahl = PlantafelFeld::Anzahl;
    g.IdFeld = PlantafelFeld::ID;
    g.GruppenFeld = PlantafelFeld::Kostenstelle;
    g.StartFeld = PlantafelFeld::Start;
    g.EndeFeld = PlantafelFeld::Ende;
    g.DauerFeld = PlantafelFeld::Dauer;
    // Both values are derived from the bar's start in Plantafel_Knotenfelder, so they go stale if
    // the start changes without them.
    g.StartFelderMitziehen = {PlantafelFeld::StartRuesten, PlantafelFeld::StartFertigen};
    g.Datumsformat = kKnotenDatumsformat;
    F arbGang;
    arbGang.Name = QStringLiteral("ArbGang");
    arbGang.StartFeld = PlantafelFeld::Start;
    arbGang.DauerFeld = PlantafelFeld::Dauer;
    arbGang.Farbtabelle = QStringLiteral("Farbe");
    arbGang.FarbFeld = PlantafelFeld::Farbe;
    // Copied after the start, duration and colour fields are set, so both layers cover the same
    // span; only the name, colour table, filter and dotted look differ.
    F nv = arbGang;
    nv.Name = QStringLiteral("ArbGangNV");
    nv.Farbtabelle = QStringLiteral("FarbeNV");
    nv.FilterFeld = PlantafelFeld::Eingeplant;
    nv.FilterWert = QStringLiteral("J");
    nv.Gepunktet = true;
    F ruesten;
    ruesten.Name = QStringLiteral("Ruestzeit");
    ruesten.StartFeld = PlantafelFeld::Start;
    ruesten.DauerFeld = PlantafelFeld::RZeit;
    ruesten.Farbe = QColor(0x80, 0x80, 0xff);
    ruesten.Sichtbar = false;
    F fertigen;
    fertigen.Name = QStringLiteral("FertZeit");
    fertigen.StartFeld = PlantafelFeld::StartFertigen;
    fertigen.DauerFeld = PlantafelFeld::FZeit;
    fertigen.Farbe = QColor(0x40, 0xa0, 0x40);
    fertigen.Sichtbar = false;
    F fortschritt;
    fortschritt.Name = QStringLiteral("FertigFortschritt");
    fortschritt.Darstellung = F::Art::Fortschritt;
    // Progress is measured over the production part alone, from the end of setup to the end of the
    // bar.
    fortschritt.StartFeld = PlantafelFeld::StartFertigen;
    fortschritt.EndeFeld = PlantafelFeld::Ende;
    fortschritt.FortschrittFeld = PlantafelFeld::FertGrad_Int;
    fortschritt.Farbe = Qt::darkBlue;
    fortschritt.Sichtbar = false;
    F text;
    text.Name = QStringLiteral("LayerText");
    text.Darstellung = F::Art::Text;
    text.StartFeld = PlantafelFeld::Start;
    text.DauerFeld = PlantafelFeld::Dauer;
    text.TextFelder = {PlantafelFeld::Prioritaet_Ausgabe, PlantafelFeld::NodeText};
    g.Ebenen = {arbGang, nv, ruesten, fertigen, fortschritt, text};
    g.Farbtabellen = {QStringLiteral("Farbe"), QStringLiteral("FarbeNV")};
    g.Histogramm = Plantafel_Histogramm;
    g.HistogrammKurve = Plantafel_Kurve;
    g.HistogrammEbene = QStringLiteral("ArbGang");
    g.Datumslinie = QStringLiteral("DateLine");
    g.Kalender = QStringLiteral("Kalender1");
    return g;
}

double Plantafel_Fortschritt(double IstMenge, double SollMenge)
{
    // 30 of 40 pieces give 75; overproduction is not capped, so 50 of 40 give 125. A target of
    // zero counts as no progress and avoids the division.
    return SollMenge == 0 ? 0 : _Plan_Runden(2, IstMenge * 100 / SollMenge);
}

int Plantafel_Farbcode(const mv::db::DataSet& Zeile)
{
    // The field cache lasts for this one call; loops over many rows do better to keep one
    // TPlantafelZeile and use the other overload.
    return Plantafel_Farbcode(TPlantafelZeile(Zeile));
}

int Plantafel_Farbcode(const TPlantafelZeile& Z)
{
    // The order of the tests is the precedence: finished beats a delay, a delay beats the
    // production state. A row in production with delay stage 2 gets 31, not 25.
    if (knotenJa(Z, "ERLEDIGT"))
        return 40;
    switch (Z("VERZUGSSTUFE").asInteger()) {
    case 1:
        return 30;
    case 2:
        return 31;
    case 3:
        return 32;
    default:
        break;
    }
    if (knotenJa(Z, "IN_FERTIGUNG"))
        return 25;
    return knotenJa(Z, "BEGONNEN") ? 20 : 10;
}

QString Plantafel_Kostenstelle(const TPlantafelZeile& Z)
{
    return knotenText(Z, "KOSTENSTNR") + QLatin1Char(' ') + knotenText(Z, "KOSTBEZ");
}

QString Plantafel_Knotensatz(const mv::db::DataSet& Zeile, int KnotenNr, const QDateTime& Start, const T_dataPlantafel& E)
{
    return Plantafel_Knotensatz(TPlantafelZeile(Zeile), KnotenNr, Start, E);
}

QString Plantafel_Knotensatz(const TPlantafelZeile& Z, int KnotenNr, const QDateTime& Start, const T_dataPlantafel& E)
{
    // Splitting the record again relies on knotenText having replaced each ";" in the table's
    // texts.
    return Plantafel_Knotenfelder(Z, KnotenNr, Start, E).join(QLatin1Char(';'));
}

// Builds one record whose entries must stand in the order of the PlantafelFeld constants;
// inserting or moving one shifts what the layers and the tooltip read. With 15 minutes of setup,
// 45.5 of production and a start at 08:00:00, production starts at 08:15:00, the bar ends at
// 09:00:30 and the duration reads "60.50".
QStringList Plantafel_Knotenfelder(const TPlantafelZeile& Z, int KnotenNr, const QDateTime& Start,
                                   const T_dataPlantafel& E)
{
    const double ruesten = knotenWert(Z, "RUESTZEIT");
    const double fertigen = knotenWert(Z, "FERTZEIT");
    // A time of zero is replaced by the configured minimum, and the replaced value goes into the
    // end, the duration and the setup and production fields alike.
    const double rz = ruesten == 0 ? E.Wert(QStringLiteral("MinLaufzeitRuesten")).toDouble() : ruesten;
    const double fz = fertigen == 0 ? E.Wert(QStringLiteral("MinLaufzeitFertigen")).toDouble() : fertigen;
    const double p = Plantafel_Fortschritt(knotenWert(Z, "ISTMENGE"), knotenWert(Z, "SOLLMENGE"));
    // the wall-clock time without a time zone: adding and writing it needs
    // no look-up of the local zone
    const QDateTime beginn(Start.date(), Start.time(), Qt::UTC);
    // Converts to whole seconds, so fractions of a minute survive: 45.5 minutes are 2730 seconds.
    const auto plus = [&beginn](double minuten) { return beginn.addSecs(qint64(std::llround(minuten * 60))); };
    QString knotentext;
    // The setting picks the bar's label, such as "A4711/10" for 1; any other value leaves it
    // empty.
    switch (E.Wert(QStringLiteral("LayerText")).toInt()) {
    case 1:
        knotentext = QStringLiteral("A") + knotenText(Z, "AUFTRAGNR") + QLatin1Char('/') + knotenText(Z, "AUFTRAGPOS");
        break;
    case 2:
        knotentext = knotenText(Z, "ARBGANG");
        break;
    case 3:
        knotentext = knotenText(Z, "TEILEBEZEICHNUNG");
        break;
    case 4:
        knotentext = knotenText(Z, "TEILENUMMER");
        break;
    default:
        break;
    }
    const QString start = Plantafel_Datum(beginn);
    return {QString::number(KnotenNr),
            Plantafel_Kostenstelle(Z),
            knotenText(Z, "AUFTRAGNR"),
            knotenText(Z, "AUFTRAGPOS"),
            knotenText(Z, "KOSTRESNR"),
            knotenText(Z, "ARBGANG"),
            start,
            Plantafel_Datum(plus(rz + fz)),
            knotenZahl(rz + fz),
            knotenZahl(p),
            QStringLiteral("Kalender1"),
            knotentext,
            knotenZahl(fz),
            knotenZahl(rz),
            knotenText(Z, "PRIORITAET"),
            start,
            Plantafel_Datum(plus(rz)),
            knotenText(Z, "EINGEPLANT"),
            knotenText(Z, "SOLLMENGE"),
            knotenText(Z, "ISTMENGE"),
            knotenText(Z, "TEILEID"),
            knotenText(Z, "VERZUGSSTUFE"),
            knotenText(Z, "VERZUG_MINUTEN_STUECK"),
            knotenText(Z, "VERZUG_MINUTEN_GESAMT"),
            knotenText(Z, "VERZUG_PROZENT"),
            knotenText(Z, "KOSTENSTNR"),
            knotenText(Z, "BEGONNEN"),
            _Plan_Prioritaet_Text(Z("PRIORITAET").asInteger()),
            QStringLiteral("0"),
            knotenText(Z, "TEILENUMMER"),
            knotenText(Z, "IN_FERTIGUNG"),
            QString::number(std::lround(p)),
            knotenText(Z, "ERLEDIGT")};
}

// Compares actual with planned minutes per piece and stores the difference, its total and
// percentage and a stage from 0 to 3. With 100 minutes planned for 50 pieces and 75 spent on 30,
// it is 2.5 against 2, so 0.5 per piece, 15 in total and 25 percent. The table's cursor is left at
// the end.
void Plantafel_Verzuege_Berechnen(mv::db::MemoryDataSet& T, const T_dataPlantafel& E)
{
    const double toleranz = std::abs(E.Wert(QStringLiteral("VerzugToleranz_Prozent")).toDouble());
    const double stufe1 = E.Wert(QStringLiteral("Verzug_Stufe1")).toDouble();
    const double stufe2 = E.Wert(QStringLiteral("Verzug_Stufe2")).toDouble();
    const double stufe3 = E.Wert(QStringLiteral("Verzug_Stufe3")).toDouble();
    // One accessor serves the whole loop: its fields read and write whichever record the cursor
    // stands on.
    const TPlantafelZeile Z(T);
    for (T.first(); !T.eof(); T.next()) {
        const double ist = knotenWert(Z, "ISTMENGE");
        const double sollMenge = knotenWert(Z, "SOLLMENGE");
        // Without a quantity there is no time per piece; such rows keep the delay values they
        // already had.
        if (ist == 0 || sollMenge == 0)
            continue;
        const double soll = std::nearbyint(knotenWert(Z, "FERTZEIT")) / sollMenge;
        const double istStueck = std::nearbyint(knotenWert(Z, "ISTFERTZEIT")) / ist;
        const double stueck = _Plan_Runden(2, istStueck - soll);
        double prozent = soll != 0 ? _Plan_Runden(2, stueck * 100 / soll) : 0;
        // Within the tolerance the percentage is zeroed, while the minutes are still stored. Work
        // faster than planned beyond the tolerance keeps its negative percentage.
        if (!(std::abs(prozent) > toleranz))
            prozent = 0;
        int stufe = 0;
        // The last threshold exceeded wins, which presumes ascending settings: with 10, 20 and 30,
        // a delay of 25 percent ends at stage 2.
        if (prozent > stufe1)
            stufe = 1;
        if (prozent > stufe2)
            stufe = 2;
        if (prozent > stufe3)
            stufe = 3;
        T.edit();
        Z("VERZUG_MINUTEN_STUECK").setValue(stueck);
        Z("VERZUG_MINUTEN_GESAMT").setValue(_Plan_Runden(2, ist * stueck));
        Z("VERZUG_PROZENT").setValue(prozent);
        Z("VERZUGSSTUFE").setValue(stufe);
        T.post();
    }
}

QString Plantafel_Tooltip(const TGanttKnoten& K)
{
    using namespace PlantafelFeld;
    const auto jaNein = [&K](int f) { return _Plan_Bool_Aus_JN(K.Feld(f)) ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
    // An empty, zero or non-numeric stage is shown as "Kein Verzug" below.
    const QString stufe = K.Feld(VerzugsStufe).trimmed();
    QStringList z;
    z << QStringLiteral("Arbeitsgang: ") + K.Feld(ArbgangNummer) << QStringLiteral("Kostenstelle: ") + K.Feld(Kostenstelle)
      << QStringLiteral("Auftrag: ") + K.Feld(AuftragNr) + QStringLiteral(" / ") + K.Feld(AuftragPos)
      << QStringLiteral("Teilenummer: ") + K.Feld(TeileNummer) << QStringLiteral("Eingeplant: ") + jaNein(Eingeplant)
      << QStringLiteral("Planstart: ") +
             Plantafel_Datum_Lesen(K.Feld(Start)).toString(QStringLiteral("dd.MM.yyyy, hh:mm")) + QStringLiteral(" Uhr")
      << QStringLiteral("Priorität: ") + K.Feld(Prioritaet) << QStringLiteral("Begonnen: ") + jaNein(Begonnen)
      << QStringLiteral("In Fertigung: ") + jaNein(InFertigung) << QStringLiteral("Erledigt: ") + jaNein(Erledigt)
      << QStringLiteral("Verzugsstufe: ") + (stufe.isEmpty() || stufe.toInt() == 0 ? QStringLiteral("Kein Verzug") : stufe);
    return z.join(QStringLiteral("\r\n"));
}

// S is the start of the reference bar and D its length; rz and fz are the setup and production
// minutes of the bar to be placed. With S at 10:00, D 60, R 15, rz 10 and fz 30, the cases give
// 09:19, 11:01, 10:00, 10:20, 10:50 and 10:15 in the order below.
QDateTime Plantafel_Relativer_Start(PlantafelBezug Bezug, const QDateTime& S, double D, double R, double rz, double fz)
{
    const auto minuten = [&S](double m) { return S.addSecs(qint64(std::llround(m * 60))); };
    switch (Bezug) {
    case PlantafelBezug::Vor:
        // The extra minute keeps the bars apart: the placed bar ends at 09:59 in the example.
        return minuten(-(std::nearbyint(rz + fz) + 1));
    case PlantafelBezug::Nach:
        return minuten(D + 1);
    case PlantafelBezug::GleicherStart:
        return S;
    case PlantafelBezug::GleichesEnde:
        return minuten(D - std::nearbyint(rz + fz));
    case PlantafelBezug::FertigenNachFertigen:
        // Starts early by the setup time, so that production begins just as the reference bar
        // ends.
        return minuten(D - std::nearbyint(rz));
    case PlantafelBezug::RuestenBeiFertigen:
        return minuten(R);
    }
    // Reached only by a value outside the listed cases; the start then stays that of the
    // reference.
    return S;
}
