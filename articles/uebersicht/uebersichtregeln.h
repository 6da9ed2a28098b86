#pragma once
// The rules of the article overview and the pre-calculation article picker:
// - the overview's statement: articles joined with their sales price rows
//   (one line per price row), filtered by customer (price rows valid today
//   or articles assigned to the customer), supplier, article number (alone
//   a pattern, with "bis" a range), description, type, article group with
//   its sub-groups, prices above 0, customer prices, valid prices and done
//   prices; every user value bound;
// - articles dropped onto a document: which need a quantity, and the
//   position numbers of the new positions (one after another after the
//   document's last position);
// - the pre-calculation picker's statement (customer, number, description,
//   type, group) and its hand-over of the marked articles.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TArtikelUebersichtFilter {
    QString KundenNr;
    int LiefNr = 0;
    QString ArtikelNrVon;
    QString ArtikelNrBis;
    QString Bezeichnung;
    // "X" assemblies, single parts and bought parts; else one type; empty: any
    QString Typ;
    // the chosen group with its sub-groups ("12, 14, 15"); empty: any
    QString Gruppenliste;
    bool PreisGroesserNull = false;
    bool Kundenpreis = false;
    bool NurGueltigePreise = false;
    // "" no choice, "N" or "J"
    QString PreiseErledigt;
    // the sort panel's choice (SQL expressions, in order)
    QStringList Sortierung;
};

struct TVkArtikelFilter {
    QString KundenNr;
    QString ArtikelNr;
    QString Bezeichnung;
    // "" all, "B", "E", "K"
    QString Typ;
    QString Gruppenliste;
};

namespace uebersichtregeln {

// the overview's statement with its values; false when the group list is
// not a list of numbers
bool uebersichtSql(const TArtikelUebersichtFilter& f, QString& sql, QVariantMap& werte);
// "Baugruppe", "Einzelteil" … for a type letter; empty for any other
QString typText(const QString& typ);
// types "A", "B", "E", "K", "R", "D" are asked for a quantity when dropped
bool brauchtMenge(const QString& typ);
// the numbers of n new positions after the last one: last + 1 … last + n
QList<int> positionsNummern(int letzte, int anzahl);

// the picker's statement with its values
bool vkArtikelSql(const TVkArtikelFilter& f, QString& sql, QVariantMap& werte);
// the marked numbers without empty ones, in mark order
QStringList auswahlInListe(const QStringList& markiert);
// "\"A-1\", \"B-2\"": every number in double quotes, joined by ", "
QString auswahlAlsText(const QStringList& nummern);
inline const QString Bitte_Auswaehlen = QStringLiteral("Bitte wählen Sie ein oder mehrere Artikel aus.");

} // namespace uebersichtregeln
