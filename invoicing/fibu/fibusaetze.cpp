/*
 * Turns one invoice and its booking groups into the text records of three accounting programs,
 * with no access to database or files. GDI-FiBu and Lexware have a head that is written once and
 * then lines per invoice, while RHV gets one fixed-width record per group. The amounts of all
 * three pass through betragPunkt, which rounds to cents. In the GDI-FiBu block, gdiDifferenz first
 * finds the cents lost by rounding, and gdiBlock adds them to the largest group.
 */
#include "invoicing/fibu/fibusaetze.h"

#include <cmath>

#include "core/util/runden.h"

namespace fibu {

namespace {

QString ddmmyy(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyy"));
}

// Tax on the net sum, rounded per group: 10.03 at 19 percent is 1.9057, so 1.91. gdiDifferenz and
// gdiBlock share this, so the difference is measured on the same tax amounts that are written.
double steuerVon(const FibuGruppe& g)
{
    return _Runden_Kaufmaennisch(2, g.Betrag * g.Steuer / 100.0);
}

QString inQuotes(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Works on whole cents and takes the sign off first, so that division and remainder see a positive
// number: -100.01 becomes 10001 cents, then "-", "100" and "01". The separate sign also keeps the
// minus of -0.05, whose whole part is 0, and a value that rounds to 0 gets none.
QString betragPunkt(double wert)
{
    qint64 c = std::llround(_Runden_Kaufmaennisch(2, wert) * 100.0);
    const bool minus = c < 0;
    if (minus)
        c = -c;
    return (minus ? QStringLiteral("-") : QString()) + QString::number(c / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
}

QStringList gdiKopf()
{
    return {QStringLiteral("[GDI-Fibu]"),       QStringLiteral("[ANSI]"),          QStringLiteral("[WAEHRUNG]=2"),
            QStringLiteral("[ETW]=2,1.000000"), QStringLiteral("[ETW]=1,1.955830"), QString()};
}

// Example: 10.02 at 19 percent and 10.02 at 7 percent give taxes of 1.90 and 0.70, 22.64 in all.
// An invoice total of 22.65 leaves a difference of 0.01, and the carrier is index 0.
double gdiDifferenz(double gesamt, const QList<FibuGruppe>& gruppen, int* traeger)
{
    double netto = 0, steuer = 0, groesste = 0;
    int t = -1;
    for (int i = 0; i < gruppen.size(); ++i) {
        netto += _Runden_Kaufmaennisch(2, gruppen[i].Betrag);
        steuer += steuerVon(gruppen[i]);
        // The strict comparison starting at 0 never picks a group of 0 or less, and of equal sums
        // it keeps the first.
        if (gruppen[i].Betrag > groesste) {
            groesste = gruppen[i].Betrag;
            t = i;
        }
    }
    if (traeger)
        *traeger = t;
    return _Runden_Kaufmaennisch(2, _Runden_Kaufmaennisch(2, gesamt) - netto - steuer);
}

// The signs are set so that a block cancels out. An outgoing invoice of 119 writes 119.00 for the
// partner and -100.00 with tax -19.00 for the group; a supplier invoice has them the other way
// round.
QStringList gdiBlock(const FibuBeleg& b, const QList<FibuGruppe>& gruppen, bool eingang, const QDate& heute)
{
    int traeger = -1;
    const double diff = gdiDifferenz(b.Gesamt, gruppen, &traeger);
    const QString text = b.Name.left(26);
    QStringList z;
    z << QStringLiteral("[Pk]=") + b.PartnerNr + QStringLiteral("<SuN>=") + b.Suchname + QStringLiteral("<Nam>=") + b.Name
             + QStringLiteral("<Bra>=") + b.Bezeichnung + QStringLiteral("<Str>=") + b.Strasse + QStringLiteral("<Ort>=")
             + b.Ort + QStringLiteral("<LKz>=") + b.Landkennzeichen + QStringLiteral("<Tel>=") + b.Telefon
             + QStringLiteral("<Fax>=") + b.Fax + QStringLiteral("<MKz>=1<WKz>=2<ZBd>=") + b.ZahlzielNr
             + QStringLiteral("<ISO>=EUR");
    if (eingang) {
        const QString betrag = betragPunkt(-b.Gesamt);
        z << QStringLiteral("[Bu]=") + b.PartnerNr + QStringLiteral("<Art>=R<BNr>=") + b.RechNr + QStringLiteral("<Dat>=")
                 + ddmmyy(b.Datum) + QStringLiteral("<Txt>=") + text + QStringLiteral("<Btr>=") + betrag
                 + QStringLiteral("<RBt>=") + betrag + QStringLiteral("<BDa>=") + ddmmyy(b.Datum)
                 + QStringLiteral("<ZBd>=") + b.ZahlzielNr;
    } else {
        const QString betrag = betragPunkt(b.Gesamt);
        z << QStringLiteral("[Bu]=") + b.PartnerNr + QStringLiteral("<Art>=") + b.Art + QStringLiteral("<BNr>=") + b.RechNr
                 + QStringLiteral("<Dat>=") + ddmmyy(b.Datum.isValid() ? b.Datum : heute) + QStringLiteral("<Txt>=") + text
                 + QStringLiteral("<Btr>=") + betrag + QStringLiteral("<RBt>=") + betrag + QStringLiteral("<BDa>=")
                 + ddmmyy(b.Datum.isValid() ? b.Datum : heute) + QStringLiteral("<ZaV>=<ZBd>=") + b.ZahlzielCode
                 + QStringLiteral("<WKz>=2<ISO>=EUR<WBt>=") + betrag;
    }
    for (int i = 0; i < gruppen.size(); ++i) {
        const FibuGruppe& g = gruppen[i];
        if (g.Betrag == 0)
            continue;
        // Only the net amount takes the difference, the tax stays as computed: 10.02 with a
        // difference of 0.01 is written as 10.03.
        const double netto = g.Betrag + (i == traeger ? diff : 0);
        const QString konto = QStringLiteral("<GKt>=") + QString::number(g.Konto) + QStringLiteral(".0");
        if (eingang)
            z << konto + QStringLiteral("<Art>=R<BNr>=") + b.RechNr + QStringLiteral("<Dat>=") + ddmmyy(b.Datum)
                     + QStringLiteral("<Txt>=") + text + QStringLiteral("<Btr>=") + betragPunkt(netto)
                     + QStringLiteral("<StB>=") + betragPunkt(steuerVon(g));
        else
            z << konto + QStringLiteral("<Txt>=") + text + QStringLiteral("<Btr>=") + betragPunkt(-netto)
                     + QStringLiteral("<StB>=") + betragPunkt(-steuerVon(g));
    }
    return z;
}

// Seven columns, in the order in which lexwareZeilen fills them.
QString lexwareKopf()
{
    return QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Buchungstext\";\"Buchungsbetrag\";\"Währung\";\"Sollkonto\";"
                          "\"Habenkonto\"");
}

// One group fits in a single row with its account as Habenkonto. Several groups make a split
// booking: a first row with the gross total and account "0", then one row per group.
QStringList lexwareZeilen(const FibuBeleg& b, const QList<FibuGruppe>& gruppen, const QDate& heute)
{
    if (gruppen.isEmpty())
        return {};
    const QString haben = gruppen.size() == 1 ? QString::number(gruppen.first().Konto) : QStringLiteral("0");
    QStringList z;
    z << QStringList{inQuotes((b.Datum.isValid() ? b.Datum : heute).toString(QStringLiteral("dd.MM.yyyy"))),
                     inQuotes(b.RechNr),
                     inQuotes(b.Name.left(26)),
                     inQuotes(betragPunkt(b.Gesamt)),
                     inQuotes(QStringLiteral("EUR")),
                     inQuotes(b.PartnerNr),
                     inQuotes(haben)}
             .join(QLatin1Char(';'));
    // Each split row carries the group's gross amount: 100 at 19 percent gives "119.00".
    if (gruppen.size() > 1)
        for (const FibuGruppe& g : gruppen)
            z << QStringList{QString(),
                             QString(),
                             inQuotes(QString()),
                             inQuotes(betragPunkt(g.Betrag + g.Betrag * g.Steuer / 100.0)),
                             inQuotes(QStringLiteral("EUR")),
                             inQuotes(QString()),
                             inQuotes(QString::number(g.Konto))}
                     .join(QLatin1Char(';'));
    return z;
}

// Account (5), number with kind (24), date (8), five blanks and amount (10) make 52 characters, to
// which the partner number and the tax code add their own length. The record is then filled to 77
// and closed by three blanks.
QString rhvSatz(const FibuBeleg& b, const FibuGruppe& g)
{
    const QString konto = g.Konto == 0 ? QStringLiteral("8300 ") : QString::number(g.Konto).leftJustified(5, QLatin1Char(' '), true);
    const QString beleg = (b.RechNr + (b.Art == QStringLiteral("G") ? QStringLiteral("  Gutschrift") : QStringLiteral("  Rechnung  ")))
                              .leftJustified(24, QLatin1Char(' '));
    // Cuts the century out of dd.MM.yyyy, which leaves dd.MM.yy. An invalid date gives an empty
    // text, which the size test leaves alone.
    QString datum = b.Datum.toString(QStringLiteral("dd.MM.yyyy"));
    if (datum.size() > 8)
        datum.remove(6, 2);
    const QString satz = b.PartnerNr + konto + beleg + datum + QStringLiteral("     ")
                         + betragPunkt(g.Betrag).rightJustified(10, QLatin1Char(' ')) + g.SteuerCode;
    return satz.leftJustified(77, QLatin1Char(' ')) + QStringLiteral("   ");
}

} // namespace fibu
