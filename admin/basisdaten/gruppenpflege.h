#pragma once
// TGruppenpflege: the changes of one group hierarchy (TGruppenart) in the
// database, in a transaction the caller owns: reading the hierarchy, new
// groups, renaming, moving, the delete check and deleting, assigning
// records (articles, materials) to a group, the cost-centre groups'
// priority. The transaction is started when it is not running and never
// committed here: the editor commits when it closes, the program-wide
// module after each call. Database errors reach the caller as
// mv::db::Error; the delete check reports a failed count as its own
// result instead. Every value is bound as a parameter.
//
//   TGruppenpflege pflege(TGruppenart::Artikelgruppen, db, ta_View);
//   const int nr = pflege.neu("neue Gruppe", 0);
//   if (pflege.loeschenPruefen(nr).Pruefung == TLoeschpruefung::Erlaubt) ...
#include <QList>
#include <QString>
#include <QVariant>

#include "admin/basisdaten/gruppenart.h"
#include "admin/basisdaten/gruppenbaum.h"

namespace mv::db {
class Database;
class Transaction;
}

enum class TLoeschpruefung {
    Erlaubt,
    NichtVorhanden,
    HatUntergruppen,
    // records are assigned to the group (Anzahl says how many)
    Zugeordnet,
    // the records could not be counted: the group counts as in use
    ZaehlungFehlgeschlagen
};

struct TLoeschergebnis {
    TLoeschpruefung Pruefung = TLoeschpruefung::NichtVorhanden;
    int Anzahl = 0;
    QString Fehler;  // the database's message of a failed count
    bool erlaubt() const { return Pruefung == TLoeschpruefung::Erlaubt; }
};

class TGruppenpflege {
public:
    TGruppenpflege(TGruppenart Art, mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);
    // a hierarchy of another table with the same shape
    TGruppenpflege(const TGruppentabelle& Tabelle, mv::db::Database* Datenbank, mv::db::Transaction* Transaktion);

    const TGruppentabelle& tabelle() const { return m_tabelle; }
    mv::db::Transaction* transaktion() const { return m_ta; }

    // every row in one select
    TGruppenbaum laden();
    // the rows as they are (number, parent with null read as 0, name)
    std::vector<TGruppe> zeilen();
    bool vorhanden(int Nummer);
    bool hatUntergruppen(int Nummer);

    // a new group under the parent (0 at the top) with its number from the
    // table's procedure; returns the number
    int neu(const QString& Name, int Obernummer);
    // false when there is no such group
    bool umbenennen(int Nummer, const QString& Name);
    // the group gets the new parent (0: the top). Refused (false) when the
    // group does not exist, the parent does not exist or is the group
    // itself or lies below it (the groups would form a ring)
    bool verschieben(int Nummer, int Obernummer);
    // the cost-centre groups' priority (1 to 3; 0 or less stores null)
    bool prioritaetSetzen(int Nummer, int Prioritaet);
    // the stored priority, 0 when none
    int prioritaet(int Nummer);

    // the number of records assigned to the group (0 for a hierarchy that
    // has none)
    int anzahlZugeordnet(int Nummer);
    // a group may be deleted when it exists, has no subgroups and no
    // assigned records; a count that fails refuses the delete
    TLoeschergebnis loeschenPruefen(int Nummer);
    // checks, and deletes when allowed
    TLoeschergebnis loeschen(int Nummer);

    // Assigns the records with these keys to the group. Refused (-1) when
    // the group does not exist or has subgroups (records belong to the
    // leaves of the tree) or the hierarchy assigns no records; otherwise the
    // number of records changed.
    int zuordnen(const QVariantList& Schluessel, int Gruppe);
    // true when records may be assigned to the group: it exists (as this
    // transaction sees it) and has no subgroups
    bool zuordnenErlaubt(int Gruppe);
    // Writes the group into the records with these keys, without the check
    // (an editor checks in its own transaction and writes in another); the
    // number of records changed.
    int zuordnungSchreiben(const QVariantList& Schluessel, int Gruppe);

private:
    void starten();
    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
    TGruppentabelle m_tabelle;
};

// The first output of a numbering procedure (NEXT_ID, ID), executed in the
// transaction (started when not running).
int _Naechste_Nummer(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion, const QString& Prozedur);

// "in (:P0, :P1, ...)" lists of at most this many values, several
// statements for more
inline constexpr int kInListeGroesse = 1000;

// The condition "Feld in (:P0, ...)" for the values, bound as parameters
// (named Praefix0, Praefix1 ... into Parameter), in lists of at most
// kInListeGroesse joined by "or"; "1 = 0" for no values.
QString _In_Liste_Bedingung(const QString& Feld, const QVariantList& Werte, const QString& Praefix,
                            QVariantMap& Parameter);
