#pragma once
// The rules of the master tables with rules of their own, without a window:
// the one standard language, countries written by their code, customs
// tariff numbers (filter, usage, unique number), the usage of package types
// and the stocktaking valuation of an article kind. Each class works in the
// transaction it is given (started when not running, not committed here)
// and binds every value as a parameter; database errors reach the caller as
// mv::db::Error.
#include <QList>
#include <QString>
#include <QVariantMap>

namespace mv::db {
class Database;
class Error;
class Transaction;
}

// --- languages ---------------------------------------------------------------------------

// "Eine Sprache muss als Standard markiert sein." unless exactly one of the
// STANDARD values is "J" (trimmed, any case)
bool _Genau_Eine_Standardsprache(const QStringList& Standardwerte);
inline const QString Meldung_Standardsprache = QStringLiteral("Eine Sprache muss als Standard markiert sein.");

// --- countries -----------------------------------------------------------------------------

struct TLand {
    QString Bezeichnung;
    QString Kennzeichen;      // the country code (key), stored trimmed and upper-cased
    QString IsoKennzeichen;   // stored trimmed and upper-cased
    int LandtypNr = 0;
    int EdiVdaLaendercode = 0;
    int EdiVdaPraeferenz = 0;
};

class TLaenderpflege {
public:
    TLaenderpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);
    // update or insert by the code: a changed code adds a country and
    // leaves the old one
    void speichern(const TLand& Land);
    int loeschen(const QString& Kennzeichen);

private:
    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
};

// --- customs tariff numbers ----------------------------------------------------------------

inline const QString Meldung_Zolltarifnummer_Vorhanden = QStringLiteral("Die Zolltarifnummer ist bereits vorhanden!");

class TZolltarifpflege {
public:
    TZolltarifpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);

    // The editor's list: every tariff number with the count of articles
    // using it (ANZAHL), ordered by number. A filter (trimmed) with "%" or
    // "_" matches as a pattern ("7326%": the numbers beginning with 7326),
    // else exactly; the value is bound as :FILTER.
    static QString listenSql(const QString& Filter, QVariantMap& Parameter);
    // the number of articles that use the tariff number (row NUMMER)
    int anzahlArtikel(int Nummer);
    // deletes an unused tariff number; false (nothing deleted) when used
    bool loeschen(int Nummer);
    // true when the error is the refusal of a number that exists already
    // (the unique index "..._IDX")
    static bool istDoppelteNummer(const mv::db::Error& Fehler);

private:
    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
};

// --- package types -------------------------------------------------------------------------

inline const QString Meldung_Packstueckart_Verwendet =
    QStringLiteral("Die aktuelle Packstückart wird bereits verwendetund kann daher nicht gelöscht werden.");

// the number of shipping-order packages of that type
int _Packstueckart_Anzahl_Verwendet(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion, int Nummer);

// --- stocktaking valuation ----------------------------------------------------------------

enum class TBewertung {
    Erledigt,
    KeineBewertung,       // the article kind has no valuation
    KeinAdministrator,    // only in administrator mode
    NichtErlaubt,         // the text names no valuation procedure of the schema
};

// The valuation of an article kind is a stored procedure of the schema
// named INVENTURBEWERTUNG_<name> with the article kind as its one input.
// ARTIKELART.BEWERTUNG names it: "INVENTURBEWERTUNG_KALKEKPREIS", also
// written "execute procedure INVENTURBEWERTUNG_KALKEKPREIS(:ARTIKELART)".
// Any other text is refused and nothing runs.
class TInventurbewertung {
public:
    TInventurbewertung(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);

    // the procedure the text names (upper case), empty when the text is not
    // of that form
    static QString prozedurAus(const QString& Bewertung);
    // true when the procedure exists with one input and no output
    bool istBewertungsprozedur(const QString& Prozedur);
    // runs the valuation of the article kind
    TBewertung ausfuehren(const QString& Artikelart, const QString& Bewertung, bool Administrator);

    static QString meldung(TBewertung Ergebnis);

private:
    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
};
