/*
 * Turns the filters of the two enquiry searches into SQL text and a map of bound values, without
 * touching the database. A filter that is set adds a condition and its value under the same name,
 * and an empty one adds neither. The conditions start with "and", so they rely on the fixed where
 * clause in front of them, and the sort order has to come last.
 */
#include "quotations/anfrage/anfrageabfragen.h"

namespace {

// " = :P" or " like :P" with the value + "%"
QString bedingung(const QString& text, bool joker, const QString& name, QVariantMap& werte)
{
    // With Joker off, "AB" gives " = :name" and the value "AB"; with Joker on it gives " like
    // :name" and "AB%". A typed "A%B" becomes "A%B%" in both cases. The text is used untrimmed, so
    // a leading blank takes part in the comparison.
    if (text.contains(QLatin1Char('%')) || joker) {
        werte.insert(name, text + QLatin1Char('%'));
        return QStringLiteral(" like :") + name;
    }
    werte.insert(name, text);
    return QStringLiteral(" = :") + name;
}

// a typed number, or -1 (no row has it) for any other text
QVariant zahl(const QString& text)
{
    // " 12 " gives 12, while "12a" or a number too large for int gives -1.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

TAnfrageAbfrage _Anfrageliste_Abfrage(const TAnfragelistenFilter& f, bool Joker)
{
    TAnfrageAbfrage a;
    // The condition on NUMMER is there without any filter too, so each later line can begin with
    // "and".
    QStringList z{QStringLiteral("select kak.* from KUNDANFRAGEKOPF kak"), QStringLiteral("where (kak.NUMMER > 0)")};
    if (!f.KundenNr.trimmed().isEmpty()) {
        z << QStringLiteral("and (kak.KUNDENNR = :KUNDENNR)");
        a.Werte.insert(QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
    }
    // The trimmed text decides only whether the filter counts; bedingung gets the text as typed
    // and stores the value itself.
    if (!f.ProjektNr.trimmed().isEmpty())
        z << QStringLiteral("and (kak.PROJEKTNR") + bedingung(f.ProjektNr, Joker, QStringLiteral("PROJEKTNR"), a.Werte)
                 + QLatin1Char(')');
    if (!f.KundAnfrageNr.trimmed().isEmpty())
        z << QStringLiteral("and (kak.KUNDANFRAGENR")
                 + bedingung(f.KundAnfrageNr, Joker, QStringLiteral("KUNDANFRAGENR"), a.Werte) + QLatin1Char(')');
    if (!f.Zustaendig.isEmpty()) {
        z << QStringLiteral("and (kak.ZUSTAENDIG = :ZUSTAENDIG)");
        a.Werte.insert(QStringLiteral("ZUSTAENDIG"), f.Zustaendig);
    }
    z << QStringLiteral("order by kak.NUMMER desc");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

TAnfrageAbfrage _AnfragePositionen_Abfrage(const TAnfragePosFilter& f, bool Joker)
{
    TAnfrageAbfrage a;
    // The left joins keep a position that lacks a unit, head, customer or quotation. A condition
    // on one of the joined tables drops such rows again, because a comparison with null is not
    // true.
    QStringList z{QStringLiteral("select P.*, K.KUNDANFRAGENR, K.KUNDENNR, M.MENG_EINH, S.SUCHNAME,"),
                  QStringLiteral("A.ANGEBOTNR AS ANGEBOTNR,  A.POS AS ANGEBOTPOS"),
                  QStringLiteral("from KUNDANFRAGEPOS P"),
                  QStringLiteral("left outer join MENGEINH M on (P.MEHNR = M.NUMMER)"),
                  QStringLiteral("left outer join KUNDANFRAGEKOPF K on (P.ANFRAGENR = K.NUMMER)"),
                  QStringLiteral("left outer join KUNDEN S on (K.KUNDENNR = S.KUNDENNR)"),
                  // each position once, beside the latest quotation row made of it
                  QStringLiteral("left outer join ANGEBOTPOS A on (A.NUMMER = (select max(A2.NUMMER) from ANGEBOTPOS A2 "
                                 "where (A2.ANFRAGENR = P.ANFRAGENR) and (A2.ANFRAGEPOS = P.ANFRAGEPOS)))"),
                  QStringLiteral("where P.NUMMER > 0")};
    if (!f.KundenNr.trimmed().isEmpty()) {
        z << QStringLiteral("and K.KUNDENNR = :KUNDENNR");
        a.Werte.insert(QStringLiteral("KUNDENNR"), f.KundenNr.trimmed());
    }
    if (!f.KundAnfrageNr.trimmed().isEmpty())
        z << QStringLiteral("and K.KUNDANFRAGENR")
                 + bedingung(f.KundAnfrageNr, Joker, QStringLiteral("KUNDANFRAGENR"), a.Werte);
    if (!f.ProjektNr.trimmed().isEmpty())
        z << QStringLiteral("and K.PROJEKTNR") + bedingung(f.ProjektNr, Joker, QStringLiteral("PROJEKTNR"), a.Werte);
    // The join holds just the newest quotation row. A position quoted in quotation 100 and later
    // in 120 is found under 120, not under 100.
    if (!f.AngebotNr.trimmed().isEmpty()) {
        z << QStringLiteral("and A.ANGEBOTNR = :ANGEBOTNR");
        a.Werte.insert(QStringLiteral("ANGEBOTNR"), zahl(f.AngebotNr));
    }
    // Lowercased once, so the comparisons below must use lowercase texts.
    const QString kalk = f.Kalkuliert.trimmed().toLower();
    if (kalk == QLatin1String("kalkuliert"))
        z << QStringLiteral("and P.KALKULIERT = 'J'");
    else if (kalk == QLatin1String("nicht kalkuliert"))
        z << QStringLiteral("and P.KALKULIERT = 'N'");
    if (!f.AnfrageNr.trimmed().isEmpty()) {
        z << QStringLiteral("and P.ANFRAGENR = :ANFRAGENR");
        a.Werte.insert(QStringLiteral("ANFRAGENR"), zahl(f.AnfrageNr));
    }
    // Relies on the left join: a position without a quotation row has null in A.ANGEBOTNR.
    const QString angeboten = f.Angeboten.trimmed().toLower();
    if (angeboten == QLatin1String("angeboten"))
        z << QStringLiteral("and A.ANGEBOTNR is not null");
    else if (angeboten == QLatin1String("nicht angeboten"))
        z << QStringLiteral("and A.ANGEBOTNR is null");
    z << QStringLiteral("order by P.ANFRAGENR");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}
