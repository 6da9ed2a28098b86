/*
 * Creates, renames, counts and deletes the entries of two supplier catalogues that share one
 * shape: a NUMMER key and a name column. Each method takes the names and limits for its TKatalog
 * value from katalog(), builds its SQL from them and runs it on the shared ta_Exec, which is
 * started anew and committed per call. Deleting first goes through _Verwendungen(), so a failed
 * count stops it.
 */
#include "purchasing/lieferantenpflege/datalieferantenpflege.h"

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// What differs between the catalogues. Tabelle and Spalte are put into SQL text, which cannot take
// them as bound values, so they must stay fixed names from katalog().
struct TKatalogDaten {
    QString Tabelle;
    QString Spalte;
    QString Prozedur;
    int Laenge;
    QString Verwendung;  // count of the uses, bound :N
};

// Whatever is not Kriterien gets the certification set, so a new TKatalog value needs a branch of
// its own here.
TKatalogDaten katalog(TKatalog k)
{
    if (k == TKatalog::Kriterien)
        return {QStringLiteral("LIEFBEWERTKRIT"), QStringLiteral("KRITERIUM"), QStringLiteral("LIEFBEWERTKRIT_NEXTNUMMER"), 30,
                QStringLiteral("select count(*) from LIEFBEWERT where KRITERIUMNR = :N")};
    return {QStringLiteral("ZERTIFIZIERUNGEN"), QStringLiteral("ZERTIFIZIERUNG"), QStringLiteral("ZERTIFIZIERUNGEN_NEXTNUMMER"),
            100, QStringLiteral("select count(NUMMER) from LIEFZERTIFI where ZERTINR = :N")};
}

} // namespace

T_dataLieferantenpflege::T_dataLieferantenpflege(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLieferantenpflege"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataLieferantenpflege::~T_dataLieferantenpflege() = default;

TErgebnis<int> T_dataLieferantenpflege::_Eintrag_Anlegen(TKatalog Katalog, const QString& Name)
{
    const TKatalogDaten k = katalog(Katalog);
    // Trimming comes before the cut, so outer blanks do not use up the 30 or 100 characters; a
    // longer name is shortened without a message.
    const QString name = Name.trimmed().left(k.Laenge);
    if (name.isEmpty())
        return TErgebnis<>::Abgebrochen();
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Anlegen des Eintrags."),
        [&] {
            // The number is drawn in the same transaction as the insert that uses it, and reaches
            // the caller once both have succeeded.
            auto np = prozedur(ta_Exec, k.Prozedur);
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into %1 (NUMMER, %2) values (:N, :NAME)").arg(k.Tabelle, k.Spalte),
                       {{QStringLiteral("N"), nummer}, {QStringLiteral("NAME"), name}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return nummer;
}

TErgebnis<> T_dataLieferantenpflege::_Eintrag_Aendern(TKatalog Katalog, int Nummer, const QString& Name)
{
    const TKatalogDaten k = katalog(Katalog);
    const QString name = Name.trimmed().left(k.Laenge);
    if (name.isEmpty())
        return TErgebnis<>::Abgebrochen();
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Ändern des Eintrags."),
        [&] {
            ausfuehren(ta_Exec, QStringLiteral("update %1 set %2 = :NAME where NUMMER = :N").arg(k.Tabelle, k.Spalte),
                       {{QStringLiteral("N"), Nummer}, {QStringLiteral("NAME"), name}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<int> T_dataLieferantenpflege::_Verwendungen(TKatalog Katalog, int Nummer)
{
    const TKatalogDaten k = katalog(Katalog);
    int n = -1;
    // A failure is returned as such and not as 0, because 0 would tell the caller that the entry
    // is unused.
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Ermitteln der Verwendungen."),
        [&] { n = wert(ta_Exec, k.Verwendung, {{QStringLiteral("N"), Nummer}}).toInt(); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return n;
}

TErgebnis<> T_dataLieferantenpflege::_Eintrag_Loeschen(TKatalog Katalog, int Nummer)
{
    const TKatalogDaten k = katalog(Katalog);
    // The count itself is not used here, only whether it could be taken; asking the user about it
    // is left to the caller.
    if (const TErgebnis<int> n = _Verwendungen(Katalog, Nummer); !n)
        return n;
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen des Eintrags."),
        [&] {
            // Evaluations go before their criterion, so no row is left pointing to a missing
            // KRITERIUMNR. For certifications the database clears LIEFZERTIFI itself.
            if (Katalog == TKatalog::Kriterien)
                ausfuehren(ta_Exec, QStringLiteral("delete from LIEFBEWERT where KRITERIUMNR = :N"),
                           {{QStringLiteral("N"), Nummer}});
            ausfuehren(ta_Exec, QStringLiteral("delete from %1 where NUMMER = :N").arg(k.Tabelle),
                       {{QStringLiteral("N"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
