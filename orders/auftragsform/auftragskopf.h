#pragma once
// TAuftragskopf: the rules of the order head in the order form that need no
// window: what a code of the order-kind dialog makes of a new order and of
// a kind change, the creation of a new head of a kind (numbered by the
// database, with the standard texts and a document-archive group), the
// take-over of a customer's data and of a delivery address into the head,
// and the duplicate check of the customer's order number.
//
// The head is the form's dataset (AUFSTAMM, one row) in edit; the routines
// that fill it write its fields and leave posting to the form. Database
// errors come back as the answer (Fehler); the form shows them.
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

struct TVorgangZielBelegData;

namespace mv::db {
class DataSet;
class Transaction;
}

// what the form writes for a code of the order-kind dialog
struct TAuftragsartFormular {
    // AUFTRAGTYP
    QString Auftragstyp;
    // the kind flag of the head that becomes "J" (empty: none)
    QString Flagge;
    // the responsible user is the user who creates the order
    bool Zustaendig = false;
};

class TAuftragskopf : public QObject {
    Q_OBJECT
public:
    explicit TAuftragskopf(QObject* owner = nullptr);
    ~TAuftragskopf() override;

    // the seven kind flags of the head that a creator and a kind change write
    static const QStringList Artflaggen;

    // --- kinds ------------------------------------------------------------------------------
    // The kind a code of the dialog ("0" … "11") makes in the form; false for
    // the complaint codes "3" and "9" (made from a shown order elsewhere) and
    // for unknown codes. The three stock kinds set LAGERAUF.
    static bool Art_Zum_Code(const QString& Code, TAuftragsartFormular& Art);
    // the refusal of a kind change to the code ("3", "9"); empty when allowed
    static QString Artwechsel_Verweigert(const QString& Code);
    // writes AUFTRAGTYP and the seven kind flags ("J" only in the kind's own)
    // into the head in edit
    static void Art_Setzen(mv::db::DataSet& Kopf, const TAuftragsartFormular& Art);

    // Creates the head of a new order of the kind in one transaction: number
    // from AUFSTAMM_NEXTAUFTRAGNR, the kind and its flags (all others "N"),
    // KOMPLETTLIEFERUNG "N", ADRESSE_VERSION 1, BESTDATUM today, BEARBEITER
    // (and ZUSTAENDIG where the kind says so) the given user name, a new
    // document-archive group, the standard prefix and suffix texts marked
    // for orders. A marked process chain gets the new order as its target
    // document (position 1) and is unmarked. The new number; Fehler when
    // nothing is written. Standard texts that cannot be read leave the head
    // without them, and their failure in Texte.
    TErgebnis<int> Auftrag_Anlegen(mv::db::Transaction* T, const TAuftragsartFormular& Art, const QString& Benutzer,
                                   TVorgangZielBelegData* Vorgang = nullptr, TErgebnis<>* Texte = nullptr);

    // --- customer and addresses -------------------------------------------------------------
    // "LAND PLZ ORT", each trimmed, joined by blanks and trimmed
    static QString Plz_Ort(const QString& Land, const QString& Plz, const QString& Ort);
    // The customer's row (all columns of KUNDEN, plus USER_NAME_AV and
    // USER_NAME_FERTIGUNG: the names of its responsible users); false when
    // there is none, Fehler when it cannot be read.
    TErgebnis<bool> Kunde_Lesen(mv::db::Transaction* T, const QString& KundenNr, QVariantMap& Kunde);
    // Writes the customer's data into the head in edit: address (PLZ_ORT
    // joined, ADRESSE_VERSION 1), KOMPLETTLIEFERUNG, responsible users (when
    // found), shipping-date meaning, currency (the default currency when the
    // customer has none), shipping method, delivery and payment terms, sales
    // agent and the invoice address (its default, 0 when none). KUNDENUM and
    // the delivery address are the caller's (Lieferadresse_...).
    static void Kunde_Eintragen(mv::db::DataSet& Kopf, const QVariantMap& Kunde, int StandardWaehrung);
    // the delivery address row (KDLIEFAD); false when there is none, Fehler
    // when it cannot be read
    TErgebnis<bool> Lieferadresse_Lesen(mv::db::Transaction* T, int Nummer, QVariantMap& Adresse);
    // writes LIEFADNR and the eight LIEFAD_ fields from the row
    static void Lieferadresse_Eintragen(mv::db::DataSet& Kopf, int Nummer, const QVariantMap& Adresse);
    // LIEFADNR 0 and the eight LIEFAD_ fields emptied
    static void Lieferadresse_Leeren(mv::db::DataSet& Kopf);

    // True when another order carries the customer's order number already;
    // Fehler when the check cannot be made.
    TErgebnis<bool> Bestellnummer_Vorhanden(mv::db::Transaction* T, const QString& BestellNr, int AuftragNr);
};
