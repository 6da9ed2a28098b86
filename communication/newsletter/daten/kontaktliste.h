#pragma once
// The contact lists from which contact pools are made: the customers'
// (with their contact persons on request) and the suppliers' (always with
// theirs) e-mail addresses with a letter salutation, filtered as the list
// windows offer it. The group reaches the statement as a bound value.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}
class T_dataEMail;
struct TEMailPool;

struct TKundenkontaktFilter {
    bool OhneAuftragssperre = false;
    bool OhneLiefersperre = false;
    bool Weihnachtskarte = false;     // firm addresses only
    bool Weihnachtsgeschenk = false;  // firm addresses only
    bool GruppeGewaehlt = false;
    QString Gruppe;                   // KENNZEICH, "-1" for "<Ohne Angabe>"
    bool AlleAusserGruppe = false;
    bool MitAnsprechpartner = false;
    bool AnsprechWeihnachtskarte = false;
    bool AnsprechWeihnachtsgeschenk = false;
};

// one row of the working list
struct TKontaktzeile {
    QString Anrede, Name, EMail, Suchname, Kundengruppe;
};

QString _Kundenkontakte_Abfrage(const TKundenkontaktFilter& Filter, QVariantMap& Werte);
QString _Lieferantenkontakte_Abfrage(bool OhneLiefersperre);

// the rows of the statement: salutation derived from the name where none is
// stored (_Briefanrede_Ermitteln), names and search names cut to 30
// characters, sorted by search name and name
TErgebnis<QList<TKontaktzeile>> _Kontaktliste_Fuellen(mv::db::Transaction* Ta, const QString& Sql,
                                                       const QVariantMap& Werte);

// the list as a new pool: refused without rows or without a pool name; a
// member that cannot be stored is named in Fehler (address) and skipped
TErgebnis<int> _Kontaktpool_Speichern(T_dataEMail& EMail, const TEMailPool& Pool, const QList<TKontaktzeile>& Liste,
                                      QStringList* Fehler = nullptr);
